/*
 * Exercises BlitBitmap's clipping and blend modes and ResampleArea's area averaging on tiny
 * bitmaps whose pixels are checked one by one. Bitmap gives LICE_MemBitmap (x, y) access that
 * follows BottomUp, and FlippedBitmap overrides BottomUp so the same memory is read with its rows
 * reversed. numberPixels stamps each pixel with its coordinates, so a copied pixel shows where it
 * came from. blitOnePixel runs a single-pixel blit to isolate the per-channel arithmetic, whose
 * expected values the tests trace in their comments.
 */
#include "BlitBitmap.h"
#include "LICE_MemBitmap.h"
#include "ResampleBitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Values above 255 would spill into the next channel up, so callers pass 0 to 255 only.
LICE_pixel argb(int a, int r, int g, int b)
{
    return LICE_pixel(a) << 24 | LICE_pixel(r) << 16 | LICE_pixel(g) << 8 | LICE_pixel(b);
}

LICE_pixel grey(int alpha, int level) { return argb(alpha, level, level, level); }

struct Bitmap : LICE_MemBitmap {
    // Every pixel is set after Resize, so a test starts from a known colour rather than whatever
    // the allocation held.
    Bitmap(int width, int height, LICE_pixel fill = 0)
    {
        Resize(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) at(x, y) = fill;
    }
    // Pixel (x, y) in image terms, whichever way the rows are stored.
    LICE_pixel& at(int x, int y)
    {
        // When BottomUp holds, image row 0 is the last stored row, so both kinds of bitmap agree
        // on what (x, y) means.
        const int row = BottomUp() ? Height() - 1 - y : y;
        return PixelData()[row * RowStride() + x];
    }
};

// Same memory, rows stored bottom-up.
struct FlippedBitmap : Bitmap {
    using Bitmap::Bitmap;
    // Only the reported row order changes; the memory is laid out exactly as in Bitmap.
    bool BottomUp() const override { return true; }
};

// Each pixel's blue channel numbers its column, its green channel its row.
void numberPixels(Bitmap& bitmap)
{
    // Coordinates must stay below 256 to fit one channel, which holds for every bitmap numbered
    // here.
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) bitmap.at(x, y) = argb(255, 0, y, x);
}

LICE_pixel blitOnePixel(LICE_pixel source, LICE_pixel dest, float opacity, int mode)
{
    // Both bitmaps are 1 x 1, so the blit touches exactly the one pixel under test and no clipping
    // is involved.
    Bitmap s(1, 1, source), d(1, 1, dest);
    BlitBitmap(&d, &s, 0, 0, nullptr, opacity, mode);
    return d.at(0, 0);
}

// Adding kBlitUseSourceAlpha weights each operation by the source pixel's alpha, as the alpha
// tests below trace.
constexpr int kAlphaCopy = kBlitCopy | kBlitUseSourceAlpha;
constexpr int kAlphaAdd = kBlitAdd | kBlitUseSourceAlpha;
constexpr int kAlphaDodge = kBlitDodge | kBlitUseSourceAlpha;

TEST(BlitClipping, NegativeDestinationSkipsSourceColumns)
{
    Bitmap source(20, 1), dest(10, 1);
    numberPixels(source);
    // Placed at x = -5, the first five source columns fall left of the destination, so destination
    // column x shows source column x + 5.
    BlitBitmap(&dest, &source, -5, 0, nullptr, 1.0f, kBlitCopy);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(dest.at(x, 0), source.at(x + 5, 0)) << x;
}

TEST(BlitClipping, NegativeSourceRectangleShiftsTheDestination)
{
    Bitmap source(4, 4), dest(8, 8, 0xdeadbeef);
    numberPixels(source);
    // The rectangle starts two columns and one row before the source; placed at (1, 1), source (0,
    // 0) lands at (1 + 2, 1 + 1) = (3, 2) and source (3, 2) at (6, 4).
    const LICE_Rect rect = {-2, -1, 4, 4};
    BlitBitmap(&dest, &source, 1, 1, &rect, 1.0f, kBlitCopy);
    // (2, 1) lies in the part of the rectangle outside the source, and (7, 5) beyond the source's
    // last column, so both keep the fill.
    EXPECT_EQ(dest.at(2, 1), 0xdeadbeefu);
    EXPECT_EQ(dest.at(3, 2), source.at(0, 0));
    EXPECT_EQ(dest.at(6, 4), source.at(3, 2));
    EXPECT_EQ(dest.at(7, 5), 0xdeadbeefu);
}

