/*
 * Opens a fixed-size X11 top-level window on its own display connection for a plug-in editor to
 * embed in. open sets up the window and maps it, the accessors hand out the connection, window id
 * and descriptor, and closeRequested polls for the window manager's close message.
 */
#include "HostWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

namespace vorla::host {

std::unique_ptr<HostWindow> HostWindow::open(int width, int height, const char* title, std::string& error)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        error = "cannot open the X display (is DISPLAY set?)";
        return nullptr;
    }
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, unsigned(width),
                                              unsigned(height), 0, BlackPixel(display, screen),
                                              BlackPixel(display, screen));
    // A fixed size: the editor does not resize.
    XSizeHints hints {};
    // Equal minimum and maximum sizes ask the window manager to keep the window at exactly width
    // by height.
    hints.flags = PMinSize | PMaxSize;
    hints.min_width = hints.max_width = width;
    hints.min_height = hints.max_height = height;
    XSetWMNormalHints(display, window, &hints);
    XStoreName(display, window, title);
    // With WM_DELETE_WINDOW registered, closing the window sends a ClientMessage instead of ending
    // the connection.
    Atom deleteAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteAtom, 1);
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    // Waits until the server has processed the window, so a plug-in on another connection can use
    // the id at once.
    XSync(display, False);
    return std::unique_ptr<HostWindow>(new HostWindow(display, window, deleteAtom));
}

HostWindow::~HostWindow()
{
    XDestroyWindow(connection, window);
    XCloseDisplay(connection);
}

// The X window id carried in a pointer-sized value.
void* HostWindow::parentHandle() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window)); }

int HostWindow::connectionNumber() const { return ConnectionNumber(connection); }

bool HostWindow::closeRequested()
{
    // Drains every pending event and ignores all but the close message; once set, closing stays
    // true.
    while (XPending(connection) > 0) {
        XEvent event;
        XNextEvent(connection, &event);
        if (event.type == ClientMessage && Atom(event.xclient.data.l[0]) == deleteAtom) closing = true;
    }
    return closing;
}

}  // namespace vorla::host
