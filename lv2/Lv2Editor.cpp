#include "Lv2Editor.h"

#include <string>

#include "Lv2Features.h"

namespace {

// The channels of the plug-in `uri` names; an unknown one shows the stereo panel.
int ChannelsOf(const PlugDescription& product, const char* uri)
{
    for (const Lv2Variant& variant : kLv2Variants)
        if (uri && std::string(product.identity.productPage) + "#" + variant.fragment == uri) return variant.channels;
    return 2;
}

}  // namespace

std::unique_ptr<Lv2Editor> Lv2Editor::Create(const PlugDescription& product, const char* pluginUri,
                                             LV2UI_Write_Function write, LV2UI_Controller controller,
                                             const LV2_Feature* const* features)
{
    void* parent = FindFeature(features, LV2_UI__parent);
    if (!parent || !write) return nullptr;
    std::unique_ptr<IPlugLV2> plug = MakeLv2Plug(product);
    plug->AttachEditor(product.buildEditor(*plug, ChannelsOf(product, pluginUri)));
    // Control ports come first and are the same for every variant.
    std::unique_ptr<Lv2Editor> editor(new Lv2Editor(std::move(plug), Lv2PortLayout(product, 0), write, controller));
    editor->touch_ = static_cast<const LV2UI_Touch*>(FindFeature(features, LV2_UI__touch));
    editor->map_ = FindUridMap(features);
    // The window opens at the host's scale, and the host hears the scaled size.
    editor->SetOptions(FindOptions(features));
    if (!editor->Open(parent, static_cast<const LV2UI_Resize*>(FindFeature(features, LV2_UI__resize)))) return nullptr;
    return editor;
}

Lv2Editor::Lv2Editor(std::unique_ptr<IPlugLV2> plug, const Lv2PortLayout& layout, LV2UI_Write_Function write,
                     LV2UI_Controller controller)
    : plug_(std::move(plug)), layout_(layout), write_(write), controller_(controller)
{
}

Lv2Editor::~Lv2Editor()
{
    if (IPlugEditor* editor = plug_->Editor()) {
        editor->detachWindow();
        editor->setRunLoop(nullptr);
    }
    plug_->SetEditSink(nullptr);
}

bool Lv2Editor::Open(void* parent, const LV2UI_Resize* resize)
{
    IPlugEditor* editor = plug_->Editor();
    if (!editor) return false;
    editor->setRunLoop(&loop_);
    widget_ = editor->attachWindow(parent);
    if (!widget_) {
        editor->setRunLoop(nullptr);
        return false;
    }
    plug_->SetEditSink(this);
    resize_ = resize;
    // The window may have taken the desktop's scale as it opened.
    EditorResized(editor->scaledWidth(), editor->scaledHeight());
    return true;
}

uint32_t Lv2Editor::SetOptions(const LV2_Options_Option* options)
{
    const std::optional<double> factor = ScaleFactor(options, map_);
    IPlugEditor* editor = plug_->Editor();
    if (!factor || !editor) return LV2_OPTIONS_ERR_BAD_KEY;
    if (!editor->setScale(*factor)) return LV2_OPTIONS_ERR_BAD_VALUE;
    if (widget_) EditorResized(editor->scaledWidth(), editor->scaledHeight());
    return LV2_OPTIONS_SUCCESS;
}

void Lv2Editor::HostResized(int width, int height)
{
    if (IPlugEditor* editor = plug_->Editor()) editor->resizeTo(width, height);
}

void Lv2Editor::PortEvent(uint32_t port, uint32_t size, uint32_t format, const void* buffer)
{
    if (format != 0 || size != sizeof(float) || !buffer || port >= uint32_t(layout_.ControlCount())) return;
    const int index = layout_.ParamOf(port);
    PlugParam* param = plug_->Param(index);
    param->Assign(double(*static_cast<const float*>(buffer)));
    if (IPlugEditor* editor = plug_->Editor()) editor->pushParamToControls(index, param->Value(), false);
}

// The port gets the value the plug-in will play, as the editor's record took it from
// the edit (bounded and snapped to its step), so what a host stores, shows in its own
// controls and sends back is what sounds.
void Lv2Editor::PerformEdit(int paramIndex, double /*unitValue*/)
{
    const int port = PortOf(paramIndex);
    if (port < 0) return;
    const float plain = float(plug_->Param(paramIndex)->Value());
    write_(controller_, uint32_t(port), sizeof plain, 0, &plain);
}

void Lv2Editor::EditorResized(int width, int height)
{
    if (resize_ && resize_->ui_resize) resize_->ui_resize(resize_->handle, width, height);
}

void Lv2Editor::Touch(int paramIndex, bool grabbed)
{
    const int port = PortOf(paramIndex);
    if (port >= 0 && touch_ && touch_->touch) touch_->touch(touch_->handle, uint32_t(port), grabbed);
}

int Lv2Editor::PortOf(int paramIndex) const
{
    for (int port = 0; port < layout_.ControlCount(); ++port)
        if (layout_.ParamOf(uint32_t(port)) == paramIndex) return port;
    return -1;
}
