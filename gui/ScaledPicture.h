#pragma once

#include <memory>
#include <vector>

#include "BitmapStrip.h"
#include "BlitBitmap.h"
#include "LICE_MemBitmap.h"

// A film strip's picture at a display scale other than 1: every frame is
// round(frame size * scale) pixels. At scale 2 the picture drawn at twice the size
// is used as it is; at any other scale each frame is resampled from it (or, without
// one, from the strip's own picture) the first time it is drawn, and then kept for
// as long as the scale lasts. A change of size, which a host's drag on the window
// edge makes many of, therefore costs only the frames on show, and no frame is
// resampled twice at one scale.
class ScaledPicture {
public:
    // `doubleSize` is the picture drawn at twice the size (null: none); it must
    // outlive this picture (the bitmap cache keeps it).
    ScaledPicture(const BitmapStrip& strip, const LICE_IBitmap* doubleSize, double scale);

    // The strip's picture, which identifies it.
    const LICE_IBitmap* original() const { return strip_.image; }

    // The source of a blit: the strip's panel position (sourceX, sourceY) maps to
    // its scaled place (whole frames to whole scaled frames), moved by (dx, dy)
    // scaled pixels into it, `width` x `height` scaled pixels large but never
    // reaching into the next frame. Null image: nothing to draw.
    struct Source {
        const LICE_IBitmap* image;
        LICE_Rect area;
    };
    Source source(int sourceX, int sourceY, int dx, int dy, int width, int height);

    // The bytes of the frames resampled so far.
    double resampledBytes() const;

private:
    const LICE_IBitmap* frameImage(int frame);

    BitmapStrip strip_;
    const LICE_IBitmap* doubleSize_;  // null when the module has none of the right size
    double scale_;
    int frameWidth_;  // a frame on the scaled surface
    int frameHeight_;
    std::vector<std::unique_ptr<LICE_MemBitmap>> frames_;  // empty where drawn as it is
};
