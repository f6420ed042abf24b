// vorla-plugin-bench: speed of the built plug-in as a host drives it, the cost of
// setting an instance up, and the cost of silence after loud material against
// noise.
//   vorla-plugin-bench [BUNDLE]                the report (VST3)
//   vorla-plugin-bench --compare OLD NEW       NEW's speed over OLD's per factor,
//       sample width and block length, and each one's cost of moving knobs; OLD and
//       NEW are modules of any format (.vst3, .clap, .lv2), the same or not
//   vorla-plugin-bench --fidelity OLD NEW      how far NEW's output lies from OLD's,
//       relative to OLD's peak, on noise, tones, silence after loud noise, knob
//       sweeps and every high-pass and low-pass setting, 64-bit samples (VST3)
//   vorla-plugin-bench --clap MODULE [BUNDLE]  the CLAP module's speed over the VST3
//       bundle's, per factor
//   vorla-plugin-bench --once FACTOR [BUNDLE]  one second of noise at factor 4 or
//       16 and no report: a workload for instruction counters such as callgrind,
//       whose counts repeat exactly from run to run where times do not
//
// Every figure is thread CPU time (on Windows, wall-clock time: see Platform.h),
// so time the scheduler gives to other programs does not count; throughput is the
// best of three runs. Ratios run two instances in lockstep, alternating groups of
// blocks, so that whatever slows the machine down slows both alike and cancels in
// the ratio.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AudioBlock.h"
#include "ClapHost.h"
#include "HostApplication.h"
#include "ParamIndex.h"
#include "ParameterChanges.h"
#include "PlugDescription.h"
#include "Platform.h"
#include "Player.h"
#include "PluginInstance.h"
#include "PluginModule.h"

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace vorla;
using namespace vorla::bench;

namespace {

constexpr int kSecondFrames = 48000;
constexpr int kRuns = 3;
constexpr int kSecondsPerRun = 10;

double ThreadSeconds() { return host::platform::threadSeconds(); }

double Normalized(int param, double plain)
{
    const ParamDescription& p = *ProductDescription().Param(param);
    return (plain - p.minimum) / (p.maximum - p.minimum);
}

struct Setting {
    int param;
    double plain;
};
using Settings = std::vector<Setting>;

// Oversample 1 selects factor 4, 0 factor 16.
Setting Factor(int factor) { return {kOversample, factor == 4 ? 1.0 : 0.0}; }

// High-pass and low-pass on, Low Atten and High moved, so that the sections'
// poles differ from the defaults'.
Settings Moved(int factor) { return {{kHpf, 3.0}, {kLpf, 0.5}, {kLowAtten, 0.7}, {kHigh, 0.8}, Factor(factor)}; }

std::unique_ptr<host::PluginModule> LoadVst3(const std::string& path)
{
    std::string error;
    auto module = host::PluginModule::load(path, error);
    if (!module) std::fprintf(stderr, "vorla-plugin-bench: %s\n", error.c_str());
    return module;
}

// An initialised instance, set up, with the settings applied by one empty block.
std::unique_ptr<host::PluginInstance> Instance(host::PluginModule& module, int blockFrames, int32 sampleSize,
                                               const Settings& settings)
{
    static IPtr<host::HostApplication> context = owned(new host::HostApplication("vorla-plugin-bench"));
    std::string error;
    auto plugin = host::PluginInstance::createFirstEffect(module.factory(), error);
    if (!plugin) {
        std::fprintf(stderr, "vorla-plugin-bench: %s\n", error.c_str());
        std::exit(1);
    }
    plugin->initialize(static_cast<IHostApplication*>(context.get()));
    plugin->prepare(kRate, blockFrames, sampleSize, 2);
    auto changes = owned(new host::ParameterChanges());
    for (const Setting& s : settings) changes->add(ParamID(s.param), 0, Normalized(s.param, s.plain));
    host::AudioBlock empty(2, blockFrames, sampleSize);
    plugin->process(empty.processData(0, changes));
    return plugin;
}

// One second of audio cut into host blocks, filled once so that the timed loops
// only call process.
class Second {
public:
    Second(int blockFrames, int32 sampleSize, bool noisy) : frames(blockFrames)
    {
        Noise noise;
        for (int at = 0; at < kSecondFrames; at += frames) {
            blocks.push_back(std::make_unique<host::AudioBlock>(2, frames, sampleSize));
            for (int i = 0; i < frames; ++i)
                for (int c = 0; c < 2; ++c) blocks.back()->setInput(c, i, noisy ? noise.Next() : 0.0);
        }
    }

