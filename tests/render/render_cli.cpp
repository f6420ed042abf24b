// vorla-render run as a user runs it: the response table, processed files, saved
// state, and errors that leave nothing behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "DecodePng.h"
#include "ParamIndex.h"
#include "PlugDescription.h"
#include "ResponsePlot.h"
#include "RunCommand.h"
#include "TestFiles.h"

namespace {

using Result = vorla::test::CommandResult;

// The whole string goes to RunCommand as one command line, so quoting such as '--preset 'mix
// buss'' is undone by a shell, as the cd ... && command later also relies on.
Result RunRender(const std::string& arguments) { return vorla::test::RunCommand(VORLA_RENDER " " + arguments); }

// Each test gets its own ScratchFolder; Path names a file in it and Files lists what is there, so
// a test can check that a run created or removed nothing.
class RenderCli : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return dir / name; }
    std::vector<std::string> Files() const { return vorla::test::FilesBelow(dir.path()); }

    // Samples are interleaved, so the frame count written is samples.size() / channels; a failed
    // open ends only this helper, not the test.
    void WriteSound(const std::string& name, int format, int channels, const std::vector<float>& samples,
                    int rate = 44100)
    {
        SF_INFO info {};
        info.channels = channels;
        info.samplerate = rate;
        info.format = format;
        SNDFILE* file = sf_open(Path(name).c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        sf_writef_float(file, samples.data(), sf_count_t(samples.size()) / channels);
        sf_close(file);
    }

    std::vector<float> ReadSound(const std::string& name, SF_INFO& info)
    {
        // sf_open fills info, whose frames and channels size the buffer; on failure the test
        // records it and gets an empty vector.
        SNDFILE* file = sf_open(Path(name).c_str(), SFM_READ, &info);
        EXPECT_NE(file, nullptr) << name;
        if (!file) return {};
        std::vector<float> samples(size_t(info.frames * info.channels));
        sf_readf_float(file, samples.data(), info.frames);
        sf_close(file);
        return samples;
    }

    vorla::test::ScratchFolder dir;
};

constexpr double kPi = 3.14159265358979323846;

// A stereo sine, the same in both channels.
std::vector<float> Sine(double amplitude, double frequency, int rate, int frames)
{
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i)
        samples.insert(samples.end(), 2, float(amplitude * std::sin(2 * kPi * frequency * i / rate)));
    return samples;
}

// Amplitude of the `frequency` component of one channel over whole periods.
double Amplitude(const std::vector<float>& stereo, int channel, int first, int frames, double frequency, int rate)
{
    // Correlating with a sine and a cosine finds the component whatever its phase: for x = A
    // sin(ωi) over whole periods, the sine sum is A·N/2 and the cosine sum 0, so 2·hypot/N gives
    // back A. i counts from the file's start, so every window shares one phase reference.
    double sine = 0.0, cosine = 0.0;
    for (int i = first; i < first + frames; ++i) {
        sine += stereo[size_t(2 * i + channel)] * std::sin(2 * kPi * frequency * i / rate);
        cosine += stereo[size_t(2 * i + channel)] * std::cos(2 * kPi * frequency * i / rate);
    }
    return 2.0 * std::hypot(sine, cosine) / frames;
}

std::vector<float> Noise(size_t count)
{
    std::vector<float> samples(count);
    // A fixed seed makes every run write the same noise, so two renders of it can be compared
    // sample by sample.
    unsigned state = 12345;
    for (float& s : samples) {
        state = state * 1103515245u + 12345u;
        // Sixteen bits from the middle of the state, scaled to [-0.5, 0.5).
        s = float((state >> 8) & 0xFFFF) / 65536.0f - 0.5f;
    }
    return samples;
}

}  // namespace

