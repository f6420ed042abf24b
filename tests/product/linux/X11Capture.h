#pragma once

// Reading back what an editor window shows (the VST3 view's, the LV2 UI's and the CLAP
// GUI's), and whether it takes input yet.
#include <X11/Xlib.h>

#include <memory>

#include "LICE_MemBitmap.h"

namespace paneltest {
// The window's pixels (its whole size) as the server holds them, alpha set opaque,
// channels read through the visual's masks, so any true-colour layout compares.
std::unique_ptr<LICE_MemBitmap> Capture(Display* display, Window window);
// Whether the server sends pointer input to the window: it has taken the editor's
// choice of events, which the editor makes on a display connection of its own. A test
// waits for it before synthesizing input; the panel is painted when the window opens.
bool TakesInput(Display* display, Window window);
}  // namespace paneltest
