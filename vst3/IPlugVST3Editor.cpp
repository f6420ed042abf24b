// The binding's side of the editor views: creating them for the host, and the
// editor's requests to the host, which go through the view showing it.
#include <algorithm>

#include "HostCall.h"
#include "IPlugVST3.h"
#include "pluginterfaces/vst/ivstcontextmenu.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

IPlugView* PLUGIN_API IPlugVST3::createView(FIDString name)
{
    if (!FIDStringsEqual(name, ViewType::kEditor)) return nullptr;
    return HostCall<IPlugView*>(nullptr, [&] {
        views_.reserve(views_.size() + 1);  // so that the view, once made, is listed
        auto* view = new IPlugVST3View(*this);
        views_.push_back(view);
        return view;
    });
}

void IPlugVST3::ForgetView(IPlugVST3View* view)
{
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
    if (editorView_ == view) editorView_ = nullptr;
}

IPlugVST3View* IPlugVST3::RequestView() const
{
    if (editorView_) return editorView_;
    return views_.empty() ? nullptr : views_.front();
}

void IPlugVST3::EditorResized(int width, int height)
{
    IPlugVST3View* view = RequestView();
    if (Editor() && view) view->RequestSize(width, height);
}

// The host's own menu for a parameter (automation and the like), shown where the
// editor was right-clicked, by a handler that offers menus.
bool IPlugVST3::HostParamMenu(int paramIndex, int x, int y)
{
    IPlugVST3View* view = RequestView();
    if (!componentHandler || !view) return false;
    FUnknownPtr<IComponentHandler3> handler(componentHandler);
    if (!handler) return false;
    const ParamID tag = ParamID(paramIndex);
    IPtr<IContextMenu> menu = owned(handler->createContextMenu(view, &tag));
    if (!menu) return false;
    menu->popup(x, y);
    return true;
}
