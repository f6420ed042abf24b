#pragma once

#include <cstdint>

// What a product does to the sound, on a plug-in core of any binding. The core's
// engine hooks (ResetEngine, ParamChanged, ProcessBlock) are handed to it; see
// ProductPlug.h.
class IPlugSound {
public:
    virtual ~IPlugSound() = default;

    // Processing is set up or activated anew: the next block starts afresh (what the
    // product clears and keeps is its own to say).
    virtual void Reset() = 0;
    // Whether the sound can run at `sampleRate` (Hz): bindings refuse a set-up at
    // any other rate, so a host never gets non-finite audio for finite input.
    virtual bool SupportsSampleRate(double sampleRate) const = 0;
    // The plain value of parameter `paramIndex` changed; read it from the core.
    virtual void ParamChanged(int paramIndex) = 0;
    // One block, called by the binding's processing with the plug-in lock held.
    virtual void Process(double** inputs, double** outputs, int32_t frames) = 0;
};
