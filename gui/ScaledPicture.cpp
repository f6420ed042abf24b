#include "ScaledPicture.h"

#include <algorithm>

#include "DisplayScale.h"
#include "ResampleBitmap.h"

namespace {

// A position along the strip: its whole frames, then the rest of a frame scaled.
int ScaledAlong(int offset, int panelFrame, int scaledFrame, double scale, int& frameEnd)
{
    const int frame = panelFrame > 0 ? offset / panelFrame : 0;
    frameEnd = (frame + 1) * scaledFrame;
    return frame * scaledFrame + ScaledLength(offset - frame * panelFrame, scale);
}

LICE_Rect FrameRect(int frame, int width, int height, bool horizontal)
{
    return horizontal ? LICE_Rect {frame * width, 0, (frame + 1) * width, height}
                      : LICE_Rect {0, frame * height, width, (frame + 1) * height};
}

}  // namespace

LICE_Rect ScaledPicture::sourceArea(int sourceX, int sourceY, int dx, int dy, int width, int height, double scale) const
{
    int rightEnd = 0, bottomEnd = 0;
    const int left = ScaledAlong(sourceX, panelFrameWidth, frameWidth, scale, rightEnd) + dx;
    const int top = ScaledAlong(sourceY, panelFrameHeight, frameHeight, scale, bottomEnd) + dy;
    return {left, top, std::min(left + width, rightEnd), std::min(top + height, bottomEnd)};
}

ScaledPicture ScalePicture(const BitmapStrip& strip, LICE_IBitmap* doubleSize, double scale)
{
    ScaledPicture picture;
    picture.original = strip.image;
    picture.panelFrameWidth = strip.frameWidth();
    picture.panelFrameHeight = strip.frameHeight();
    picture.frameWidth = ScaledLength(picture.panelFrameWidth, scale);
    picture.frameHeight = ScaledLength(picture.panelFrameHeight, scale);
    if (!strip.image || picture.frameWidth <= 0 || picture.frameHeight <= 0) return picture;

    const bool hasDoubleSize = doubleSize && doubleSize->Width() == 2 * strip.width &&
                               doubleSize->Height() == 2 * strip.height;
    if (hasDoubleSize && scale == 2.0) {
        picture.image = doubleSize;
        return picture;
    }
    const LICE_IBitmap& source = hasDoubleSize ? *doubleSize : *strip.image;
    const int factor = hasDoubleSize ? 2 : 1;
    const int frames = strip.frameCount();
    picture.owned = std::make_unique<LICE_MemBitmap>();
    picture.owned->Resize(strip.horizontal ? picture.frameWidth * frames : picture.frameWidth,
                          strip.horizontal ? picture.frameHeight : picture.frameHeight * frames);
    for (int frame = 0; frame < frames; ++frame) {
        ResampleArea(
            source,
            FrameRect(frame, factor * picture.panelFrameWidth, factor * picture.panelFrameHeight, strip.horizontal),
            *picture.owned, FrameRect(frame, picture.frameWidth, picture.frameHeight, strip.horizontal));
    }
    picture.image = picture.owned.get();
    return picture;
}
