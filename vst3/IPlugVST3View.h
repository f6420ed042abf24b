#pragma once

#include <memory>

#include "IEditorRunLoop.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "public.sdk/source/common/pluginview.h"

class IPlugEditor;
class IPlugVST3;

// The host's view of the editor. The editor object belongs to the plug-in core and
// lives as long as the plug-in; the view only opens and closes its window inside
// the host's parent window and reports and changes its size. Without an editor object the
// view still exists, but answers kResultFalse where it would need one.
//
// The view holds one reference to its plug-in, so the plug-in outlives every view.
// All operations run on the host's user-interface thread. Where the host owns the
// run loop (Linux), the view lends the loop of the frame it was given to the editor
// while the window is open, and takes it back, with everything the editor
// registered on it, when the window closes or the view goes.
//
// The host may give a display scale (IPlugViewContentScaleSupport) at any time:
// before the window opens it is remembered by the editor and the window opens at
// the scaled size; while it is open the window follows and the host's frame is
// asked for the new size. getSize and checkSizeConstraint speak the scaled size.
//
// The host may resize the view (a drag on its window's edge): checkSizeConstraint
// turns a size into the nearest the editor shows, with the panel's aspect, and
// onSize shows the editor at it. The size the user picks from the editor's menu
// reaches the host's frame as a resizeView.
class IPlugVST3View : public Steinberg::CPluginView, public Steinberg::IPlugViewContentScaleSupport {
public:
    explicit IPlugVST3View(IPlugVST3& plug);
    ~IPlugVST3View() override;

    Steinberg::tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API removed() SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API getSize(Steinberg::ViewRect* size) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API onSize(Steinberg::ViewRect* newSize) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API canResize() SMTG_OVERRIDE;
    // The rectangle keeps its origin and gets the nearest size the editor shows.
    Steinberg::tresult PLUGIN_API checkSizeConstraint(Steinberg::ViewRect* rect) SMTG_OVERRIDE;
    // Factors from 1 to 4; anything else (NaN, infinities, zero, negatives, above
    // 4) is kInvalidArgument and changes nothing.
    Steinberg::tresult PLUGIN_API setContentScaleFactor(ScaleFactor factor) SMTG_OVERRIDE;

    // Asks the host's frame, once one is set, to give the view this size.
    void RequestSize(int width, int height);

    OBJ_METHODS(IPlugVST3View, CPluginView)
    DEF_INTERFACES_1(Steinberg::IPlugViewContentScaleSupport, CPluginView)
    REFCOUNT_METHODS(CPluginView)

private:
    // Lends the frame's run loop to the editor and opens its window; false when
    // no window opened.
    bool OpenWindow(IPlugEditor& editor, void* parent);
    // Asks the frame for the editor's scaled size when it is not `width` x `height`.
    void FollowEditorSize(const IPlugEditor& editor, int width, int height);

    IPlugVST3& plug_;
    std::unique_ptr<IEditorRunLoop> runLoop_;
    bool openedWindow_ = false;
};
