// The graphics core's mouse and key dispatch. Hit-testing runs from the last control
// to the first, so later controls lie above earlier ones; hidden and dimmed
// controls take no mouse events.
#include "IGraphics.h"

#include <cmath>

int IGraphics::controlAt(int x, int y) const
{
    for (int i = controls_.Count() - 1; i >= 0; --i) {
        const IControl* control = controls_.Get(i);
        if (!control->hidden() && !control->dimmed() && control->hitTest(x, y)) return i;
    }
    return -1;
}

int IGraphics::hoverTargetAt(int x, int y) const
{
    for (int i = controls_.Count() - 1; i >= 0; --i) {
        const IControl* control = controls_.Get(i);
        const bool awake = !control->dimmed() || control->hoverWhenDimmed();
        if (!control->hidden() && awake && control->hitTest(x, y)) return i;
    }
    return -1;
}

// A right click on a parameter's control belongs to the host (its automation menu
// and the like) when the host takes it: the control never sees it, and its release
// ends nothing, since no edit began. The host places its menu in its own window's
// pixels. A right click anywhere else opens the size menu, where offered.
void IGraphics::onMouseDown(int x, int y, const MouseMods& mods)
{
    if (sizeMenu_.isOpen()) {
        pressInSizeMenu(x, y);
        return;
    }
    forgetGesture();
    releaseTaken_ = false;
    const int index = controlAt(x, y);
    const int param = index >= 0 ? controls_.Get(index)->paramIndex() : -1;
    if (mods.right && param < 0 && offerSizeMenu_) {
        openSizeMenu(x, y);
        return;
    }
    if (index < 0) return;
    IControl* control = controls_.Get(index);
    if (mods.right && param >= 0 && plug_.HostParamMenu(param, ScaledLength(x, scale_), ScaledLength(y, scale_))) {
        releaseTaken_ = true;
        return;
    }
    grabbedControl_ = index;
    dragX_ = x;
    dragY_ = y;
    if (param >= 0) beginEdit(param);
    control->onMouseDown(x, y, mods);
}

void IGraphics::onMouseDrag(int x, int y, const MouseMods& mods)
{
    if (sizeMenu_.isOpen()) {
        pointInSizeMenu(x, y, true);
        return;
    }
    IControl* control = controls_.Get(grabbedControl_);
    if (!control) return;
    const int dx = x - dragX_, dy = y - dragY_;
    if (dx == 0 && dy == 0) return;
    dragX_ = x;
    dragY_ = y;
    control->onMouseDrag(x, y, dx, dy, mods);
}

void IGraphics::onMouseUp(int x, int y, const MouseMods& mods)
{
    if (sizeMenu_.isOpen()) {
        releaseInSizeMenu(x, y);
        return;
    }
    if (releaseTaken_) {
        releaseTaken_ = false;
        return;
    }
    const int index = grabbedControl_ >= 0 ? grabbedControl_ : controlAt(x, y);
    grabbedControl_ = -1;
    dragX_ = dragY_ = -1;
    if (IControl* control = controls_.Get(index)) control->onMouseUp(x, y, mods);
    endEdit();
}

// A double-click the control takes as a press begins an edit like a press; any
// other double-click's value (a knob's default) is an edit of its own, and the
// release that follows ends nothing.
bool IGraphics::onMouseDblClick(int x, int y, const MouseMods& mods)
{
    if (sizeMenu_.isOpen()) {
        pressInSizeMenu(x, y);
        return false;
    }
    forgetGesture();
    const int index = controlAt(x, y);
    IControl* control = controls_.Get(index);
    if (!control) return false;
    if (!control->doubleAsPress()) {
        control->onMouseDblClick(x, y, mods);
        return false;
    }
    grabbedControl_ = index;
    dragX_ = x;
    dragY_ = y;
    if (control->paramIndex() >= 0) beginEdit(control->paramIndex());
    control->onMouseDown(x, y, mods);
    return true;
}

