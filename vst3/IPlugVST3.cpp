// Construction, host initialisation, buses and set-up of the VST3 binding, and the
// core's host-facing operations.
#include "IPlugVST3.h"

#include <cstdio>

#include "HostCall.h"
#include "IPlugParameter.h"
#include "WideText.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/vstspeaker.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// The speaker arrangement the binding gives a bus of `channels` channels.
SpeakerArrangement ArrangementFor(int channels)
{
    // Channel counts with no entry here, 0 or above 6, give kEmpty. For example, 2 input channels
    // give kStereo, while 0 give kEmpty, so AddBuses adds no input bus.
    switch (channels) {
    case 1: return SpeakerArr::kMono;
    case 2: return SpeakerArr::kStereo;
    case 3: return SpeakerArr::k30Music;
    case 4: return SpeakerArr::k40Music;
    case 5: return SpeakerArr::k50;
    case 6: return SpeakerArr::k51;
    default: return SpeakerArr::kEmpty;
    }
}

// Hosts that process before setting up get the SDK's default maximum block.
constexpr int32 kDefaultBlockSize = 1024;

}  // namespace

IPlugVST3::IPlugVST3(const char* effectName, const char* productName, const char* makerName, uint32_t uniqueId,
                     uint32_t makerId, int32_t version, const char* channelIO, int paramCount, int presetCount)
    : IPlugBase(effectName, productName, makerName, uniqueId, makerId, version, channelIO, paramCount, presetCount)
{
    // Channels start connected, so processing works before any arrangement arrives.
    // setBusArrangements disconnects them before it checks a new pair.
    ConnectAllChannels();
    // The latency delay is only created when the product has input channels.
    if (InputChannelCount() > 0) CreateLatencyDelay();
    SetInputBusLabel(0, "Main Input");
    if (SplitOutputs()) {
        char label[32];
        // The pair count rounds up. For example, 5 output channels give (5 + 1) / 2 = 3 labels,
        // "Output 1" to "Output 3", and the last pair holds one channel. AddBuses later adds a
        // stereo bus for each output label.
        for (int pair = 0; pair < (OutputChannelCount() + 1) / 2; ++pair) {
            std::snprintf(label, sizeof label, "Output %i", pair + 1);
            SetOutputBusLabel(pair, label);
        }
    } else {
        SetOutputBusLabel(0, "Output");
    }
    // This size only covers hosts that process before setting up. setupProcessing resizes to the
    // host's maximum block.
    ResizeBlock(kDefaultBlockSize);
}

IPlugVST3::~IPlugVST3() = default;

tresult PLUGIN_API IPlugVST3::queryInterface(const TUID iid, void** obj)
{
    // The SDK base carries IConnectionPoint, but processor and controller are one
    // object here and never exchange messages.
    if (FUnknownPrivate::iidEqual(iid, IConnectionPoint::iid)) {
        *obj = nullptr;
        return kNoInterface;
    }
    return SingleComponentEffect::queryInterface(iid, obj);
}

tresult PLUGIN_API IPlugVST3::initialize(FUnknown* context)
{
    // Host identity, buses and parameters are added only when the SDK base initialises. HostKnown
    // and the load of preset 0 run either way, after the parameters exist, and the base's result
    // is what the host gets.
    return HostCall([&] {
        const tresult result = SingleComponentEffect::initialize(context);
        if (result == kResultOk) {
            IdentifyHostFrom(context);
            AddBuses();
            AddParameters();
        }
        HostKnown();
        LoadPreset(0);
        return result;
    });
}

void IPlugVST3::IdentifyHostFrom(FUnknown* context)
{
    // A context without IHostApplication leaves the host code as it was.
    FUnknownPtr<IHostApplication> host(context);
    if (!host) return;
    String128 wideName {};
    // Both buffers hold 128 characters, and NarrowText is bounded by the narrow buffer's size.
    char name[128];
    host->getName(wideName);
    NarrowText(wideName, name, sizeof name);
    SetHostCode(IdentifyHost(name));
    // The host interface gives only a name, so the version is always set to 0.
    SetHostVersion(0);
}

void IPlugVST3::AddBuses()
{
    String128 name;
    // The input bus is only added when its channel count maps to an arrangement.
    const SpeakerArrangement input = ArrangementFor(InputChannelCount());
    if (input != SpeakerArr::kEmpty) {
        WidenText(InputBusLabel(0), name);
        addAudioInput(name, input);
    }
    if (SplitOutputs()) {
        for (int pair = 0; pair < OutputBusLabelCount(); ++pair) {
            WidenText(OutputBusLabel(pair), name);
            addAudioOutput(name, SpeakerArr::kStereo);
        }
    } else {
        WidenText(OutputBusLabel(0), name);
        addAudioOutput(name, ArrangementFor(OutputChannelCount()));
    }
}

void IPlugVST3::AddParameters()
{
    // The program-change parameter exists only when the product has presets. Its tag lies far
    // above any core index, so IsCoreParam rejects it.
    if (PresetCount() > 0) {
        auto* preset = new Parameter(STR16("Preset"), kPresetParamId, nullptr, 0.0, PresetCount(),
                                     ParameterInfo::kIsProgramChange, kRootUnitId);
        preset->setPrecision(4);
        parameters.addParameter(preset);
    }
    // A host bypass parameter is only offered when the outputs are not split into pairs.
    if (!SplitOutputs()) {
        auto* bypass = new StringListParameter(
            STR16("Bypass"), kBypassParamId, nullptr,
            ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsBypass, kRootUnitId);
        bypass->appendString(STR16("off"));
        bypass->appendString(STR16("on"));
        parameters.addParameter(bypass);
    }
    // Each core parameter's tag is its index, which IsCoreParam and Param(int(tag)) rely on. Its
    // unit comes from registering its group.
    for (int i = 0; i < ParamCount(); ++i) {
        PlugParam* param = Param(i);
        parameters.addParameter(new IPlugParameter(param, ParamID(i), RegisterParamGroup(param->Group())));
    }
}

