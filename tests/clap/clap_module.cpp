// The built CLAP module against the VST3 module, loaded side by side: the same
// sound, state bytes and parameter texts, and the CLAP binding's own rules for
// hosts that stream in pieces, send odd events or call out of order.
#include <gtest/gtest.h>

#include <cmath>

#include "ClapFixture.h"
#include "EqualiserEngine.h"
#include "PluginFixture.h"
#include "MemoryStream.h"
#include "ParamIndex.h"
#include "PlugDescription.h"
#include "clap/ext/audio-ports.h"
#include "clap/ext/latency.h"
#include "clap/ext/state.h"

using namespace vorla;
using namespace Steinberg;

namespace {

constexpr double kRate = 48000.0;
constexpr int kBlock = 256;
constexpr int kBlocks = 40;

// A setting of every parameter away from its default, as unit values.
constexpr std::pair<int, double> kSettings[] = {{kHigh, 0.8}, {kHpf, 0.6},  {kLowBoost, 0.5}, {kLowAtten, 0.3},
                                                {kLpf, 0.7},  {kMid, 0.25}, {kOut, 0.75},     {kOversample, 0.0}};

// The plain value a unit value stands for.
double Plain(int param, double unit)
{
    const ParamDescription& described = ProductDescription().params[param];
    return described.minimum + unit * (described.maximum - described.minimum);
}

test::Rendering RenderVst3(int channels, int32 sampleSize)
{
    auto plugin = test::PreparedInstance(kRate, kBlock, sampleSize, channels);
    auto changes = owned(new host::ParameterChanges);
    for (const auto& [param, unit] : kSettings) changes->add(Vst::ParamID(param), 0, unit);
    host::AudioBlock block(channels, kBlock, sampleSize);
    return test::Render(*plugin, block, kBlock, kBlocks, changes);
}

test::Rendering RenderClap(const char* id, int channels, bool doubles, bool inPlace)
{
    auto clap = test::NewClapInstance(id);
    EXPECT_TRUE(clap->activate(kRate, kBlock, channels));
    for (const auto& [param, unit] : kSettings) clap->queueValue(clap_id(param), Plain(param, unit));
    test::Rendering out(static_cast<size_t>(channels));
    for (int b = 0; b < kBlocks; ++b) {
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < kBlock; ++i) clap->setInput(c, i, test::Signal(c, b * kBlock + i));
        EXPECT_EQ(clap->process(kBlock, doubles, inPlace), CLAP_PROCESS_CONTINUE);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < kBlock; ++i) out[size_t(c)].push_back(clap->output(c, i));
    }
    return out;
}

std::vector<uint8_t> Vst3State(const std::vector<std::pair<int, double>>& settings)
{
    auto plugin = test::PreparedInstance(kRate, kBlock, Vst::kSample32);
    auto changes = owned(new host::ParameterChanges);
    for (const auto& [param, unit] : settings) changes->add(Vst::ParamID(param), 0, unit);
    host::AudioBlock block(2, kBlock, Vst::kSample32);
    test::ProcessBlock(*plugin, block, kBlock, changes);
    auto stream = owned(new host::MemoryStream());
    EXPECT_EQ(plugin->controller()->getState(stream), kResultOk);
    return stream->bytes();
}

}  // namespace

// The factory's two plug-ins, as hosts list and store them.
TEST(ClapModule, TheFactoryOffersTheStereoAndTheMonoPlugIn)
{
    const clap_plugin_factory_t& factory = test::ClapModule().factory();
    ASSERT_EQ(factory.get_plugin_count(&factory), 2u);
    const std::pair<const char*, const char*> expected[] = {{test::kStereoId, "VORLA"}, {test::kMonoId, "VORLA Mono"}};
    for (uint32_t i = 0; i < 2; ++i) {
        const clap_plugin_descriptor_t* d = factory.get_plugin_descriptor(&factory, i);
        ASSERT_TRUE(d);
        EXPECT_STREQ(d->id, expected[i].first);
        EXPECT_STREQ(d->name, expected[i].second);
        EXPECT_STREQ(d->vendor, "Quillmarsh");
        EXPECT_STREQ(d->version, ProductDescription().identity.versionText);
        std::vector<std::string> features;
        for (const char* const* f = d->features; *f; ++f) features.emplace_back(*f);
        EXPECT_EQ(features, (std::vector<std::string> {"audio-effect", "equalizer", i == 0 ? "stereo" : "mono"}));
    }
    EXPECT_EQ(factory.get_plugin_descriptor(&factory, 2), nullptr);
}

