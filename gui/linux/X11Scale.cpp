/*
 * Derives the desktop scale from the Xft.dpi resource, and rescales event pointer positions from
 * window pixels to panel units before the core sees them.
 */
#include "X11Scale.h"

#include <X11/Xresource.h>

#include <cstdlib>

#include "DisplayScale.h"

namespace {

// The Xft.dpi resource of the display's RESOURCE_MANAGER property (what xrdb
// loads); 0 when there is none.
double XftDpi(Display* display)
{
    const char* resources = XResourceManagerString(display);
    if (!resources) return 0.0;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database) return 0.0;
    char* type = nullptr;
    XrmValue value {};
    double dpi = 0.0;
    // strtod reads the value while the database still owns it; a value that is not a number gives
    // 0.
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
        dpi = std::strtod(value.addr, nullptr);
    XrmDestroyDatabase(database);
    return dpi;
}

}  // namespace

double DesktopScale(Display* display) { return ScaleForScreen(XftDpi(display)); }

void ToPanelUnits(XEvent& event, double scale)
{
    // At scale 1 the positions already are panel units.
    if (scale == 1.0) return;
    auto convert = [scale](int& x, int& y) {
        x = PanelCoordinate(x, scale);
        y = PanelCoordinate(y, scale);
    };
    // Only button, motion and key-press events are converted; key releases and all other events
    // pass through unchanged.
    switch (event.type) {
    case ButtonPress:
    case ButtonRelease: convert(event.xbutton.x, event.xbutton.y); break;
    case MotionNotify: convert(event.xmotion.x, event.xmotion.y); break;
    case KeyPress: convert(event.xkey.x, event.xkey.y); break;
    default: break;
    }
}
