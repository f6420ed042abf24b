// The LV2 instance driven as a host drives it: ports, blocks, and a state that
// matches the VST3 binding's byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Lv2Instance.h"
#include "MemoryStream.h"
#include "ParamIndex.h"
#include "PluginFixture.h"
#include "lv2/atom/atom.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr float kNaN = NAN;
constexpr uint32_t kFrames = 64;

// One instance, its control ports connected unless asked otherwise, with a URID map.
class Lv2Plugin {
public:
    explicit Lv2Plugin(int channels = 2, bool connectControls = true) : layout_(ProductDescription(), channels)
    {
        const LV2_Feature* features[] = {&mapFeature_, nullptr};
        instance_ = Lv2Instance::Create(ProductDescription(), channels, 44100.0, features);
        controls_.resize(size_t(layout_.EnabledPort()) + 1);
        for (uint32_t port = 0; port < controls_.size(); ++port) {
            controls_[port] = port < layout_.EnabledPort() ? float(Plug().Param(int(port))->DefaultValue()) : 1.0f;
            if (connectControls) instance_->ConnectPort(port, &controls_[port]);
        }
        instance_->ConnectPort(layout_.LatencyPort(), &latency);
        ConnectAudio(kFrames, true);
        instance_->Activate();
    }

    // Inputs hold a steady signal, outputs NaN until the plug-in writes them.
    void ConnectAudio(uint32_t frames, bool connectInputs)
    {
        for (int c = 0; c < layout_.Channels(); ++c) {
            inputs[c].assign(frames, 0.25f);
            outputs[c].assign(frames, kNaN);
            instance_->ConnectPort(layout_.AudioIn(c), connectInputs ? inputs[c].data() : nullptr);
            instance_->ConnectPort(layout_.AudioOut(c), outputs[c].data());
        }
    }
    float& Control(int paramIndex) { return controls_[size_t(paramIndex)]; }  // ports follow the parameters
    float& Enabled() { return controls_.back(); }
    void Run(uint32_t frames = kFrames) { instance_->Run(frames); }
    IPlugLV2& Plug() { return instance_->Plug(); }
    double Value(int paramIndex) { return Plug().Param(paramIndex)->Value(); }
    std::vector<uint8_t> Save()
    {
        EXPECT_EQ(instance_->Save(Store, this, nullptr), LV2_STATE_SUCCESS);
        return stored;
    }
    LV2_State_Status Restore(std::vector<uint8_t> bytes, const char* type = LV2_ATOM__Chunk)
    {
        stored = std::move(bytes);
        storedType = Map(this, type);
        return instance_->Restore(Retrieve, this, nullptr);
    }
    static LV2_URID Map(LV2_URID_Map_Handle handle, const char* uri)
    {
        std::map<std::string, LV2_URID>& uris = static_cast<Lv2Plugin*>(handle)->uris_;
        return uris.emplace(uri, LV2_URID(uris.size() + 1)).first->second;
    }

    float latency = -1.0f;
    std::vector<float> inputs[2], outputs[2];
    std::vector<uint8_t> stored;
    LV2_URID storedType = 0;

private:
    static LV2_State_Status Store(LV2_State_Handle h, uint32_t, const void* value, size_t size, uint32_t type, uint32_t)
    {
        auto& self = *static_cast<Lv2Plugin*>(h);
        self.stored.assign(static_cast<const uint8_t*>(value), static_cast<const uint8_t*>(value) + size);
        self.storedType = type;
        return LV2_STATE_SUCCESS;
    }
    static const void* Retrieve(LV2_State_Handle h, uint32_t, size_t* size, uint32_t* type, uint32_t*)
    {
        auto& self = *static_cast<Lv2Plugin*>(h);
        *size = self.stored.size();
        *type = self.storedType;
        return self.stored.data();
    }

    std::map<std::string, LV2_URID> uris_;
    LV2_URID_Map map_ {this, Map};
    LV2_Feature mapFeature_ {LV2_URID__map, &map_};
    Lv2PortLayout layout_;
    std::unique_ptr<Lv2Instance> instance_;
    std::vector<float> controls_;
};

