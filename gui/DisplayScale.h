#pragma once

#include "PixelRect.h"

// The editor at a display scale: its controls, rectangles and gestures stay in panel
// units (the editor's nominal pixels); only the surface, the pictures and the
// window are scaled. A length of the panel is round(length * scale) pixels on
// screen, so neighbouring rectangles stay neighbours at every scale.
constexpr double kMinDisplayScale = 1.0;
constexpr double kMaxDisplayScale = 4.0;

// Whether the editor can show at `scale`: a finite factor from 1 to 4.
bool IsDisplayScale(double scale);

// round(length * scale), halves away from zero.
int ScaledLength(int length, double scale);
// Each edge of a panel rectangle on the scaled surface.
PixelRect ScaledRect(const PixelRect& panel, double scale);
// The smallest panel rectangle whose scaled rectangle covers `scaled`.
PixelRect PanelRectCovering(const PixelRect& scaled, double scale);
// The panel position under a scaled (screen) position, rounded down.
int PanelCoordinate(int scaled, double scale);

// The scale of a screen of `dpi` dots per inch (96 is 1), to the nearest quarter
// and within the editor's range; 1 for no usable value.
double ScaleForDpi(double dpi);
// The scale a user's setting names (e.g. "2", "1.5"), or 0 for none (null, empty)
// or for anything that is not a scale the editor can show.
double ScaleFromSetting(const char* text);
// The scale a screen of `dpi` asks for, where no host gave one: the user's
// VORLA_SCALE (by ScaleFromSetting) when set, for hosts and screens that misreport,
// else ScaleForDpi(dpi). A window layer passes 0 when its screen tells no dpi.
double ScaleForScreen(double dpi);
