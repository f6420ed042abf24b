// vorla-render: renders a sound file, or a built-in signal, through the plug-in as a
// host would. See Help() for the command line.
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "DefaultPlugin.h"
#include "Interruption.h"
#include "MusicSignal.h"
#include "ProgressBar.h"
#include "RenderOptions.h"
#include "ResponsePlot.h"
#include "Renderer.h"
#include "SoundFile.h"
#include "SoundOutput.h"
#include "TestSignal.h"

using namespace vorla::render;
using vorla::tools::FormatNumber;

namespace {

constexpr double kLongFileSeconds = 10.0;  // longer files show a progress bar

int Fail(const std::string& message)
{
    std::fprintf(stderr, "vorla-render: %s\n", message.c_str());
    return 1;
}

void Warn(const std::string& message) { std::fprintf(stderr, "vorla-render: warning: %s\n", message.c_str()); }

void PrintSpeed(double audioSeconds, double processingSeconds)
{
    std::printf("speed: %.1f x real time (%.1f s of audio in %.3f s)\n", audioSeconds / processingSeconds, audioSeconds,
                processingSeconds);
}

// What the plot was measured at, in the words of the command line.
ResponseCurve MeasuredCurve(const RenderOptions& options, const std::string& presetName, std::vector<double> gainsDb)
{
    ResponseCurve curve;
    curve.frequencies = TestSignal::SweepFrequencies();
    curve.gainsDb = std::move(gainsDb);
    curve.title = "Magnitude response through the plug-in";
    std::string settings;
    for (const auto& [name, value] : options.settings)
        settings += (settings.empty() ? "" : ", ") + name + "=" + FormatNumber(value);
    const std::string rest = options.stateIn.empty() ? "at their defaults" : "as in " + options.stateIn;
    std::string described = settings.empty() ? "All parameters " + rest : settings + "; the others " + rest;
    if (!presetName.empty()) described = "The preset " + presetName + (settings.empty() ? "" : ", with " + settings);
    curve.subtitle = described + ". " + FormatNumber(options.signalRate / 1000.0) + " kHz.";
    return curve;
}

// An integer format holds nothing beyond full scale: say how much was lost and how
// to keep it.
void ReportClipping(const std::string& path, const SoundWriter& written)
{
    if (written.ClippedSamples() == 0) return;
    Warn(std::to_string(written.ClippedSamples()) + " samples of " + path + " were beyond full scale and clipped; " +
         "--float writes float samples, which keep them, or lower Out by " +
         FormatNumber(std::ceil(20.0 * std::log10(written.Peak()))) + " dB or more");
}

// What the level matching did: the render's level over the reference's, which OUT
// was scaled by to take it.
void ReportLevel(const RenderOptions& options, const SoundOutput& sound)
{
    if (options.matchLevel.empty()) return;
    const double db = sound.LevelOverReferenceDb();
    std::printf("level: the render is %.2f dB %s than %s (RMS); %s is scaled by %+.2f dB to match it\n", std::fabs(db),
                db < 0.0 ? "quieter" : "louder", options.matchLevel.c_str(), options.output.c_str(), -db);
}

// The files besides the sound: the saved state and the plot, written beside their
// names and put in place only when everything is written.
class Outputs {
public:
    explicit Outputs(const RenderOptions& options) : options(options) {}

    bool Write(Renderer& renderer, const ResponseCurve* curve, std::string& error)
    {
        if (!options.stateOut.empty()) {
            state.emplace(options.stateOut);
            if (!state->create(error)) return false;
            if (!renderer.SaveState(state->temporaryPath(), error)) {
                error = "cannot write " + options.stateOut + ": " + error;
                return false;
            }
        }
        if (curve) {
            plot.emplace(options.plot);
            if (!plot->create(error)) return false;
            if (!WriteResponsePlot(plot->temporaryPath(), PlotFormatFor(options.plot), *curve, error)) {
                error = "cannot write " + options.plot + ": " + error;
                return false;
            }
        }
        return true;
    }

