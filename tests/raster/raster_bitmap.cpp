/*
 * Checks how the two bitmap kinds size their pixel storage. LICE_MemBitmap pads each row to a
 * multiple of four pixels, keeps its pixels 64-byte aligned, grows with spare room and keeps its
 * block when shrinking; LICE_SysBitmap keeps its section while the new size fits inside it. Each
 * test resizes one bitmap several times in a row, so every expectation depends on the state the
 * earlier calls left.
 */
#include "LICE_MemBitmap.h"
#include "LICE_SysBitmap.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

bool isAligned64(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 64 == 0; }

TEST(MemBitmap, PadsRowsToFourPixelsAndAlignsPixels)
{
    LICE_MemBitmap bitmap;
    EXPECT_TRUE(bitmap.Resize(10, 3));
    EXPECT_EQ(bitmap.Width(), 10);
    EXPECT_EQ(bitmap.Height(), 3);
    // Ten pixels pad to a stride of 12, and 12 x 3 rows x 4 bytes per pixel gives the 144 bytes
    // allocated.
    EXPECT_EQ(bitmap.RowStride(), 12);
    EXPECT_EQ(bitmap.AllocatedBytes(), 144u);
    EXPECT_TRUE(isAligned64(bitmap.PixelData()));
    EXPECT_FALSE(bitmap.BottomUp());
    EXPECT_EQ(bitmap.DrawContext(), nullptr);
    // Asking again for the size the bitmap already has reports false.
    EXPECT_FALSE(bitmap.Resize(10, 3));

    // The stride is the next multiple of four at or above the width: 1 and 4 give 4, 5 gives 8, 63
    // gives 64.
    for (int width : {1, 4, 5, 63}) {
        bitmap.Resize(width, 1);
        EXPECT_EQ(bitmap.RowStride() % 4, 0);
        EXPECT_GE(bitmap.RowStride(), width);
        EXPECT_LT(bitmap.RowStride(), width + 4);
        EXPECT_TRUE(isAligned64(bitmap.PixelData()));
    }
}

TEST(MemBitmap, GrowsWithSpareAndNeverReallocatesToShrink)
{
    LICE_MemBitmap bitmap;
    bitmap.Resize(10, 3);  // 144 bytes
    bitmap.Resize(10, 4);  // needs 192: 25% spare gives 240
    EXPECT_EQ(bitmap.AllocatedBytes(), 240u);
    LICE_pixel* pixels = bitmap.PixelData();
    bitmap.Resize(10, 5);  // needs exactly 240: fits the spare
    EXPECT_EQ(bitmap.AllocatedBytes(), 240u);
    EXPECT_EQ(bitmap.PixelData(), pixels);
    // Shrinking to 3 x 1 keeps both the 240-byte block and its address.
    bitmap.Resize(3, 1);
    EXPECT_EQ(bitmap.AllocatedBytes(), 240u);
    EXPECT_EQ(bitmap.PixelData(), pixels);
}

TEST(MemBitmap, EmptyOrUnrepresentableSizesLeaveNoPixels)
{
    LICE_MemBitmap bitmap;
    bitmap.Resize(8, 8);
    // A zero width releases the pixels and reports both dimensions as 0, the non-zero height
    // included.
    EXPECT_TRUE(bitmap.Resize(0, 5));
    EXPECT_EQ(bitmap.PixelData(), nullptr);
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
    EXPECT_EQ(bitmap.AllocatedBytes(), 0u);

    // 70000 x 70000 x 4 bytes overflows the 32-bit size: refused, not wrapped.
    EXPECT_TRUE(bitmap.Resize(70000, 70000));
    EXPECT_EQ(bitmap.PixelData(), nullptr);
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
}

TEST(SysBitmap, KeepsItsSectionWhenShrinkingAndPadsWhenGrowing)
{
    LICE_SysBitmap bitmap;
    EXPECT_TRUE(bitmap.Resize(100, 50));
    LICE_pixel* pixels = bitmap.PixelData();
    ASSERT_NE(pixels, nullptr);

    // Shrinking inside the section keeps the pixels and the 100-pixel stride; only Width and
    // Height report the new size.
    EXPECT_TRUE(bitmap.Resize(90, 40));
    EXPECT_EQ(bitmap.PixelData(), pixels);
    EXPECT_EQ(bitmap.Width(), 90);
    EXPECT_EQ(bitmap.AllocatedWidth(), 100);
    EXPECT_EQ(bitmap.AllocatedHeight(), 50);
    EXPECT_EQ(bitmap.RowStride(), 100);
    EXPECT_FALSE(bitmap.Resize(90, 40));

    // One pixel wider than the section reallocates, and 101 pads to 104 as the memory bitmap pads
    // its rows.
    EXPECT_TRUE(bitmap.Resize(101, 50));
    EXPECT_EQ(bitmap.AllocatedWidth(), 104);
    EXPECT_EQ(bitmap.AllocatedHeight(), 50);
    EXPECT_EQ(bitmap.RowStride(), 104);
    ASSERT_NE(bitmap.PixelData(), nullptr);
    bitmap.PixelData()[104 * 50 - 1] = 0xffffffff;  // the whole section is writable
}

TEST(SysBitmap, ZeroSizeReleasesTheSection)
{
    LICE_SysBitmap bitmap;
    bitmap.Resize(16, 16);
    // Going from 16 x 16 to 0 x 0 returns false yet frees the section; a later non-zero size
    // allocates a new one.
    EXPECT_FALSE(bitmap.Resize(0, 0));
    EXPECT_EQ(bitmap.PixelData(), nullptr);
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_TRUE(bitmap.Resize(4, 4));
    EXPECT_NE(bitmap.PixelData(), nullptr);
}

}  // namespace
