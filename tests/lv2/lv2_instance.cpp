// The LV2 plug-in driven through its descriptor and state interface as a host
// drives it: ports, blocks, and state that matches the VST3 binding's byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

#include "Lv2Instance.h"
#include "Lv2PortLayout.h"
#include "Lv2TestHost.h"
#include "MemoryStream.h"
#include "ParamIndex.h"
#include "PluginFixture.h"
#include "lv2/atom/atom.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kFrames = 64;

// One instance with every port connected to a buffer of its own.
class Lv2Plugin {
public:
    explicit Lv2Plugin(const char* fragment = "#stereo", bool connectControls = true)
        : descriptor_(vorla::test::DescriptorFor(fragment)), layout_(Lv2Product(), fragment[1] == 's' ? 2 : 1)
    {
        const LV2_Feature* features[] = {map.Feature(), nullptr};
        handle_ = descriptor_->instantiate(descriptor_, 44100.0, "", features);
        controls.assign(size_t(layout_.EnabledPort()) + 1, 0.0f);
        for (uint32_t port = 0; connectControls && port < controls.size(); ++port) {
            controls[port] = port == layout_.EnabledPort() ? 1.0f : float(Plug().Param(layout_.ParamOf(port))->DefaultValue());
            descriptor_->connect_port(handle_, port, &controls[port]);
        }
        descriptor_->connect_port(handle_, layout_.LatencyPort(), &latency);
        ConnectAudio(kFrames, true);
        descriptor_->activate(handle_);
    }

    // Buffers of `frames` samples: the inputs hold a steady signal, the outputs NaN
    // until the plug-in writes them.
    void ConnectAudio(uint32_t frames, bool connectInputs)
    {
        for (int c = 0; c < layout_.Channels(); ++c) {
            inputs[c].assign(frames, 0.25f);
            outputs[c].assign(frames, kNaN);
            descriptor_->connect_port(handle_, layout_.AudioIn(c), connectInputs ? inputs[c].data() : nullptr);
            descriptor_->connect_port(handle_, layout_.AudioOut(c), outputs[c].data());
        }
    }
    ~Lv2Plugin() { descriptor_->cleanup(handle_); }

    float& Control(int paramIndex)
    {
        for (int port = 0; port < layout_.ControlCount(); ++port)
            if (layout_.ParamOf(uint32_t(port)) == paramIndex) return controls[size_t(port)];
        return controls.back();
    }
    float& Enabled() { return controls.back(); }
    void Run(uint32_t frames = kFrames) { descriptor_->run(handle_, frames); }
    IPlugLV2& Plug() { return static_cast<Lv2Instance*>(handle_)->Plug(); }
    double Value(int paramIndex) { return Plug().Param(paramIndex)->Value(); }

    std::vector<uint8_t> Save()
    {
        stored.clear();
        EXPECT_EQ(State()->save(handle_, Store, this, 0, nullptr), LV2_STATE_SUCCESS);
        return stored;
    }
    LV2_State_Status Restore(std::vector<uint8_t> bytes, const char* type = LV2_ATOM__Chunk)
    {
        stored = std::move(bytes);
        storedType = map.Map(type);
        return State()->restore(handle_, Retrieve, this, 0, nullptr);
    }

    vorla::test::UridMap map;
    std::vector<float> controls;
    float latency = -1.0f;
    std::vector<float> inputs[2];
    std::vector<float> outputs[2];
    std::vector<uint8_t> stored;
    LV2_URID storedType = 0;

private:
    const LV2_State_Interface* State()
    {
        return static_cast<const LV2_State_Interface*>(descriptor_->extension_data(LV2_STATE__interface));
    }
    static LV2_State_Status Store(LV2_State_Handle h, uint32_t, const void* value, size_t size, uint32_t type, uint32_t)
    {
        auto* self = static_cast<Lv2Plugin*>(h);
        const auto* bytes = static_cast<const uint8_t*>(value);
        self->stored.assign(bytes, bytes + size);
        self->storedType = type;
        return LV2_STATE_SUCCESS;
    }
    static const void* Retrieve(LV2_State_Handle h, uint32_t, size_t* size, uint32_t* type, uint32_t* flags)
    {
        auto* self = static_cast<Lv2Plugin*>(h);
        *size = self->stored.size();
        *type = self->storedType;
        *flags = LV2_STATE_IS_POD;
        return self->stored.data();
    }

    const LV2_Descriptor* descriptor_;
    Lv2PortLayout layout_;
    LV2_Handle handle_ = nullptr;
};

// The VST3 binding's saved state after the host set the same plain values.
std::vector<uint8_t> Vst3State(const std::map<int, double>& plainValues, bool bypass)
{
    auto plugin = vorla::test::PreparedInstance(44100.0, kFrames, kSample32);
    IEditController* controller = plugin->controller();
    for (const auto& [index, plain] : plainValues)
        controller->setParamNormalized(ParamID(index), controller->plainParamToNormalized(ParamID(index), plain));
    vorla::host::AudioBlock block(2, kFrames, kSample32);
    auto bypassChange = vorla::test::Change(vorla::test::kBypassId, bypass ? 1.0 : 0.0);
    vorla::test::ProcessBlock(*plugin, block, kFrames, bypassChange);
    auto stream = owned(new vorla::host::MemoryStream());
    EXPECT_EQ(controller->getState(stream), kResultOk);
    return stream->bytes();
}

}  // namespace