// Stereo and mono, 32 and 64 bits, separate and shared buffers: every sample equal
// to the VST3 module's at the same settings.
TEST(ClapModule, RendersAsTheVst3ModuleDoes)
{
    struct Case {
        const char* id;
        int channels;
        bool doubles;
        bool inPlace;
    };
    for (const Case& c : {Case {test::kStereoId, 2, false, false}, Case {test::kMonoId, 1, false, false},
                          Case {test::kStereoId, 2, true, false}, Case {test::kStereoId, 2, false, true},
                          Case {test::kMonoId, 1, true, true}}) {
        const test::Rendering expected = RenderVst3(c.channels, c.doubles ? Vst::kSample64 : Vst::kSample32);
        const test::Rendering got = RenderClap(c.id, c.channels, c.doubles, c.inPlace);
        ASSERT_EQ(got.size(), expected.size());
        double worst = 0.0;
        for (size_t ch = 0; ch < got.size(); ++ch)
            for (size_t i = 0; i < got[ch].size(); ++i)
                worst = std::max(worst, std::fabs(got[ch][i] - expected[ch][i]));
        EXPECT_LE(worst, 1e-6) << c.id << (c.doubles ? " 64-bit" : " 32-bit") << (c.inPlace ? " in place" : "");
    }
}

// Streams of one byte per call carry the VST3 module's bytes both ways; a stream
// one byte short, one byte long or failing is refused and changes nothing. The host
// is asked to read the values again after a load, and only then.
TEST(ClapModule, StateIsTheVst3StateInAnyPieces)
{
    const std::vector<std::pair<int, double>> settings(std::begin(kSettings), std::end(kSettings));
    const std::vector<uint8_t> vst3 = Vst3State(settings);
    auto clap = test::NewClapInstance();
    ASSERT_TRUE(clap->loadState(vst3, 1));
    EXPECT_EQ(clap->valueRescans(), 1);
    std::vector<uint8_t> saved;
    ASSERT_TRUE(clap->saveState(saved, 1));
    EXPECT_EQ(saved, vst3);

    auto fresh = test::NewClapInstance();
    std::vector<uint8_t> defaults;
    ASSERT_TRUE(fresh->saveState(defaults, 7));
    EXPECT_EQ(defaults, Vst3State({}));
    std::vector<uint8_t> shorter(vst3.begin(), vst3.end() - 1), longer = vst3;
    longer.push_back(0);
    EXPECT_FALSE(fresh->loadState(shorter, 1));
    EXPECT_FALSE(fresh->loadState(longer, 1));
    EXPECT_FALSE(fresh->loadState(vst3, 0));  // a stream that reads nothing fails
    EXPECT_EQ(fresh->valueRescans(), 0);
    std::vector<uint8_t> after;
    ASSERT_TRUE(fresh->saveState(after, 1000));
    EXPECT_EQ(after, defaults);
}

// The listed parameters: every described one, with the description's name, range,
// default and steps, the host's bypass on the product's, and the VST3 texts.
TEST(ClapModule, ParametersAreTheDescribedOnesWithTheVst3Texts)
{
    auto clap = test::NewClapInstance();
    const auto* params = clap->extension<clap_plugin_params_t>(CLAP_EXT_PARAMS);
    const PlugDescription& product = ProductDescription();
    ASSERT_EQ(params->count(clap->plugin()), uint32_t(kParamCount - 1));  // the spare record is not listed
    auto vst3 = test::NewInstance();
    for (uint32_t i = 0; i < params->count(clap->plugin()); ++i) {
        clap_param_info_t info {};
        ASSERT_TRUE(params->get_info(clap->plugin(), i, &info));
        const ParamDescription* described = product.Param(int(info.id));
        ASSERT_TRUE(described && described->symbol);
        SCOPED_TRACE(described->symbol);
        EXPECT_STREQ(info.name, described->name);
        EXPECT_EQ(info.min_value, described->minimum);
        EXPECT_EQ(info.max_value, described->maximum);
        EXPECT_EQ(info.default_value, described->defaultValue);
        EXPECT_EQ((info.flags & CLAP_PARAM_IS_STEPPED) != 0, described->kind != kDoubleParam);
        EXPECT_EQ((info.flags & CLAP_PARAM_IS_BYPASS) != 0, info.id == kBypass);
        char text[64];
        ASSERT_TRUE(
            params->value_to_text(clap->plugin(), info.id, (info.min_value + info.max_value) / 2, text, sizeof text));
        Vst::String128 expected {};
        vst3->controller()->getParamStringByValue(info.id, 0.5, expected);
        EXPECT_EQ(text, host::narrow(expected));
        double value = -1.0;
        ASSERT_TRUE(params->text_to_value(clap->plugin(), info.id, "1e9", &value));
        EXPECT_EQ(value, info.max_value);
    }
    clap_param_info_t info {};
    EXPECT_FALSE(params->get_info(clap->plugin(), kParamCount - 1, &info));
    double value = 0.0;
    EXPECT_FALSE(params->get_value(clap->plugin(), kSpare, &value));
}

