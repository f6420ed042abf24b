// VORLA in a host built on JUCE's VST3 hosting, as many DAWs, chainers and batch
// hosts load it: what the host shows, saves and restores must be what plays. The
// host is JUCE's own code; the sound is held to vorla-render's through the same
// bundle, the panel to the golden renders. Runs on a virtual display (xvfb-run).
#include <gtest/gtest.h>
#include <sndfile.h>

#include <X11/Xlib.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PanelImages.h"
#include "ParamIndex.h"
#include "PlugDescription.h"
#include "RunCommand.h"
#include "TestFiles.h"
#include "X11Capture.h"

namespace {

using Steinberg::Vst::ParamID;
using Audio = std::vector<std::vector<float>>;  // channels of samples

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr int kFrames = 24000;

// JUCE's message manager on the tests' thread, which becomes its message thread.
// JUCE takes the window manager's atoms only where they exist, and then uses them;
// on a virtual display no window manager made them, so they are made first.
class JuceGui : public ::testing::Environment {
    void SetUp() override
    {
        if (Display* display = XOpenDisplay(nullptr)) {
            for (const char* name :
                 {"KWM_WIN_DECORATION", "WM_CHANGE_STATE", "WM_DELETE_WINDOW", "WM_PROTOCOLS", "WM_STATE",
                  "WM_TAKE_FOCUS", "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE", "_MOTIF_WM_HINTS", "_NET_FRAME_EXTENTS",
                  "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_PING", "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN",
                  "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_COMBO",
                  "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WORKAREA", "_WIN_HINTS"})
                XInternAtom(display, name, False);
            XCloseDisplay(display);
        }
        gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }
    void TearDown() override { gui.reset(); }
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};
[[maybe_unused]] ::testing::Environment* const kJuceGui = ::testing::AddGlobalTestEnvironment(new JuceGui);

// The settings a musician might leave, with high-pass and low-pass on.
struct Setting {
    ParamIndex index;
    double plain;
};
constexpr Setting kSettings[] = {{kHpf, 2.0}, {kLpf, 0.5}, {kMid, 0.45}, {kHigh, 0.75}, {kOut, -2.0}};

double Normalised(int index, double plain)
{
    const ParamDescription& param = *ProductDescription().Param(index);
    return (plain - param.minimum) / (param.maximum - param.minimum);
}

// Broadband noise, each sample exactly a float.
Audio Noise()
{
    Audio noise(2, std::vector<float>(kFrames));
    uint32_t seed = 12345;
    for (auto& channel : noise)
        for (float& sample : channel) {
            seed = seed * 1664525u + 1013904223u;
            sample = float(seed >> 8) / float(1 << 24) - 0.5f;
        }
    return noise;
}

double Distance(const Audio& a, const Audio& b)
{
    double worst = a.size() == b.size() ? 0.0 : INFINITY;
    for (size_t c = 0; c < std::min(a.size(), b.size()); ++c) {
        if (a[c].size() != b[c].size()) return INFINITY;
        for (size_t i = 0; i < a[c].size(); ++i) worst = std::max(worst, std::fabs(double(a[c][i]) - b[c][i]));
    }
    return worst;
}

// One instance of the bundle's plug-in, made and prepared by JUCE as a host does.
struct JuceHosted {
    std::unique_ptr<juce::AudioPluginInstance> plugin;

    JuceHosted()
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> types;
        format.findAllTypesForFile(types, VORLA_BUNDLE);
        juce::String error;
        if (types.size() == 1) plugin = format.createInstanceFromDescription(*types[0], kRate, kBlock, error);
        if (plugin) plugin->prepareToPlay(kRate, kBlock);
        else ADD_FAILURE() << "JUCE could not load " << VORLA_BUNDLE << ": " << error;
    }
    ~JuceHosted()
    {
        if (plugin) plugin->releaseResources();
    }

