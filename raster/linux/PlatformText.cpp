/*
 * Renders single glyphs through FreeType for the glyph path. Each call loads the character into
 * the face's slot and applies the synthetic oblique and bold that the font record asks for. It
 * then renders with the record's mode and copies the coverage into a cell as tall as the line
 * height, placed by the ascender. The platform draws no text itself, so PlatformDrawText does
 * nothing and returns 0.
 */
#include "PlatformText.h"

#include "FreetypeFont.h"

#include FT_SYNTHESIS_H

#include <cstddef>
#include <cstdint>

namespace {

// Row r of a FreeType bitmap, whichever way its rows are stored.
const unsigned char* bitmapRow(const FT_Bitmap& bitmap, unsigned r)
{
    const int pitch = bitmap.pitch;
    // A negative pitch means rows are stored bottom-up, so row r sits at memory row rows-1-r; with
    // 10 rows, row 0 is memory row 9.
    const unsigned memoryRow = pitch >= 0 ? r : bitmap.rows - 1 - r;
    return bitmap.buffer + std::ptrdiff_t(memoryRow) * (pitch >= 0 ? pitch : -pitch);
}

std::uint8_t coverageAt(const FT_Bitmap& bitmap, const unsigned char* row, unsigned x)
{
    // Mono bitmaps pack eight pixels per byte, most significant bit first: pixel 10 is bit 0x20 of
    // byte 1, and a set bit becomes full coverage 255.
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    return row[x];
}

bool supported(const FT_Bitmap& bitmap)
{
    return bitmap.pixel_mode == FT_PIXEL_MODE_MONO || bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
}

}  // namespace

int PlatformFontLineHeight(LICE_FontHandle handle)
{
    const FreetypeFont* font = FreetypeFontFrom(handle);
    return font ? font->lineHeight : 0;
}

bool PlatformRenderGlyph(LICE_FontHandle handle, char32_t code, RawGlyph& glyph)
{
    const FreetypeFont* font = FreetypeFontFrom(handle);
    if (!font) return false;
    FT_Face face = font->face;
    if (FT_Load_Char(face, code, font->loadFlags)) return false;
    FT_GlyphSlot slot = face->glyph;
    if (font->oblique) FT_GlyphSlot_Oblique(slot);
    if (font->embolden) FT_GlyphSlot_Embolden(slot);
    if (FT_Render_Glyph(slot, font->renderMode)) return false;

    const FT_Bitmap& bitmap = slot->bitmap;
    // The advance is 26.6 fixed point, and adding 32 before the shift rounds to the nearest pixel;
    // 600 (9.375 px) gives 632 >> 6 = 9.
    const int advance = int((slot->advance.x + 32) >> 6);
    const bool inked = bitmap.width > 0 && bitmap.rows > 0;
    // A glyph with neither ink nor advance is refused, while a space keeps its advance with a
    // zero-width cell.
    if (advance <= 0 && !inked) return false;
    if (inked && !supported(bitmap)) return false;

    glyph.width = inked ? int(bitmap.width) : 0;
    glyph.height = font->lineHeight;
    glyph.advance = advance;
    glyph.left = inked ? slot->bitmap_left : 0;
    glyph.coverage.assign(std::size_t(glyph.width) * glyph.height, 0);
    for (unsigned r = 0; inked && r < bitmap.rows; ++r) {
        // Bitmap row r lands at ascender minus bitmap_top plus r, and rows outside the cell are
        // dropped; with ascender 12 and bitmap_top 14, rows 0 and 1 fall at -2 and -1 and are
        // skipped.
        const int y = font->ascender - slot->bitmap_top + int(r);
        if (y < 0 || y >= glyph.height) continue;
        const unsigned char* row = bitmapRow(bitmap, r);
        std::uint8_t* cell = glyph.coverage.data() + std::size_t(y) * glyph.width;
        for (unsigned x = 0; x < bitmap.width; ++x) cell[x] = coverageAt(bitmap, row, x);
    }
    return true;
}

bool PlatformHasTextDrawing()
{
    return false;  // the glyph path draws all text here
}

bool PlatformTextIsEmulated() { return false; }

int PlatformDrawText(void*, LICE_FontHandle, const PlatformString&, LICE_Rect&, unsigned, const PlatformTextColours&)
{
    return 0;  // unreachable: PlatformHasTextDrawing() is false
}
