#pragma once

#include "ClapEditQueue.h"
#include "IPlugWithoutTransport.h"

// The plug-in core as the CLAP binding drives it. Edits from the editor become
// gesture and value events in the edit queue, which the binding hands to the host
// from process or flush; the binding hears of each edit through the edit listener,
// so that it can ask the host for a flush. CLAP hosts tell the transport with each
// block, which the product does not use, and the product sends no MIDI.
class IPlugCLAP : public IPlugWithoutTransport {
public:
    class EditListener {
    public:
        virtual void EditQueued() = 0;
        virtual void EditorResized(int width, int height) = 0;

    protected:
        ~EditListener() = default;
    };

    using IPlugWithoutTransport::IPlugWithoutTransport;

    // Not owned; null for none. Set before the plug-in is shared between threads.
    void SetEditListener(EditListener* listener) { listener_ = listener; }
    ClapEditQueue& Edits() { return edits_; }

    void BeginHostEdit(int paramIndex) override { QueueEdit(ClapEditQueue::kBegin, paramIndex, 0.0); }
    void PerformHostEdit(int paramIndex, double unitValue) override;
    void EndHostEdit(int paramIndex) override { QueueEdit(ClapEditQueue::kEnd, paramIndex, 0.0); }
    void EditorResized(int width, int height) override
    {
        if (listener_) listener_->EditorResized(width, height);
    }

private:
    void QueueEdit(ClapEditQueue::Kind kind, int paramIndex, double plainValue);

    ClapEditQueue edits_;
    EditListener* listener_ = nullptr;
};
