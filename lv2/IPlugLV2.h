#pragma once

#include <memory>

#include "IPlugWithoutTransport.h"
#include "ProductPlug.h"

// The plug-in core as the LV2 binding drives it. LV2 hosts reach the plug-in only
// through ports and the state interface (see Lv2Instance), so the core's host
// queries have little to answer: no transport, no MIDI out. An editor's edits go to
// the edit sink, which the LV2 editor sets to turn them into port writes.
class IPlugLV2 : public IPlugWithoutTransport {
public:
    class EditSink {
    public:
        virtual void BeginEdit(int paramIndex) = 0;
        virtual void PerformEdit(int paramIndex, double unitValue) = 0;
        virtual void EndEdit(int paramIndex) = 0;
        virtual void EditorResized(int width, int height) = 0;

    protected:
        ~EditSink() = default;
    };

    using IPlugWithoutTransport::IPlugWithoutTransport;

    // Not owned; null for none. Set and cleared on the user-interface thread.
    void SetEditSink(EditSink* sink) { sink_ = sink; }

    void BeginHostEdit(int paramIndex) override
    {
        if (sink_) sink_->BeginEdit(paramIndex);
    }
    void PerformHostEdit(int paramIndex, double unitValue) override
    {
        if (sink_) sink_->PerformEdit(paramIndex, unitValue);
    }
    void EndHostEdit(int paramIndex) override
    {
        if (sink_) sink_->EndEdit(paramIndex);
    }
    void EditorResized(int width, int height) override
    {
        if (sink_) sink_->EditorResized(width, height);
    }

private:
    EditSink* sink_ = nullptr;
};

// The product as an LV2 plug-in: its parameters at their defaults, its sound, no editor.
inline std::unique_ptr<IPlugLV2> MakeLv2Plug(const PlugDescription& product)
{
    return std::make_unique<ProductPlug<IPlugLV2>>(product);
}
