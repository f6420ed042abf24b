// The editor face of the CLAP binding: the product's editor embedded in the host's
// window. Everything here runs on the host's main thread.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "ClapPlugin.h"

namespace {

// The editor's name for the window type of each CLAP window API it may embed in.
struct WindowApi {
    const char* clapApi;
    const char* editorType;
};
constexpr WindowApi kWindowApis[] = {{CLAP_WINDOW_API_X11, "X11EmbedWindowID"}, {CLAP_WINDOW_API_WIN32, "HWND"}};

const WindowApi* FindApi(const char* api)
{
    if (!api) return nullptr;
    for (const WindowApi& known : kWindowApis)
        if (std::strcmp(known.clapApi, api) == 0) return &known;
    return nullptr;
}

// A host's size in the editor's integers; sizes past their range are as large.
int EditorLength(uint32_t length) { return int(std::min<uint32_t>(length, INT_MAX)); }

void* NativeParent(const clap_window_t& window)
{
    if (std::strcmp(window.api, CLAP_WINDOW_API_X11) == 0)
        return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window.x11));
    return window.win32;
}

}  // namespace

// The editor is built when a host first asks about it, and then lives as long as
// the instance; only its window comes and goes.
IPlugEditor* ClapPlugin::Editor()
{
    if (!plug_->Editor()) plug_->AttachEditor(product_.buildEditor(*plug_, channels_));
    return plug_->Editor();
}

// Embedded windows only: the editor has no window of its own to float.
bool ClapPlugin::GuiApiSupported(const char* api, bool floating)
{
    const WindowApi* known = FindApi(api);
    const IPlugEditor* editor = known && !floating ? Editor() : nullptr;
    return editor && editor->supportsWindowType(known->editorType);
}

bool ClapPlugin::GuiCreate(const char* api, bool floating)
{
    if (guiCreated_ || !GuiApiSupported(api, floating)) return false;
    guiCreated_ = true;
    return true;
}

// The window closes whether or not the host hid it first.
void ClapPlugin::GuiDestroy()
{
    IPlugEditor* editor = plug_->Editor();
    if (windowOpen_ && editor) {
        editor->detachWindow();
        editor->setRunLoop(nullptr);
    }
    runLoop_.reset();
    windowOpen_ = guiCreated_ = false;
}

// The host's factor wins over the screen's, as in the other bindings; an open
// window takes it at once and the host is asked for the new size.
bool ClapPlugin::GuiSetScale(double scale)
{
    IPlugEditor* editor = plug_->Editor();
    if (!guiCreated_ || !editor) return false;
    const int width = editor->scaledWidth(), height = editor->scaledHeight();
    if (!editor->setScale(scale)) return false;
    if (editor->scaledWidth() != width || editor->scaledHeight() != height)
        EditorResized(editor->scaledWidth(), editor->scaledHeight());
    return true;
}

bool ClapPlugin::GuiSize(uint32_t& width, uint32_t& height) const
{
    const IPlugEditor* editor = plug_->Editor();
    if (!guiCreated_ || !editor) return false;
    width = uint32_t(editor->scaledWidth());
    height = uint32_t(editor->scaledHeight());
    return true;
}

// The host may resize the editor's window (a drag on its edge) to sizes with the
// panel's aspect, in both directions, from the panel at the display scale up to the
// largest scale; set to any other size, the editor takes the largest inside it.
bool ClapPlugin::GuiCanResize()
{
    const IPlugEditor* editor = plug_->Editor();
    return guiCreated_ && editor && editor->canResize();
}

bool ClapPlugin::GuiResizeHints(clap_gui_resize_hints_t& hints)
{
    if (!GuiCanResize()) return false;
    const IPlugEditor* editor = plug_->Editor();
    hints.can_resize_horizontally = hints.can_resize_vertically = true;
    hints.preserve_aspect_ratio = true;
    hints.aspect_ratio_width = uint32_t(editor->width());
    hints.aspect_ratio_height = uint32_t(editor->height());
    return true;
}

bool ClapPlugin::GuiAdjustSize(uint32_t& width, uint32_t& height)
{
    if (!GuiCanResize()) return false;
    int editorWidth = EditorLength(width), editorHeight = EditorLength(height);
    plug_->Editor()->constrainSize(editorWidth, editorHeight);
    width = uint32_t(editorWidth);
    height = uint32_t(editorHeight);
    return true;
}

// A size other than one adjust_size gives is answered false, the editor at the
// largest size inside it.
bool ClapPlugin::GuiSetSize(uint32_t width, uint32_t height)
{
    IPlugEditor* editor = plug_->Editor();
    if (!guiCreated_ || !editor) return false;
    return editor->resizeTo(EditorLength(width), EditorLength(height));
}

// The window is open, mapped and known to the display server when this returns:
// some hosts never call show. The editor is driven by the host's timers.
bool ClapPlugin::GuiSetParent(const clap_window_t& window)
{
    IPlugEditor* editor = plug_->Editor();
    const WindowApi* known = FindApi(window.api);
    if (!guiCreated_ || windowOpen_ || !editor || !known || !editor->supportsWindowType(known->editorType))
        return false;
    runLoop_ = MakeClapRunLoop(host_);
    editor->setRunLoop(runLoop_.get());
    windowOpen_ = editor->attachWindow(NativeParent(window)) != nullptr;
    if (!windowOpen_) {
        editor->setRunLoop(nullptr);
        runLoop_.reset();
    }
    return windowOpen_;
}

bool ClapPlugin::GuiShow(bool visible)
{
    IPlugEditor* editor = plug_->Editor();
    if (!windowOpen_ || !editor) return false;
    editor->showWindow(visible);
    return true;
}

void ClapPlugin::OnTimer(clap_id timer)
{
    if (runLoop_) runLoop_->OnTimer(timer);
}
