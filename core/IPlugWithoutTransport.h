#pragma once

#include "IPlugBase.h"

// The core's host queries answered for a binding whose host tells the plug-in no
// transport and takes no MIDI from it (the LV2 and CLAP bindings: the product uses
// neither).
class IPlugWithoutTransport : public IPlugBase {
public:
    using IPlugBase::IPlugBase;

    int32_t TransportPosition() override { return 0; }
    double TransportTempo() override { return 0.0; }
    void TransportMeter(int32_t& numerator, int32_t& denominator) override { numerator = denominator = 0; }
    bool TransportSnapshot(TransportInfo& info) override
    {
        info = TransportInfo {};
        return false;
    }
    bool EmitMidi(const MidiMessage&) override { return false; }
};