    int Frames() const { return frames; }
    int Blocks() const { return int(blocks.size()); }
    host::AudioBlock& Block(int b) { return *blocks[size_t(b)]; }

    // Processes blocks [first, first + count) and returns the thread time taken.
    double Process(host::PluginInstance& plugin, int first, int count)
    {
        const double start = ThreadSeconds();
        for (int b = first; b < first + count; ++b) plugin.process(blocks[size_t(b)]->processData(frames));
        return ThreadSeconds() - start;
    }

    double ProcessAll(host::PluginInstance& plugin) { return Process(plugin, 0, Blocks()); }

private:
    int frames;
    std::vector<std::unique_ptr<host::AudioBlock>> blocks;
};

class Vst3Player : public Player {
public:
    Vst3Player(host::PluginModule& module, int blockFrames, bool doubles)
        : plugin(Instance(module, blockFrames, doubles ? kSample64 : kSample32, {})),
          noise(blockFrames, doubles ? kSample64 : kSample32, true)
    {
    }

    void Set(int param, double plain) override { changes->add(ParamID(param), 0, Normalized(param, plain)); }

    void Process() override
    {
        plugin->process(noise.Block(next).processData(noise.Frames(), changes));
        changes->clear();
        next = (next + 1) % noise.Blocks();
    }

private:
    std::unique_ptr<host::PluginInstance> plugin;
    Second noise;
    IPtr<host::ParameterChanges> changes = owned(new host::ParameterChanges());
    int next = 0;
};

class Vst3Module : public Module {
public:
    explicit Vst3Module(std::unique_ptr<host::PluginModule> module) : module(std::move(module)) {}
    std::unique_ptr<Player> NewPlayer(int blockFrames, bool doubles) override
    {
        return std::make_unique<Vst3Player>(*module, blockFrames, doubles);
    }

private:
    std::unique_ptr<host::PluginModule> module;
};

// A block of noise, processed over and over: the work does not depend on the samples.
class ClapPlayer : public Player {
public:
    ClapPlayer(std::unique_ptr<claphost::ClapInstance> clap, int blockFrames, bool doubles)
        : clap(std::move(clap)), frames(blockFrames), doubles(doubles)
    {
        Noise noise;
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < 2; ++c) this->clap->setInput(c, i, noise.Next());
    }

    void Set(int param, double plain) override { clap->queueValue(clap_id(param), plain); }
    void Process() override { clap->process(uint32_t(frames), doubles); }

private:
    std::unique_ptr<claphost::ClapInstance> clap;
    int frames;
    bool doubles;
};

class ClapModule : public Module {
public:
    explicit ClapModule(std::unique_ptr<claphost::ClapModule> module) : module(std::move(module)) {}
    std::unique_ptr<Player> NewPlayer(int blockFrames, bool doubles) override
    {
        std::string error;
        auto clap = claphost::ClapInstance::create(*module, "com.quillmarsh.vorla", error);
        if (!clap || !clap->activate(kRate, uint32_t(blockFrames), 2)) {
            std::fprintf(stderr, "vorla-plugin-bench: %s\n", error.c_str());
            return nullptr;
        }
        return std::make_unique<ClapPlayer>(std::move(clap), blockFrames, doubles);
    }

private:
    std::unique_ptr<claphost::ClapModule> module;
};

bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Two players in turns, `group` blocks each, over `seconds` of audio after one
// second that warms both up: the time of the first over the time of the second.
// Which goes first alternates: the one after the other finds less of its memory
// in the caches.
double Lockstep(Player& first, Player& second, int blockFrames, int seconds, int group = 8)
{
    const int groups = kSecondFrames / blockFrames / group;
    double time[2] = {};
    for (int g = 0; g < (seconds + 1) * groups; ++g)
        for (int which : {g % 2, 1 - g % 2}) {
            const double start = ThreadSeconds();
            for (int i = 0; i < group; ++i) (which == 0 ? first : second).Process();
            if (g >= groups) time[which] += ThreadSeconds() - start;
        }
    return time[0] / time[1];
}

