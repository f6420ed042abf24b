/*
 * Fills a rectangle of a bitmap with one colour, clipped to its bounds; on a bottom-up bitmap, row
 * y is stored at Height - 1 - y.
 */
#include "FillRect.h"

#include <algorithm>
#include <cstddef>

void FillRect(LICE_IBitmap* dest, const LICE_Rect& area, LICE_pixel colour)
{
    if (!dest || !dest->PixelData()) return;
    const int left = std::max(area.left, 0), right = std::min(area.right, dest->Width());
    const int top = std::max(area.top, 0), bottom = std::min(area.bottom, dest->Height());
    for (int y = top; y < bottom; ++y) {
        const int row = dest->BottomUp() ? dest->Height() - 1 - y : y;
        LICE_pixel* line = dest->PixelData() + std::size_t(row) * std::size_t(dest->RowStride());
        // max(left, right) turns the row into an empty fill when the area lies wholly outside the
        // bitmap horizontally.
        std::fill(line + left, line + std::max(left, right), colour);
    }
}
