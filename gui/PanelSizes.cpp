/*
 * Keeps the user's chosen panel size in a small settings file, and picks display scales for window
 * sizes a host asks for or imposes. The scale helpers prefer a scale that reproduces the host's
 * size exactly, fall back to a side-led or fitting scale, and then clamp it. Settings text is
 * parsed and built here, and a file is read or replaced as a whole. Reading falls back to
 * kDefaultPanelSize on any problem, and writing goes through a temporary file that is renamed into
 * place.
 */
#include "PanelSizes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DisplayScale.h"

namespace {

// The prefix a settings line must start with; the digits after it are the size in percent.
constexpr const char* kSizeKey = "panel-size=";
// A settings file is a few lines; anything longer is not one of ours.
constexpr std::streamsize kLongestSettings = 4096;

// UTF-8 names, whatever the system's own code page.
std::filesystem::path PathOf(const std::string& file) { return std::filesystem::u8path(file); }

}  // namespace

bool IsPanelSizePercent(int percent)
{
    return std::find(std::begin(kPanelSizePercents), std::end(kPanelSizePercents), percent) !=
           std::end(kPanelSizePercents);
}

namespace {

// The scale that makes exactly width x height, or 0 for none.
double ExactScale(int panelWidth, int panelHeight, int width, int height)
{
    // For example, a 400 x 300 panel and a host size of 800 x 600 give byWidth 2, and 300 at 2 is
    // 600, so 2 is exact.
    const double byWidth = double(width) / panelWidth, byHeight = double(height) / panelHeight;
    if (ScaledLength(panelHeight, byWidth) == height) return byWidth;
    // A host size of 800 x 601 gives neither: 300 at 2 is 600, not 601, and 400 at 601/300 is
    // about 801, not 800, so the result is 0.
    return ScaledLength(panelWidth, byHeight) == width ? byHeight : 0.0;
}

double Bounded(double scale, double minScale, double maxScale)
{
    // When maxScale is below minScale, the upper bound is raised to minScale, so std::clamp keeps
    // its lo <= hi precondition and the result is minScale.
    return std::clamp(scale, minScale, std::max(minScale, maxScale));
}

}  // namespace

double ScaleForHostSize(int panelWidth, int panelHeight, int width, int height, double currentScale, double minScale,
                        double maxScale)
{
    const double byWidth = double(width) / panelWidth, byHeight = double(height) / panelHeight;
    // For example, a 400 x 300 panel at scale 1 asked to become 600 x 310 gives 1.5 by width and
    // about 1.03 by height. Width moved further, so 1.5 leads unless an exact scale exists.
    const double led = std::abs(byWidth - currentScale) > std::abs(byHeight - currentScale) ? byWidth : byHeight;
    const double exact = ExactScale(panelWidth, panelHeight, width, height);
    return Bounded(exact > 0.0 ? exact : led, minScale, maxScale);
}

double ScaleInsideHostSize(int panelWidth, int panelHeight, int width, int height, double minScale, double maxScale)
{
    const double exact = ExactScale(panelWidth, panelHeight, width, height);
    // The smaller ratio keeps both sides inside the host's size.
    const double inside = std::min(double(width) / panelWidth, double(height) / panelHeight);
    return Bounded(exact > 0.0 ? exact : inside, minScale, maxScale);
}

int PanelSizeFromSettings(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // rfind at position 0 matches only lines that begin with the key.
        if (line.rfind(kSizeKey, 0) != 0) continue;
        const char* value = line.c_str() + std::char_traits<char>::length(kSizeKey);
        char* end = nullptr;
        const long percent = std::strtol(value, &end, 10);
        // The digits must run to the end of the line or to a carriage return, so files with CRLF
        // endings still parse. Trailing text makes the value invalid.
        const bool whole = end != value && (*end == '\0' || *end == '\r');
        // Only the first key line counts: an invalid value there gives the default even if a later
        // line is valid.
        return whole && IsPanelSizePercent(int(percent)) ? int(percent) : kDefaultPanelSize;
    }
    return kDefaultPanelSize;
}

std::string SettingsWithPanelSize(int percent)
{
    return "# The editor's panel size, in percent, as last chosen from its size menu.\n" + std::string(kSizeKey) +
           std::to_string(percent) + "\n";
}

std::string SettingsFile(const std::string& folder, const char* maker, const char* product)
{
    if (folder.empty() || !maker || !product) return {};
    return folder + "/" + maker + "/" + product + ".conf";
}

// Any failure, an exception from a name the system cannot take included, reads as
// the default: the editor opens at its plain size.
int ReadPanelSize(const std::string& file)
{
    if (file.empty()) return kDefaultPanelSize;
    try {
        std::ifstream in(PathOf(file), std::ios::binary);
        // Reads at most kLongestSettings bytes. A missing file reads nothing, leaving empty text
        // and hence the default.
        std::string text(std::size_t(kLongestSettings), '\0');
        in.read(text.data(), kLongestSettings);
        // Filling the whole buffer means the file may be longer than any settings file, so it is
        // rejected.
        if (in.bad() || in.gcount() >= kLongestSettings) return kDefaultPanelSize;
        text.resize(std::size_t(in.gcount()));
        return PanelSizeFromSettings(text);
    } catch (...) {
        return kDefaultPanelSize;
    }
}

// Written beside the old file and renamed over it, so that a full disk or a crash
// never leaves half a file.
bool WritePanelSize(const std::string& file, int percent)
{
    if (file.empty() || !IsPanelSizePercent(percent)) return false;
    try {
        const std::filesystem::path path = PathOf(file);
        std::error_code error;
        // A failure here is ignored; it shows up when the temporary file cannot be opened.
        std::filesystem::create_directories(path.parent_path(), error);
        std::filesystem::path temporary = path;
        temporary += ".new";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << SettingsWithPanelSize(percent);
            out.close();
            // The check comes after close so that a failed final flush also counts as a failed
            // write; the partial temporary is then removed.
            if (!out) {
                std::filesystem::remove(temporary, error);
                return false;
            }
        }
        std::filesystem::rename(temporary, path, error);
        if (!error) return true;
        // On a failed rename the old file stays as it was and the stray temporary is removed.
        std::filesystem::remove(temporary, error);
        return false;
    } catch (...) {
        return false;
    }
}
