/*
 * Hosts one plug-in for a render. Open loads the module, makes its first effect, initialises it
 * with a host context and restores any saved state. It then turns the chosen factory preset and
 * the command-line settings into one batch of normalized parameter changes. That batch is sent
 * with the first processed block. Calls go in order: Open, then Prepare with the sound's channels
 * and rate, then Process or ProcessFrames, and SaveState once the audio is through. ParameterList
 * and PresetList build the --list tables, from the controller and from the product's compiled-in
 * description.
 */
#include "Renderer.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "HostApplication.h"
#include "MemoryStream.h"
#include "PlugDescription.h"

namespace vorla::render {

using namespace Steinberg;
using namespace Steinberg::Vst;
using tools::FormatNumber;

namespace {

// Parameters a host makes for itself (its bypass and program change), not the product's.
bool HostMade(const ParameterInfo& info)
{
    // The masked flags convert to true when either flag is set.
    return info.flags & (ParameterInfo::kIsBypass | ParameterInfo::kIsProgramChange);
}

// The product's factory preset of that name in any letter case; null with a message in
// `error`, which names the preset that was perhaps meant, when there is none.
const PresetDescription* FindPreset(const std::string& name, std::string& error)
{
    // Returns the first match in the description's order, so of two presets differing only in case
    // the earlier wins.
    const PlugDescription& product = ProductDescription();
    std::vector<std::string> names;
    for (int i = 0; i < product.factoryPresetCount; ++i) {
        if (tools::SameName(product.factoryPresets[i].name, name)) return &product.factoryPresets[i];
        names.push_back(product.factoryPresets[i].name);
    }
    // Only reached after the loop found nothing, so `names` then holds every preset's name to
    // suggest from.
    error = tools::UnknownName("preset", name, names) + " (vorla-render --list names them)";
    return nullptr;
}

// A preset's values as settings of the parameters hosts see, named as they name them.
std::vector<tools::Setting> PresetSettings(const PresetDescription& preset)
{
    std::vector<tools::Setting> settings;
    const PlugDescription& product = ProductDescription();
    for (int i = 0; i < product.paramCount; ++i)
        if (product.params[i].kind != kUnsetParam) settings.push_back({product.params[i].name, preset.values[i]});
    return settings;
}

// What a parameter of the product does to the sound, as its description says.
const char* Purpose(int paramIndex)
{
    const ParamDescription* param = ProductDescription().Param(paramIndex);
    // An index the description has no parameter for gives an empty purpose rather than null, so it
    // can go straight into snprintf.
    return param ? param->purpose : "";
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Open(const RenderOptions& options, std::string& error)
{
    // Made with new because the constructor is private. On every early return below, the
    // unique_ptr destroys the instance before the module, as the members are declared.
    std::unique_ptr<Renderer> renderer(new Renderer());
    renderer->blockSize = options.blockSize;
    renderer->sampleSize = options.doublePrecision ? kSample64 : kSample32;
    renderer->module = host::PluginModule::load(options.plugin, error);
    if (!renderer->module) return nullptr;
    renderer->instance = host::PluginInstance::createFirstEffect(renderer->module->factory(), error);
    if (!renderer->instance) return nullptr;
    // Every parameter lookup, conversion and state call goes through the controller, so an
    // instance without one cannot be driven at all.
    if (!renderer->instance->controller()) {
        error = options.plugin + ": the plug-in is not its own edit controller";
        return nullptr;
    }
    auto context = owned(new host::HostApplication("vorla-render"));
    if (renderer->instance->initialize(static_cast<IHostApplication*>(context.get())) != kResultOk) {
        error = options.plugin + ": the plug-in refused to initialise";
        return nullptr;
    }
    // The state is restored before the settings are queued, and the queued changes reach the
    // plug-in only with the first block, so the preset and --set values sit on top of the restored
    // state.
    if (!options.stateIn.empty() && !renderer->RestoreState(options.stateIn, error)) return nullptr;
    std::vector<tools::Setting> settings;
    if (!options.preset.empty()) {
        const PresetDescription* preset = FindPreset(options.preset, error);
        if (!preset) return nullptr;
        renderer->presetName = preset->name;
        settings = PresetSettings(*preset);
    }
    // The --set values follow the preset's, so a --set of the same parameter is queued after the
    // preset's value for it.
    settings.insert(settings.end(), options.settings.begin(), options.settings.end());
    // Called even with no settings, so firstChanges always exists by the time RunBlock sends it.
    if (!renderer->QueueSettings(settings, error)) return nullptr;
    return renderer;
}

// A state is the plug-in's own block as it saves it, byte for byte: a file of any
// other size is not one, whatever the plug-in might make of it.
bool Renderer::RestoreState(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path + ": " + ReadProblem(path, "it cannot be opened");
        return false;
    }
    // The whole file is read into memory; its size is compared before anything reaches the
    // plug-in.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto own = owned(new host::MemoryStream());
    // The plug-in's current state gives the expected size. If getState fails, the size check is
    // skipped and setState alone decides. Example: a 300-byte file against a 312-byte state is
    // refused with both numbers in the message.
    if (instance->controller()->getState(own) == kResultOk && bytes.size() != own->bytes().size()) {
        error = path + " is " + std::to_string(bytes.size()) + " bytes, not a state of this plug-in (exactly " +
                std::to_string(own->bytes().size()) + " bytes, as --state-out saves it)";
        return false;
    }
    auto stream = owned(new host::MemoryStream(std::move(bytes)));
    if (instance->controller()->setState(stream) != kResultOk) {
        error = path + ": the plug-in could not restore this state";
        return false;
    }
    return true;
}

// The product's parameter of that name in any letter case; the host's own bypass
// only where the product has none of the name. False when there is neither.
bool Renderer::FindParameter(const std::string& name, ParameterInfo& found) const
{
    IEditController* controller = instance->controller();
    bool any = false;
    for (int32 i = 0; i < controller->getParameterCount(); ++i) {
        ParameterInfo info {};
        if (controller->getParameterInfo(i, info) != kResultOk || !tools::SameName(host::narrow(info.title), name))
            continue;
        // The first match is kept unless it is host-made, so a product parameter found later
        // replaces an earlier host bypass of the same name. Two product parameters of one name
        // keep the first. `found` is only read once `any` is true.
        if (!any || HostMade(found)) found = info;
        any = true;
    }
    return any;
}

// Each setting is a plain value, as the plug-in displays it, checked against the
// parameter's range and steps (as the module reports them) before anything is rendered.
bool Renderer::QueueSettings(const std::vector<tools::Setting>& settings, std::string& error)
{
    IEditController* controller = instance->controller();
    // A fresh list, so settings from any earlier call are dropped.
    firstChanges = owned(new host::ParameterChanges());
    for (const tools::Setting& setting : settings) {
        ParameterInfo info {};
        if (!FindParameter(setting.name, info)) {
            std::vector<std::string> names;
            // The suggestions come from ListedParameters, so hidden and host-made parameters,
            // though accepted by name, are never offered.
            for (const ParameterInfo& listed : ListedParameters()) names.push_back(host::narrow(listed.title));
            error = tools::UnknownName("parameter", setting.name, names) + " (vorla-render --list shows them)";
            return false;
        }
        if (info.flags & ParameterInfo::kIsReadOnly) {
            error = setting.name + " is read-only: the plug-in keeps it, and no host can set it";
            return false;
        }
        const double low = controller->normalizedParamToPlain(info.id, 0.0);
        const double high = controller->normalizedParamToPlain(info.id, 1.0);
        // The ends are sorted because a parameter may map normalized 0 to its higher plain value.
        if (!tools::CheckRange(setting, std::min(low, high), std::max(low, high), error)) return false;
        // A stepped parameter gets the step it would snap to, and the user hears of it.
        const double step = info.stepCount > 0 ? std::fabs(high - low) / info.stepCount : 0.0;
        std::string note;
        const double value = tools::SteppedValue(host::narrow(info.title), setting.value, std::min(low, high),
                                                 std::max(low, high), step, note);
        if (!note.empty()) notes.push_back(note);
        // Every change is at sample offset 0, so all of them apply from the first frame of the
        // first block.
        firstChanges->add(info.id, 0, controller->plainParamToNormalized(info.id, value));
    }
    return true;
}

bool Renderer::Prepare(int channelCount, double rate, std::string& error)
{
    if (channelCount != 1 && channelCount != 2) {
        error = "unsupported channel count " + std::to_string(channelCount) + " (mono or stereo only)";
        return false;
    }
    channels = channelCount;
    sampleRate = rate;
    // The plug-in is prepared before the block exists, so a refusal leaves no buffers allocated.
    if (instance->prepare(sampleRate, blockSize, sampleSize, channels) != kResultOk) {
        error = "the plug-in refused " + std::to_string(channels) + " channels at " + FormatNumber(sampleRate) + " Hz";
        return false;
    }
    // Sized to blockSize frames, so ProcessFrames must never be given more frames than that.
    block = std::make_unique<host::AudioBlock>(channels, blockSize, sampleSize);
    return true;
}

void Renderer::RunBlock(int frames)
{
    // Only the first block carries the queued changes; later blocks pass none, so the changes are
    // delivered exactly once.
    ProcessData& data = block->processData(frames, changesSent ? nullptr : firstChanges.get());
    changesSent = true;
    instance->process(data);
}

void Renderer::ProcessFrames(double* samples, int frames)
{
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) block->setInput(c, i, samples[i * channels + c]);
    // Only the process call is timed; the copying in and out is left out of ProcessingSeconds.
    const auto start = std::chrono::steady_clock::now();
    RunBlock(frames);
    processingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) samples[i * channels + c] = block->output(c, i);
}

