// The edit-controller, unit and state faces of the VST3 binding. Core parameters
// are addressed by their index as the tag; the preset and bypass parameters exist
// only for the host.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "HostCall.h"
#include "HostValue.h"
#include "IPlugVST3.h"
#include "WideText.h"
#include "pluginterfaces/base/ibstream.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

// The SDK container looks parameters up with a checked index that throws, and no
// exception may reach the host.
tresult PLUGIN_API IPlugVST3::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
    if (paramIndex < 0 || paramIndex >= parameters.getParameterCount()) return kResultFalse;
    return SingleComponentEffect::getParameterInfo(paramIndex, info);
}

// The core's parameters format their texts themselves (IPlugParameter); the host's
// preset and bypass parameters have none to give.
tresult PLUGIN_API IPlugVST3::getParamStringByValue(ParamID tag, ParamValue valueNormalized, String128 text)
{
    if (!IsCoreParam(tag) || !text) return kResultFalse;
    return SingleComponentEffect::getParamStringByValue(tag, valueNormalized, text);
}

ParamValue PLUGIN_API IPlugVST3::plainParamToNormalized(ParamID tag, ParamValue plain)
{
    return IsCoreParam(tag) ? Param(int(tag))->ToUnit(plain) : plain;
}

ParamValue PLUGIN_API IPlugVST3::getParamNormalized(ParamID tag)
{
    if (tag == kBypassParamId) return hostBypass_.load(std::memory_order_relaxed) ? 1.0 : 0.0;
    return IsCoreParam(tag) ? Param(int(tag))->UnitValue() : 0.0;
}

// The host's own setting of a value: stored without the lock and without telling
// the engine, which hears of changes through process. An attached editor shows it
// at its next frame tick, whether or not the host processes (a stopped transport).
// The host bypass is only remembered for the host to read back; the sound bypasses
// when process says so.
tresult PLUGIN_API IPlugVST3::setParamNormalized(ParamID tag, ParamValue value)
{
    const bool hostBypass = tag == kBypassParamId && parameters.getParameter(tag);
    if (!IsCoreParam(tag) && !hostBypass) return kResultFalse;
    const std::optional<double> normalised = NormalisedFromHost(value);
    if (!normalised) return kInvalidArgument;
    if (hostBypass) {
        hostBypass_.store(*normalised > kBypassThreshold, std::memory_order_relaxed);
        return kResultOk;
    }
    PlugParam* param = Param(int(tag));
    param->AssignUnit(*normalised);
    if (Editor()) Editor()->pushParamToControls(int(tag), param->UnitValue(), true);
    return kResultOk;
}

// The stream holds the core's state chunk, then the host-bypass flag as a 32-bit
// integer, in the machine's byte order and with no header. The state is copied under
// the plug-in lock and the host's stream, often a file, is talked to outside it: a
// project save or load must not hold up the audio thread.
tresult PLUGIN_API IPlugVST3::getState(IBStream* stream)
{
    if (!stream) return kResultFalse;
    return HostCall([&] {
        StateChunk state;
        if (!SaveHostState(state)) return kResultFalse;
        // Block and flag in two writes, as hosts have always been handed them.
        const int32_t blockSize = state.Size() - kBypassFlagSize;
        auto* bytes = static_cast<unsigned char*>(state.Data());
        stream->write(bytes, blockSize, nullptr);
        stream->write(bytes + blockSize, kBypassFlagSize, nullptr);
        return kResultOk;
    });
}

tresult PLUGIN_API IPlugVST3::setState(IBStream* stream) { return RestoreState(stream, true); }

// The host hands the controller the component's state to learn the values from;
// the component's own setState comes here too. Component and controller are one
// object with one state, so the bytes are simply taken (again, when the component
// took them).
tresult PLUGIN_API IPlugVST3::setComponentState(IBStream* stream) { return RestoreState(stream, false); }

tresult IPlugVST3::RestoreState(IBStream* stream, bool tellHost)
{
    if (!stream) return kResultFalse;
    return HostCall([&] {
        bool changed = false;
        const tresult result = ReadState(*stream, changed);
        if (changed && tellHost) TellHostValuesChanged();
        else if (changed) untoldValues_.store(true, std::memory_order_relaxed);
        return result;
    });
}

