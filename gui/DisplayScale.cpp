/*
 * Converts lengths and rectangles between panel units and scaled surface pixels, and picks a
 * display scale: the user's VORLA_SCALE setting when it names one the editor can show, else the
 * screen's dpi rounded to a quarter and bounded to the editor's range.
 */
#include "DisplayScale.h"

#include <cmath>
#include <cstdlib>

bool IsDisplayScale(double scale)
{
    return std::isfinite(scale) && scale >= kMinDisplayScale && scale <= kMaxDisplayScale;
}

int ScaledLength(int length, double scale) { return int(std::lround(length * scale)); }

PixelRect ScaledRect(const PixelRect& panel, double scale)
{
    return {ScaledLength(panel.left, scale), ScaledLength(panel.top, scale), ScaledLength(panel.right, scale),
            ScaledLength(panel.bottom, scale)};
}

// Rounds down, so scaled position 5 at scale 1.5 gives 3.33, which is panel 3.
int PanelCoordinate(int scaled, double scale) { return int(std::floor(scaled / scale)); }

// Rounding is monotonic: a left edge at or before the area's, scaled and rounded,
// stays at or before it, and likewise for the right edge after it.
PixelRect PanelRectCovering(const PixelRect& scaled, double scale)
{
    return {PanelCoordinate(scaled.left, scale), PanelCoordinate(scaled.top, scale),
            int(std::ceil(scaled.right / scale)), int(std::ceil(scaled.bottom / scale))};
}

double ScaleForDpi(double dpi)
{
    if (!std::isfinite(dpi) || dpi <= 0) return 1.0;
    // A dpi of 130 gives 130 / 96 * 4 = 5.42, rounded to 5, so 1.25; 144 dpi gives exactly 1.5.
    const double quarters = std::round(dpi / 96.0 * 4.0) / 4.0;
    return quarters < kMinDisplayScale ? kMinDisplayScale : quarters > kMaxDisplayScale ? kMaxDisplayScale : quarters;
}

double ScaleForScreen(double dpi)
{
    const double chosen = ScaleFromSetting(std::getenv("VORLA_SCALE"));
    return chosen > 0.0 ? chosen : ScaleForDpi(dpi);
}

double ScaleFromSetting(const char* text)
{
    if (!text || !*text) return 0.0;
    char* end = nullptr;
    const double scale = std::strtod(text, &end);
    // Trailing characters, as in "2x", leave end off the terminator and reject the whole setting.
    return *end == '\0' && IsDisplayScale(scale) ? scale : 0.0;
}
