#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "PlugDescription.h"

// The plug-ins one binary offers: the same product for two channels and for one.
struct Lv2Variant {
    const char* fragment;  // appended to the product's URI after '#'
    int channels;
};
inline constexpr Lv2Variant kLv2Variants[] = {{"stereo", 2}, {"mono", 1}};
inline constexpr int kLv2VariantCount = int(std::size(kLv2Variants));

// The ports of one plug-in, in index order: a control input for every described
// parameter that has a symbol, in parameter order; the host's enable switch; the latency
// output; the audio inputs; the audio outputs. The Turtle writer and the binding
// both number ports through this, so the two always agree.
class Lv2PortLayout {
public:
    Lv2PortLayout(const PlugDescription& product, int channels);

    int ControlCount() const { return int(params_.size()); }
    // The parameter index behind control port `port` (below ControlCount()).
    int ParamOf(uint32_t port) const { return params_[port]; }
    uint32_t EnabledPort() const { return uint32_t(ControlCount()); }
    uint32_t LatencyPort() const { return EnabledPort() + 1; }
    uint32_t AudioIn(int channel) const { return LatencyPort() + 1 + uint32_t(channel); }
    uint32_t AudioOut(int channel) const { return AudioIn(channels_) + uint32_t(channel); }
    uint32_t PortCount() const { return AudioOut(channels_); }
    int Channels() const { return channels_; }

private:
    std::vector<int> params_;
    int channels_;
};
