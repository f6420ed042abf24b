/*
 * Tests for the value types under the drawing code: pixel rectangles (emptiness, hit tests,
 * overlap, union), blend kinds mapped to blit modes, colour packing, frame choice in bitmap
 * strips, and the display-scale conversions from DPI, user settings and window areas. Each test
 * checks the exact results of one function on fixed inputs, so any change to rounding or edge
 * handling fails here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "BitmapStrip.h"
#include "BlendSpec.h"
#include "DisplayScale.h"
#include "BlitBitmap.h"
#include "PixelRect.h"
#include "RgbaColor.h"

TEST(PixelRect, OnlyTheAllZeroRectangleIsEmpty)
{
    EXPECT_TRUE(PixelRect().isEmpty());
    EXPECT_FALSE((PixelRect {5, 5, 5, 9}).isEmpty());  // zero width, but a place
    EXPECT_FALSE((PixelRect {0, 0, 0, 1}).isEmpty());
}

TEST(PixelRect, ContainsIncludesLeftAndTopOnly)
{
    // Containment is half-open: {10,20,30,40} holds x 10..29 and y 20..39.
    const PixelRect rect {10, 20, 30, 40};
    EXPECT_TRUE(rect.contains(10, 20));
    EXPECT_TRUE(rect.contains(29, 39));
    EXPECT_FALSE(rect.contains(30, 39));
    EXPECT_FALSE(rect.contains(29, 40));
    EXPECT_FALSE(rect.contains(9, 25));
    EXPECT_FALSE(PixelRect().contains(0, 0));
}

TEST(PixelRect, RectanglesThatShareAnEdgeMeet)
{
    // Touching counts only on this rectangle's right or bottom edge, not on its left or top; an
    // empty rectangle on either side never meets.
    const PixelRect area {10, 10, 20, 20};
    EXPECT_TRUE(area.meets({20, 10, 30, 20}));  // starts on the right edge
    EXPECT_TRUE(area.meets({10, 20, 20, 30}));  // starts on the bottom edge
    EXPECT_FALSE(area.meets({0, 10, 10, 20}));  // ends on the left edge
    EXPECT_FALSE(area.meets({10, 0, 20, 10}));  // ends on the top edge
    EXPECT_FALSE(area.meets({21, 10, 30, 20}));
    EXPECT_TRUE(area.meets({15, 15, 15, 15}));  // a point inside
    EXPECT_FALSE(area.meets(PixelRect()));
    EXPECT_FALSE(PixelRect().meets(area));
}

TEST(PixelRect, UnionIgnoresEmptySides)
{
    PixelRect area;
    area.unionWith({10, 10, 20, 20});
    EXPECT_EQ(area, (PixelRect {10, 10, 20, 20}));
    area.unionWith(PixelRect());
    EXPECT_EQ(area, (PixelRect {10, 10, 20, 20}));
    area.unionWith({100, 5, 110, 15});
    EXPECT_EQ(area, (PixelRect {10, 5, 110, 20}));
    // This rectangle is not all zero, so it is not empty, and although it has zero width it still
    // moves the left edge from 10 to 5.
    area.unionWith({5, 5, 5, 9});
    EXPECT_EQ(area, (PixelRect {5, 5, 110, 20}));
}

TEST(BlendSpec, MapsEachKindToItsBlitMode)
{
    const BlendSpec replace {kMixReplace, 1.0f}, add {kMixAdd, 1.0f}, dodge {kMixDodge, 1.0f}, alpha {kMixAlpha, 1.0f},
        unknown {7, 1.0f};
    // An unknown kind (7) and a null spec both get the same mode as alpha.
    EXPECT_EQ(BlitModeOf(&alpha), 0x10000);
    EXPECT_EQ(BlitModeOf(&replace), 0);
    EXPECT_EQ(BlitModeOf(&add), 0x10001);
    EXPECT_EQ(BlitModeOf(&dodge), 0x10002);
    EXPECT_EQ(BlitModeOf(&unknown), 0x10000);
    EXPECT_EQ(BlitModeOf(nullptr), 0x10000);
}

TEST(RgbaColor, PacksForTheRasterLibraryAndForWin32)
{
    EXPECT_EQ(kColorOrange.pixel(), 0xFFFF7F00u);
    EXPECT_EQ(kColorOrange.colorRef(), 0x00007FFFu);
    // The raster value keeps the components in the order given, high byte first; the Win32 value
    // reverses the last three under a zero top byte.
    EXPECT_EQ((RgbaColor {128, 1, 2, 3}).pixel(), 0x80010203u);
    EXPECT_EQ((RgbaColor {128, 1, 2, 3}).colorRef(), 0x00030201u);
}

TEST(BitmapStrip, FrameIsTheValueScaledAndRoundedHalfUp)
{
    BitmapStrip knob;
    knob.width = 50;
    knob.height = 3050;
    knob.frames = 61;
    // The frame is value × (frames − 1) rounded half up: 0.991 × 60 = 59.46 gives 59, and 0.992 ×
    // 60 = 59.52 gives 60.
    EXPECT_EQ(knob.frameFor(0.5), 30);
    EXPECT_EQ(knob.frameFor(0.991), 59);  // 59.46
    EXPECT_EQ(knob.frameFor(0.992), 60);  // 60.02
    EXPECT_EQ(knob.frameFor(0.0), 0);
    EXPECT_EQ(knob.frameFor(1.0), 60);
    // Values outside 0..1 (or none at all) show the nearest end.
    EXPECT_EQ(knob.frameFor(-0.5), 0);
    EXPECT_EQ(knob.frameFor(1.5), 60);
    EXPECT_EQ(knob.frameFor(std::nan("")), 0);

    EXPECT_EQ(knob.sourceOffset(0), 0);
    EXPECT_EQ(knob.sourceOffset(30), 1500);  // trunc(3050 * 30 / 61 + 0.5)
    // Each frame is 3050 / 61 = 50 high, so frame 0 placed at (7, 9) spans 50 × 50.
    EXPECT_EQ(knob.rectAt(7, 9), (PixelRect {7, 9, 57, 59}));
}

TEST(BitmapStrip, HorizontalStripsRunAlongTheirWidth)
{
    BitmapStrip strip;
    strip.width = 100;
    strip.height = 20;
    strip.frames = 3;
    strip.horizontal = true;
    EXPECT_EQ(strip.rectAt(0, 0), (PixelRect {0, 0, 33, 20}));
    EXPECT_EQ(strip.sourceOffset(1), 33);  // trunc(100 / 3 + 0.5)
    // The frame width truncates 100 / 3 to 33, while offsets round, so frame 2 starts at 67 rather
    // than 66.
    EXPECT_EQ(strip.sourceOffset(2), 67);  // trunc(200 / 3 + 0.5)
}

TEST(BitmapStrip, AStripWithoutFramesCountsAsOne)
{
    BitmapStrip strip;
    strip.width = 40;
    strip.height = 30;
    strip.frames = 0;
    EXPECT_EQ(strip.rectAt(0, 0), (PixelRect {0, 0, 40, 30}));
    EXPECT_EQ(strip.frameFor(0.7), 0);
    EXPECT_EQ(strip.sourceOffset(0), 0);
}

// Screen DPI to the nearest quarter within 1..4; a user's setting only when the
// editor can show it (0: none).
TEST(DisplayScale, ScreenDpiAndUserSettingsGiveOnlyScalesTheEditorCanShow)
{
    // Scale is dpi / 96 to the nearest quarter, clamped to 1..4: 110 gives 1.146, so 1.25; 72
    // gives 0.75, raised to 1; 480 gives 5, cut to 4; negative and NaN give 1.
    const std::pair<double, double> dpiToScale[] = {{96, 1.0},   {120, 1.25}, {144, 1.5}, {168, 1.75}, {192, 2.0},
                                                    {110, 1.25}, {72, 1.0},   {480, 4.0}, {-96, 1.0},  {NAN, 1.0}};
    for (const auto& [dpi, scale] : dpiToScale) EXPECT_EQ(ScaleForDpi(dpi), scale) << dpi;
    // A setting counts only if the whole text is a number within 1..4.
    const std::pair<const char*, double> textToScale[] = {{"2", 2.0},  {"1.5", 1.5}, {"4.5", 0.0}, {"0.5", 0.0},
                                                          {"2x", 0.0}, {"nan", 0.0}, {"", 0.0},    {nullptr, 0.0}};
    for (const auto& [text, scale] : textToScale) EXPECT_EQ(ScaleFromSetting(text), scale) << (text ? text : "null");
}

// A window's area to repaint, taken back to panel units and drawn at the scale,
// must cover the whole area, however its edges fall between panel units.
TEST(DisplayScale, ThePanelAreaForAWindowAreaCoversIt)
{
    for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0})
        for (int left = 0; left < 12; ++left)
            for (int right = left + 1; right < 16; ++right) {
                // Tops and bottoms are derived from left and right so that many shapes and offsets
                // are tried.
                const PixelRect area {left, left / 2, right, right + 3};
                const PixelRect covering = ScaledRect(PanelRectCovering(area, scale), scale);
                EXPECT_TRUE(covering.left <= area.left && covering.top <= area.top && covering.right >= area.right &&
                            covering.bottom >= area.bottom)
                    << scale << ": " << left << ".." << right;
            }
}
