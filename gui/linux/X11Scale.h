#pragma once

#include "XlibHeaders.h"

// The scale the user's desktop asks for: VORLA_SCALE when set to a scale the
// editor can show, else the display's Xft.dpi resource (dpi / 96 to the nearest
// quarter, as desktops set it for HiDPI screens), else 1.
double DesktopScale(Display* display);

// Moves the pointer positions of button, motion and key events from the window's
// pixels to the editor's panel units, so that the graphics core sees the same
// positions, and a knob turns as far for the same hand movement, at every scale.
void ToPanelUnits(XEvent& event, double scale);
