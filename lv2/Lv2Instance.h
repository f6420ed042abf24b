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
// differs from the value last seen on that port, and then through the same bounding
// as a VST3 host's values (SetParamFromHost): NaN is ignored, values outside the
// range act as the nearest end, stepped kinds snap. Comparing with the last value
// seen keeps the exact doubles a state restore brought: the host then sets the ports
// to the values it saved with that state, which read as unchanged. A port never
// connected leaves its parameter at the value it has, the default until a state
// says otherwise; likewise a port holding its default from the start.
//
// run() takes the plug-in lock for the block, allocates nothing and processes in
// pieces its scratch buffers hold: hosts need not say how long their blocks are.
class Lv2Instance {
public:
    // Null when the product cannot run with `channels` channels in and out.
    static std::unique_ptr<Lv2Instance> Create(const Lv2ProductRecord& product, int channels, double sampleRate,
                                               const LV2_Feature* const* features);

    void ConnectPort(uint32_t port, void* data);
    void Activate();
    void Run(uint32_t frames);

    LV2_State_Status Save(LV2_State_Store_Function store, LV2_State_Handle handle,
                          const LV2_Feature* const* features);
    LV2_State_Status Restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle,
                             const LV2_Feature* const* features);

    IPlugLV2& Plug() { return *plug_; }

private:
    // A control input and the value last taken from it.
    struct ControlPort {
        const float* data = nullptr;
        float seen = 0.0f;
        bool known = false;
    };

    Lv2Instance(std::unique_ptr<IPlugLV2> plug, const Lv2PortLayout& layout, const char* stateKey,
                const LV2_Feature* const* features);
    void ApplyControlPorts();
    void ApplyControl(int port, float value);
    void ProcessPiece(uint32_t offset, int32_t frames);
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