TEST(BlitClipping, ClipsAtTheFarEdgesAndToTheSourceRectangle)
{
    Bitmap source(6, 6), dest(5, 5, 0);
    numberPixels(source);
    const LICE_Rect rect = {1, 2, 3, 100};  // bottom bounded to the source's height
    // The rectangle covers source columns 1 to 2 and rows 2 onward, cut at the source's last row
    // 5; placed at (3, 1) it fills destination columns 3 to 4 and rows 1 to 4, so (x, y) shows
    // source (x - 2, y + 1).
    BlitBitmap(&dest, &source, 3, 1, &rect, 1.0f, kBlitCopy);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool inside = x >= 3 && y >= 1;
            EXPECT_EQ(dest.at(x, y), inside ? source.at(x - 2, y + 1) : 0u) << x << "," << y;
        }
}

TEST(BlitClipping, DrawsNothingOutsideEitherBitmap)
{
    Bitmap source(4, 4, grey(255, 9)), dest(4, 4, 0);
    const LICE_Rect outside = {4, 0, 8, 4};
    const LICE_Rect inverted = {3, 0, 1, 4};
    // Each call is degenerate: a rectangle past the source, one whose right is left of its left, a
    // placement just past the destination's right or above its top, zero or negative opacity, an
    // unknown mode, an empty bitmap on either side, and a null source; none may write a pixel.
    BlitBitmap(&dest, &source, 0, 0, &outside, 1.0f, kBlitCopy);
    BlitBitmap(&dest, &source, 0, 0, &inverted, 1.0f, kBlitCopy);
    BlitBitmap(&dest, &source, 4, 0, nullptr, 1.0f, kBlitCopy);
    BlitBitmap(&dest, &source, 0, -4, nullptr, 1.0f, kBlitCopy);
    BlitBitmap(&dest, &source, 0, 0, nullptr, 0.0f, kBlitCopy);
    BlitBitmap(&dest, &source, 0, 0, nullptr, -1.0f, kAlphaCopy);
    BlitBitmap(&dest, &source, 0, 0, nullptr, 1.0f, 7);  // an operation the editor never asks for
    LICE_MemBitmap empty;
    BlitBitmap(&dest, &empty, 0, 0, nullptr, 1.0f, kBlitCopy);
    BlitBitmap(&empty, &source, 0, 0, nullptr, 1.0f, kBlitCopy);
    BlitBitmap(&dest, nullptr, 0, 0, nullptr, 1.0f, kBlitCopy);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dest.at(x, y), 0u);
}

TEST(BlitClipping, HonoursBottomUpRowsOnEitherSide)
{
    FlippedBitmap flippedSource(3, 3);
    Bitmap source(3, 3);
    numberPixels(flippedSource);
    numberPixels(source);
    // Rows 1 and 2 of the image, so destination row y must hold what numberPixels wrote for row y
    // + 1; a blit that ignored BottomUp on either side would bring back other rows.
    const LICE_Rect lowerRows = {0, 1, 3, 3};

    Bitmap dest(3, 2);
    BlitBitmap(&dest, &flippedSource, 0, 0, &lowerRows, 1.0f, kBlitCopy);
    FlippedBitmap flippedDest(3, 2);
    // The source is fully opaque, so the alpha copy must reproduce its pixels exactly, here into a
    // flipped destination.
    BlitBitmap(&flippedDest, &source, 0, 0, &lowerRows, 1.0f, kAlphaCopy);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(dest.at(x, y), argb(255, 0, y + 1, x));
            EXPECT_EQ(flippedDest.at(x, y), argb(255, 0, y + 1, x));
        }
}

