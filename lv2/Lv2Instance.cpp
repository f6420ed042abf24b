#include "Lv2Instance.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Lv2Features.h"
#include "lv2/atom/atom.h"

namespace {

// Scratch length when the host does not say how long its blocks are; longer blocks
// are processed in pieces of this length.
constexpr int32_t kDefaultBlockLength = 4096;
// The longest block the scratch buffers are sized for, whatever the host says.
constexpr int32_t kLongestBlockLength = 1 << 16;

}  // namespace

std::unique_ptr<Lv2Instance> Lv2Instance::Create(const PlugDescription& product, int channels, double sampleRate,
                                                 const LV2_Feature* const* features)
{
    std::unique_ptr<IPlugLV2> plug = MakeLv2Plug(product);
    if (!plug->SupportsSampleRate(sampleRate) || !plug->LegalIO(channels, channels)) return nullptr;
    const int32_t blockLength = MaxBlockLength(features).value_or(kDefaultBlockLength);
    if (!plug->ResizeBlock(std::clamp(blockLength, 1, kLongestBlockLength))) return nullptr;
    plug->SetSampleRate(sampleRate);
    // Parameters at their defaults, announced to the engine, as a VST3 host's
    // initialisation leaves them.
    plug->LoadPreset(0);
    const std::string stateKey = std::string(product.identity.productPage) + "#state";
    return std::unique_ptr<Lv2Instance>(
        new Lv2Instance(std::move(plug), Lv2PortLayout(product, channels), stateKey.c_str(), features));
}

Lv2Instance::Lv2Instance(std::unique_ptr<IPlugLV2> plug, const Lv2PortLayout& layout, const char* stateKey,
                         const LV2_Feature* const* features)
    : plug_(std::move(plug)),
      layout_(layout),
      controls_(size_t(layout.ControlCount()) + 1),
      audioIn_(size_t(layout.Channels()), nullptr),
      audioOut_(size_t(layout.Channels()), nullptr)
{
    if (const LV2_URID_Map* map = FindUridMap(features)) {
        stateKey_ = map->map(map->handle, stateKey);
        chunkType_ = map->map(map->handle, LV2_ATOM__Chunk);
    }
    // Ports a host sets to their defaults change nothing: the exact defaults stay.
    MarkControlsSeen();
}

void Lv2Instance::ConnectPort(uint32_t port, void* data)
{
    if (port <= layout_.EnabledPort()) controls_[port].data = static_cast<const float*>(data);
    else if (port == layout_.LatencyPort()) latency_ = static_cast<float*>(data);
    else if (port < layout_.AudioOut(0)) audioIn_[port - layout_.AudioIn(0)] = static_cast<const float*>(data);
    else if (port < layout_.PortCount()) audioOut_[port - layout_.AudioOut(0)] = static_cast<float*>(data);
}

// Like a VST3 host's set-up: the engine starts afresh; the host bypass stays as the
// enable port last set it.
void Lv2Instance::Activate()
{
    PlugLock::Guard guard(plug_->Lock());
    plug_->ResetEngine();
}

void Lv2Instance::Run(uint32_t frames)
{
    PlugLock::Guard guard(plug_->Lock());
    ApplyControlPorts();
    const int32_t capacity = plug_->ScratchFrames();
    for (uint32_t done = 0; done < frames && capacity > 0;) {
        const int32_t piece = int32_t(std::min<uint32_t>(frames - done, uint32_t(capacity)));
        ProcessPiece(done, piece);
        done += uint32_t(piece);
    }
    if (latency_) *latency_ = float(plug_->Latency());
}

void Lv2Instance::ApplyControlPorts()
{
    for (size_t port = 0; port < controls_.size(); ++port) {
        ControlPort& control = controls_[port];
        if (!control.data) continue;
        const float value = *control.data;
        if (std::isnan(value) || value == control.seen) continue;
        control.seen = value;
        ApplyControl(int(port), value);
    }
}

// The enable port is the host's bypass upside down; it is bounded like the VST3
// bypass parameter, whose 0.5 and below does not bypass.
void Lv2Instance::ApplyControl(int port, float value)
{
    if (uint32_t(port) == layout_.EnabledPort()) {
        plug_->SetBypassed(1.0 - std::clamp(double(value), 0.0, 1.0) > 0.5);
        return;
    }
    const int index = layout_.ParamOf(uint32_t(port));
    plug_->SetParamFromHost(index, plug_->Param(index)->ToUnit(double(value)));
}

// The first `Channels()` core channels take the host's ports; the product's other
// channels (the second, for the mono plug-in) run on silence into scratch, as they do
// behind a VST3 host's mono buses.
void Lv2Instance::ProcessPiece(uint32_t offset, int32_t frames)
{
    for (int c = 0; c < plug_->InputChannelCount(); ++c) {
        const float* host = c < layout_.Channels() ? audioIn_[size_t(c)] : nullptr;
        plug_->ConnectFloatInput(c, host ? host + offset : nullptr, frames);
    }
    for (int c = 0; c < plug_->OutputChannelCount(); ++c) {
        float* host = c < layout_.Channels() ? audioOut_[size_t(c)] : nullptr;
        plug_->ConnectFloatOutput(c, host ? host + offset : nullptr);
    }
    plug_->RunConnected(frames, true);
}

void Lv2Instance::MarkControlsSeen()
{
    for (int port = 0; port < layout_.ControlCount(); ++port)
        controls_[size_t(port)].seen = float(plug_->Param(layout_.ParamOf(uint32_t(port)))->Value());
    controls_.back().seen = plug_->Bypassed() ? 0.0f : 1.0f;
}