void IPlugVST3::EditorIdle()
{
    if (untoldValues_.load(std::memory_order_relaxed)) HostCallQuietly([this] { TellHostValuesChanged(); });
}

void IPlugVST3::TellHostValuesChanged()
{
    untoldValues_.store(false, std::memory_order_relaxed);
    RestartComponent(kParamValuesChanged);
}

// As many bytes are read as the current state has. Bytes the stream does not
// deliver keep their part of the state as it is when the new state is applied, so a
// short stream leaves the parameters it does not reach alone. A stream that ends
// before its first byte holds no state (a project saved when the component kept
// none): nothing changes.
tresult IPlugVST3::ReadState(IBStream& stream, bool& changed)
{
    StateChunk incoming;
    {
        PlugLock::Guard guard(Lock());
        SaveState(incoming);
    }
    const int32_t size = incoming.Size();
    if (size <= 0) return kResultFalse;
    int32 delivered = size;  // a stream that does not count is taken to have filled the chunk
    stream.read(incoming.Data(), size, &delivered);
    int32_t bypassFlag = 0;
    int32 flagDelivered = sizeof bypassFlag;
    const bool flagRead = stream.read(&bypassFlag, sizeof bypassFlag, &flagDelivered) == kResultOk;
    if (delivered == 0 && flagRead && flagDelivered == 0) return kResultOk;

    PlugLock::Guard guard(Lock());
    StateChunk chunk;
    SaveState(chunk);
    const int32_t copied = std::clamp(delivered, 0, std::min(size, chunk.Size()));
    changed = copied > 0 && std::memcmp(chunk.Data(), incoming.Data(), size_t(copied)) != 0;
    if (copied > 0) std::memcpy(chunk.Data(), incoming.Data(), size_t(copied));
    if (!flagRead) {
        LoadState(chunk, 0);
        return kResultFalse;
    }
    const int32_t blockSize = chunk.Size();
    chunk.Resize(blockSize + kBypassFlagSize, false);
    if (chunk.Size() != blockSize + kBypassFlagSize) return kResultFalse;
    std::memcpy(static_cast<unsigned char*>(chunk.Data()) + blockSize, &bypassFlag, sizeof bypassFlag);
    changed = changed || (bypassFlag != 0) != Bypassed();
    if (!RestoreHostState(chunk.Data(), chunk.Size())) return kResultFalse;
    hostBypass_.store(Bypassed(), std::memory_order_relaxed);
    return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
    if (unitIndex < 0 || unitIndex > ParamGroupCount()) return kResultFalse;
    info.id = unitIndex;
    info.parentUnitId = unitIndex == 0 ? kNoParentUnitId : kRootUnitId;
    WidenText(unitIndex == 0 ? "Root Unit" : ParamGroup(unitIndex - 1), info.name);
    info.programListId = kNoProgramListId;
    return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getProgramListInfo(int32 listIndex, ProgramListInfo& info)
{
    if (listIndex != 0) return kResultFalse;
    info.id = kPresetParamId;
    WidenText("Factory Presets", info.name);
    info.programCount = PresetCount();
    return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getProgramName(ProgramListID listId, int32 programIndex, String128 name)
{
    if (listId != ProgramListID(kPresetParamId) || !name) return kResultFalse;
    const PresetRecord* preset = Preset(programIndex);
    WidenText(preset ? preset->Name() : "", name);
    return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getProgramInfo(ProgramListID, int32, Vst::CString, String128) { return kNotImplemented; }
tresult PLUGIN_API IPlugVST3::hasProgramPitchNames(ProgramListID, int32) { return kNotImplemented; }
tresult PLUGIN_API IPlugVST3::getProgramPitchName(ProgramListID, int32, int16, String128) { return kNotImplemented; }
tresult PLUGIN_API IPlugVST3::selectUnit(UnitID) { return kNotImplemented; }
tresult PLUGIN_API IPlugVST3::getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&) { return kNotImplemented; }
tresult PLUGIN_API IPlugVST3::setUnitProgramData(int32, int32, IBStream*) { return kNotImplemented; }