// Moves Mid, High, Low Boost and Low Atten between two settings at every block.
class MovingKnobs : public Player {
public:
    explicit MovingKnobs(std::unique_ptr<Player> player) : player(std::move(player)) {}
    void Set(int param, double plain) override { player->Set(param, plain); }
    void Process() override
    {
        const double swing = (++blocks % 2) * 0.3;
        player->Set(kMid, 0.4 + swing);
        player->Set(kHigh, 0.3 + swing);
        player->Set(kLowBoost, 0.2 + swing);
        player->Set(kLowAtten, 0.1 + swing);
        player->Process();
    }

private:
    std::unique_ptr<Player> player;
    long blocks = 0;
};

struct Spread {
    double median, low, high;
};

// `ratio` over kRuns runs.
template <class Ratio>
Spread Runs(Ratio ratio)
{
    std::vector<double> r;
    for (int run = 0; run < kRuns; ++run) r.push_back(ratio());
    std::sort(r.begin(), r.end());
    return {r[r.size() / 2], r.front(), r.back()};
}

void Print(const Spread& s) { std::printf("  %5.3f (%5.3f-%5.3f)", s.median, s.low, s.high); }

constexpr int kBlockLengths[] = {512, 64, 16};

// How many times faster NEW runs than OLD, and what moving knobs cost each.
int Compare(Module& before, Module& after)
{
    std::printf(
        "NEW's speed over OLD's: two instances in lockstep on the same noise, median "
        "(lowest-highest) of %d runs of %d s\n%-22s",
        kRuns, 2 * kSecondsPerRun, "");
    for (int frames : kBlockLengths) std::printf("  %4d-frame blocks   ", frames);
    std::printf("\n");
    for (int factor : {4, 16})
        for (bool doubles : {false, true}) {
            if (doubles && !(before.TakesDoubles() && after.TakesDoubles())) continue;
            std::printf("factor %2d, %d-bit:     ", factor, doubles ? 64 : 32);
            for (int frames : kBlockLengths)
                Print(Runs([&] {
                    auto old = before.NewPlayer(frames, doubles), updated = after.NewPlayer(frames, doubles);
                    if (!old || !updated) std::exit(1);
                    old->Set(kOversample, Factor(factor).plain);
                    updated->Set(kOversample, Factor(factor).plain);
                    return Lockstep(*old, *updated, frames, 2 * kSecondsPerRun);
                }));
            std::printf("\n");
        }
    std::printf("moving knobs (Mid, High, Low Boost, Low Atten new at every block) over still ones, 32-bit:\n");
    for (int factor : {4, 16})
        for (Module* module : {&before, &after}) {
            std::printf("%s factor %2d:         ", module == &before ? "OLD" : "NEW", factor);
            for (int frames : kBlockLengths)
                Print(Runs([&] {
                    auto still = module->NewPlayer(frames, false);
                    MovingKnobs moving(module->NewPlayer(frames, false));
                    still->Set(kOversample, Factor(factor).plain);
                    moving.Set(kOversample, Factor(factor).plain);
                    return Lockstep(moving, *still, frames, kSecondsPerRun);
                }));
            std::printf("\n");
        }
    return 0;
}

// Multiple of real time for noise through one instance, best of the runs.
double Throughput(host::PluginModule& module, int blockFrames, int32 sampleSize, const Settings& settings)
{
    Second noise(blockFrames, sampleSize, true);
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        auto plugin = Instance(module, blockFrames, sampleSize, settings);
        double seconds = 0.0;
        for (int s = 0; s < kSecondsPerRun; ++s) seconds += noise.ProcessAll(*plugin);
        best = std::min(best, seconds);
    }
    return kSecondsPerRun / best;
}

// Microseconds of one setupProcessing call on an instance that has processed
// before, best of many.
double SetupMicroseconds(host::PluginModule& module)
{
    auto plugin = Instance(module, 512, kSample32, {});
    ProcessSetup setup {kRealtime, kSample32, 512, kRate};
    double best = 1e30;
    for (int i = 0; i < 200; ++i) {
        // Alternate the block size so the scratch buffers really change.
        setup.maxSamplesPerBlock = i % 2 ? 512 : 1024;
        const double start = ThreadSeconds();
        plugin->processor()->setupProcessing(setup);
        best = std::min(best, ThreadSeconds() - start);
    }
    return best * 1e6;
}

