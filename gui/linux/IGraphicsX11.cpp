#include "IGraphicsX11.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "DetachedLaunch.h"
#include "LinuxFolders.h"
#include "LoadPngResource.h"
#include "ResourceModule.h"
#include "X11ErrorTrap.h"
#include "X11Scale.h"
#include "X11Surface.h"

namespace {

constexpr const char* kX11WindowType = "X11EmbedWindowID";

// The XEmbed protocol version we follow and its "mapped" flag: an embedder that
// speaks XEmbed reads both from the window's _XEMBED_INFO property.
constexpr long kXEmbedVersion = 0;
constexpr long kXEmbedMapped = 1;

void AnnounceXEmbed(Display* display, Window window)
{
    const Atom info = XInternAtom(display, "_XEMBED_INFO", False);
    const long values[2] = {kXEmbedVersion, kXEmbedMapped};
    XChangeProperty(display, window, info, info, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(values),
                    2);
}

}  // namespace

IGraphicsX11::IGraphicsX11(IPlugBase& plug, int width, int height, int framesPerSecond)
    : IGraphics(plug, width, height, framesPerSecond)
{
}

// The plug-in is being destroyed around its editor, so a gesture still held is
// not reported to it any more.
IGraphicsX11::~IGraphicsX11()
{
    disconnectRunLoop();
    closeConnection();
}

bool IGraphicsX11::supportsWindowType(const char* type) const { return type && std::strcmp(type, kX11WindowType) == 0; }

void* IGraphicsX11::windowHandle() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window_)); }

void* IGraphicsX11::attachWindow(void* parent)
{
    detachWindow();
    if (!parent || !surface()) return nullptr;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return nullptr;
    errors_ = std::make_unique<X11ErrorTrap>(display);
    display_ = display;
    applyPlatformScale(DesktopScale(display));
    if (!openWindow(Window(reinterpret_cast<std::uintptr_t>(parent)))) {
        closeConnection();
        return nullptr;
    }
    connectRunLoop();
    XFlush(display_);
    return windowHandle();
}

// The window takes the parent's visual and depth, so that any true-colour parent
// works. The panel is drawn before the window is mapped: it shows complete from
// its first appearance, with a host loop or without.
bool IGraphicsX11::openWindow(Window parent)
{
    XWindowAttributes parentAttributes {};
    if (!XGetWindowAttributes(display_, parent, &parentAttributes) || errors_->syncFailed()) return false;
    visual_ = parentAttributes.visual;
    depth_ = parentAttributes.depth;
    screen_ = X11Surface::create(display_, parent, visual_, depth_, scaledWidth(), scaledHeight());
    if (!screen_) return false;
    XSetWindowAttributes attributes {};
    attributes.background_pixmap = screen_->pixmap();
    attributes.border_pixel = 0;
    window_ = XCreateWindow(display_, parent, 0, 0, unsigned(scaledWidth()), unsigned(scaledHeight()), 0, depth_,
                            InputOutput, visual_, CWBackPixmap | CWBorderPixel, &attributes);
    parent_ = parent;
    AnnounceXEmbed(display_, window_);
    setSizeHints();
    markAllChanged();
    onFrameTick();
    XMapWindow(display_, window_);
    return !errors_->syncFailed();
}

void IGraphicsX11::detachWindow()
{
    if (!display_) return;
    endCapturedGesture();
    disconnectRunLoop();
    closeConnection();
}

// The window may already be gone with the host's parent; the trap takes the
// error that destroying it again gives.
void IGraphicsX11::closeConnection()
{
    if (!display_) return;
    if (window_) XDestroyWindow(display_, window_);
    window_ = 0;
    parent_ = 0;
    hostWidth_ = hostHeight_ = 0;
    screen_.reset();
    errors_->syncFailed();
    errors_.reset();
    XCloseDisplay(display_);
    display_ = nullptr;
    captured_ = hovering_ = false;
}

// A gesture the window can no longer finish (it closed, or the server destroyed
// it with the button still held) ends as a release would end it, so the host
// never keeps an edit open.
void IGraphicsX11::endCapturedGesture()
{
    if (!captured_) return;
    captured_ = false;
    onMouseUp(pointerX_, pointerY_, MouseMods());
}

// The server has the change when this returns, as it has a new window's mapping.
void IGraphicsX11::showWindow(bool visible)
{
    if (!window_) return;
    if (visible) XMapWindow(display_, window_);
    else XUnmapWindow(display_, window_);
    XSync(display_, False);
}

void IGraphicsX11::setRunLoop(IEditorRunLoop* loop)
{
    if (loop == runLoop_) return;
    disconnectRunLoop();
    runLoop_ = loop;
    if (!display_) return;
    connectRunLoop();
    XFlush(display_);
}