// The port path shares the VST3 binding's bounding; these show that it is used.
TEST(Lv2Ports, PortValuesAreBoundedSnappedAndNaNIgnored)
{
    Lv2Plugin plugin;
    struct Case {
        int param;
        float port;
        double expected;
    } cases[] = {{kHigh, 7.0f, 1.0}, {kHpf, 2.6f, 3.0}, {kOut, -99.0f, -12.0}, {kMid, 0.25f, 0.25}};
    for (const Case& c : cases) plugin.Control(c.param) = c.port;
    plugin.Run();
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(plugin.Value(c.param), c.expected) << c.param;
    plugin.Control(kMid) = kNaN;
    plugin.Enabled() = kNaN;
    plugin.Run();
    EXPECT_DOUBLE_EQ(plugin.Value(kMid), 0.25);
    EXPECT_FALSE(plugin.Plug().Bypassed());
    EXPECT_EQ(plugin.latency, 0.0f);
}

TEST(Lv2Ports, UnconnectedControlsKeepDefaultsAndUnconnectedAudioIsSilence)
{
    Lv2Plugin unconnected("#stereo", false);
    Lv2Plugin silent("#stereo", false);
    unconnected.ConnectAudio(kFrames, false);
    for (auto& input : silent.inputs) std::fill(input.begin(), input.end(), 0.0f);
    unconnected.Run();
    silent.Run();
    for (int i = 0; i < kParamCount; ++i) EXPECT_EQ(unconnected.Value(i), unconnected.Plug().Param(i)->DefaultValue()) << i;
    EXPECT_EQ(unconnected.outputs[0], silent.outputs[0]);
    EXPECT_EQ(unconnected.outputs[1], silent.outputs[1]);
}

// Hosts that do not say how long their blocks are get them processed in pieces.
TEST(Lv2Run, BlocksLongerThanTheBuffersAreProcessedWhole)
{
    Lv2Plugin plugin("#mono");
    const uint32_t frames = 10000;
    plugin.ConnectAudio(frames, true);
    plugin.Run(frames);
    EXPECT_TRUE(std::all_of(plugin.outputs[0].begin(), plugin.outputs[0].end(), [](float s) { return std::isfinite(s); }));
    EXPECT_NE(plugin.outputs[0].back(), 0.0f);
}

TEST(Lv2State, SavesTheVst3BindingsBytesAndRestoresThemExactly)
{
    const std::map<int, double> settings {{kHigh, 0.25}, {kHpf, 2}, {kOut, -3}, {kOversample, 0}, {kLpf, 0.5}};
    Lv2Plugin plugin;
    for (const auto& [index, plain] : settings) plugin.Control(index) = float(plain);
    plugin.Enabled() = 0.0f;
    plugin.Run();
    const std::vector<uint8_t> saved = plugin.Save();
    EXPECT_EQ(saved.size(), 84u);
    EXPECT_EQ(plugin.storedType, plugin.map.Map(LV2_ATOM__Chunk));
    EXPECT_EQ(saved, Vst3State(settings, true));

    Lv2Plugin restored;
    EXPECT_EQ(restored.Restore(saved), LV2_STATE_SUCCESS);
    EXPECT_EQ(restored.Save(), saved);
    EXPECT_TRUE(restored.Plug().Bypassed());
}

// A host restores its ports to the values it saved with the state; those read as
// unchanged, so values no float port can carry stay exact until a port moves.
TEST(Lv2State, RestoredValuesStayUntilAPortMoves)
{
    Lv2Plugin source;
    source.Run();
    std::vector<uint8_t> state = source.Save();
    const double exactMid = 0.37;  // not a float
    std::memcpy(state.data() + 8 * kMid, &exactMid, sizeof exactMid);

    Lv2Plugin plugin;
    plugin.Run();
    ASSERT_EQ(plugin.Restore(state), LV2_STATE_SUCCESS);
    plugin.Control(kMid) = float(exactMid);
    plugin.Run();
    EXPECT_EQ(plugin.Value(kMid), exactMid);
    EXPECT_EQ(plugin.Save(), state);
    plugin.Control(kMid) = 0.5f;
    plugin.Run();
    EXPECT_EQ(plugin.Value(kMid), 0.5);
}

TEST(Lv2State, WrongTypeOrSizeIsRefusedWithNothingChanged)
{
    Lv2Plugin plugin;
    plugin.Control(kHigh) = 0.75f;
    plugin.Run();
    const std::vector<uint8_t> before = plugin.Save();
    std::vector<uint8_t> other = before;
    other[0] ^= 0x40;
    struct Case {
        size_t size;
        const char* type;
    } cases[] = {{84, LV2_ATOM__String}, {80, LV2_ATOM__Chunk}, {88, LV2_ATOM__Chunk}, {0, LV2_ATOM__Chunk}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = other;
        bytes.resize(c.size);
        EXPECT_NE(plugin.Restore(bytes, c.type), LV2_STATE_SUCCESS) << c.size << " " << c.type;
        EXPECT_EQ(plugin.Save(), before) << c.size << " " << c.type;
    }
}
