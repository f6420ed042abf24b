/*
 * Maps film-strip blits onto a picture scaled for the display. When a double-size picture exists
 * and the scale is exactly 2, every frame is read straight from it. Otherwise one slot per frame
 * is filled on first use by resampling that frame from the double-size or original picture. source
 * turns a panel position into a frame index and a clipped area of whichever image holds that
 * frame.
 */
#include "ScaledPicture.h"

#include <algorithm>

#include "DisplayScale.h"
#include "ResampleBitmap.h"

namespace {

LICE_Rect FrameRect(int frame, int width, int height, bool horizontal)
{
    return horizontal ? LICE_Rect {frame * width, 0, (frame + 1) * width, height}
                      : LICE_Rect {0, frame * height, width, (frame + 1) * height};
}

bool IsDoubleOf(const LICE_IBitmap* doubleSize, const BitmapStrip& strip)
{
    return doubleSize && doubleSize->Width() == 2 * strip.width && doubleSize->Height() == 2 * strip.height;
}

}  // namespace

ScaledPicture::ScaledPicture(const BitmapStrip& strip, const LICE_IBitmap* doubleSize, double scale)
    : strip_(strip),
      doubleSize_(IsDoubleOf(doubleSize, strip) ? doubleSize : nullptr),
      scale_(scale),
      frameWidth_(ScaledLength(strip.frameWidth(), scale)),
      frameHeight_(ScaledLength(strip.frameHeight(), scale))
{
    // Leaving frames_ empty marks the drawn-as-is case. Otherwise it holds one slot per frame, so
    // any clamped frame index is in range.
    if (!(doubleSize_ && scale == 2.0)) frames_.resize(std::size_t(strip.frameCount()));
}

ScaledPicture::Source ScaledPicture::source(int sourceX, int sourceY, int dx, int dy, int width, int height)
{
    const int along = strip_.horizontal ? sourceX : sourceY;
    const int panelFrame = strip_.horizontal ? strip_.frameWidth() : strip_.frameHeight();
    // The frame is clamped, so positions past either end use the first or last frame. For example,
    // with 40-unit horizontal frames, sourceX 130 is frame 3 at offset 10, which becomes 15 at
    // scale 1.5.
    const int frame = std::clamp(panelFrame > 0 ? along / panelFrame : 0, 0, strip_.frameCount() - 1);
    // The position inside the frame, scaled; the frame's own place along the strip
    // counts only where the strip is drawn as it is.
    int left = ScaledLength(sourceX - (strip_.horizontal ? frame * panelFrame : 0), scale_) + dx;
    int top = ScaledLength(sourceY - (strip_.horizontal ? 0 : frame * panelFrame), scale_) + dy;
    const LICE_IBitmap* image = frameImage(frame);
    LICE_Rect frameArea = {0, 0, frameWidth_, frameHeight_};
    if (frames_.empty()) {
        // Only the double-size picture holds all frames side by side, so the frame's own offset is
        // added there.
        frameArea = FrameRect(frame, frameWidth_, frameHeight_, strip_.horizontal);
        left += frameArea.left;
        top += frameArea.top;
    }
    // Clipping to the frame's far edges stops a blit from reaching into the next frame.
    return {image, {left, top, std::min(left + width, frameArea.right), std::min(top + height, frameArea.bottom)}};
}

const LICE_IBitmap* ScaledPicture::frameImage(int frame)
{
    if (frames_.empty()) return doubleSize_;
    std::unique_ptr<LICE_MemBitmap>& image = frames_[std::size_t(frame)];
    // A frame is resampled at most once. Without a strip picture, or at a scaled size of zero, it
    // stays null, meaning nothing to draw.
    if (image || !strip_.image || frameWidth_ <= 0 || frameHeight_ <= 0) return image.get();
    const LICE_IBitmap& from = doubleSize_ ? *doubleSize_ : *strip_.image;
    // The source frame rectangle is taken in the chosen picture's pixels, doubled when that
    // picture is the double-size one.
    const int factor = doubleSize_ ? 2 : 1;
    image = std::make_unique<LICE_MemBitmap>();
    image->Resize(frameWidth_, frameHeight_);
    ResampleArea(from, FrameRect(frame, factor * strip_.frameWidth(), factor * strip_.frameHeight(), strip_.horizontal),
                 *image, {0, 0, frameWidth_, frameHeight_});
    return image.get();
}

double ScaledPicture::resampledBytes() const
{
    double bytes = 0;
    for (const auto& image : frames_)
        if (image) bytes += 4.0 * image->RowStride() * image->Height();
    return bytes;
}