    static ParamID IdOf(const juce::AudioProcessorParameter* param)
    {
        return ParamID(
            static_cast<const juce::HostedAudioProcessorParameter*>(param)->getParameterID().getLargeIntValue());
    }
    // The parameter as JUCE shows it.
    juce::AudioProcessorParameter& Param(ParamID id) const
    {
        for (auto* param : plugin->getParameters())
            if (IdOf(param) == id) return *param;
        throw std::runtime_error("no parameter " + std::to_string(id));
    }
    // The value the plug-in holds itself, from its controller.
    double Own(ParamID id) const
    {
        struct Component : juce::ExtensionsVisitor {
            void visitVST3Client(const VST3Client& client) override { pointer = client.getIComponentPtr(); }
            Steinberg::Vst::IComponent* pointer = nullptr;
        } component;
        plugin->getExtensions(component);
        Steinberg::FUnknownPtr<Steinberg::Vst::IEditController> controller(component.pointer);
        return controller ? controller->getParamNormalized(id) : NAN;
    }
    // A .vstpreset file's content, loaded as a DAW on JUCE loads it from its browser.
    bool LoadPresetFile(const juce::MemoryBlock& file) const
    {
        struct Preset : juce::ExtensionsVisitor {
            explicit Preset(const juce::MemoryBlock& file) : file(file) {}
            void visitVST3Client(const VST3Client& client) override { loaded = client.setPreset(file); }
            const juce::MemoryBlock& file;
            bool loaded = false;
        } preset(file);
        plugin->getExtensions(preset);
        return preset.loaded;
    }
    // What the batch hosts do before they render: send back every value they show.
    void PushShownValues() const
    {
        for (auto* param : plugin->getParameters()) param->setValue(param->getValue());
    }
    void SetTheSettings() const
    {
        for (const Setting& setting : kSettings)
            Param(setting.index).setValueNotifyingHost(float(Normalised(setting.index, setting.plain)));
    }

    Audio Process(const Audio& in) const
    {
        Audio out(in.size(), std::vector<float>(in[0].size()));
        juce::MidiBuffer midi;
        for (size_t at = 0; at < in[0].size(); at += kBlock) {
            const int frames = int(std::min<size_t>(kBlock, in[0].size() - at));
            juce::AudioBuffer<float> buffer(int(in.size()), frames);
            for (int c = 0; c < int(in.size()); ++c) buffer.copyFrom(c, 0, in[size_t(c)].data() + at, frames);
            plugin->processBlock(buffer, midi);
            for (int c = 0; c < int(in.size()); ++c)
                std::copy_n(buffer.getReadPointer(c), frames, out[size_t(c)].begin() + long(at));
        }
        return out;
    }
    juce::MemoryBlock State() const
    {
        juce::MemoryBlock state;
        plugin->getStateInformation(state);
        return state;
    }
    void Restore(const juce::MemoryBlock& state) const
    {
        plugin->setStateInformation(state.getData(), int(state.getSize()));
    }
};

// Every parameter JUCE shows holds the plug-in's own value (JUCE keeps floats), and
// with `settings`, the settings' values.
void ExpectShowsOwnValues(const JuceHosted& hosted, bool settings)
{
    for (auto* param : hosted.plugin->getParameters())
        EXPECT_NEAR(param->getValue(), hosted.Own(JuceHosted::IdOf(param)), 1e-7) << param->getName(32);
    if (!settings) return;
    for (const Setting& setting : kSettings)
        EXPECT_NEAR(hosted.Param(setting.index).getValue(), Normalised(setting.index, setting.plain), 1e-7);
}

// A JUCE state holds the component's and the controller's bytes, each in base64.
std::vector<uint8_t> StatePart(const juce::MemoryBlock& state, const char* part)
{
    juce::MemoryBlock bytes;
    if (auto xml = juce::AudioProcessor::getXmlFromBinary(state.getData(), int(state.getSize())))
        if (auto* element = xml->getChildByName(part)) bytes.fromBase64Encoding(element->getAllSubText());
    const auto* data = static_cast<const uint8_t*>(bytes.getData());
    return std::vector<uint8_t>(data, data + bytes.getSize());
}

juce::MemoryBlock JuceState(const std::vector<std::pair<const char*, std::vector<uint8_t>>>& parts)
{
    juce::XmlElement head("VST3PluginState");
    for (const auto& [name, bytes] : parts)
        head.createNewChildElement(name)->addTextElement(
            juce::MemoryBlock(bytes.data(), bytes.size()).toBase64Encoding());
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary(head, state);
    return state;
}