    bool Commit(SoundOutput* sound, std::string& error)
    {
        if (sound && !sound->Commit(error)) return false;
        for (auto* file : {&state, &plot})
            if (*file && !(*file)->commit(error)) return false;
        return true;
    }

private:
    const RenderOptions& options;
    std::optional<PendingFile> state, plot;
};

// A sound file, streamed: read, processed and written one block at a time, so a
// file of any length takes the same memory.
int RenderFile(const RenderOptions& options, Renderer& renderer)
{
    std::string error;
    auto reader = SoundReader::Open(options.input, error);
    if (!reader) return Fail(error);
    const int channels = reader->channels();
    const int rate = reader->sampleRate();
    if (!CheckFileRate(rate, options.input + " is at", error)) return Fail(error);
    const int format = OutputFormatFor(options.output, reader->format(), options.floatOutput, channels, rate, error);
    if (!format) return Fail(error);
    if (!renderer.Prepare(channels, rate, error)) return Fail(error);

    SoundOutput sound(options.output, options.matchLevel);
    if (!sound.Open(format, channels, rate, error)) return Fail(error);
    std::vector<double> buffer(size_t(renderer.BlockSize()) * size_t(channels));
    {
        ProgressBar bar(stderr, reader->frames() > kLongFileSeconds * rate);
        long long done = 0;
        while (const long long frames = reader->Read(buffer.data(), renderer.BlockSize())) {
            renderer.ProcessFrames(buffer.data(), int(frames));
            if (!sound.Write(buffer.data(), frames)) break;
            done += frames;
            bar.Update(reader->frames() ? double(done) / double(reader->frames()) : 1.0);
        }
    }
    if (!sound.Close(error)) return Fail(error);
    Outputs outputs(options);
    if (!outputs.Write(renderer, nullptr, error) || !outputs.Commit(&sound, error)) return Fail(error);

    if (reader->EndedEarly()) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f s", double(reader->framesRead()) / rate);
        Warn(options.input + " ends before the length its header gives (the file is cut short); " + options.output +
             " holds the " + seconds + " that are there");
    }
    ReportLevel(options, sound);
    ReportClipping(options.output, sound.Written());
    return 0;
}

// A built-in signal: the tones (whose response is printed), the musical pattern, or
// the sweep that --plot measures. It is made, processed and written a piece at a time
// (each tone alone: a whole second, so it starts in phase as in one long signal), so
// its length and rate never matter.
int RenderBuiltIn(const RenderOptions& options, Renderer& renderer)
{
    std::string error;
    const bool plotting = !options.plot.empty();
    if (plotting && PlotFormatFor(options.plot) == PlotFormat::kNone)
        return Fail("cannot tell the kind of picture from " + options.plot + " (use .svg or .png)");
    const int rate = options.signalRate;
    const std::vector<double>& tones = plotting ? TestSignal::SweepFrequencies() : TestSignal::Frequencies();
    const size_t pieces = options.music ? 1 : tones.size();
    auto piece = [&](size_t i) { return options.music ? MakeMusic(rate) : TestSignal::Make({tones[i]}, rate); };

    const int channels = TestSignal::kChannels;
    std::optional<SoundOutput> sound;
    if (!options.output.empty()) {
        const int format = OutputFormatFor(options.output, 0, options.floatOutput, channels, rate, error);
        if (!format) return Fail(error);
        sound.emplace(options.output, options.matchLevel);
        if (!sound->Open(format, channels, rate, error)) return Fail(error);
    }
    if (!renderer.Prepare(channels, rate, error)) return Fail(error);

    std::vector<double> gainsDb;
    long long frames = 0;
    for (size_t i = 0; i < pieces; ++i) {
        Sound part = piece(i);
        renderer.Process(part);
        frames += part.frames();
        if (sound) sound->Write(part.samples.data(), part.frames());
        if (!options.music) gainsDb.push_back(TestSignal::ResponseDb(part, {tones[i]}).front());
    }
    if (sound && !sound->Close(error)) return Fail(error);
    const std::optional<ResponseCurve> curve =
        plotting ? std::optional(MeasuredCurve(options, renderer.PresetName(), gainsDb)) : std::nullopt;
    Outputs outputs(options);
    if (!outputs.Write(renderer, curve ? &*curve : nullptr, error) || !outputs.Commit(sound ? &*sound : nullptr, error))
        return Fail(error);

    if (!plotting && !options.music) std::printf("%s", FormatResponse(gainsDb).c_str());
    if (!plotting) PrintSpeed(double(frames) / rate, renderer.ProcessingSeconds());
    if (sound) {
        ReportLevel(options, *sound);
        ReportClipping(options.output, sound->Written());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    RemoveBegunFilesOnInterrupt();
    RenderOptions options;
    std::string error;
    if (!ParseOptions(argc, argv, DefaultPlugin(), options, error)) {
        std::fprintf(stderr, "vorla-render: %s\n%s", error.c_str(), UsageLine());
        return 2;
    }
    if (options.help) {
        std::printf("%s", Help().c_str());
        return 0;
    }
    if (!CheckFiles(options, error)) return Fail(error);
    auto renderer = Renderer::Open(options, error);
    if (!renderer) return Fail(error);
    for (const std::string& note : renderer->SettingNotes()) std::fprintf(stderr, "vorla-render: %s\n", note.c_str());
    if (options.list) {
        std::printf("%s\n%s", renderer->ParameterList().c_str(), Renderer::PresetList().c_str());
        return 0;
    }
    return options.input.empty() ? RenderBuiltIn(options, *renderer) : RenderFile(options, *renderer);
}