// Values from the host are bounded as in the other bindings, NaN and events of other
// types or spaces skipped; flush applies them while the plug-in is not processing.
TEST(ClapModule, HostValuesAreBoundedAndFlushApplies)
{
    auto clap = test::NewClapInstance();
    const auto* params = clap->extension<clap_plugin_params_t>(CLAP_EXT_PARAMS);
    clap->queueValue(kHigh, 5.0);
    clap->queueValue(kMid, -3.0);
    clap->queueValue(kLpf, std::nan(""));
    clap->queueValue(kHpf, 2.6);
    clap->queueValue(kSpare, 0.5);
    clap->queueValue(999, 0.5);
    clap->flush();
    const std::pair<int, double> expected[] = {{kHigh, 1.0}, {kMid, 0.02}, {kLpf, 0.01}, {kHpf, 3.0}};
    for (const auto& [param, plain] : expected) {
        double value = -1.0;
        ASSERT_TRUE(params->get_value(clap->plugin(), clap_id(param), &value));
        EXPECT_DOUBLE_EQ(value, plain) << param;
    }
}

// Calls out of order and null pointers are refused without harm; an instance
// destroyed while active is stopped first (the fixture's destructor skips nothing).
TEST(ClapModule, EntryPointsRefuseWhatTheyCannotDo)
{
    auto clap = test::NewClapInstance();
    const clap_plugin_t* plugin = clap->plugin();
    clap_process_t process {};
    EXPECT_EQ(plugin->process(plugin, &process), CLAP_PROCESS_ERROR);  // not active
    EXPECT_EQ(plugin->process(plugin, nullptr), CLAP_PROCESS_ERROR);
    EXPECT_FALSE(plugin->start_processing(plugin));
    EXPECT_EQ(plugin->get_extension(plugin, "clap.no-such-thing"), nullptr);
    EXPECT_EQ(plugin->get_extension(plugin, nullptr), nullptr);
    for (double rate : {0.0, std::nan(""), 1e-300, EqualiserEngine::kLowestSampleRate * 0.99})
        EXPECT_FALSE(plugin->activate(plugin, rate, 1, 64)) << rate;
    ASSERT_TRUE(clap->activate(kRate, 64, 2));
    EXPECT_FALSE(plugin->activate(plugin, kRate, 1, 64));  // twice
    process.frames_count = 64;                             // no buffers, no events
    EXPECT_EQ(plugin->process(plugin, &process), CLAP_PROCESS_CONTINUE);
    process.frames_count = 0;
    EXPECT_EQ(plugin->process(plugin, &process), CLAP_PROCESS_CONTINUE);

    const auto* ports = clap->extension<clap_plugin_audio_ports_t>(CLAP_EXT_AUDIO_PORTS);
    clap_audio_port_info_t port {};
    ASSERT_TRUE(ports->get(plugin, 0, true, &port));
    EXPECT_EQ(port.channel_count, 2u);
    EXPECT_EQ(port.in_place_pair, port.id);
    EXPECT_FALSE(ports->get(plugin, 1, true, &port));
    EXPECT_FALSE(ports->get(plugin, 0, false, nullptr));
    EXPECT_EQ(clap->extension<clap_plugin_latency_t>(CLAP_EXT_LATENCY)->get(plugin), 0u);
    const auto* state = clap->extension<clap_plugin_state_t>(CLAP_EXT_STATE);
    EXPECT_FALSE(state->save(plugin, nullptr));
    EXPECT_FALSE(state->load(plugin, nullptr));
    EXPECT_EQ(test::ClapModule().factory().create_plugin(&test::ClapModule().factory(), nullptr, test::kStereoId),
              nullptr);
}