// The same sound through vorla-render: the file's own rate, 32-bit float.
Audio Render(const Audio& in, const std::string& options)
{
    vorla::test::ScratchFolder folder;
    const std::string input = folder / "in.wav", output = folder / "out.wav";
    SF_INFO info {};
    info.samplerate = int(kRate);
    info.channels = int(in.size());
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    std::vector<float> interleaved;
    for (size_t i = 0; i < in[0].size(); ++i)
        for (const auto& channel : in) interleaved.push_back(channel[i]);
    SNDFILE* file = sf_open(input.c_str(), SFM_WRITE, &info);
    sf_writef_float(file, interleaved.data(), sf_count_t(in[0].size()));
    sf_close(file);

    const auto result = vorla::test::RunCommand(std::string(VORLA_RENDER) + " --float --plugin '" VORLA_BUNDLE "' " +
                                                options + " " + input + " " + output);
    EXPECT_EQ(result.status, 0) << result.output;
    file = sf_open(output.c_str(), SFM_READ, &info);
    Audio out(size_t(info.channels), std::vector<float>(size_t(info.frames)));
    interleaved.assign(size_t(info.frames * info.channels), 0.0f);
    if (file) sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    for (size_t i = 0; i < out[0].size(); ++i)
        for (size_t c = 0; c < out.size(); ++c) out[c][i] = interleaved[i * out.size() + c];
    return out;
}

std::string SetOptions()
{
    std::string options;
    for (const Setting& setting : kSettings)
        options += std::string(" --set '") + ProductDescription().Param(setting.index)->name + "=" +
                   std::to_string(setting.plain) + "'";
    return options;
}

}  // namespace

TEST(JuceHost, ShowsThePluginsOwnValuesOnceLoadedAndAfterAStateLoad)
{
    JuceHosted fresh, moved;
    ASSERT_TRUE(fresh.plugin);
    ExpectShowsOwnValues(fresh, false);
    EXPECT_NEAR(fresh.Param(kOversample).getValue(), 1.0, 1e-7);  // factor 4, the default
    moved.SetTheSettings();
    fresh.Restore(moved.State());
    ExpectShowsOwnValues(fresh, true);
}

// A batch host pushes the values it shows before it renders; the plug-in then plays
// what vorla-render plays at the same settings. Its saved state plays the same in a
// fresh instance, and its component part is exactly what plays.
TEST(JuceHost, PlaysWhatItShowsAndSavesWhatPlays)
{
    const Audio noise = Noise();
    JuceHosted original;
    ASSERT_TRUE(original.plugin);
    original.SetTheSettings();
    original.PushShownValues();
    const Audio played = original.Process(noise);
    EXPECT_LE(Distance(played, Render(noise, SetOptions())), 1e-6);

    const juce::MemoryBlock saved = original.State();
    JuceHosted restored;
    restored.Restore(saved);
    for (auto* param : original.plugin->getParameters())  // the host's bypass among them
        EXPECT_EQ(restored.Param(JuceHosted::IdOf(param)).getValue(), param->getValue()) << param->getName(32);
    restored.PushShownValues();
    EXPECT_LE(Distance(restored.Process(noise), played), 1e-6);

    vorla::test::ScratchFolder folder;
    const std::vector<uint8_t> component = StatePart(saved, "IComponent");
    EXPECT_EQ(component, StatePart(saved, "IEditController"));
    vorla::test::WriteText(folder / "state", std::string(component.begin(), component.end()));
    EXPECT_LE(Distance(Render(noise, "--state-in " + folder / "state"), played), 1e-6);
}

// Projects saved before the component carried the state have no component part, or
// an empty one: the controller's bytes restore every value, and the host shows them.
TEST(JuceHost, RestoresStatesSavedWithoutAComponentPart)
{
    JuceHosted moved;
    moved.SetTheSettings();
    const std::vector<uint8_t> bytes = StatePart(moved.State(), "IEditController");
    ASSERT_EQ(bytes.size(), 84u);
    for (const auto& state :
         {JuceState({{"IEditController", bytes}}), JuceState({{"IComponent", {}}, {"IEditController", bytes}})}) {
        JuceHosted restored;
        restored.Restore(state);
        ExpectShowsOwnValues(restored, true);
    }
}

// The installed file of a factory preset.
juce::MemoryBlock PresetFile(const PresetDescription& preset)
{
    const PlugIdentity& identity = ProductDescription().identity;
    juce::MemoryBlock file;
    juce::File(juce::String(VORLA_VST3_PRESETS) + "/" + identity.makerName + "/" + identity.effectName + "/" +
               preset.name + ".vstpreset")
        .loadFileAsData(file);
    return file;
}

