#pragma once

#include "BlitBitmap.h"
#include "LICE_IBitmap.h"

// Resamples the `from` area of `source` into the `to` area of `dest` (both inside
// their bitmaps; nothing happens otherwise) with an area-averaging filter: every
// destination pixel is the average of the source area it covers, each source pixel
// weighted by the share of it that lies inside. Reductions keep every detail's
// weight (no pixel is skipped, thin lines fade instead of vanishing); enlargements
// repeat pixels and blend the ones a destination pixel straddles.
//
// Colours are averaged weighted by their alpha, so the colour of a transparent
// pixel never bleeds into the edge of an opaque one; the result is not
// premultiplied, like every bitmap here. Meant for building pictures once, not for
// per-frame drawing.
void ResampleArea(const LICE_IBitmap& source, const LICE_Rect& from, LICE_IBitmap& dest, const LICE_Rect& to);
