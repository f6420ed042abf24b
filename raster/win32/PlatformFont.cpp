/*
 * Creates and deletes GDI fonts for font requests, turning the request's fields and quality code
 * into a CreateFontA call.
 */
#include "PlatformFont.h"

#include <windows.h>

namespace {

// The editor's quality codes 0..3 in GDI's terms; anything else is the default.
DWORD gdiQuality(int quality)
{
    switch (quality) {
    case 1: return NONANTIALIASED_QUALITY;
    case 2: return ANTIALIASED_QUALITY;
    case 3: return CLEARTYPE_QUALITY;
    default: return DEFAULT_QUALITY;
    }
}

}  // namespace

LICE_FontHandle CreatePlatformFont(const PlatformFontRequest& request)
{
    // Only positive heights are accepted, which GDI reads as the cell height; zero and negative
    // heights give null.
    if (request.height <= 0) return nullptr;
    // The escapement is passed as the orientation too, so characters turn with the line, and a
    // null face becomes the empty name, leaving the choice of face to GDI.
    return CreateFontA(request.height, 0, request.escapement, request.escapement, request.weight,
                       request.italic ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, gdiQuality(request.quality), DEFAULT_PITCH | FF_DONTCARE,
                       request.face ? request.face : "");
}

void DeletePlatformFont(LICE_FontHandle handle)
{
    if (handle) DeleteObject(static_cast<HGDIOBJ>(handle));
}
