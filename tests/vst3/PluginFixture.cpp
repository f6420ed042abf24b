/*
 * Shared fixture for end-to-end tests that drive the plug-in through a small host. The module is
 * loaded once per process, and instances come from its first effect class, optionally initialised
 * with a host context and then prepared for a rate, block size, sample size and channel count.
 * Render fills the block with a fixed two-sine signal that continues across blocks, processes the
 * blocks in turn and gathers each channel's output. Parameter changes are passed only with the
 * first block, and Change builds a single such change.
 */
#include "PluginFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace vorla::test {

using namespace Steinberg;

host::PluginModule& Module()
{
    // The static local is built once, on first use, and shared by every test. The VORLA_PLUGIN
    // environment variable, when set, takes the place of the built-in path.
    static std::unique_ptr<host::PluginModule> module = [] {
        const char* path = std::getenv("VORLA_PLUGIN");
        std::string error;
        auto loaded = host::PluginModule::load(path ? path : VORLA_PLUGIN_PATH, error);
        if (!loaded) {
            ADD_FAILURE() << "cannot load the plug-in: " << error;
            // Every test needs the module, so the run stops here, after ADD_FAILURE has recorded
            // the reason.
            std::abort();
        }
        return loaded;
    }();
    return *module;
}

std::unique_ptr<host::PluginInstance> NewInstance(bool initialise)
{
    std::string error;
    auto instance = host::PluginInstance::createFirstEffect(Module().factory(), error);
    if (!instance) {
        ADD_FAILURE() << error;
        std::abort();
    }
    if (initialise) {
        // initialize receives a raw pointer to a context held by a local IPtr.
        auto context = owned(new host::HostApplication("End-to-end test host"));
        EXPECT_EQ(instance->initialize(static_cast<Vst::IHostApplication*>(context.get())), kResultOk);
    }
    return instance;
}

// NewInstance() uses whatever default the header gives for initialise.
std::unique_ptr<host::PluginInstance> PreparedInstance(double sampleRate, int maxBlock, int32 sampleSize, int channels)
{
    auto instance = NewInstance();
    EXPECT_EQ(instance->prepare(sampleRate, maxBlock, sampleSize, channels), kResultOk);
    return instance;
}

void ProcessBlock(host::PluginInstance& plugin, host::AudioBlock& block, int frames, host::ParameterChanges* changes)
{
    EXPECT_EQ(plugin.process(block.processData(frames, changes)), kResultOk);
}

double Signal(int channel, int frame)
{
    // The 0.7 rad offset per channel makes the channels differ, and the second sine runs 17.1
    // times faster. Their peaks add to at most 0.5.
    const double phase = 0.013 * frame + 0.7 * channel;
    // Rounding through float makes each input value exactly representable in 32-bit samples, so
    // 32-bit and 64-bit runs are fed the same numbers.
    return double(float(0.3 * std::sin(phase) + 0.2 * std::sin(17.1 * phase)));
}

void Fill(host::AudioBlock& block, int startFrame, int frames)
{
    for (int c = 0; c < block.channels(); ++c)
        for (int i = 0; i < frames; ++i) block.setInput(c, i, Signal(c, startFrame + i));
}

Rendering Render(host::PluginInstance& plugin, host::AudioBlock& block, int frames, int blocks,
                 host::ParameterChanges* firstChanges)
{
    // One output vector per channel, each growing by frames samples per block.
    Rendering out(size_t(block.channels()));
    for (int b = 0; b < blocks; ++b) {
        Fill(block, b * frames, frames);
        // The start frame b * frames carries the signal on without a jump between blocks.
        ProcessBlock(plugin, block, frames, b == 0 ? firstChanges : nullptr);
        for (int c = 0; c < block.channels(); ++c)
            for (int i = 0; i < frames; ++i) out[size_t(c)].push_back(block.output(c, i));
    }
    return out;
}

IPtr<host::ParameterChanges> Change(Vst::ParamID id, double value)
{
    auto changes = owned(new host::ParameterChanges());
    // The change sits at sample offset 0 of the block.
    changes->add(id, 0, value);
    return changes;
}

}  // namespace vorla::test
