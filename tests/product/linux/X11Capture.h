#pragma once

// Reading back what an editor window shows (the VST3 view's and the LV2 UI's).
#include <X11/Xlib.h>

#include <memory>

#include "LICE_MemBitmap.h"

namespace paneltest {
// The window's pixels (its whole size) as the server holds them, alpha set opaque,
// channels read through the visual's masks, so any true-colour layout compares.
std::unique_ptr<LICE_MemBitmap> Capture(Display* display, Window window);
}  // namespace paneltest
