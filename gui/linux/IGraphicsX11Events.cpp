// The editor window's share of the host's loop: the frame tick, and the events of
// its display connection turned into the graphics core's entry points.

#include "IGraphicsX11.h"

#include "X11Scale.h"

void IGraphicsX11::onTimer()
{
    plug().EditorIdle();
    handlePendingEvents();
    onFrameTick();
    if (display_) XFlush(display_);
}

void IGraphicsX11::onReadable(int)
{
    handlePendingEvents();
    if (display_) XFlush(display_);
}

// Xlib may have read events off the connection during other requests, where the
// host's loop cannot see them, so every callback empties Xlib's queue. A handler
// may close the window (a host's menu can do so), which ends the loop.
void IGraphicsX11::handlePendingEvents()
{
    while (display_ && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        handleEvent(event);
    }
}

void IGraphicsX11::handleEvent(XEvent& event)
{
    ToPanelUnits(event, scale());
    switch (event.type) {
    case ButtonPress: onButtonPress(event.xbutton); break;
    case ButtonRelease: onButtonRelease(event.xbutton); break;
    case MotionNotify: onMotion(event.xmotion); break;
    case KeyPress: onKeyPress(event.xkey); break;
    case LeaveNotify:
        if (hovering_) onMouseOut();
        hovering_ = false;
        break;
    case ConfigureNotify: onConfigure(event.xconfigure); break;
    case DestroyNotify:
        if (event.xdestroywindow.window != window_) break;
        window_ = 0;
        endCapturedGesture();
        break;
    default: break;
    }
}

// The server grabs the pointer for this window from a press until the last
// button is released: that grab is the capture of the Win32 window.
void IGraphicsX11::onButtonPress(const XButtonEvent& event)
{
    pointerX_ = event.x;
    pointerY_ = event.y;
    if (event.button == Button4 || event.button == Button5) {
        onMouseWheel(event.x, event.y, ModsFromState(event.state), event.button == Button4 ? 1 : -1);
        return;
    }
    if (event.button != Button1 && event.button != Button3) return;
    const MouseMods mods = ModsForButton(event.state, event.button, true);
    if (event.button == Button3) clicks_.otherPress();
    if (event.button == Button1 && clicks_.leftPress(std::uint32_t(event.time), event.x, event.y)) {
        captured_ = onMouseDblClick(event.x, event.y, mods);
        return;
    }
    onMouseDown(event.x, event.y, mods);
    captured_ = grabbedControl() >= 0;
}

void IGraphicsX11::onButtonRelease(const XButtonEvent& event)
{
    if (event.button != Button1 && event.button != Button3) return;
    captured_ = false;
    onMouseUp(event.x, event.y, ModsForButton(event.state, event.button, false));
}

void IGraphicsX11::onMotion(const XMotionEvent& event)
{
    pointerX_ = event.x;
    pointerY_ = event.y;
    const MouseMods mods = ModsFromState(event.state);
    if (mods.left || mods.right) {
        if (captured_ || holdsPointer()) onMouseDrag(event.x, event.y, mods);
        return;
    }
    if (onMouseOver(event.x, event.y, mods)) hovering_ = true;
}

// A key no control takes goes on to the host's window, so the host's shortcuts
// keep working while the pointer is over the editor. It reaches the host at most
// once: a sent key (send_event) came from the host, as an embedding socket hands
// its keys down, or is one of ours come back, and the host has seen it already.
// Passing it on again would bounce it between the two windows forever.
void IGraphicsX11::onKeyPress(XKeyEvent& event)
{
    KeyCode key;
    if (KeyCodeForKeysym(XLookupKeysym(&event, 0), key) && onKeyDown(event.x, event.y, key)) return;
    if (!parent_ || event.send_event) return;
    XEvent forwarded {};
    forwarded.xkey = event;
    forwarded.xkey.window = parent_;
    forwarded.xkey.subwindow = None;
    XSendEvent(display_, parent_, True, KeyPressMask, &forwarded);
}

// Only the latest size counts: a host dragging its window's edge sends many. The
// panel takes the largest size inside it, and the window keeps the host's size;
// the host, which chose it, is not asked.
void IGraphicsX11::onConfigure(XConfigureEvent& event)
{
    if (event.window != window_) return;
    XEvent later;
    while (XCheckTypedWindowEvent(display_, window_, ConfigureNotify, &later)) event = later.xconfigure;
    const bool panelSized = event.width == scaledWidth() && event.height == scaledHeight();
    if (panelSized && !hostWidth_) return;
    hostWidth_ = panelSized ? 0 : event.width;
    hostHeight_ = panelSized ? 0 : event.height;
    const double before = scale();
    followingHost_ = true;
    resizeTo(event.width, event.height);
    followingHost_ = false;
    if (scale() != before) return;
    resizeWindow();  // the same panel in a window of another size
    markAllChanged();
    onFrameTick();
}
