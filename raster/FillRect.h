#pragma once

#include "BlitBitmap.h"
#include "LICE_IBitmap.h"

// Paints `area` of `dest` (clipped to the bitmap) with `colour`, opaque.
void FillRect(LICE_IBitmap* dest, const LICE_Rect& area, LICE_pixel colour);