TEST(BlitCopy, FullOpacityCopiesAndHalfOpacityAveragesDroppingLowBits)
{
    EXPECT_EQ(blitOnePixel(argb(1, 2, 3, 4), argb(9, 9, 9, 9), 1.0f, kBlitCopy), argb(1, 2, 3, 4));
    EXPECT_EQ(blitOnePixel(grey(100, 100), grey(200, 200), 0.5f, kBlitCopy), grey(150, 150));
    // Each channel is halved before the sum: 101 and 201 give 50 + 100 = 150; in the next case 255
    // with 255 gives 127 + 127 = 254 and 1 with 1 gives 0.
    EXPECT_EQ(blitOnePixel(grey(101, 101), grey(201, 201), 0.5f, kBlitCopy), grey(150, 150));
    EXPECT_EQ(blitOnePixel(argb(255, 255, 0, 1), argb(255, 0, 255, 1), 0.5f, kBlitCopy), argb(254, 127, 127, 0));
}

TEST(BlitCopy, OtherOpacitiesMixEveryChannelTruncatingTowardZero)
{
    // a = 64: s + (d - s) * 192 / 256
    EXPECT_EQ(blitOnePixel(grey(100, 100), grey(200, 200), 0.25f, kBlitCopy), grey(175, 175));
    // (101 - 200) * 192 / 256 = -74.25, truncated to -74
    EXPECT_EQ(blitOnePixel(grey(200, 200), grey(101, 101), 0.25f, kBlitCopy), grey(126, 126));
    // below 1/256 the integer opacity is 0: nothing changes
    EXPECT_EQ(blitOnePixel(grey(255, 255), grey(7, 7), 0.003f, kBlitCopy), grey(7, 7));
}

TEST(BlitAlphaCopy, FullOpacityFollowsTheSourceAlpha)
{
    // A fully transparent source leaves the destination untouched, while a fully opaque one
    // replaces it.
    EXPECT_EQ(blitOnePixel(argb(0, 255, 255, 255), argb(10, 1, 2, 3), 1.0f, kAlphaCopy), argb(10, 1, 2, 3));
    EXPECT_EQ(blitOnePixel(argb(255, 9, 8, 7), argb(10, 1, 2, 3), 1.0f, kAlphaCopy), argb(255, 9, 8, 7));
    // sa 128: colour 0 + 255 * 127 / 256 = 126; alpha 128 + 200 saturates
    EXPECT_EQ(blitOnePixel(argb(128, 0, 0, 0), argb(200, 255, 255, 255), 1.0f, kAlphaCopy), argb(255, 126, 126, 126));
    // a colour below the destination: 200 + (0 - 200) * 127 / 256 = 200 - 99.2 -> 101
    EXPECT_EQ(blitOnePixel(argb(128, 200, 200, 200), argb(0, 0, 0, 0), 1.0f, kAlphaCopy), argb(128, 101, 101, 101));
}

TEST(BlitAlphaCopy, PartialOpacityScalesTheCoverage)
{
    // a = 128, sa = 255: w = 128; colour 0 + 200 * 128 / 256 = 100; alpha 128 + 0
    EXPECT_EQ(blitOnePixel(argb(255, 0, 0, 0), argb(0, 200, 200, 200), 0.5f, kAlphaCopy), argb(128, 100, 100, 100));
    // sa = 0 is skipped even though its colour differs
    EXPECT_EQ(blitOnePixel(argb(0, 255, 0, 0), argb(50, 1, 1, 1), 0.5f, kAlphaCopy), argb(50, 1, 1, 1));
    // more than full opacity counts as full
    EXPECT_EQ(blitOnePixel(argb(128, 0, 0, 0), argb(200, 255, 255, 255), 4.0f, kAlphaCopy), argb(255, 126, 126, 126));
}

TEST(BlitAdd, AddsWeightedSourceAndSaturates)
{
    // With an opaque source each channel is summed and capped at 255: 100 + 200 saturates, 20 + 10
    // gives 30.
    EXPECT_EQ(blitOnePixel(argb(255, 100, 20, 0), argb(0, 200, 10, 5), 1.0f, kAlphaAdd), argb(255, 255, 30, 5));
    // sa 127: w = 128, so half the source is added
    EXPECT_EQ(blitOnePixel(argb(127, 100, 100, 100), argb(10, 10, 10, 10), 1.0f, kAlphaAdd), argb(73, 60, 60, 60));
    // A transparent source adds nothing, so the destination stays as it was.
    EXPECT_EQ(blitOnePixel(argb(0, 100, 100, 100), argb(10, 10, 10, 10), 1.0f, kAlphaAdd), grey(10, 10));
}

