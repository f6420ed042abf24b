// The binary's entry for LV2 hosts' UIs: one X11 UI, the product's editor.
#include <cstring>
#include <string>

#include "Lv2Editor.h"
#include "HostBoundary.h"

namespace {

// The handle is the pointer Instantiate released, turned back into the editor.
Lv2Editor* Get(LV2UI_Handle handle) { return static_cast<Lv2Editor*>(handle); }

LV2UI_Handle Instantiate(const LV2UI_Descriptor*, const char* pluginUri, const char*, LV2UI_Write_Function write,
                         LV2UI_Controller controller, LV2UI_Widget* widget, const LV2_Feature* const* features)
{
    return HostCall(LV2UI_Handle(nullptr), [&]() -> LV2UI_Handle {
        std::unique_ptr<Lv2Editor> editor =
            Lv2Editor::Create(ProductDescription(), pluginUri, write, controller, features);
        // When the editor cannot be made, the host gets a null handle and no UI.
        if (!editor) return nullptr;
        // The widget out-parameter is written only when the host supplied one.
        if (widget) *widget = editor->Widget();
        // Ownership passes to the host until Cleanup deletes the editor.
        return editor.release();
    });
}

void Cleanup(LV2UI_Handle handle) { delete Get(handle); }

void PortEvent(LV2UI_Handle handle, uint32_t port, uint32_t size, uint32_t format, const void* buffer)
{
    HostCallQuietly([&] { Get(handle)->PortEvent(port, size, format, buffer); });
}

int Idle(LV2UI_Handle handle)
{
    HostCallQuietly([&] { Get(handle)->Idle(); });
    // Always 0, which under the idle interface means the UI stays open; the UI never asks the host
    // to close it.
    return 0;
}

// Options can only be set: the editor has none to report.
uint32_t GetOptions(LV2UI_Handle, LV2_Options_Option*) { return LV2_OPTIONS_ERR_BAD_KEY; }

uint32_t SetOptions(LV2UI_Handle handle, const LV2_Options_Option* options)
{
    return HostCall(uint32_t(LV2_OPTIONS_ERR_UNKNOWN), [&] { return Get(handle)->SetOptions(options); });
}

// The host resizes the UI (its window's edge dragged): the handle is the UI's.
int Resize(LV2UI_Feature_Handle handle, int width, int height)
{
    return HostCall(1, [&] {
        // Answers 0 on success, and 1 when the call inside fails.
        Get(handle)->HostResized(width, height);
        return 0;
    });
}

const void* ExtensionData(const char* uri)
{
    static const LV2UI_Idle_Interface idle {Idle};
    static const LV2_Options_Interface options {GetOptions, SetOptions};
    // The feature handle is null because the host calls this with the UI's own handle.
    static const LV2UI_Resize resize {nullptr, Resize};
    if (!uri) return nullptr;
    if (std::strcmp(uri, LV2_UI__idleInterface) == 0) return &idle;
    if (std::strcmp(uri, LV2_UI__resize) == 0) return &resize;
    // The interfaces are static, so their addresses hold for the life of the binary. Any other URI
    // gives null.
    return std::strcmp(uri, LV2_OPTIONS__interface) == 0 ? &options : nullptr;
}

}  // namespace

LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index)
{
    return HostCall(static_cast<const LV2UI_Descriptor*>(nullptr), [&]() -> const LV2UI_Descriptor* {
        // Made once, so the descriptor's pointer into the string stays valid for every later call.
        static const std::string uri = std::string(ProductDescription().identity.productPage) + "#ui";
        static const LV2UI_Descriptor descriptor {uri.c_str(), Instantiate, Cleanup, PortEvent, ExtensionData};
        // There is one UI, so only index 0 gives a descriptor.
        return index == 0 ? &descriptor : nullptr;
    });
}
