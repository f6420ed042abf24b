#pragma once

#include <memory>

#include "BitmapStrip.h"
#include "BlitBitmap.h"
#include "LICE_MemBitmap.h"

// A film strip's picture at a display scale other than 1: every frame is
// round(frame size * scale) pixels, stacked as in the strip, so frame k starts at
// k times the scaled frame size. Built once when the scale is set, from the
// picture drawn at twice the size where the module has one, else from the strip's
// own picture.
struct ScaledPicture {
    const LICE_IBitmap* original = nullptr;  // the strip's picture, which identifies it
    LICE_IBitmap* image = nullptr;           // what is drawn: `owned`, or the cache's 2x picture
    std::unique_ptr<LICE_MemBitmap> owned;
    int panelFrameWidth = 0;  // a frame in panel units
    int panelFrameHeight = 0;
    int frameWidth = 0;  // a frame on the scaled surface
    int frameHeight = 0;

    // The scaled source of a blit: the strip's panel position (sourceX, sourceY)
    // maps to its scaled place (whole frames to whole scaled frames), moved by
    // (dx, dy) scaled pixels into it, `width` x `height` scaled pixels large but
    // never reaching into the next frame.
    LICE_Rect sourceArea(int sourceX, int sourceY, int dx, int dy, int width, int height, double scale) const;
};

// `doubleSize` is the picture drawn at twice the size (null: none); it is used as
// it is at scale 2 and resampled otherwise. Without it the strip's picture is
// resampled.
ScaledPicture ScalePicture(const BitmapStrip& strip, LICE_IBitmap* doubleSize, double scale);