// Time of silence after loud noise over the time of noise, seconds 20 to 40 of
// the silence: two instances fed in turns, eight blocks each.
double SilenceOverNoise(host::PluginModule& module, const Settings& settings)
{
    Second noise(512, kSample32, true), silence(512, kSample32, false);
    auto quiet = Instance(module, 512, kSample32, settings);
    auto busy = Instance(module, 512, kSample32, settings);
    for (int s = 0; s < 2; ++s) {
        noise.ProcessAll(*quiet);
        noise.ProcessAll(*busy);
    }
    constexpr int kGroup = 8;
    double quietTime = 0.0, busyTime = 0.0;
    for (int s = 0; s < 40; ++s)
        for (int b = 0; b < noise.Blocks(); b += kGroup) {
            const int count = std::min(kGroup, noise.Blocks() - b);
            const double q = silence.Process(*quiet, b, count), n = noise.Process(*busy, b, count);
            if (s < 20) continue;
            quietTime += q;
            busyTime += n;
        }
    return quietTime / busyTime;
}

int Report(host::PluginModule& module)
{
    std::printf(
        "stereo noise at 48 kHz, default settings; multiples of real time in thread CPU time, "
        "best of %d runs of %d s\n",
        kRuns, kSecondsPerRun);
    for (int blockFrames : kBlockLengths)
        for (int32 size : {kSample32, kSample64})
            for (int factor : {4, 16})
                std::printf("  %3d-frame blocks, %d-bit, factor %2d: %7.1f x\n", blockFrames,
                            size == kSample32 ? 32 : 64, factor,
                            Throughput(module, blockFrames, size, {Factor(factor)}));
    for (int factor : {4, 16})
        std::printf("  filters on, knobs moved,  32-bit, factor %2d: %7.1f x\n", factor,
                    Throughput(module, 512, kSample32, Moved(factor)));
    std::printf("setupProcessing of one instance: %.1f us\n", SetupMicroseconds(module));
    std::printf("silence 20-40 s after loud noise against noise (filters on), two instances in lockstep:\n");
    for (int factor : {4, 16})
        std::printf("  factor %2d: %5.1f %%\n", factor, 100.0 * SilenceOverNoise(module, Moved(factor)));
    return 0;
}

// How many times faster the CLAP module runs than the VST3 module, 512-frame
// 32-bit blocks.
int CompareClap(Module& vst3, Module& clap)
{
    for (int factor : {4, 16}) {
        auto v = vst3.NewPlayer(512, false), c = clap.NewPlayer(512, false);
        if (!v || !c) return 1;
        v->Set(kOversample, Factor(factor).plain);
        c->Set(kOversample, Factor(factor).plain);
        std::printf("factor %2d: CLAP %.3f x as fast as VST3\n", factor, Lockstep(*v, *c, 512, 20));
    }
    return 0;
}

// One scenario of --fidelity: the settings of its first block, what changes at
// each later block, and the input.
struct Scenario {
    const char* name;
    Settings settings;
    bool sweep;  // Mid, High, Low Boost and Low Atten at random at every block
    double (*input)(int frame, Noise& noise);
};

double Loud(int, Noise& noise) { return noise.Next(); }
double Tone(int frame, Noise&) { return 0.5 * std::sin(2.0 * 3.141592653589793 * 1000.0 * frame / kRate); }
double SilenceAfterLoud(int frame, Noise& noise) { return frame < kSecondFrames ? noise.Next() : 0.0; }

// The largest difference between the two modules' outputs over OLD's peak.
double Difference(host::PluginModule& before, host::PluginModule& after, const Scenario& scenario, int factor)
{
    constexpr int kBlock = 512, kBlocks = 3 * kSecondFrames / kBlock;
    Settings settings = scenario.settings;
    settings.push_back(Factor(factor));
    auto old = Instance(before, kBlock, kSample64, settings), updated = Instance(after, kBlock, kSample64, settings);
    host::AudioBlock block(2, kBlock, kSample64), other(2, kBlock, kSample64);
    Noise noise, knobs;
    double peak = 0.0, worst = 0.0;
    for (int b = 0; b < kBlocks; ++b) {
        auto changes = owned(new host::ParameterChanges());
        if (scenario.sweep)
            for (int param : {kMid, kHigh, kLowBoost, kLowAtten})
                changes->add(ParamID(param), 0, 0.5 + 0.5 * knobs.Next());
        for (int i = 0; i < kBlock; ++i)
            for (int c = 0; c < 2; ++c) {
                const double x = scenario.input(b * kBlock + i, noise);
                block.setInput(c, i, x);
                other.setInput(c, i, x);
            }
        old->process(block.processData(kBlock, changes));
        updated->process(other.processData(kBlock, changes));
        for (int i = 0; i < kBlock; ++i)
            for (int c = 0; c < 2; ++c) {
                peak = std::max(peak, std::fabs(block.output(c, i)));
                worst = std::max(worst, std::fabs(block.output(c, i) - other.output(c, i)));
            }
    }
    return worst / peak;
}

