#include "IPlugVST3View.h"

#include "HostCall.h"
#include "HostRunLoop.h"
#include "IPlugVST3.h"

using namespace Steinberg;

IPlugVST3View::IPlugVST3View(IPlugVST3& plug) : plug_(plug) { plug_.addRef(); }

// A host that releases the view without removing it first still gets the window
// closed and its run loop emptied; other views keep theirs.
IPlugVST3View::~IPlugVST3View()
{
    if (openedWindow_) removed();
    plug_.ForgetView(this);
    plug_.release();
}

tresult PLUGIN_API IPlugVST3View::isPlatformTypeSupported(FIDString type)
{
    const IPlugEditor* editor = plug_.Editor();
    return editor && editor->supportsWindowType(type) ? kResultTrue : kResultFalse;
}

// Without a parent or a type there is nothing to open the window in; a type the
// editor cannot open, or a window it cannot open in the parent given, is a failure
// that opens nothing. The instance shows one editor window: while another view
// shows it, this one opens nothing, and that view keeps its window.
tresult PLUGIN_API IPlugVST3View::attached(void* parent, FIDString type)
{
    IPlugEditor* editor = plug_.Editor();
    if (!editor) return kResultFalse;
    if (!parent || !type) return kInvalidArgument;
    const IPlugVST3View* shown = plug_.EditorView();
    if (!editor->supportsWindowType(type) || (shown && shown != this)) return kResultFalse;
    return HostCall([&] {
        if (!OpenWindow(*editor, parent)) return tresult(kResultFalse);
        plug_.SetEditorView(this);
        return CPluginView::attached(parent, type);
    });
}

// The editor moves to the frame's loop before the view gives up the one it held,
// so the editor never holds a loop that is gone.
bool IPlugVST3View::OpenWindow(IPlugEditor& editor, void* parent)
{
    std::unique_ptr<IEditorRunLoop> loop = HostRunLoopOf(plugFrame);
    editor.setRunLoop(loop.get());
    runLoop_ = std::move(loop);
    openedWindow_ = editor.attachWindow(parent) != nullptr;
    if (openedWindow_) return true;
    editor.setRunLoop(nullptr);
    runLoop_.reset();
    return false;
}

// Only a window this view opened is closed, and only its loop taken from the
// editor: the editor is the plug-in's, and another view may show it.
tresult PLUGIN_API IPlugVST3View::removed()
{
    if (!openedWindow_) {
        CPluginView::removed();
        return kResultOk;
    }
    const tresult closed = HostCall([this] {
        if (IPlugEditor* editor = plug_.Editor()) editor->detachWindow();
        return kResultOk;
    });
    openedWindow_ = false;
    plug_.SetEditorView(nullptr);
    // The host's parent window and its loop are given up whatever the editor did;
    // the editor lets go of the loop first.
    if (IPlugEditor* editor = plug_.Editor()) editor->setRunLoop(nullptr);
    runLoop_.reset();
    CPluginView::removed();
    return closed;
}

// The editor's size is known before any window opens.
tresult PLUGIN_API IPlugVST3View::getSize(ViewRect* size)
{
    const IPlugEditor* editor = plug_.Editor();
    if (!editor) return kResultFalse;
    if (!size) return kInvalidArgument;
    return HostCall([&] {
        *size = ViewRect(0, 0, editor->scaledWidth(), editor->scaledHeight());
        return kResultOk;
    });
}

// The host's rectangle is kept, as the base does, and the editor takes the nearest
// size it shows; no rectangle at all is no size. A size the host gives without
// asking checkSizeConstraint first leaves the panel at its top-left corner.
tresult PLUGIN_API IPlugVST3View::onSize(ViewRect* newSize)
{
    if (!newSize) return kInvalidArgument;
    return HostCall([&] {
        if (IPlugEditor* editor = plug_.Editor()) editor->resizeTo(newSize->getWidth(), newSize->getHeight());
        return CPluginView::onSize(newSize);
    });
}

tresult PLUGIN_API IPlugVST3View::canResize()
{
    const IPlugEditor* editor = plug_.Editor();
    return editor && editor->canResize() ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::checkSizeConstraint(ViewRect* rect)
{
    const IPlugEditor* editor = plug_.Editor();
    if (!editor || !rect) return kResultFalse;
    return HostCall([&] {
        int width = rect->getWidth(), height = rect->getHeight();
        editor->constrainSize(width, height);
        rect->right = rect->left + width;
        rect->bottom = rect->top + height;
        return editor->canResize() ? kResultTrue : kResultFalse;
    });
}

tresult PLUGIN_API IPlugVST3View::setContentScaleFactor(ScaleFactor factor)
{
    IPlugEditor* editor = plug_.Editor();
    if (!editor) return kResultFalse;
    return HostCall([&] {
        const int width = editor->scaledWidth(), height = editor->scaledHeight();
        if (!editor->setScale(factor)) return tresult(kInvalidArgument);
        // The editor is the instance's: whichever view's host gave the factor, the
        // view showing the window asks its frame for the new size.
        if (IPlugVST3View* shown = plug_.EditorView()) shown->FollowEditorSize(*editor, width, height);
        return tresult(kResultOk);
    });
}

void IPlugVST3View::FollowEditorSize(const IPlugEditor& editor, int width, int height)
{
    if (editor.scaledWidth() != width || editor.scaledHeight() != height)
        RequestSize(editor.scaledWidth(), editor.scaledHeight());
}

void IPlugVST3View::RequestSize(int width, int height)
{
    if (!plugFrame) return;
    ViewRect size(0, 0, width, height);
    plugFrame->resizeView(this, &size);
}