// A factory preset's file, loaded as DAWs on JUCE load one from their preset browser,
// gives the plug-in exactly the preset's values (the component then saves them) and
// plays what vorla-render plays from the preset.
TEST(JuceHost, LoadsAFactoryPresetFileToItsValuesAndSound)
{
    const PlugDescription& product = ProductDescription();
    const PresetDescription& preset = *product.FactoryPreset(1);
    JuceHosted hosted;
    ASSERT_TRUE(hosted.LoadPresetFile(PresetFile(preset)));
    std::vector<uint8_t> values(size_t(product.paramCount) * 8 + 4);  // the doubles, then the host's bypass
    std::memcpy(values.data(), preset.values, values.size() - 4);
    EXPECT_EQ(StatePart(hosted.State(), "IComponent"), values);
    const Audio noise = Noise();
    EXPECT_LE(Distance(hosted.Process(noise), Render(noise, std::string("--preset '") + preset.name + "'")), 1e-6);
}

TEST(JuceHost, AResetClearsWhatRangBeforeIt)
{
    JuceHosted hosted;
    hosted.SetTheSettings();
    hosted.Process(Noise());
    hosted.plugin->reset();
    const Audio silence(2, std::vector<float>(kBlock * 4));
    EXPECT_EQ(hosted.Process(silence), silence);
}

// A stepped value reads as the step it plays: Out rounds to whole decibels.
TEST(JuceHost, SteppedTextsAreThoseOfTheValuesThatPlay)
{
    JuceHosted hosted;
    const ParamDescription& out = *ProductDescription().Param(kOut);
    for (float unit : {0.001f, 0.499f, 0.999f}) {
        const long decibels = std::lround(out.minimum + unit * (out.maximum - out.minimum));
        EXPECT_EQ(hosted.Param(kOut).getText(unit, 16).toStdString(), std::to_string(decibels)) << unit;
        hosted.Param(kOut).setValueNotifyingHost(unit);
        EXPECT_NEAR(hosted.Own(kOut), Normalised(kOut, double(decibels)), 1e-12) << unit;
    }
}

// A value the host sets while nothing processes (a stopped transport) shows on the
// panel JUCE opened by the next frames.
TEST(JuceHost, TheEditorShowsValuesTheHostSetsWithoutProcessing)
{
    JuceHosted hosted;
    ASSERT_TRUE(hosted.plugin);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_TRUE(display);
    std::unique_ptr<juce::AudioProcessorEditor> editor(hosted.plugin->createEditorIfNeeded());
    ASSERT_TRUE(editor);
    editor->addToDesktop(0);
    editor->setVisible(true);
    // The plug-in's window: the one JUCE embeds (XEmbed) in the editor's.
    const Atom xembed = XInternAtom(display, "_XEMBED_INFO", False);
    const std::function<Window(Window)> find = [&](Window window) -> Window {
        int count = 0;
        Atom* properties = XListProperties(display, window, &count);
        const bool embedded = std::find(properties, properties + count, xembed) != properties + count;
        if (properties) XFree(properties);
        Window root = 0, parent = 0, *children = nullptr, found = embedded ? window : 0;
        unsigned int childCount = 0;
        if (XQueryTree(display, window, &root, &parent, &children, &childCount))
            for (unsigned int i = 0; i < childCount && !found; ++i) found = find(children[i]);
        if (children) XFree(children);
        return found;
    };
    const auto shows = [&](const char* golden) {
        for (int tries = 0; tries < 150; ++tries) {
            juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
            const Window window = find(Window(editor->getPeer()->getNativeHandle()));
            const auto picture = window ? paneltest::Capture(display, window) : nullptr;
            if (picture && paneltest::CountDifferences(*picture, *paneltest::ReadGolden(golden), 0xffffff) == 0)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(shows("panel-defaults.png"));
    for (int index = 0; index < int(std::size(paneltest::kMovedUnits)); ++index)
        hosted.Param(ParamID(index)).setValueNotifyingHost(float(paneltest::kMovedUnits[index]));
    EXPECT_TRUE(shows("panel-moved.png"));

    // JUCE reads no values back after a preset file: the open panel's next frame tells it.
    ASSERT_TRUE(hosted.LoadPresetFile(PresetFile(*ProductDescription().FactoryPreset(1))));
    const auto showsOwnValues = [&] {
        const auto params = hosted.plugin->getParameters();
        return std::all_of(params.begin(), params.end(), [&](auto* param) {
            return std::fabs(param->getValue() - hosted.Own(JuceHosted::IdOf(param))) < 1e-7;
        });
    };
    for (int tries = 0; tries < 150 && !showsOwnValues(); ++tries)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    EXPECT_TRUE(showsOwnValues());
    editor.reset();
    XCloseDisplay(display);
}