void Renderer::Process(Sound& sound, const std::function<void(double)>& progress)
{
    const long long total = sound.frames();
    long long done = 0;
    // A do-while, so an empty sound still runs one zero-frame block, which delivers the first
    // changes and reports progress 1.0.
    do {
        // The last block is shorter. For 1000 frames with a block size of 512, blocks of 512 and
        // 488 report progress 0.512 and then 1.0.
        const int frames = int(std::min<long long>(blockSize, total - done));
        ProcessFrames(sound.samples.data() + done * channels, frames);
        done += frames;
        if (progress) progress(total ? double(done) / double(total) : 1.0);
    } while (done < total);
}

bool Renderer::SaveState(const std::string& path, std::string& error)
{
    auto stream = owned(new host::MemoryStream());
    // The state is fetched before the file is opened, so a refused state leaves no file behind.
    if (instance->controller()->getState(stream) != kResultOk) {
        error = "the plug-in could not save its state";
        return false;
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(stream->bytes().data()), std::streamsize(stream->bytes().size()));
    // A failed open leaves the stream bad, so this one check covers both an unopened file and a
    // failed write.
    if (!file.flush()) {
        error = "the write failed";
        return false;
    }
    return true;
}

std::vector<ParameterInfo> Renderer::ListedParameters() const
{
    IEditController* controller = instance->controller();
    std::vector<ParameterInfo> listed;
    for (int32 i = 0; i < controller->getParameterCount(); ++i) {
        ParameterInfo info {};
        // Skips parameters whose info cannot be read, the host's bypass and program change, and
        // hidden ones.
        if (controller->getParameterInfo(i, info) == kResultOk && !HostMade(info) &&
            !(info.flags & ParameterInfo::kIsHidden))
            listed.push_back(info);
    }
    return listed;
}

