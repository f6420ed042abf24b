// LV2 modules for the bench, on the product's own port layout.
#include <cstdio>
#include <cstring>
#include <vector>

#include "Lv2PortLayout.h"
#include "Platform.h"
#include "Player.h"
#include "lv2/core/lv2.h"

namespace vorla::bench {
namespace {

// Owns one LV2 instance and the buffers its ports point at. The buffers are sized once in the
// constructor and never resized, so the connected pointers stay valid until cleanup.
class Lv2Player : public Player {
public:
    Lv2Player(const LV2_Descriptor& descriptor, LV2_Handle handle, const Lv2PortLayout& layout, int blockFrames)
        : descriptor(descriptor), handle(handle), layout(layout), frames(blockFrames)
    {
        const PlugDescription& product = ProductDescription();
        // Every port gets a float, but only the first ControlCount ports are given parameter
        // defaults; the rest start at zero.
        controls.resize(layout.PortCount());
        for (uint32_t port = 0; port < uint32_t(layout.ControlCount()); ++port)
            controls[port] = float(product.Param(layout.ParamOf(port))->defaultValue);
        // Written after the defaults, so the instance always starts enabled whatever the loop left
        // at that port.
        controls[layout.EnabledPort()] = 1.0f;
        // Ports 0 through the latency port are each connected to their own float in controls.
        for (uint32_t port = 0; port <= layout.LatencyPort(); ++port)
            descriptor.connect_port(handle, port, &controls[port]);
        Noise noise;
        for (int c = 0; c < 2; ++c) {
            inputs[c].resize(size_t(frames));
            outputs[c].resize(size_t(frames));
            // Both channels are filled once from one noise sequence, which continues from channel
            // 0 into channel 1. Every run then processes that same block again.
            for (float& sample : inputs[c]) sample = float(noise.Next());
            descriptor.connect_port(handle, layout.AudioIn(c), inputs[c].data());
            descriptor.connect_port(handle, layout.AudioOut(c), outputs[c].data());
        }
        // activate and deactivate may be null in an LV2 descriptor, so both are checked; cleanup
        // is always called.
        if (descriptor.activate) descriptor.activate(handle);
    }

    ~Lv2Player() override
    {
        if (descriptor.deactivate) descriptor.deactivate(handle);
        descriptor.cleanup(handle);
    }

    void Set(int param, double plain) override
    {
        // Writes every control port mapped to the parameter. The value is read at the next run.
        for (uint32_t port = 0; port < uint32_t(layout.ControlCount()); ++port)
            if (layout.ParamOf(port) == param) controls[port] = float(plain);
    }

    void Process() override { descriptor.run(handle, uint32_t(frames)); }

private:
    const LV2_Descriptor& descriptor;
    LV2_Handle handle;
    const Lv2PortLayout& layout;
    int frames;
    std::vector<float> controls, inputs[2], outputs[2];
};

class Lv2Module : public Module {
public:
    Lv2Module(void* library, const LV2_Descriptor& descriptor, std::string bundle)
        : library(library), descriptor(descriptor), bundle(std::move(bundle))
    {
    }
    ~Lv2Module() override { host::platform::closeLibrary(library); }

    // The doubles flag is ignored. TakesDoubles answers false, so the bench asks this module only
    // for 32-bit players.
    std::unique_ptr<Player> NewPlayer(int blockFrames, bool) override
    {
        // Passes an empty feature list; a plug-in that needs host features returns null and is
        // reported.
        const LV2_Feature* none[] = {nullptr};
        LV2_Handle handle = descriptor.instantiate(&descriptor, kRate, bundle.c_str(), none);
        if (!handle) {
            std::fprintf(stderr, "vorla-plugin-bench: %s refuses an instance\n", descriptor.URI);
            return nullptr;
        }
        return std::make_unique<Lv2Player>(descriptor, handle, layout, blockFrames);
    }
    bool TakesDoubles() const override { return false; }

private:
    void* library;
    const LV2_Descriptor& descriptor;
    std::string bundle;
    // Laid out for the first variant's channel count, which matches the descriptor LoadLv2Module
    // picks by that variant's fragment.
    Lv2PortLayout layout {ProductDescription(), kLv2Variants[0].channels};
};

}  // namespace

std::unique_ptr<Module> LoadLv2Module(const std::string& bundle)
{
    std::string error;
    void* library = host::platform::openLibrary(bundle + "/VORLA.so", error);
    const auto entry =
        library ? reinterpret_cast<LV2_Descriptor_Function>(host::platform::findSymbol(library, "lv2_descriptor"))
                : nullptr;
    const std::string stereo = std::string("#") + kLv2Variants[0].fragment;
    // Takes the first descriptor whose URI ends with "#" plus the first variant's fragment; a null
    // from entry(i) ends the list.
    for (uint32_t i = 0; entry && entry(i); ++i) {
        const std::string uri = entry(i)->URI;
        if (uri.size() > stereo.size() && uri.compare(uri.size() - stereo.size(), stereo.size(), stereo) == 0)
            return std::make_unique<Lv2Module>(library, *entry(i), bundle);
    }
    std::fprintf(stderr, "vorla-plugin-bench: no stereo LV2 plug-in in %s %s\n", bundle.c_str(), error.c_str());
    // Closed here only when nothing matched; otherwise the Lv2Module owns the library and closes
    // it when destroyed.
    if (library) host::platform::closeLibrary(library);
    return nullptr;
}

}  // namespace vorla::bench
