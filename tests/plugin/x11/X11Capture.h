#pragma once

// Reading back what an editor window shows, for tests of the editor in real X11
// windows (the VST3 view's and the LV2 UI's).
#include <X11/Xlib.h>

#include <memory>
#include <vector>

#include "LICE_MemBitmap.h"

namespace paneltest {

std::vector<Window> ChildrenOf(Display* display, Window window);

// The window's pixels (the panel's size) as the server holds them, alpha set
// opaque. The channels are read through the visual's masks, so any true-colour
// layout compares.
std::unique_ptr<LICE_MemBitmap> Capture(Display* display, Window window);

}  // namespace paneltest
