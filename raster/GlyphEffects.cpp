/*
 * Transforms a glyph's coverage plane in place and builds its effect plane, using helpers that
 * work on row-major w x h byte planes; reads through at count pixels outside the plane as zero
 * ink, so shadows, rims and blur fade at the edges.
 */
#include "GlyphEffects.h"

#include <algorithm>

namespace {

using Plane = std::vector<std::uint8_t>;

// Rotates a w x h plane a quarter turn: clockwise for text running down,
// anticlockwise for text running up. The result is h wide and w high.
Plane rotated(const Plane& plane, int w, int h, bool clockwise)
{
    Plane turned(plane.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Clockwise sends (x, y) to (h - 1 - y, x): in a 3 x 2 plane the top-left pixel lands
            // at the top-right of the 2 x 3 result.
            const int tx = clockwise ? h - 1 - y : y;
            const int ty = clockwise ? x : w - 1 - x;
            turned[std::size_t(ty) * h + tx] = plane[std::size_t(y) * w + x];
        }
    return turned;
}

// Adds empty columns on either side so that spreading effects are not cut off.
void widen(RawGlyph& glyph, int left, int right)
{
    const int w = glyph.width, wider = w + left + right;
    Plane padded(std::size_t(wider) * glyph.height, 0);
    for (int y = 0; y < glyph.height; ++y)
        std::copy_n(glyph.coverage.begin() + std::ptrdiff_t(y) * w, w,
                    padded.begin() + std::ptrdiff_t(y) * wider + left);
    glyph.coverage.swap(padded);
    glyph.width = wider;
    // left moves back by the padding so the ink keeps its place relative to the pen.
    glyph.left -= left;
}

std::uint8_t at(const Plane& plane, int w, int h, int x, int y)
{
    return x < 0 || y < 0 || x >= w || y >= h ? 0 : plane[std::size_t(y) * w + x];
}

Plane shifted(const Plane& ink, int w, int h)
{
    Plane shadow(ink.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) shadow[std::size_t(y) * w + x] = at(ink, w, h, x - 1, y - 1);
    return shadow;
}

Plane dilated(const Plane& ink, int w, int h)
{
    Plane rim(ink.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each rim pixel is the strongest ink in its 3 x 3 neighbourhood, so the rim covers
            // the ink and one pixel around it.
            std::uint8_t most = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) most = std::max(most, at(ink, w, h, x + dx, y + dy));
            rim[std::size_t(y) * w + x] = most;
        }
    return rim;
}

// The 1-2-1 kernel in both directions, weights summing to 16.
void blur(Plane& plane, int w, int h)
{
    // Reads come from this copy so already blurred neighbours do not feed back in; the weighted
    // sum is at most 255 x 16, so dividing by 16 fits a byte.
    const Plane source = plane;
    static constexpr int kWeights[3] = {1, 2, 1};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    sum += kWeights[dx + 1] * kWeights[dy + 1] * at(source, w, h, x + dx, y + dy);
            plane[std::size_t(y) * w + x] = std::uint8_t(sum / 16);
        }
}

}  // namespace

bool HasEffectPlane(int fontFlags) { return fontFlags & (kGlyphShadow | kGlyphOutline); }

void ApplyGlyphEffects(RawGlyph& glyph, Plane& effect, int fontFlags)
{
    effect.clear();
    // Inversion comes before the threshold, so with both flags a coverage of 100 becomes 155 and
    // then full ink.
    if (fontFlags & kGlyphInverted)
        for (std::uint8_t& c : glyph.coverage) c = std::uint8_t(255 - c);
    if (fontFlags & kGlyphMonochrome)
        for (std::uint8_t& c : glyph.coverage) c = c >= 130 ? 255 : 0;

    const bool outline = fontFlags & kGlyphOutline, shadow = fontFlags & kGlyphShadow;
    const bool blurred = fontFlags & kGlyphBlur;
    const int spread = (outline || blurred ? 1 : 0);
    // Outline or blur pad one column on each side; a shadow alone pads only the right, as widen(0,
    // 1).
    if (spread || shadow) widen(glyph, spread, std::max(spread, shadow ? 1 : 0));
    if (outline) effect = dilated(glyph.coverage, glyph.width, glyph.height);
    else if (shadow) effect = shifted(glyph.coverage, glyph.width, glyph.height);

    if (blurred) {
        blur(glyph.coverage, glyph.width, glyph.height);
        if (!effect.empty()) blur(effect, glyph.width, glyph.height);
    }

    if (fontFlags & kGlyphVertical) {
        const bool clockwise = !(fontFlags & kGlyphBottomUp);
        glyph.coverage = rotated(glyph.coverage, glyph.width, glyph.height, clockwise);
        if (!effect.empty()) effect = rotated(effect, glyph.width, glyph.height, clockwise);
        // The rotated planes are h wide and w high, so the sizes swap only after both planes are
        // turned.
        std::swap(glyph.width, glyph.height);
    }
}
