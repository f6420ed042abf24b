#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "IPlugLV2.h"
#include "Lv2PortLayout.h"
#include "lv2/core/lv2.h"
#include "lv2/state/state.h"
#include "lv2/urid/urid.h"

// One LV2 plug-in instance: the product's core driven through ports.
//
// Control ports carry plain values. A port's value reaches the core only when it
// changes: when it differs from the last value taken from it or, after instantiation
// and after a state restore, from the core's value as a float. It then goes through
// the VST3 binding's bounding (SetParamFromHost): values outside the range act as the
// nearest end, stepped kinds snap, NaN is ignored. So a port holding its default, or
// the value a state restore brought (hosts set their ports to the values they saved
// with the state), leaves the exact double alone. A port never connected leaves its
// parameter at the value it has: the default until a state says otherwise.
//
// run() takes the plug-in lock for the block, allocates nothing and processes in
// pieces its scratch buffers hold: hosts need not say how long their blocks are.
class Lv2Instance {
public:
    // Null when the product cannot run with `channels` channels in and out.
    static std::unique_ptr<Lv2Instance> Create(const PlugDescription& product, int channels, double sampleRate,
                                               const LV2_Feature* const* features);

    void ConnectPort(uint32_t port, void* data);
    void Activate();
    void Run(uint32_t frames);

    LV2_State_Status Save(LV2_State_Store_Function store, LV2_State_Handle handle, const LV2_Feature* const* features);
    LV2_State_Status Restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle,
                             const LV2_Feature* const* features);

    IPlugLV2& Plug() { return *plug_; }

private:
    // A control input, and the value it counts as showing (see the class comment).
    struct ControlPort {
        const float* data = nullptr;
        float seen = 0.0f;
    };

    Lv2Instance(std::unique_ptr<IPlugLV2> plug, const Lv2PortLayout& layout, const char* stateKey,
                const LV2_Feature* const* features);
    void ApplyControlPorts();
    void ApplyControl(int port, float value);
    void ProcessPiece(uint32_t offset, int32_t frames);
    // Takes the core's values as what the ports show.
    void MarkControlsSeen();

    std::unique_ptr<IPlugLV2> plug_;
    Lv2PortLayout layout_;
    std::vector<ControlPort> controls_;  // the parameters' ports, then the enable port
    std::vector<const float*> audioIn_;
    std::vector<float*> audioOut_;
    float* latency_ = nullptr;
    // The state property and its type, when the host maps URIs (0 otherwise).
    LV2_URID stateKey_ = 0;
    LV2_URID chunkType_ = 0;
};