// The VST3 binding's saved state after its host set the same plain values.
std::vector<uint8_t> Vst3State(const std::map<int, double>& plainValues, bool bypass)
{
    auto plugin = vorla::test::PreparedInstance(44100.0, kFrames, kSample32);
    IEditController* controller = plugin->controller();
    for (const auto& [index, plain] : plainValues)
        controller->setParamNormalized(ParamID(index), controller->plainParamToNormalized(ParamID(index), plain));
    vorla::host::AudioBlock block(2, kFrames, kSample32);
    vorla::test::ProcessBlock(*plugin, block, kFrames, vorla::test::Change(vorla::test::kBypassId, bypass ? 1.0 : 0.0));
    auto stream = owned(new vorla::host::MemoryStream());
    EXPECT_EQ(controller->getState(stream), kResultOk);
    return stream->bytes();
}

}  // namespace

// Unconnected ports read as their defaults and as silence; a host that does not say
// how long its blocks are gets them processed in pieces (a piece missed stays NaN,
// which compares equal to nothing).
TEST(Lv2Run, UnconnectedPortsAreDefaultsOrSilenceAndLongBlocksAreProcessedWhole)
{
    Lv2Plugin unconnected(1, false), silent(1, false);
    unconnected.ConnectAudio(10000, false);
    silent.ConnectAudio(10000, true);
    std::fill(silent.inputs[0].begin(), silent.inputs[0].end(), 0.0f);
    unconnected.Run(10000);
    silent.Run(10000);
    for (int i = 0; i < kParamCount; ++i)
        EXPECT_EQ(unconnected.Value(i), unconnected.Plug().Param(i)->DefaultValue()) << i;
    EXPECT_EQ(unconnected.outputs[0], silent.outputs[0]);
}

// The ports' values reach the core as the VST3 binding's host values do (its tests
// cover the bounding they share), so the state holds the VST3 binding's bytes.
TEST(Lv2State, PortsGiveTheVst3BindingsBytesAndTheseRestoreExactly)
{
    const std::map<int, double> settings {{kHigh, 0.25}, {kHpf, 2}, {kOut, -3}, {kOversample, 0}, {kLpf, 0.5}};
    Lv2Plugin plugin;
    for (const auto& [index, plain] : settings) plugin.Control(index) = float(plain);
    plugin.Enabled() = 0.0f;
    plugin.Run();
    const std::vector<uint8_t> saved = plugin.Save();
    EXPECT_EQ(plugin.storedType, Lv2Plugin::Map(&plugin, LV2_ATOM__Chunk));
    EXPECT_EQ(saved, Vst3State(settings, true));  // 84 bytes there
    EXPECT_EQ(plugin.latency, 0.0f);
    plugin.Control(kHigh) = plugin.Enabled() = kNaN;  // no value: nothing changes
    plugin.Run();
    EXPECT_EQ(plugin.Save(), saved);

    Lv2Plugin restored;
    EXPECT_EQ(restored.Restore(saved), LV2_STATE_SUCCESS);
    EXPECT_EQ(restored.Save(), saved);
    EXPECT_TRUE(restored.Plug().Bypassed());
}

// A host sets its ports to the values it saved with the state; those read as
// unchanged, so a value no float port can carry stays exact until its port moves.
TEST(Lv2State, RestoredValuesStayUntilAPortMoves)
{
    Lv2Plugin plugin;
    std::vector<uint8_t> state = plugin.Save();
    const double exactMid = 0.37;
    std::memcpy(state.data() + 8 * kMid, &exactMid, sizeof exactMid);
    ASSERT_EQ(plugin.Restore(state), LV2_STATE_SUCCESS);
    plugin.Control(kMid) = float(exactMid);
    plugin.Run();
    EXPECT_EQ(plugin.Save(), state);
    plugin.Control(kMid) = 0.5f;
    plugin.Run();
    EXPECT_EQ(plugin.Value(kMid), 0.5);
}

TEST(Lv2State, WrongTypeOrSizeIsRefusedWithNothingChanged)
{
    Lv2Plugin plugin;
    const std::vector<uint8_t> before = plugin.Save();
    const std::pair<size_t, const char*> cases[] = {
        {84, LV2_ATOM__String}, {80, LV2_ATOM__Chunk}, {88, LV2_ATOM__Chunk}, {0, LV2_ATOM__Chunk}};
    for (const auto& [size, type] : cases) {
        EXPECT_NE(plugin.Restore(std::vector<uint8_t>(size, 0x40), type), LV2_STATE_SUCCESS) << size << type;
        EXPECT_EQ(plugin.Save(), before) << size << type;
    }
}
