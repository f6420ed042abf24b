/*
 * Resamples an area with an area-averaging filter in two separable passes. FootprintsOf
 * precomputes, for each destination column and each destination row, the first source pixel it
 * covers and the share of each covered pixel. The horizontal pass accumulates alpha-weighted
 * channels into an intermediate grid that is destination-wide and source-high. The vertical pass
 * combines rows of that grid and turns each sum back into a straight-alpha pixel.
 */
#include "ResampleBitmap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The source pixels one destination pixel covers along an axis, with the share of
// the destination pixel each one fills (the shares add up to 1).
struct Footprint {
    int first = 0;
    std::vector<double> shares;
};

std::vector<Footprint> FootprintsOf(int sourceLength, int destLength)
{
    const double ratio = double(sourceLength) / destLength;
    std::vector<Footprint> footprints(static_cast<std::size_t>(destLength));
    for (int i = 0; i < destLength; ++i) {
        const double start = i * ratio, end = std::min((i + 1) * ratio, double(sourceLength));
        Footprint& footprint = footprints[std::size_t(i)];
        footprint.first = int(std::floor(start));
        // Example: 3 source pixels into 2 gives ratio 1.5. Pixel 0 takes shares 2/3 and 1/3 of
        // sources 0 and 1; pixel 1 takes 1/3 and 2/3 of sources 1 and 2. Enlarging 1 into 2 gives
        // each destination pixel a share of 1 of source 0.
        for (int j = footprint.first; j < end; ++j)
            footprint.shares.push_back((std::min(end, j + 1.0) - std::max(start, double(j))) / ratio);
    }
    return footprints;
}

// Alpha-weighted channels: blue, green and red multiplied by alpha, then alpha.
struct Weighted {
    double channel[4] = {0, 0, 0, 0};

    void add(const Weighted& other, double share)
    {
        for (int c = 0; c < 4; ++c) channel[c] += other.channel[c] * share;
    }
};

Weighted WeightedOf(LICE_pixel p)
{
    const double alpha = double(p >> 24);
    // Colour channels are scaled by alpha, so a transparent pixel adds nothing to the colour,
    // while alpha itself is averaged by share alone.
    return {{double(p & 0xff) * alpha, double((p >> 8) & 0xff) * alpha, double((p >> 16) & 0xff) * alpha, alpha}};
}

LICE_pixel PixelOf(const Weighted& w)
{
    const double alpha = w.channel[3];
    // An averaged alpha under 0.5 would round to 0 anyway, and returning early avoids dividing the
    // colours by a near-zero alpha.
    if (alpha < 0.5) return 0;
    const auto byte = [](double v) { return LICE_pixel(std::clamp(std::lround(v), 0l, 255l)); };
    return byte(alpha) << 24 | byte(w.channel[2] / alpha) << 16 | byte(w.channel[1] / alpha) << 8 |
           byte(w.channel[0] / alpha);
}

LICE_pixel* RowOf(const LICE_IBitmap& bitmap, int y)
{
    // A bottom-up bitmap keeps its top row last, so y is mirrored before stepping by the stride.
    const int row = bitmap.BottomUp() ? bitmap.Height() - 1 - y : y;
    return bitmap.PixelData() + std::size_t(row) * std::size_t(bitmap.RowStride());
}

bool Inside(const LICE_IBitmap& bitmap, const LICE_Rect& r)
{
    return bitmap.PixelData() && r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
           r.right <= bitmap.Width() && r.bottom <= bitmap.Height();
}

}  // namespace

// Two passes, across and then down: the rows of the source area are first reduced
// (or widened) to the destination's width, then the columns to its height.
void ResampleArea(const LICE_IBitmap& source, const LICE_Rect& from, LICE_IBitmap& dest, const LICE_Rect& to)
{
    // Nothing is drawn unless both areas are non-empty and lie inside bitmaps that have pixels;
    // this also keeps every ratio's divisor above zero.
    if (!Inside(source, from) || !Inside(dest, to)) return;
    const int sourceWidth = from.right - from.left, sourceHeight = from.bottom - from.top;
    const int destWidth = to.right - to.left, destHeight = to.bottom - to.top;
    const std::vector<Footprint> across = FootprintsOf(sourceWidth, destWidth);
    const std::vector<Footprint> down = FootprintsOf(sourceHeight, destHeight);

    std::vector<Weighted> rows(static_cast<std::size_t>(destWidth) * static_cast<std::size_t>(sourceHeight));
    for (int y = 0; y < sourceHeight; ++y) {
        const LICE_pixel* line = RowOf(source, from.top + y) + from.left;
        for (int x = 0; x < destWidth; ++x) {
            const Footprint& footprint = across[std::size_t(x)];
            Weighted& sum = rows[std::size_t(y) * std::size_t(destWidth) + std::size_t(x)];
            for (std::size_t k = 0; k < footprint.shares.size(); ++k)
                sum.add(WeightedOf(line[footprint.first + int(k)]), footprint.shares[k]);
        }
    }
    for (int y = 0; y < destHeight; ++y) {
        const Footprint& footprint = down[std::size_t(y)];
        LICE_pixel* line = RowOf(dest, to.top + y) + to.left;
        for (int x = 0; x < destWidth; ++x) {
            Weighted sum;
            for (std::size_t k = 0; k < footprint.shares.size(); ++k)
                sum.add(rows[std::size_t(footprint.first + int(k)) * std::size_t(destWidth) + std::size_t(x)],
                        footprint.shares[k]);
            line[x] = PixelOf(sum);
        }
    }
}