// In the first case red gives 100 * 256 / (256 - 128) = 200, green with k = 0 stays 100, and blue
// and alpha hit the 255 bound.
TEST(BlitDodge, BrightensByTheWeightedSource)
{
    // w = 256: k = s; d * 256 / (256 - k), bounded to 255
    EXPECT_EQ(blitOnePixel(argb(255, 128, 0, 255), argb(100, 100, 100, 100), 1.0f, kAlphaDodge),
              argb(255, 200, 100, 255));
    // The dodge scales the destination, so an all-zero destination stays 0 in every channel, alpha
    // included.
    EXPECT_EQ(blitOnePixel(argb(255, 255, 255, 255), argb(0, 0, 0, 0), 1.0f, kAlphaDodge), 0u);
    // transparent source: w = 1, so k = 0 and nothing changes
    EXPECT_EQ(blitOnePixel(argb(0, 255, 255, 255), argb(9, 50, 60, 70), 1.0f, kAlphaDodge), argb(9, 50, 60, 70));
}

}  // namespace
// Each case repeats one row in both rows of a two-row source and resamples to a single row, so the
// vertical averaging changes nothing and only the horizontal weights show.
TEST(ResampleArea, AveragesTheCoveredAreaWeightedByAlpha)
{
    struct ResampleCase {
        const char* what;
        std::vector<LICE_pixel> source;  // one row
        int destWidth;
        std::vector<LICE_pixel> expected;
    };
    // From 3 to 2, each output covers 1.5 source pixels: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 +
    // 240) / 1.5 = 190. Halving 200 and 255 gives 227.5, expected as 228. Alphas 0 and 255 average
    // to 128 while the colour comes only from the opaque pixel.
    const ResampleCase cases[] = {
        {"halving averages pairs",
         {grey(255, 0), grey(255, 100), grey(255, 200), grey(255, 255)},
         2,
         {grey(255, 50), grey(255, 228)}},
        {"3 to 2: half the middle pixel is a third of each side",
         {grey(255, 0), grey(255, 90), grey(255, 240)},
         2,
         {grey(255, 30), grey(255, 190)}},
        {"transparent colour does not bleed", {argb(0, 255, 0, 0), argb(255, 0, 0, 255)}, 1, {argb(128, 0, 0, 255)}},
        {"widening repeats pixels",
         {grey(255, 10), grey(255, 250)},
         4,
         {grey(255, 10), grey(255, 10), grey(255, 250), grey(255, 250)}},
    };
    for (const ResampleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int width = int(c.source.size());
        Bitmap source(width, 2), dest(c.destWidth, 1);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < width; ++x) source.at(x, y) = c.source[std::size_t(x)];
        ResampleArea(source, {0, 0, width, 2}, dest, {0, 0, c.destWidth, 1});
        for (int x = 0; x < c.destWidth; ++x) EXPECT_EQ(dest.at(x, 0), c.expected[std::size_t(x)]) << x;
    }
}

TEST(ResampleArea, WritesOnlyInsideTheDestinationAreaAndNothingForAreasOutsideABitmap)
{
    Bitmap source(4, 4, grey(255, 200)), dest(6, 6, grey(255, 1));
    // The area {1, 2, 3, 4} covers destination columns 1 to 2 and rows 2 to 3. Each later call
    // names an area that reaches past a bitmap, left of the source, right of it, or right of the
    // destination, and must write nothing.
    ResampleArea(source, {0, 0, 4, 4}, dest, {1, 2, 3, 4});
    ResampleArea(source, {-1, 0, 4, 4}, dest, {0, 0, 6, 6});
    ResampleArea(source, {0, 0, 5, 4}, dest, {0, 0, 6, 6});
    ResampleArea(source, {0, 0, 4, 4}, dest, {0, 0, 7, 6});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(dest.at(x, y), x >= 1 && x < 3 && y >= 2 && y < 4 ? grey(255, 200) : grey(255, 1)) << x << y;
}