// Refusals that leave everything as it was: no buses or no arrangement arrays.
// An illegal channel pair leaves every channel disconnected (on its scratch
// buffer) until a legal arrangement arrives.
tresult PLUGIN_API IPlugVST3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                                 int32 numOuts)
{
    if (!inputs || !outputs || numIns < 1 || numOuts < 1) return kResultFalse;
    DisconnectAllChannels();
    const int inputChannels = SpeakerArr::getChannelCount(inputs[0]);
    const int outputChannels = SpeakerArr::getChannelCount(outputs[0]);
    if (!LegalIO(inputChannels, outputChannels)) return kResultFalse;

    return HostCall([&] {
        // Only the first bus of each direction is compared. For example, a stereo input bus
        // offered a mono arrangement is removed and replaced by one mono bus named "Input". A
        // matching bus is kept with its label.
        auto* firstInput = audioInputs.empty() ? nullptr : FCast<AudioBus>(audioInputs.front().get());
        if (firstInput && SpeakerArr::getChannelCount(firstInput->getArrangement()) != inputChannels) {
            removeAudioInputs();
            addAudioInput(STR16("Input"), ArrangementFor(inputChannels));
        }
        auto* firstOutput = audioOutputs.empty() ? nullptr : FCast<AudioBus>(audioOutputs.front().get());
        if (firstOutput && SpeakerArr::getChannelCount(firstOutput->getArrangement()) != outputChannels) {
            removeAudioOutputs();
            addAudioOutput(STR16("Output"), ArrangementFor(outputChannels));
        }
        // More than one input arrangement is answered kResultFalse, though the first arrangement
        // has already been applied.
        return numIns == 1 ? kResultOk : kResultFalse;
    });
}

tresult PLUGIN_API IPlugVST3::canProcessSampleSize(int32 symbolicSampleSize)
{
    // Both sample sizes are accepted, the same two setupProcessing checks.
    return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultTrue : kResultFalse;
}

// A set-up the engine cannot run with (unknown sample size, a rate the engine does
// not support, a block the scratch buffers cannot hold) is refused and changes
// nothing. The host's bypass survives a set-up: hosts set up again before
// every offline bounce and after restoring a project's state, and still show the
// plug-in bypassed afterwards.
tresult PLUGIN_API IPlugVST3::setupProcessing(ProcessSetup& setup)
{
    if (setup.symbolicSampleSize != kSample32 && setup.symbolicSampleSize != kSample64) return kResultFalse;
    if (!SupportsSampleRate(setup.sampleRate)) return kResultFalse;
    if (setup.maxSamplesPerBlock < 1 || !ResizeBlock(setup.maxSamplesPerBlock)) return kResultFalse;
    SetSampleRate(setup.sampleRate);
    // The set-up is kept so that OfflineRendering can read its process mode.
    processSetup = setup;
    return HostCall([this] {
        ResetEngine();
        return kResultOk;
    });
}

tresult PLUGIN_API IPlugVST3::setActive(TBool state)
{
    // Deactivation changes nothing. Only activation resets the engine.
    if (!state) return kResultOk;
    return HostCall([this] {
        ResetEngine();
        return kResultOk;
    });
}

// The core's parameter index is used directly as the VST3 tag.
void IPlugVST3::PerformHostEdit(int paramIndex, double unitValue) { performEdit(ParamID(paramIndex), unitValue); }

void IPlugVST3::TransportMeter(int32_t& numerator, int32_t& denominator)
{
    // These come from the last stored process context, which reads all zero until one is stored.
    numerator = lastContext_.timeSigNumerator;
    denominator = lastContext_.timeSigDenominator;
}

bool IPlugVST3::TransportSnapshot(TransportInfo& info)
{
    info.tempo = lastContext_.tempo;
    // The host's sample position is a 64-bit integer, converted to double for the core.
    info.samplePosition = double(lastContext_.projectTimeSamples);
    info.quarterNotePosition = lastContext_.projectTimeMusic;
    info.barStartPosition = lastContext_.barPositionMusic;
    info.cycleStart = lastContext_.cycleStartMusic;
    info.cycleEnd = lastContext_.cycleEndMusic;
    info.numerator = lastContext_.timeSigNumerator;
    info.denominator = lastContext_.timeSigDenominator;
    // Running and looping are read from the context's state bit flags.
    info.running = (lastContext_.state & ProcessContext::kPlaying) != 0;
    info.looping = (lastContext_.state & ProcessContext::kCycleActive) != 0;
    // A snapshot is always reported, even before any context has arrived.
    return true;
}

void IPlugVST3::ChangeLatency(int32_t frames)
{
    // The core records the new latency first, so getLatencySamples already answers it when the
    // host re-reads after the restart.
    IPlugBase::ChangeLatency(frames);
    RestartComponent(kLatencyChanged);
}

void IPlugVST3::RestartComponent(int32 flags)
{
    // No handler is set before the host provides one. Without a handler, nothing is restarted.
    FUnknownPtr<IComponentHandler> handler(componentHandler);
    if (handler) handler->restartComponent(flags);
}