TEST_F(RenderCli, WithoutArgumentsPrintsTheResponseAndSpeed)
{
    // Named no files, the tool measures its own response and speed and prints them as a table,
    // read here as text.
    const Result result = RunRender("");
    ASSERT_EQ(result.status, 0) << result.output;
    for (const char* row : {"20 Hz", "100 Hz", "1 kHz", "5 kHz", "16 kHz", "x real time"})
        EXPECT_NE(result.output.find(row), std::string::npos) << row << " in\n" << result.output;
    double oneKilohertz = 0.0;
    const size_t at = result.output.find("1 kHz");
    // The number after the 1 kHz label is the gain in dB at the default settings.
    ASSERT_EQ(std::sscanf(result.output.c_str() + at, "1 kHz %lf dB", &oneKilohertz), 1);
    EXPECT_NEAR(oneKilohertz, 0.02, 0.01);
}

TEST_F(RenderCli, BypassedStereoFloatFileComesOutUnchanged)
{
    const std::vector<float> input = Noise(2 * 5000);
    WriteSound("in.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, input);
    // A block of 333 frames does not divide 5000, so the last block holds 5 frames; exact equality
    // shows that bypass and the float file keep every sample bit for bit, and the format and rate
    // follow the input.
    const Result result = RunRender("--set Bypass=1 --block 333 " + Path("in.wav") + " " + Path("out.wav"));
    ASSERT_EQ(result.status, 0) << result.output;
    SF_INFO info {};
    EXPECT_EQ(ReadSound("out.wav", info), input);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    EXPECT_EQ(info.samplerate, 44100);
}

TEST_F(RenderCli, MonoFileIsProcessedAtItsOwnRate)
{
    WriteSound("in.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, Noise(3000), 8000);  // speech's rate
    ASSERT_EQ(RunRender("--double " + Path("in.flac") + " " + Path("loud.aiff")).status, 0);
    // Names in any letter case; --force replaces the earlier result.
    ASSERT_EQ(RunRender("--double " + Path("in.flac") + " " + Path("quiet.aiff")).status, 0);
    const Result result = RunRender("--double --force --set out=-12 " + Path("in.flac") + " " + Path("quiet.aiff"));
    ASSERT_EQ(result.status, 0) << result.output;
    // info is filled again by the second read, so the checks below are of quiet.aiff: the input's
    // channel count, rate, length and 16-bit depth, in the AIFF container its name asks for.
    SF_INFO info {};
    const std::vector<float> loud = ReadSound("loud.aiff", info);
    const std::vector<float> quiet = ReadSound("quiet.aiff", info);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.samplerate, 8000);
    EXPECT_EQ(info.frames, 3000);
    EXPECT_EQ(info.format, SF_FORMAT_AIFF | SF_FORMAT_PCM_16);
    ASSERT_EQ(loud.size(), quiet.size());
    // -12 dB as an amplitude factor is 10^(-12/20) = 10^-0.6, about 0.251.
    const double scale = std::pow(10.0, -0.6);
    for (size_t i = 0; i < loud.size(); ++i) {
        if (std::fabs(loud[i]) >= 0.999f) continue;  // the louder render clipped here
        // Two 16-bit steps allow for each file's own rounding.
        ASSERT_NEAR(quiet[i], loud[i] * scale, 2.0 / 32768) << i;
    }
}

TEST_F(RenderCli, StateOutRecordsTheSettingsAndStateInRestoresThem)
{
    // Without sound files, --state-out writes the settings and nothing more.
    ASSERT_EQ(RunRender("--set Out=-6 --set HPF=2 --state-out " + Path("vorla.state")).status, 0);
    std::ifstream file(Path("vorla.state"), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The doubles at offsets 8 and 48 are the HPF and Out values just set; memcpy reads them out
    // of the raw bytes.
    ASSERT_EQ(bytes.size(), 84u);
    double hpf = 0.0, out = 0.0;
    std::memcpy(&hpf, bytes.data() + 8, 8);
    std::memcpy(&out, bytes.data() + 48, 8);
    EXPECT_EQ(hpf, 2.0);
    EXPECT_EQ(out, -6.0);

    const Result restored = RunRender("--state-in " + Path("vorla.state"));
    ASSERT_EQ(restored.status, 0) << restored.output;
    double oneKilohertz = 0.0;
    ASSERT_EQ(std::sscanf(restored.output.c_str() + restored.output.find("1 kHz"), "1 kHz %lf", &oneKilohertz), 1);
    // Restoring the state alone brings Out = -6 back, so 1 kHz comes out near -6 dB.
    EXPECT_NEAR(oneKilohertz, -6.0, 0.2);
}

TEST_F(RenderCli, ErrorsExplainThemselvesAndLeaveNoFiles)
{
    WriteSound("three.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, Noise(3 * 100));
    WriteSound("in.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, Noise(2 * 100));
    WriteSound("4k.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, Noise(2 * 100), 4000);
    WriteSound("rate0.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, Noise(2 * 100));
    // In a WAV file whose fmt chunk comes first, offset 24 holds the sample rate; zeroing it gives
    // a rate of 0.
    std::fstream(Path("rate0.wav"), std::ios::in | std::ios::out | std::ios::binary).seekp(24).write("\0\0\0\0", 4);
    WriteSound("silent.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, std::vector<float>(2 * 100));
    vorla::test::WriteText(Path("text.wav"), "not a sound\n");
    std::filesystem::create_directory(Path("folder"));
    const std::string out = " " + Path("out.wav");
    // Each case pairs arguments with part of the expected message, many cut short so only the part
    // that matters must match. Several name in.wav as output, some with --force, and must still
    // leave it alone.
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {Path("missing.wav") + out, "cannot read " + Path("missing.wav") + ": it does not exist"},
        {dir.path().string() + out, "cannot read " + dir.path().string() + ": it is a folder"},
        {Path("rate0.wav") + out, "cannot read " + Path("rate0.wav") + ": its header is damaged"},
        {Path("text.wav") + out, "cannot read " + Path("text.wav") + ": it is not a WAV, FLAC or AIFF file"},
        {Path("in.wav") + " " + Path("no/out.wav"), "cannot write " + Path("no/out.wav") + ": its folder does not"},
        {Path("4k.wav") + out, Path("4k.wav") + " is at 4000 Hz; vorla-render renders sound files at 8000 to 768000"},
        {"--rate 8000" + out, "--rate expects a whole number from 44100 to 768000, not '8000': the built-in signals"},
        {"--preset Kick --state-in " + Path("in.wav") + out, "--preset and --state-in each set every parameter"},
        {"--preset 'mix buss'" + out, "unknown preset 'mix buss'; did you mean Mix Bus?"},
        {"--set Loudness=3 " + Path("in.wav") + out, "unknown parameter 'Loudness' (vorla-render --list shows them)"},
        {"--set \"low bost=0.5\"" + out, "unknown parameter 'low bost'; did you mean Low Boost? (vorla-render"},
        {"--set Hihg=0.5" + out, "; did you mean High?"},
        {"--plugin " + Path("VORLA.clap") + out, "is a CLAP plug-in; vorla-render loads VST3 bundles (VORLA.vst3)\n"},
        {"--plugin " + Path("VORLA.lv2/") + out, "is an LV2 bundle; vorla-render loads VST3 bundles"},
        {Path("folder"), Path("folder") + " is a folder; name a file to write"},
        {"--force " + Path("in.wav") + " " + Path("folder"), Path("folder") + " is a folder"},
        {"--plot " + Path("folder"), Path("folder") + " is a folder"},
        {"--match-level " + Path("in.wav"), "--match-level scales the sound file the render writes"},
        {"--match-level " + Path("silent.wav") + out, Path("silent.wav") + " is silent"},
        {"--match-level " + Path("missing.wav") + out, "cannot read " + Path("missing.wav")},
        {"--match-level " + Path("in.wav") + " --force " + Path("three.wav") + " " + Path("in.wav"), "also read"},
        {"--set Out=13 " + Path("in.wav") + " " + Path("out.wav"), "out of range"},
        {Path("three.wav") + " " + Path("out.wav"), "unsupported channel count 3"},
        {Path("in.wav") + " " + Path("out.mp9"), "kind of file"},
        {"--plugin " + Path("nothing.vst3") + " " + Path("out.wav"), "nothing"},
        {"--state-in " + Path("missing.state") + " --state-out " + Path("s") + " " + Path("out.wav"), "cannot read"},
        {"--block 0 " + Path("out.wav"), "--block"},
        {"--plot " + Path("response.gif"), "kind of picture"},
        {"--plot " + Path("response.png") + " " + Path("in.wav") + " " + Path("out.wav"), "no sound files"},
        {"--plot " + Path("response.png") + " --set Mid=2", "out of range"},
        {Path("in.wav"), "vorla-render " + Path("in.wav") + " OUT.wav"},
        {Path("in.wav") + " " + Path("./in.wav"), "also read"},
        {"--force " + Path("in.wav") + " " + Path("in.wav"), "also read"},
        {Path("three.wav") + " " + Path("in.wav"), "exists; add --force"},
        {"--state-in " + Path("in.wav") + " " + Path("out.wav"), "not a state of this plug-in (exactly 84 bytes"},
        {"--set spare=1 " + Path("in.wav") + " " + Path("out.wav"), "read-only"},
        {"--bogus " + Path("out.wav"),
         "unknown option --bogus\nusage: vorla-render [OPTION]... [IN] OUT | "
         "--plot FILE | --list   (more: vorla-render --help)\n"},
        {"--float " + Path("in.wav") + " " + Path("out.flac"), "no float samples"},
    };
    // Taken before any run and compared after each case: no failing run may create, remove or
    // change a file.
    const std::string original = vorla::test::ReadText(Path("in.wav"));
    const std::vector<std::string> files = Files();
    for (const auto& c : cases) {
        const Result result = RunRender(c.arguments);
        EXPECT_NE(result.status, 0) << c.arguments;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << c.arguments << ":\n" << result.output;
        EXPECT_EQ(Files(), files) << c.arguments;
    }
    EXPECT_EQ(vorla::test::ReadText(Path("in.wav")), original);
}

// --match-level writes OUT at the reference's RMS level and says how much louder the
// render was: Out=+6 makes a sound 6 dB louder, and the default curve is flat within
// about 0.1 dB. The render at its own level, kept while OUT is written, is gone after.
TEST_F(RenderCli, MatchLevelWritesTheReferencesLevelAndSaysTheDifference)
{
    WriteSound("noise.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, Noise(2 * 44100));
    // With no input file, --music renders the built-in music; bypassed, music.wav holds it
    // unchanged as a reference.
    ASSERT_EQ(RunRender("--music --set Bypass=1 " + Path("music.wav")).status, 0);
    // RMS over every sample of every channel together.
    auto rms = [&](const std::string& name) {
        SF_INFO info {};
        double squares = 0.0;
        const std::vector<float> samples = ReadSound(name, info);
        for (float x : samples) squares += double(x) * x;
        return std::sqrt(squares / double(samples.size()));
    };
    // Each pass uses its own input as the reference, so only Out=6 sets the render apart and the
    // reported difference should be about 6 dB.
    for (const std::string& in : {Path("noise.wav"), std::string("--music")}) {
        const std::string reference = in == "--music" ? "music.wav" : "noise.wav";
        // --float keeps the matched file free of 16-bit rounding, so its RMS can match to 1e-6;
        // --force replaces the first pass's matched.wav.
        const Result result = RunRender("--float --set Out=6 --match-level " + Path(reference) + " " + in + " " +
                                        Path("matched.wav") + " --force");
        ASSERT_EQ(result.status, 0) << result.output;
        double louderDb = 0.0;
        const size_t said = result.output.find("level: the render is ");
        ASSERT_NE(said, std::string::npos) << result.output;
        ASSERT_EQ(std::sscanf(result.output.c_str() + said, "level: the render is %lf dB louder than", &louderDb), 1)
            << result.output;
        EXPECT_NEAR(louderDb, 6.0, 0.15) << in;
        EXPECT_NEAR(rms("matched.wav") / rms(reference), 1.0, 1e-6) << in;
    }
    // Only the inputs and OUT remain: no file of the render at its own level is left behind.
    EXPECT_EQ(Files(), (std::vector<std::string> {"matched.wav", "music.wav", "noise.wav"}));
}

// A fresh instance starts at its settings: a sine's first 50 ms come out at the level
// of its settled end, in both channels alike, whatever the block size, with or
// without the old --cold.
TEST_F(RenderCli, SoundIsSettledFromItsFirstSample)
{
    // At 48 kHz, kFirst is 2400 frames (50 ms) and kHalf 24000; a 1 kHz period is 48 frames, so
    // both windows hold whole periods, 50 and 500, as Amplitude needs.
    constexpr int kRate = 48000, kFirst = kRate / 20, kHalf = kRate / 2;
    // -6 dB is an amplitude of about 0.501; the file lasts one second.
    WriteSound("sine.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, Sine(std::pow(10.0, -6.0 / 20), 1000.0, kRate, kRate),
               kRate);
    auto levelStepDb = [&](const std::string& options, const std::string& name) {
        const Result result = RunRender(options + " " + Path("sine.wav") + " " + Path(name));
        EXPECT_EQ(result.status, 0) << result.output;
        SF_INFO info {};
        const std::vector<float> out = ReadSound(name, info);
        double worst = 0.0;
        for (int channel : {0, 1}) {
            const double settled = Amplitude(out, channel, kHalf, kHalf, 1000.0, kRate);
            const double first = Amplitude(out, channel, 0, kFirst, 1000.0, kRate);
            // The larger of the two channels' level differences, in dB either way, between the
            // first 50 ms and the second half.
            worst = std::max(worst, std::fabs(20 * std::log10(first / settled)));
        }
        return worst;
    };
    for (const std::string block : {"64", "512", "4096"})
        EXPECT_LT(levelStepDb("--block " + block, "settled" + block + ".wav"), 0.1) << block;
    EXPECT_LT(levelStepDb("--cold --block 512", "cold.wav"), 0.1);
}

// What went wrong but still gave a file is said: samples an integer format clipped
// (a float file keeps them), and an input cut short of its header's length.
TEST_F(RenderCli, WarnsOfClippingAndOfAnInputCutShort)
{
    WriteSound("loud.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, Sine(0.9, 1000.0, 44100, 4410));
    // Out=12 multiplies by about 3.98, so peaks of 0.9 reach about 3.58; the 16-bit output clips
    // them, yet the run succeeds and warns.
    const Result clipped = RunRender("--set Out=12 " + Path("loud.wav") + " " + Path("clipped.wav"));
    EXPECT_EQ(clipped.status, 0) << clipped.output;
    EXPECT_NE(clipped.output.find("samples of " + Path("clipped.wav") + " were beyond full scale"), std::string::npos)
        << clipped.output;
    EXPECT_NE(clipped.output.find("lower Out by 12 dB"), std::string::npos) << clipped.output;
    // The same render into a float file keeps peaks above 3.0 and says nothing.
    const Result kept = RunRender("--float --set Out=12 " + Path("loud.wav") + " " + Path("kept.wav"));
    EXPECT_EQ(kept.output.find("warning"), std::string::npos) << kept.output;
    SF_INFO info {};
    const std::vector<float> samples = ReadSound("kept.wav", info);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 3.0f);

    WriteSound("loud.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, Sine(0.9, 1000.0, 44100, 4410));
    // FLAC compresses, so cutting bytes removes an unknown number of frames; four times the length
    // keeps the cut file from losing everything.
    WriteSound("loud.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, Noise(2 * 4410 * 4));  // several FLAC frames
    for (const std::string kind : {"wav", "aiff", "flac"}) {
        const std::string name = "loud." + kind;
        // 4000 bytes are cut from the end, 1000 frames at 4 bytes per 16-bit stereo frame for WAV
        // and AIFF, while the header still gives the old length.
        std::filesystem::resize_file(Path(name), std::filesystem::file_size(Path(name)) - 4 * 1000);
        const Result cut = RunRender(Path(name) + " " + Path("cut." + kind));
        EXPECT_EQ(cut.status, 0) << cut.output;
        EXPECT_NE(cut.output.find("ends before the length its header gives"), std::string::npos) << cut.output;
        // The output holds what was there, as long as the warning says.
        ReadSound("cut." + kind, info);
        EXPECT_GT(info.frames, 0) << kind;
        // The cut output holds some frames, but fewer than the header gave.
        EXPECT_LT(info.frames, kind == "flac" ? 4410 * 4 : 4410) << kind;
        double seconds = 0.0;
        const size_t said = cut.output.find("holds the ");
        ASSERT_NE(said, std::string::npos) << cut.output;
        ASSERT_EQ(std::sscanf(cut.output.c_str() + said, "holds the %lf s", &seconds), 1) << cut.output;
        // The seconds reported must match the frames written at 44100 Hz within 5 ms.
        EXPECT_NEAR(seconds, info.frames / 44100.0, 0.005) << kind;
    }
}

TEST_F(RenderCli, BothToolsTakeHelpAndTheSameSettingsAndRefuseUnknownOptions)
{
    for (const std::string tool : {VORLA_RENDER, VORLA_SNAPSHOT}) {
        // Run from the scratch folder, any file a tool wrote into its working directory would show
        // in the Files check below.
        const Result help = vorla::test::RunCommand("cd " + dir.path().string() + " && " + tool + " --help");
        EXPECT_EQ(help.status, 0) << tool;
        EXPECT_NE(help.output.find("--set NAME=VALUE"), std::string::npos) << help.output;
        EXPECT_NE(vorla::test::RunCommand(tool + " --bogus " + Path("x.png")).status, 0) << tool;
    }
    const std::string snapshot = VORLA_SNAPSHOT;
    // A lower-case name with a space is found, as in vorla-render.
    EXPECT_EQ(vorla::test::RunCommand(snapshot + " --set \"low boost=0.5\" " + Path("p.png")).status, 0);
    // Mid=2 is out of range, so q.png must not be written.
    EXPECT_NE(vorla::test::RunCommand(snapshot + " --set Mid=2 " + Path("q.png")).status, 0);
    EXPECT_EQ(Files(), (std::vector<std::string> {"p.png"}));

    const Result list = RunRender("--list");
    EXPECT_EQ(list.status, 0);
    // --list prints each parameter's name and range; the read-only spare parameter is left out.
    for (const char* row : {"High ", "HPF ", "Low Boost   0.001 to 0.9", "Mid ", "Out         -12 to 12", "Bypass "})
        EXPECT_NE(list.output.find(row), std::string::npos) << row << " in\n" << list.output;
    EXPECT_EQ(list.output.find("Spare"), std::string::npos);
}

// Bypassed, the plug-in passes its input unchanged: the measured curve is the 0 dB
// line from one end of the frequency axis to the other.
TEST_F(RenderCli, PlotOfTheBypassedPlugInIsFlat)
{
    const Result result = RunRender("--set Bypass=1 --plot " + Path("flat.png"));
    ASSERT_EQ(result.status, 0) << result.output;
    std::ifstream file(Path("flat.png"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::unique_ptr<LICE_MemBitmap> picture(DecodePng(bytes.data(), bytes.size()));
    ASSERT_NE(picture, nullptr);
    using vorla::render::PlotFrame;
    const PlotFrame frame({0.0});
    auto pixel = [&](double frequency, double gainDb) {
        // The mask drops the top byte, the alpha, so only colours are compared.
        return picture->PixelData()[int(frame.Y(gainDb)) * picture->RowStride() + int(frame.X(frequency))] & 0xFFFFFF;
    };
    const LICE_pixel curve = pixel(1000.0, 0.0);
    // The pixel on the curve at 1 kHz and 0 dB must not be white.
    EXPECT_NE(curve, 0xFFFFFFu);
    for (double frequency : {21.0, 60.0, 200.0, 2000.0, 10000.0, 19500.0}) {
        // At six frequencies across the axis, the 0 dB pixel has the curve's colour and the pixels
        // 1 dB above and below do not, so the line stays on 0 dB throughout.
        EXPECT_EQ(pixel(frequency, 0.0), curve) << frequency;
        EXPECT_NE(pixel(frequency, 1.0), curve) << frequency;
        EXPECT_NE(pixel(frequency, -1.0), curve) << frequency;
    }

    // An SVG plot also succeeds, leaving exactly flat.png and response.svg.
    ASSERT_EQ(RunRender("--set HPF=5 --set Out=-6 --plot " + Path("response.svg")).status, 0);
    EXPECT_EQ(Files().size(), 2u);
}

// Ctrl+C, kill and a closed terminal stop a render by their signal (the shell says
// 130, 143, 129), with its partial file removed and the file it was replacing kept.
TEST_F(RenderCli, AnInterruptedRenderLeavesNoPartialFile)
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        vorla::test::WriteText(Path("out.wav"), "old");
        // One frame per process call at 768 kHz: many seconds, unless interrupted. The
        // interrupts at their defaults, as from a terminal, whatever this test inherited.
        const pid_t pid = fork();
        if (pid == 0) {
            // The signal dispositions survive execl, so the tool starts with each interrupt at its
            // default.
            for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
            // The render's output is thrown away so it cannot fill a pipe while the parent waits.
            dup2(open("/dev/null", O_WRONLY), 1);
            execl(VORLA_RENDER, VORLA_RENDER, "--force", "--block", "1", "--rate", "768000", Path("out.wav").c_str(),
                  nullptr);
            // Reached only if execl fails; 127 is the shell's status for a command that could not
            // run.
            _exit(127);
        }
        // execl keeps the pid that fork returned, so the partial file carries that pid.
        const std::string partial = Path("out.wav.partial-" + std::to_string(pid));
        // Polls every millisecond for up to 10 seconds until the render has begun writing.
        for (int wait = 0; wait < 10000 && !std::filesystem::exists(partial); ++wait) usleep(1000);
        EXPECT_TRUE(std::filesystem::exists(partial)) << partial;
        kill(pid, signal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The tool must die by the signal itself, not exit, which is what lets a shell report 128
        // plus the signal number.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << ": " << status;
        EXPECT_EQ(Files(), (std::vector<std::string> {"out.wav"})) << signal;
        EXPECT_EQ(vorla::test::ReadText(Path("out.wav")), "old") << signal;
    }
    // A partial file under the tool's own process id was left by a stopped run: the
    // tool names it and neither writes into it nor removes it.
    const Result stale = vorla::test::RunCommand("sh -c 'touch " + Path("out.wav") + ".partial-$$ && exec " +
                                                 VORLA_RENDER + " --force " + Path("out.wav") + "'");
    // In sh, $$ is the shell's pid and exec keeps it, so the tool finds a partial file under its
    // own pid; it must exit with 1, name it, and leave both files as they were.
    EXPECT_EQ(stale.status, 1);
    EXPECT_NE(stale.output.find(".partial-"), std::string::npos) << stale.output;
    EXPECT_NE(stale.output.find(" is in the way, a partial file left by a run that was stopped"), std::string::npos)
        << stale.output;
    EXPECT_EQ(Files().size(), 2u);
}

// A value between the steps of a stepped parameter takes the nearest step, and both
// tools say so; values on a step and continuous parameters pass without a word.
TEST_F(RenderCli, ValuesBetweenStepsTakeTheNearestAndSaySo)
{
    const std::string png = " " + Path("panel.png");
    const struct {
        std::string command;
        std::string note;
    } cases[] = {
        {VORLA_RENDER " --set Out=0.5", "vorla-render: Out 0.5 → 1 (Out takes whole numbers from -12 to 12)\n"},
        {VORLA_RENDER " --set hpf=2.5", "vorla-render: HPF 2.5 → 3 (HPF takes whole numbers from 0 to 5)\n"},
        {VORLA_RENDER " --set Bypass=0.5", "vorla-render: Bypass 0.5 → 1 (Bypass takes 0 or 1)\n"},
        {VORLA_RENDER " --set Out=-2 --set Mid=0.555", ""},
        {VORLA_SNAPSHOT " --set Out=-0.5" + png, "vorla-snapshot: Out -0.5 → 0 (Out takes whole numbers"},
        {VORLA_SNAPSHOT " --set Mid=0.555" + png, ""},
    };
    for (const auto& c : cases) {
        const Result result = vorla::test::RunCommand(c.command);
        EXPECT_EQ(result.status, 0) << c.command << ":\n" << result.output;
        EXPECT_NE(result.output.find(c.note), std::string::npos) << result.output;
        // The arrow appears exactly when a note is expected, so on-step and continuous values
        // print nothing.
        EXPECT_EQ(result.output.find("→") == std::string::npos, c.note.empty()) << result.output;
    }
    // What is said is what is rendered: the tones come out 1 dB louder (at the default
    // setting, 1 kHz comes out at +0.02 dB).
    const Result louder = RunRender("--set Out=0.5");
    double oneKilohertz = 0.0;
    ASSERT_EQ(std::sscanf(louder.output.c_str() + louder.output.find("1 kHz"), "1 kHz %lf", &oneKilohertz), 1);
    // Out 0.5 becomes 1, so 1 kHz reads about 1.02 dB.
    EXPECT_NEAR(oneKilohertz, 1.02, 0.01);
}

// A 22.05 kHz file plays at its own rate, with the Mid band's published +15.5 dB at its
// centre, 1.45 kHz (the 8 kHz one: MonoFileIsProcessedAtItsOwnRate).
TEST_F(RenderCli, FilesRenderAtTheirOwnRateBelowMusicsRates)
{
    // One second of a 0.1 amplitude sine at 1450 Hz, recorded at 22050 Hz.
    WriteSound("in.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, Sine(0.1, 1450.0, 22050, 22050), 22050);
    const Result result = RunRender("--set Mid=0.98 " + Path("in.wav") + " " + Path("out.wav"));
    ASSERT_EQ(result.status, 0) << result.output;
    SF_INFO info {};
    const std::vector<float> out = ReadSound("out.wav", info);
    EXPECT_EQ(info.samplerate, 22050);
    // The second half, 11025 frames, holds 725 whole periods; its amplitude over 0.1, in dB, is
    // the gain at the Mid band's centre.
    EXPECT_NEAR(20.0 * std::log10(Amplitude(out, 0, 11025, 11025, 1450.0, 22050) / 0.1), 15.5, 0.25);
}

// A preset is its values: --preset (in any letter case) renders what --set of every
// value renders, and a --set after it changes that one value. --list gives its line.
TEST_F(RenderCli, APresetRendersAsItsValuesSetOneByOne)
{
    const PlugDescription& product = ProductDescription();
    // The last factory preset.
    const PresetDescription& preset = *product.FactoryPreset(product.factoryPresetCount - 1);
    std::string settings;
    for (const ParamDescription* param = product.params; param < product.params + product.paramCount; ++param) {
        // Both renders set Out to -6, so the --set list uses -6 in place of the preset's own Out
        // value.
        const double value = param->index == kOut ? -6.0 : preset.values[param->index];
        // Parameters of kind kUnsetParam get no --set; each name is single-quoted so names with
        // spaces pass through the shell.
        if (param->kind != kUnsetParam)
            settings += std::string(" --set '") + param->name + "=" + std::to_string(value) + "'";
    }
    std::string name = preset.name;
    // Lower-casing the name checks that --preset ignores letter case.
    std::transform(name.begin(), name.end(), name.begin(), ::tolower);
    WriteSound("in.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, Noise(2 * 4800));
    ASSERT_EQ(RunRender("--preset '" + name + "' --set Out=-6 " + Path("in.wav") + " " + Path("preset.wav")).status, 0);
    ASSERT_EQ(RunRender(settings + " " + Path("in.wav") + " " + Path("set.wav")).status, 0);
    SF_INFO info {};
    // Bit-identical output shows the preset is nothing but its values.
    EXPECT_EQ(ReadSound("preset.wav", info), ReadSound("set.wav", info));
    // --list must show the preset's purpose text.
    EXPECT_NE(RunRender("--list").output.find(preset.purpose), std::string::npos);
}