int Fidelity(host::PluginModule& before, host::PluginModule& after)
{
    std::vector<Scenario> scenarios = {
        {"noise", {}, false, Loud},
        {"1 kHz tone", {}, false, Tone},
        {"silence after loud noise", {}, false, SilenceAfterLoud},
        {"knob sweeps", {}, true, Loud},
        {"LPF 0.5", {{kLpf, 0.5}}, false, Loud},
        {"LPF 1", {{kLpf, 1.0}}, false, Loud},
    };
    for (int corner = 1; corner <= 5; ++corner) {
        static const char* names[] = {"HPF 1", "HPF 2", "HPF 3", "HPF 4", "HPF 5"};
        scenarios.push_back({names[corner - 1], {{kHpf, double(corner)}}, false, Loud});
    }
    std::printf("NEW's largest difference from OLD over OLD's peak, 3 s each, 64-bit samples, 512-frame blocks\n");
    for (const Scenario& s : scenarios)
        std::printf("  %-26s factor 4: %8.2e   factor 16: %8.2e\n", s.name, Difference(before, after, s, 4),
                    Difference(before, after, s, 16));
    return 0;
}

int Once(host::PluginModule& module, int factor)
{
    Second noise(512, kSample32, true);
    auto plugin = Instance(module, 512, kSample32, {Factor(factor)});
    noise.ProcessAll(*plugin);
    return 0;
}

}  // namespace

std::unique_ptr<Module> vorla::bench::LoadModule(const std::string& path)
{
    if (EndsWith(path, ".lv2") || EndsWith(path, ".lv2/")) return LoadLv2Module(path);
    if (EndsWith(path, ".clap")) {
        std::string error;
        auto module = claphost::ClapModule::load(path, error);
        if (!module) std::fprintf(stderr, "vorla-plugin-bench: %s\n", error.c_str());
        return module ? std::make_unique<ClapModule>(std::move(module)) : nullptr;
    }
    auto module = LoadVst3(path);
    return module ? std::make_unique<Vst3Module>(std::move(module)) : nullptr;
}

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--compare" && argc == 4) {
        auto before = LoadModule(argv[2]), after = LoadModule(argv[3]);
        return before && after ? Compare(*before, *after) : 1;
    }
    if (mode == "--fidelity" && argc == 4) {
        auto before = LoadVst3(argv[2]), after = LoadVst3(argv[3]);
        return before && after ? Fidelity(*before, *after) : 1;
    }
    if (mode == "--clap" && (argc == 3 || argc == 4)) {
        auto vst3 = LoadModule(argc == 4 ? argv[3] : VORLA_DEFAULT_PLUGIN), clap = LoadModule(argv[2]);
        return vst3 && clap ? CompareClap(*vst3, *clap) : 1;
    }
    if (mode == "--once" && (argc == 3 || argc == 4)) {
        auto module = LoadVst3(argc == 4 ? argv[3] : VORLA_DEFAULT_PLUGIN);
        return module ? Once(*module, std::atoi(argv[2])) : 1;
    }
    if (argc > 2 || mode.rfind("--", 0) == 0) {
        std::fprintf(
            stderr,
            "usage: vorla-plugin-bench [BUNDLE] | --compare OLD NEW | --fidelity OLD NEW | --clap MODULE [BUNDLE] | "
            "--once FACTOR [BUNDLE]\n");
        return 2;
    }
    auto module = LoadVst3(argc == 2 ? argv[1] : VORLA_DEFAULT_PLUGIN);
    return module ? Report(*module) : 1;
}