std::string Renderer::ParameterList() const
{
    IEditController* controller = instance->controller();
    // The header's column widths match the %-11s %-12s %-8s %-5s fields below.
    std::string list = "name        range        default  unit  what it does\n";
    for (const ParameterInfo& info : ListedParameters()) {
        // Printed in the order the parameter maps normalized 0 and 1, so a reversed parameter
        // reads high to low.
        const std::string range = FormatNumber(controller->normalizedParamToPlain(info.id, 0.0)) + " to " +
                                  FormatNumber(controller->normalizedParamToPlain(info.id, 1.0));
        const std::string unit = host::narrow(info.units);
        char line[512];
        // The widths are minimums, so a longer title pushes the later columns right. The line is
        // cut at 511 characters.
        std::snprintf(line, sizeof line, "%-11s %-12s %-8s %-5s %s\n", host::narrow(info.title).c_str(), range.c_str(),
                      FormatNumber(controller->normalizedParamToPlain(info.id, info.defaultNormalizedValue)).c_str(),
                      unit.empty() ? "-" : unit.c_str(), Purpose(int(info.id)));
        list += line;
    }
    return list;
}

std::string Renderer::PresetList()
{
    // Static: it reads only the compiled-in description, so it works without loading the plug-in.
    const PlugDescription& product = ProductDescription();
    std::string list = "preset            what it is for\n";
    for (int i = 0; i < product.factoryPresetCount; ++i) {
        char line[512];
        std::snprintf(line, sizeof line, "%-17s %s\n", product.factoryPresets[i].name,
                      product.factoryPresets[i].purpose);
        list += line;
    }
    return list;
}

}  // namespace vorla::render
