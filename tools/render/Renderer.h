#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AudioBlock.h"
#include "ParameterChanges.h"
#include "PluginInstance.h"
#include "PluginModule.h"
#include "RenderOptions.h"
#include "SoundFile.h"

namespace vorla::render {

// Runs sound through one plug-in instance as a host would: state restored first,
// the requested settings sent as parameter changes with the first block, then the
// audio block by block.
class Renderer {
public:
    // Loads the plug-in, restores --state-in, finds --preset and checks its values and
    // every --set against the plug-in's parameters; null with a message in `error` on
    // any problem.
    static std::unique_ptr<Renderer> Open(const RenderOptions& options, std::string& error);

    // Mono or stereo only, at the sound's rate.
    bool Prepare(int channels, double sampleRate, std::string& error);
    // Processes up to one block of interleaved frames in place.
    void ProcessFrames(double* samples, int frames);
    // Processes a whole sound in place; `progress` hears the fraction done after each block.
    void Process(Sound& sound, const std::function<void(double)>& progress = nullptr);
    int BlockSize() const { return blockSize; }
    // Wall-clock time spent inside the plug-in's process calls for the sound.
    double ProcessingSeconds() const { return processingSeconds; }
    // False with the reason in `error` when the state cannot be saved to `path`.
    bool SaveState(const std::string& path, std::string& error);
    // What the settings' steps made of them, one line for each value they changed.
    const std::vector<std::string>& SettingNotes() const { return notes; }
    // Each parameter of the product with its range, default, unit and what it does.
    std::string ParameterList() const;
    // Each factory preset of the product with what it is for.
    static std::string PresetList();
    // The factory preset the render starts from, as the product names it, or empty.
    const std::string& PresetName() const { return presetName; }

private:
    Renderer() = default;
    bool RestoreState(const std::string& path, std::string& error);
    bool QueueSettings(const std::vector<tools::Setting>& settings, std::string& error);
    bool FindParameter(const std::string& name, Steinberg::Vst::ParameterInfo& found) const;
    // The parameters --list shows: the product's own, none hidden.
    std::vector<Steinberg::Vst::ParameterInfo> ListedParameters() const;
    void RunBlock(int frames);

    // The instance is released before the module that holds its code.
    std::unique_ptr<host::PluginModule> module;
    std::unique_ptr<host::PluginInstance> instance;
    std::unique_ptr<host::AudioBlock> block;
    Steinberg::IPtr<host::ParameterChanges> firstChanges;
    bool changesSent = false;
    int blockSize = 512;
    Steinberg::int32 sampleSize = Steinberg::Vst::kSample32;
    int channels = 0;
    double sampleRate = 0.0;
    double processingSeconds = 0.0;
    std::vector<std::string> notes;
    std::string presetName;
};

}  // namespace vorla::render