void IGraphics::onMouseWheel(int x, int y, const MouseMods& mods, int notches)
{
    if (sizeMenu_.isOpen()) return;
    IControl* control = controls_.Get(grabbedControl_ >= 0 ? grabbedControl_ : controlAt(x, y));
    if (control) control->onMouseWheel(x, y, mods, notches);
}

bool IGraphics::onMouseOver(int x, int y, const MouseMods& mods)
{
    if (sizeMenu_.isOpen()) pointInSizeMenu(x, y, false);
    if (!hoverTracking_) return false;
    const int index = grabbedControl_ >= 0 ? grabbedControl_ : hoverTargetAt(x, y);
    IControl* control = controls_.Get(index);
    if (!control) return true;
    dragX_ = x;
    dragY_ = y;
    control->onMouseOver(x, y, mods);
    if (hoverControl_ != index) {
        if (IControl* previous = controls_.Get(hoverControl_)) previous->onMouseOut();
    }
    hoverControl_ = index;
    return true;
}

void IGraphics::onMouseOut()
{
    if (sizeMenu_.highlight(-1)) sizeMenuDirty_.unionWith(sizeMenu_.area());
    for (int i = 0; i < controls_.Count(); ++i) controls_.Get(i)->onMouseOut();
    hoverControl_ = -1;
}

// The control holding the gesture takes keys first; the background never does, so
// keys over it (or over nothing) go to the fallback control.
IControl* IGraphics::keyTargetAt(int x, int y) const
{
    if (grabbedControl_ > 0) return controls_.Get(grabbedControl_);
    if (grabbedControl_ == 0) return fallbackKeyControl_.get();
    const int index = controlAt(x, y);
    return index > 0 ? controls_.Get(index) : fallbackKeyControl_.get();
}

bool IGraphics::onKeyDown(int x, int y, KeyCode key)
{
    IControl* target = keyTargetAt(x, y);
    return target && target->onKeyDown(x, y, key);
}

// --- the size menu. It opens on a right press and stays open after its release.
// Its item is chosen by a release over it, after a press in the menu or a drag
// into it from the opening press; a press outside closes it and goes no further.

void IGraphics::openSizeMenu(int x, int y)
{
    std::vector<SizeMenu::Item> items;
    for (int percent : kPanelSizePercents) {
        const bool ticked = std::abs(panelSize_ * 100.0 - percent) < 0.5;
        items.push_back({percent, panelSizeFits(percent), ticked});
    }
    sizeMenu_.open(x, y, items, width_, height_);
    sizeMenuArmed_ = false;
    sizeMenuDirty_.unionWith(sizeMenu_.area());
}

void IGraphics::closeSizeMenu()
{
    if (!sizeMenu_.isOpen()) return;
    sizeMenuDirty_.unionWith(sizeMenu_.area());
    sizeMenu_.close();
}

void IGraphics::pressInSizeMenu(int x, int y)
{
    if (!sizeMenu_.area().contains(x, y)) {
        closeSizeMenu();
        releaseTaken_ = true;
        return;
    }
    sizeMenuArmed_ = true;
    pointInSizeMenu(x, y, true);
}

void IGraphics::pointInSizeMenu(int x, int y, bool pressed)
{
    const int item = sizeMenu_.itemAt(x, y);
    if (pressed && item >= 0) sizeMenuArmed_ = true;
    if (sizeMenu_.highlight(item)) sizeMenuDirty_.unionWith(sizeMenu_.area());
}

void IGraphics::releaseInSizeMenu(int x, int y)
{
    const int item = sizeMenu_.itemAt(x, y);
    if (!sizeMenuArmed_ || item < 0 || !sizeMenu_.item(item).enabled) return;
    const int percent = sizeMenu_.item(item).percent;
    closeSizeMenu();
    choosePanelSize(percent);
}
