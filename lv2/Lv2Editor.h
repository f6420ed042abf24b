#pragma once

#include <memory>

#include "IPlugLV2.h"
#include "Lv2IdleLoop.h"
#include "Lv2PortLayout.h"
#include "lv2/options/options.h"
#include "lv2/ui/ui.h"
#include "lv2/urid/urid.h"

// The product's editor as an LV2 UI (X11, embedded in the host's parent window).
// It talks to the plug-in only through ports, like any LV2 UI: the host's port
// events move the controls, and the controls' edits become port writes, framed by
// the host's touch notifications when it offers them. It keeps a core of its own
// (the product's parameters, no sound) so that the editor works on it as it works
// on the VST3 plug-in.
//
// Everything runs on the host's user-interface thread.
class Lv2Editor final : private IPlugLV2::EditSink {
public:
    // Null when the host gives no parent window or the window cannot be opened.
    // `pluginUri` names the plug-in (stereo or mono) whose panel it shows.
    static std::unique_ptr<Lv2Editor> Create(const PlugDescription& product, const char* pluginUri,
                                             LV2UI_Write_Function write, LV2UI_Controller controller,
                                             const LV2_Feature* const* features);
    ~Lv2Editor();

    LV2UI_Widget Widget() const { return widget_; }
    // A control port's value from the host (float protocol only).
    void PortEvent(uint32_t port, uint32_t size, uint32_t format, const void* buffer);
    void Idle() { loop_.Idle(); }
    // The host's options, at instantiation or later (LV2_Options_Status bits). Only
    // the display scale (ui:scaleFactor) is taken; an open window is resized and the
    // host told the new size. A factor the editor cannot show changes nothing.
    uint32_t SetOptions(const LV2_Options_Option* options);
    // The host's new size for the UI: the editor takes the nearest it shows, with
    // the panel's aspect, and the host, which chose the size, is not told back.
    void HostResized(int width, int height);

private:
    Lv2Editor(std::unique_ptr<IPlugLV2> plug, const Lv2PortLayout& layout, LV2UI_Write_Function write,
              LV2UI_Controller controller);
    bool Open(void* parent, const LV2UI_Resize* resize);
    // The control port of a parameter; negative for a parameter without one.
    int PortOf(int paramIndex) const;

    void BeginEdit(int paramIndex) override { Touch(paramIndex, true); }
    void PerformEdit(int paramIndex, double unitValue) override;
    void EndEdit(int paramIndex) override { Touch(paramIndex, false); }
    void EditorResized(int width, int height) override;
    void Touch(int paramIndex, bool grabbed);

    std::unique_ptr<IPlugLV2> plug_;
    Lv2PortLayout layout_;
    LV2UI_Write_Function write_;
    LV2UI_Controller controller_;
    const LV2UI_Touch* touch_ = nullptr;
    const LV2UI_Resize* resize_ = nullptr;
    const LV2_URID_Map* map_ = nullptr;
    Lv2IdleLoop loop_;
    LV2UI_Widget widget_ = nullptr;
};