// The window asks for input only while a loop reads the connection: unread
// events would pile up on the server.
void IGraphicsX11::connectRunLoop()
{
    if (!runLoop_ || !window_) return;
    timerRunning_ = runLoop_->addTimer(*this, frameIntervalMs());
    readerRunning_ = runLoop_->addReader(*this, ConnectionNumber(display_));
    if (timerRunning_ || readerRunning_) {
        XSelectInput(display_, window_,
                     ButtonPressMask | ButtonReleaseMask | PointerMotionMask | LeaveWindowMask | KeyPressMask |
                         StructureNotifyMask);
    }
}

void IGraphicsX11::disconnectRunLoop()
{
    if (timerRunning_) runLoop_->removeTimer(*this);
    if (readerRunning_) runLoop_->removeReader(*this);
    if ((timerRunning_ || readerRunning_) && window_) XSelectInput(display_, window_, NoEventMask);
    timerRunning_ = readerRunning_ = false;
}

bool IGraphicsX11::presentArea(const PixelRect& area)
{
    if (!screen_ || !surface()) return true;
    screen_->present(*surface(), ScaledRect(area, scale()), window_);
    XFlush(display_);
    return true;
}

// The new pixmap becomes the background at once; the controls the caller attaches
// next are dirty and paint it on the following tick.
void IGraphicsX11::setEditorSize(int width, int height)
{
    if (width == this->width() && height == this->height()) return;
    IGraphics::setEditorSize(width, height);
    resizeWindow();
}

void IGraphicsX11::resizeWindow()
{
    if (!window_) return;
    screen_ = X11Surface::create(display_, window_, visual_, depth_, std::max(scaledWidth(), hostWidth_),
                                 std::max(scaledHeight(), hostHeight_));
    if (!hostWidth_) XResizeWindow(display_, window_, unsigned(scaledWidth()), unsigned(scaledHeight()));
    if (screen_) XSetWindowBackgroundPixmap(display_, window_, screen_->pixmap());
    setSizeHints();
    XFlush(display_);
}

// Embedders that size the window themselves (LV2 hosts through their toolkit's
// socket) read the largest size and the aspect from these hints. No smallest size
// is given: such a socket then takes the size the editor last asked for as its
// smallest, which lets a larger size from the menu grow the host's window.
void IGraphicsX11::setSizeHints()
{
    int largestWidth = 1 << 15, largestHeight = 1 << 15;
    constrainSize(largestWidth, largestHeight);
    XSizeHints hints {};
    hints.flags = PMaxSize | PAspect;
    hints.max_width = largestWidth;
    hints.max_height = largestHeight;
    hints.min_aspect.x = hints.max_aspect.x = width();
    hints.min_aspect.y = hints.max_aspect.y = height();
    XSetWMNormalHints(display_, window_, &hints);
}

// Every control is dirty: the panel is painted into the new pixmap at once, so the
// window never shows an empty background, with a host loop or without. A size of
// the editor's own (the menu, a display scale) is the window's size again.
void IGraphicsX11::onScaleChanged()
{
    if (!followingHost_) hostWidth_ = hostHeight_ = 0;
    resizeWindow();
    if (window_) onFrameTick();
}

LICE_IBitmap* IGraphicsX11::decodeImageResource(int resourceId, const char* name)
{
    return LoadPngResource(ResourceModule(), resourceId, name);
}

// A leading dash would make the page address an option of the launcher.
bool IGraphicsX11::launchBrowser(const char* url, const char*, const char* confirmation, const char*)
{
    if (!url || !*url || *url == '-' || confirmation) return false;
    return LaunchDetached(browserProgram_.c_str(), url);
}

void IGraphicsX11::hostFolder(std::string& folder) { folder = ExecutableFolder(); }
void IGraphicsX11::moduleFolder(std::string& folder) { folder = ModuleFolder(); }
void IGraphicsX11::desktopFolder(std::string& folder) { folder = DesktopFolder(); }
void IGraphicsX11::settingsFolder(std::string& folder, bool systemWide) { folder = SettingsFolder(systemWide); }
std::string IGraphicsX11::userSettingsFolder() { return SettingsFolder(false); }

// The X screen the window is on; with several monitors joined into one screen that
// is their bounding box.
bool IGraphicsX11::screenSize(int& width, int& height) const
{
    if (!display_ || !window_) return false;
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(display_, window_, &attributes) || !attributes.screen) return false;
    width = WidthOfScreen(attributes.screen);
    height = HeightOfScreen(attributes.screen);
    return true;
}

bool IGraphicsX11::readClipboardText(std::string& text)
{
    text.clear();
    return false;
}
