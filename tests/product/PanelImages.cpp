/*
 * Builds and compares panel images for the render tests. The picture table and the cached decoded
 * pictures feed ExpectedPanel, which stacks each picture's chosen frame onto a panel-sized bitmap.
 * CountDifferences then compares a render with that panel or with a golden read by ReadGolden.
 * WriteCapture saves a render as a PNG file so a person can inspect it. Both decode caches are
 * function-local statics that last for the whole process.
 */
#include "PanelImages.h"

#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "BlitBitmap.h"
#include "DecodePng.h"
#include "LoadPngResource.h"
#include "PngWriter.h"

namespace paneltest {

// Each entry holds a resource id, a file name, a position on the 1x panel and a count of frames
// stacked vertically. Entries are in drawing order, so the background comes first at the origin
// with one frame.
const Picture kPictures[kPictureCount] = {
    {101, "resources/img/BG.png", 0, 0, 1},      {110, "resources/img/BY.png", 378, 160, 2},
    {108, "resources/img/OVER.png", 0, 161, 2},  {102, "resources/img/HI.png", 512, 37, 61},
    {103, "resources/img/HPF.png", 40, 37, 6},   {104, "resources/img/LB.png", 165, 18, 61},
    {105, "resources/img/LC.png", 239, 88, 61},  {106, "resources/img/LPF.png", 678, 37, 61},
    {107, "resources/img/MID.png", 347, 36, 61}, {109, "resources/img/OUT.png", 200, 161, 25},
};

// The pictures drawn at twice the resolution are 100 ids further on.
const LICE_MemBitmap* DecodedPicture(int index, int resolution)
{
    // Indexed by resolution minus one, so only 1 and 2 are valid. A picture that fails to decode
    // stays null here and is tried again on the next call.
    static std::unique_ptr<LICE_MemBitmap> decoded[2][kPictureCount];
    std::unique_ptr<LICE_MemBitmap>& picture = decoded[resolution - 1][index];
    const Picture& p = kPictures[index];
    // Resolution 2 adds 100 to the id, so the background's 101 becomes 201.
    if (!picture) picture.reset(LoadPngResource(nullptr, p.id + 100 * (resolution - 1), p.name));
    return picture.get();
}

std::unique_ptr<LICE_MemBitmap> ExpectedPanel(const Frames& frames, int resolution)
{
    auto panel = std::make_unique<LICE_MemBitmap>();
    panel->Resize(796 * resolution, 189 * resolution);
    for (int i = 0; i < kPictureCount; ++i) {
        const LICE_MemBitmap* image = DecodedPicture(i, resolution);
        // If any picture is missing, the whole composition is null rather than partial.
        if (!image) return nullptr;
        // Knob strips stack their frames top to bottom. With 61 frames, frame n covers rows n*h up
        // to (n+1)*h, where h is the image height divided by 61.
        const int frameHeight = image->Height() / kPictures[i].frames;
        const LICE_Rect frame {0, frames[std::size_t(i)] * frameHeight, image->Width(),
                               (frames[std::size_t(i)] + 1) * frameHeight};
        // Only the background overwrites pixels; every other picture is blended over what is
        // already drawn.
        const int mode = i == 0 ? kBlitCopy : kBlitCopy | kBlitUseSourceAlpha;
        BlitBitmap(panel.get(), image, kPictures[i].x * resolution, kPictures[i].y * resolution, &frame, 1.0f, mode);
    }
    return panel;
}

int CountDifferences(const LICE_IBitmap& a, const LICE_IBitmap& b, LICE_pixel channels)
{
    if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
    int differences = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            // XOR leaves set only the bits that differ. Masking with 0xffffff then ignores a
            // difference that lies only in alpha.
            const LICE_pixel changed = a.PixelData()[y * a.RowStride() + x] ^ b.PixelData()[y * b.RowStride() + x];
            differences += (changed & channels) != 0;
        }
    return differences;
}

const LICE_MemBitmap* ReadGolden(const std::string& name)
{
    static std::map<std::string, std::unique_ptr<LICE_MemBitmap>> decoded;
    // The entry is created on first request, so a missing or unreadable golden is cached as null
    // and never read again.
    const auto [entry, added] = decoded.try_emplace(name);
    if (added) {
        std::ifstream file(std::string(VORLA_GOLDEN_DIR) + "/" + name, std::ios::binary);
        // Reads the whole file into memory. A file that cannot be opened gives no bytes.
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        entry->second.reset(DecodePng(bytes.data(), bytes.size()));
    }
    return entry->second.get();
}

std::string WriteCapture(const LICE_IBitmap& image, const std::string& name)
{
    const std::string path = std::string(VORLA_CAPTURE_DIR) + "/" + name;
    WriteFile(path, EncodePng(RgbaImageOf(image)));
    return path;
}

}  // namespace paneltest
