/*
 * Tests the equaliser engine end to end with gtest. Rig owns an engine wired to three atomics for
 * its per-sample values (high-pass corner, low-pass, bypass), applies the default settings and
 * feeds stereo buffers to ProcessBlock in fixed-size blocks. Measure fits gain and phase against a
 * sine. Twin drives the engine and reference::Engine with identical setter calls and values,
 * tracking the worst difference against the reference's peak. It caches the reference output per
 * scenario in a static map: the first parameterised path to run a scenario records it on
 * destruction, and later paths replay it.
 */
#include "DspMath.h"
#include "EqualiserEngine.h"
#include "ReferenceEngine.h"
#include "RunnablePaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Rate used to generate and measure material; Rig::Run passes rig.rate to the engine, which starts
// at this value.
constexpr double kFs = 48000.0;

// Two channels of equal length; Frames reads only the left size, so every producer here keeps both
// channels the same length.
struct Stereo {
    std::vector<double> left, right;
    explicit Stereo(int n = 0) : left(n), right(n) {}
    int Frames() const { return static_cast<int>(left.size()); }
};

// Phase is zero at sample 0 of the buffer, which Measure relies on because it indexes sin and cos
// by absolute sample number.
Stereo Sine(int n, double freq, double amplitude)
{
    Stereo s(n);
    for (int i = 0; i < n; ++i) s.left[i] = s.right[i] = amplitude * std::sin(2 * kPi * freq * i / kFs);
    return s;
}

// The two channels draw alternately from one generator, so they differ. A fixed seed gives the
// same material to every Rig and Twin.
Stereo Noise(int n, double amplitude, unsigned seed)
{
    Stereo s(n);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-amplitude, amplitude);
    for (int i = 0; i < n; ++i) {
        s.left[i] = u(rng);
        s.right[i] = u(rng);
    }
    return s;
}

// An engine as its owner has it once every default has been delivered,
// with the three per-sample values in records of its own.
struct Rig {
    // The engine reads these through pointers, so tests can change them between blocks without a
    // setter. lpf starts at 0.01 to match SetLpf(0.01) below.
    std::atomic<double> hpf {0.0}, lpf {0.01}, bypass {0.0};
    // The atomics are declared before engine, so they are constructed before the engine receives
    // their addresses.
    EqualiserEngine engine {{&hpf, &lpf, &bypass}};
    // Passed to every ProcessBlock; only FiniteAtTheEndsOfItsRates changes it.
    double rate = kFs;

    Rig()
    {
        engine.SetHigh(0.5);
        engine.SetLowBoost(0.001);
        engine.SetLowAtten(0.0);
        engine.SetLpf(0.01);
        engine.SetMid(0.5);
        engine.SetOutDb(0.0);
        engine.SetOversample(1.0);
    }

    // Splits the input into blocks of `block` frames with a shorter last one. For example, 3000
    // frames in blocks of 77 gives 38 full blocks (2926 frames) and one of 74. Input and output
    // pointers are offset together, so each block lands at its own position.
    Stereo Run(const Stereo& in, int block = 512)
    {
        Stereo out(in.Frames());
        for (int at = 0; at < in.Frames(); at += block) {
            const int n = std::min(block, in.Frames() - at);
            const double* ins[2] = {in.left.data() + at, in.right.data() + at};
            double* outs[2] = {out.left.data() + at, out.right.data() + at};
            engine.ProcessBlock(ins, outs, n, rate);
        }
        return out;
    }
};

// Gain (dB) and phase (degrees) of `out` against a sine at freq, fitted over
// the last `span` samples (whole cycles).
struct GainPhase {
    double db, degrees;
};

// Correlates the tail with sin and cos at freq. For out = A sin(w + phi) over whole cycles, s ≈
// A·span/2·cos phi and c ≈ A·span/2·sin phi, so 2/span·hypot gives A and atan2(c, s) gives phi. At
// 48 kHz a 1 kHz cycle is 48 samples, so a span of 9600 is 200 cycles and 2400 is 50.
GainPhase Measure(const std::vector<double>& out, double freq, double amplitude, int span)
{
    double s = 0.0, c = 0.0;
    const int start = static_cast<int>(out.size()) - span;
    for (int i = start; i < static_cast<int>(out.size()); ++i) {
        const double w = 2 * kPi * freq * i / kFs;
        s += out[i] * std::sin(w);
        c += out[i] * std::cos(w);
    }
    const double a = 2.0 / span * std::hypot(s, c);
    return {20.0 * std::log10(a / amplitude), std::atan2(c, s) * 180.0 / kPi};
}

TEST(EqualiserEngine, DefaultsAreNearlyTransparentAt1kHz)
{
    struct Case {
        double oversample, expectedDb;
    };
    // Oversample 1.0 selects factor 4 and 0.0 selects factor 16 (see SettersConvertTheirValues);
    // each factor has its own small expected gain.
    for (const Case c : {Case {1.0, 0.02}, Case {0.0, 0.03}}) {
        Rig rig;
        rig.engine.SetOversample(c.oversample);
        // One second of tone; only the last 0.2 s is measured, after the filters settle.
        const Stereo out = rig.Run(Sine(48000, 1000.0, 0.1));
        for (const std::vector<double>* channel : {&out.left, &out.right}) {
            const GainPhase gp = Measure(*channel, 1000.0, 0.1, 9600);
            EXPECT_NEAR(gp.db, c.expectedDb, 0.005) << "factor " << rig.engine.OversampleFactor();
            EXPECT_NEAR(gp.degrees, 0.0, 0.5);
        }
    }
}

// The first run fills the filter histories with bypass off. Then bypass must copy the input
// exactly, even with -12 dB output gain and active filters. Blocks of 77 do not divide 3000.
TEST(EqualiserEngine, BypassCopiesInputBitForBitWhateverTheGain)
{
    Rig rig;
    rig.engine.SetOutDb(-12.0);
    rig.hpf = 4.0;
    rig.lpf = 0.6;
    const Stereo in = Noise(3000, 1.0, 1);
    rig.Run(in);
    rig.bypass = 1.0;  // read from the record, no setter involved
    const Stereo out = rig.Run(in, 77);
    EXPECT_EQ(0, std::memcmp(in.left.data(), out.left.data(), in.Frames() * sizeof(double)));
    EXPECT_EQ(0, std::memcmp(in.right.data(), out.right.data(), in.Frames() * sizeof(double)));
}

// -12 dB is 10^(-0.6) ≈ 0.251189. The 1e-14 tolerance requires the gain to be a pure final scale
// that leaves the filtered signal otherwise unchanged.
TEST(EqualiserEngine, OutputGainScalesTheProcessedSignal)
{
    Rig loud, quiet;
    quiet.engine.SetOutDb(-12.0);
    const Stereo in = Noise(4000, 0.5, 2);
    const Stereo a = loud.Run(in), b = quiet.Run(in);
    const double ratio = std::pow(10.0, -0.6);
    EXPECT_NEAR(ratio, 0.251189, 1e-6);
    for (int i = 0; i < in.Frames(); ++i) {
        ASSERT_NEAR(b.left[i], a.left[i] * ratio, 1e-14);
        ASSERT_NEAR(b.right[i], a.right[i] * ratio, 1e-14);
    }
}

// Passing the same pointers as input and output requires the engine to read each input sample
// before it overwrites it; the result must be bit-identical to separate buffers.
TEST(EqualiserEngine, InPlaceProcessingEqualsSeparateBuffers)
{
    Rig separate, inPlace;
    for (Rig* r : {&separate, &inPlace}) {
        r->hpf = 2.0;
        r->lpf = 0.4;
        r->engine.SetMid(0.8);
    }
    const Stereo in = Noise(5000, 0.8, 3);
    const Stereo expected = separate.Run(in, 100);
    Stereo buffer = in;
    for (int at = 0; at < buffer.Frames(); at += 100) {
        double* io[2] = {buffer.left.data() + at, buffer.right.data() + at};
        // 5000 frames in blocks of 100 is exactly 50 blocks, matching separate.Run(in, 100) block
        // for block.
        inPlace.engine.ProcessBlock(io, io, 100, kFs);
    }
    EXPECT_EQ(expected.left, buffer.left);
    EXPECT_EQ(expected.right, buffer.right);
}

// Smoothers step twice per block whatever its length; a block of zeros
// leaves every history at zero, so only the smoother states tell blocks
// apart. The first block settles them; the glide to a new Mid follows.
TEST(EqualiserEngine, SmoothersCountBlocksNotSamples)
{
    // silence is two zero frames; probe is 64 noise frames whose output exposes the smoother
    // state.
    const Stereo silence(2), probe = Noise(64, 0.5, 4);
    const auto runAfter = [&](const std::vector<int>& silentBlocks) {
        Rig rig;
        // An empty block with null pointers is the first block, so it settles the smoothers before
        // Mid changes.
        rig.engine.ProcessBlock(nullptr, nullptr, 0, kFs);
        rig.engine.SetMid(0.9);
        for (int frames : silentBlocks) {
            if (frames == 0) {
                rig.engine.ProcessBlock(nullptr, nullptr, 0, kFs);  // reads and writes nothing
            } else {
                rig.Run(Stereo(frames), frames);
            }
        }
        return rig.Run(probe).left;
    };
    // Two one-frame blocks equal two empty blocks, and one two-frame block equals one empty block;
    // but two blocks differ from one, so the smoothers advance per block.
    EXPECT_EQ(runAfter({1, 1}), runAfter({0, 0}));
    EXPECT_EQ(runAfter({2}), runAfter({0}));
    EXPECT_NE(runAfter({1, 1}), runAfter({2}));
}

// SetOutDb(12) gives 10^(12/20) ≈ 3.981072 and 0 dB gives exactly 1. Of the oversample values
// tried, only 1.0 gives factor 4; 0.0 and 0.7 both give 16.
TEST(EqualiserEngine, SettersConvertTheirValues)
{
    Rig rig;
    rig.engine.SetOutDb(12.0);
    EXPECT_NEAR(rig.engine.OutputGain(), 3.981072, 1e-6);
    rig.engine.SetOutDb(0.0);
    EXPECT_EQ(rig.engine.OutputGain(), 1.0);
    rig.engine.SetOversample(0.0);
    EXPECT_EQ(rig.engine.OversampleFactor(), 16);
    rig.engine.SetOversample(1.0);
    EXPECT_EQ(rig.engine.OversampleFactor(), 4);
    rig.engine.SetOversample(0.7);
    EXPECT_EQ(rig.engine.OversampleFactor(), 16);
}

TEST(EqualiserEngine, RecoversFromNonFiniteInput)
{
    // Each bad value goes into the left channel at sample 100 and the right channel at sample 200
    // of one block.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        Rig rig;
        rig.hpf = 3.0;
        rig.lpf = 0.5;
        rig.engine.SetLowBoost(0.6);
        Stereo poisoned = Sine(512, 1000.0, 0.1);
        poisoned.left[100] = poisoned.right[200] = bad;
        // After the poisoned block, 0.1 s of clean tone must be finite throughout and no lower
        // than -20 dB over its last 50 cycles, so the engine recovers rather than staying silent.
        rig.Run(poisoned);
        const Stereo out = rig.Run(Sine(4800, 1000.0, 0.1));
        for (int i = 0; i < out.Frames(); ++i) {
            ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i])) << "sample " << i;
        }
        EXPECT_GT(Measure(out.left, 1000.0, 0.1, 2400).db, -20.0);
        EXPECT_GT(Measure(out.right, 1000.0, 0.1, 2400).db, -20.0);
    }
}

// The written order's output depends on the scenario alone, not on the engine's
// path: it is computed for the first path and replayed for the others (computing it
// for each was most of these tests' time).
std::map<std::string, Stereo>& WrittenOrderOutputs()
{
    // A function-local static lives for the whole test program and is shared by every
    // parameterised instance.
    static std::map<std::string, Stereo> outputs;
    return outputs;
}

// The engine and the written order side by side, fed the same settings and
// the same per-sample values. `scenario` names the settings and material.
class Twin {
public:
    // A recorded output for this scenario switches the Twin to replay. Otherwise the reference
    // computes each block and the destructor stores it.
    Twin(SaturationPath path, std::string scenario) : scenario(std::move(scenario))
    {
        const auto known = WrittenOrderOutputs().find(this->scenario);
        if (known != WrittenOrderOutputs().end()) replay = &known->second;
        // Chosen before any block; the test expects every path from RunnablePaths to be accepted.
        EXPECT_TRUE(rig.engine.SelectSaturationPath(path));
        // Rig already gave the engine these defaults; repeating them through Apply makes the
        // reference receive the same calls.
        Apply([](auto& e) {
            e.SetHigh(0.5);
            e.SetLowBoost(0.001);
            e.SetLowAtten(0.0);
            e.SetLpf(0.01);
            e.SetMid(0.5);
            e.SetOutDb(0.0);
            e.SetOversample(1.0);
        });
    }

    // A setter call for both, as a host's automation would make it.
    template <class Change>
    void Apply(Change change)
    {
        // The generic lambda is called once with each type, so both engines receive the same call
        // in the same order.
        change(rig.engine);
        change(reference);
    }

    void SetLive(double hpf, double lpf, double bypass)
    {
        // Sets the Rig's atomics and the reference's matching members together.
        rig.hpf = reference.hpf = hpf;
        rig.lpf = reference.lpf = lpf;
        rig.bypass = reference.bypass = bypass;
    }

    ~Twin()
    {
        // Only a Twin that computed the output stores it. emplace leaves an existing entry for the
        // key untouched.
        if (!replay) WrittenOrderOutputs().emplace(scenario, std::move(recorded));
    }

    // Runs one block through both and keeps the worst difference and the peak.
    void Block(const Stereo& in)
    {
        // Both engines process the whole slice as one block at kFs.
        Stereo mine(in.Frames());
        const double* ins[2] = {in.left.data(), in.right.data()};
        double* mineOut[2] = {mine.left.data(), mine.right.data()};
        rig.engine.ProcessBlock(ins, mineOut, in.Frames(), kFs);
        const Stereo theirs = WrittenOrder(in);
        for (int i = 0; i < in.Frames(); ++i) {
            // peak comes from the reference output only; worst is the largest absolute difference
            // on either channel.
            peak = std::max({peak, std::fabs(theirs.left[i]), std::fabs(theirs.right[i])});
            worst =
                std::max({worst, std::fabs(mine.left[i] - theirs.left[i]), std::fabs(mine.right[i] - theirs.right[i])});
        }
    }

    void Run(const Stereo& in, int block)
    {
        // The last block is shorter when the length does not divide evenly.
        for (int at = 0; at < in.Frames(); at += block) Block(Slice(in, at, std::min(block, in.Frames() - at)));
    }

    // No bounds check; callers keep at + frames within the input.
    static Stereo Slice(const Stereo& in, int at, int frames)
    {
        Stereo s(frames);
        std::copy_n(in.left.begin() + at, frames, s.left.begin());
        std::copy_n(in.right.begin() + at, frames, s.right.begin());
        return s;
    }

    Rig rig;
    reference::Engine reference;
    // Both start at zero and accumulate over the Twin's whole life.
    double peak = 0.0, worst = 0.0;

private:
    // When replaying, the reference engine still gets setter calls but never processes a block.
    // Slices are taken consecutively, with played counting the frames used.
    Stereo WrittenOrder(const Stereo& in)
    {
        if (replay) {
            if (played + in.Frames() > replay->Frames()) {
                ADD_FAILURE() << scenario << " ran longer than when it was recorded";
                // A run longer than the recording fails and returns zeros rather than reading past
                // the stored output.
                return Stereo(in.Frames());
            }
            played += in.Frames();
            return Slice(*replay, played - in.Frames(), in.Frames());
        }
        Stereo theirs(in.Frames());
        const double* ins[2] = {in.left.data(), in.right.data()};
        double* theirsOut[2] = {theirs.left.data(), theirs.right.data()};
        reference.ProcessBlock(ins, theirsOut, in.Frames(), kFs);
        recorded.left.insert(recorded.left.end(), theirs.left.begin(), theirs.left.end());
        recorded.right.insert(recorded.right.end(), theirs.right.begin(), theirs.right.end());
        return theirs;
    }

    std::string scenario;
    // Points into the static map; std::map references stay valid when other keys are inserted.
    const Stereo* replay = nullptr;
    Stereo recorded;
    int played = 0;
};

// The fast paths re-associate sums and scale coefficients once per block:
// within these fractions of the output's peak of the written order.
constexpr double kBoundFactor4 = 1e-9;
// Used for factor 16 (oversample 0.0) and for the sweeps, which mix both factors.
constexpr double kBoundFactor16 = 1e-6;

// Appends each part's channels in order; an empty Stereo contributes nothing.
Stereo Concat(std::initializer_list<Stereo> parts)
{
    Stereo all;
    for (const Stereo& p : parts) {
        all.left.insert(all.left.end(), p.left.begin(), p.left.end());
        all.right.insert(all.right.end(), p.right.begin(), p.right.end());
    }
    return all;
}

class EnginePathTest : public testing::TestWithParam<SaturationPath> {};

TEST_P(EnginePathTest, MatchesTheWrittenOrderOnNoiseSinesAndSilenceAfterLoudMaterial)
{
    // 0.5 s full-scale noise, 0.5 s of a 1 kHz tone, 1 s of silence, 0.2 s of a loud 60 Hz tone
    // and 0.1 s of quiet noise: 110400 frames.
    const Stereo material = Concat(
        {Noise(24000, 1.0, 11), Sine(24000, 1000.0, 0.5), Stereo(48000), Sine(9600, 60.0, 0.9), Noise(4800, 0.02, 12)});
    for (double oversample : {1.0, 0.0}) {
        for (int block : {512, 64, 1, 1000}) {
            // The scenario string holds oversample and block, so each combination is recorded once
            // and replayed for each later path.
            Twin twin(GetParam(),
                      "material, oversample " + std::to_string(oversample) + ", blocks of " + std::to_string(block));
            twin.Apply([&](auto& e) { e.SetOversample(oversample); });
            // Single-frame blocks run only the first 3000 frames.
            twin.Run(block == 1 ? Twin::Slice(material, 0, 3000) : material, block);
            const double bound = oversample != 0.0 ? kBoundFactor4 : kBoundFactor16;
            // A peak above 0.5 shows the material reached the output, so the relative bound is
            // meaningful.
            EXPECT_GT(twin.peak, 0.5);
            EXPECT_LE(twin.worst, bound * twin.peak) << "oversample " << oversample << ", blocks of " << block;
        }
    }
}

TEST_P(EnginePathTest, MatchesTheWrittenOrderAtEveryHighPassCornerAndLowPassSetting)
{
    const Stereo material = Concat({Noise(4800, 0.8, 13), Sine(4800, 150.0, 0.7)});
    for (double oversample : {1.0, 0.0})
        for (double lpf : {0.01, 0.02, 0.3, 1.0})
            for (int corner = 0; corner <= kHpfCorners; ++corner) {
                // One scenario per factor, LPF value and corner, so the whole table is recorded
                // once.
                Twin twin(GetParam(), "oversample " + std::to_string(oversample) + ", LPF " + std::to_string(lpf) +
                                          ", corner " + std::to_string(corner));
                twin.Apply([&](auto& e) {
                    e.SetOversample(oversample);
                    e.SetLpf(lpf);
                });
                // The corner goes in as the high-pass per-sample value, from 0 through
                // kHpfCorners.
                twin.SetLive(corner, lpf, 0.0);
                twin.Run(material, 480);
                const double bound = oversample != 0.0 ? kBoundFactor4 : kBoundFactor16;
                EXPECT_LE(twin.worst, bound * twin.peak) << "corner " << corner << ", LPF " << lpf;
            }
}

// Automation through every setter and per-sample value between blocks of
// changing length, both factors in turn.
TEST_P(EnginePathTest, MatchesTheWrittenOrderUnderParameterSweeps)
{
    // One scenario covers the whole sweep, so the random draws must be the same on every path; the
    // fixed seed ensures this.
    Twin twin(GetParam(), "sweeps");
    const Stereo material = Concat({Noise(20000, 0.7, 14), Sine(20000, 440.0, 0.9)});
    std::mt19937 rng(15);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int at = 0, block = 0;
    while (at < material.Frames()) {
        // Block lengths cycle through 512, 7, 300, 64, 1000 and 1, clipped at the end of the
        // material.
        const int frames = std::min(material.Frames() - at, std::vector<int> {512, 7, 300, 64, 1000, 1}[block % 6]);
        const double high = unit(rng), boost = 0.001 + 0.899 * unit(rng), atten = unit(rng),
                     mid = 0.02 + 0.96 * unit(rng);
        // Every fifth block puts the LPF back at 0.01. Output gain is floor(-12 + 24u) with u in
        // [0, 1), so -12 to 11 dB.
        const double lpf = block % 5 == 0 ? 0.01 : 0.01 + 0.99 * unit(rng), out = std::floor(-12.0 + 24.0 * unit(rng));
        // Blocks 0–19 use factor 4, blocks 20–39 factor 16, and so on.
        const double oversample = block / 20 % 2 == 0 ? 1.0 : 0.0;
        twin.Apply([&](auto& e) {
            e.SetHigh(high);
            e.SetLowBoost(boost);
            e.SetLowAtten(atten);
            e.SetMid(mid);
            e.SetLpf(lpf);
            e.SetOutDb(out);
            e.SetOversample(oversample);
        });
        // The high-pass value cycles 0–5, and bypass is on for blocks where block % 9 == 4.
        twin.SetLive(block % 6, lpf, block % 9 == 4 ? 1.0 : 0.0);
        twin.Block(Twin::Slice(material, at, frames));
        at += frames;
        ++block;
    }
    EXPECT_GT(twin.peak, 0.5);
    EXPECT_LE(twin.worst, kBoundFactor16 * twin.peak);
}

// Only paths the running machine supports are instantiated; PathName gives each instance a
// readable suffix.
INSTANTIATE_TEST_SUITE_P(Paths, EnginePathTest, testing::ValuesIn(RunnablePaths()),
                         [](const testing::TestParamInfo<SaturationPath>& info) { return PathName(info.param); });

// Each lane's network simulation, as the design gives it.
template <class Shape, int N>
void ExpectLane(const StereoStateSection<Shape>& section, int lane, const StateDesign<N>& design)
{
    // Each coefficient is stored per lane as the last index; exact equality requires the engine's
    // design to follow the same arithmetic as the design shown.
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < N; ++j) EXPECT_EQ(section.phi[i][j][lane], design.phi[i][j]) << "lane " << lane;
        EXPECT_EQ(section.gamma[i][lane], design.gamma[i]) << "lane " << lane;
        EXPECT_EQ(section.c[i][lane], design.c[i]) << "lane " << lane;
    }
    EXPECT_EQ(section.d[lane], design.d) << "lane " << lane;
}

// The first block after creation or Reset starts each smoother at the setting
// in force for it, one set just before included (there is nothing to glide
// from); then two steps per block, the left channel's sections from the first,
// the right channel's from the second.
TEST(EqualiserEngine, SmoothersStartAtTheFirstBlocksSettingsThenStepTwicePerBlock)
{
    // Runs once on a fresh engine and once after a run followed by Reset; both must start the
    // smoothers the same way.
    for (bool reset : {false, true}) {
        Rig rig;
        if (reset) {
            rig.Run(Noise(512, 0.5, 21));
            rig.engine.Reset();
        }
        // Low Boost, Low Atten, Mid, High
        const double first[4] = {0.6, 0.3, 0.9, 0.2}, later[4] = {0.9, 0.6, 0.2, 0.9};
        // Low Atten is smoothed as 1 − atten, matching what LowSection::Design takes.
        ValueSmoother boost {1.0, 0.0, first[0]}, keep {1.0, 0.0, 1.0 - first[1]}, mid {1.0, 0.0, first[2]},
            high {1.0, 0.0, first[3]};
        for (ValueSmoother* s : {&boost, &keep, &mid, &high}) {
            // exp(-2π·1000/48000) ≈ 0.877, so each step moves about 12% of the way to the target.
            s->feedback = std::exp(-2.0 * kPi * 1000.0 / kFs);
            s->gain = 1.0 - s->feedback;
        }
        for (int block = 0; block < 3; ++block) {
            const double(&k)[4] = block == 0 ? first : later;
            rig.engine.SetLowBoost(k[0]);
            rig.engine.SetLowAtten(k[1]);
            rig.engine.SetMid(k[2]);
            rig.engine.SetHigh(k[3]);
            rig.Run(Noise(100, 0.5, 16));
            for (int lane = 0; lane < 2; ++lane) {
                LowSection low;
                // The lane loop steps every smoother once per lane, giving the left lane the first
                // step and the right lane the second, as the engine does.
                const double v = boost.Step(k[0]);
                low.Design(kFs, keep.Step(1.0 - k[1]), v);
                // The engine runs the network's input gain in the low section's input terms.
                for (double& g : low.state.gamma) g *= kNetworkInputGain;
                low.state.d *= kNetworkInputGain;
                MidSection midDesign;
                midDesign.Design(kFs, 1.0 - mid.Step(k[2]));
                HighSection highDesign;
                highDesign.Design(kFs, high.Step(k[3]));
                ExpectLane(rig.engine.Sections().low, lane, low.state);
                ExpectLane(rig.engine.Sections().mid, lane, midDesign.state);
                ExpectLane(rig.engine.Sections().high, lane, highDesign.state);
            }
        }
    }
}

// Compares input and output histories exactly on both lanes; a NaN in either makes them differ.
template <int N>
bool SameHistory(const StereoSection<N>& a, const StereoSection<N>& b)
{
    for (int i = 0; i < N; ++i)
        for (int lane = 0; lane < 2; ++lane)
            if (a.x[i][lane] != b.x[i][lane] || a.y[i][lane] != b.y[i][lane]) return false;
    return true;
}

template <class Shape>
bool SameHistory(const StereoStateSection<Shape>& a, const StereoStateSection<Shape>& b)
{
    // Bytewise comparison of state and stored input, so even a sign-of-zero change counts as a
    // change.
    return std::memcmp(a.x, b.x, sizeof a.x) == 0 && std::memcmp(&a.input, &b.input, sizeof a.input) == 0;
}

// A section that does not run keeps its history untouched until it runs again.
TEST(EqualiserEngine, SectionsThatDoNotRunKeepTheirHistory)
{
    Rig rig;
    rig.hpf = 3.0;
    rig.lpf = 0.5;
    rig.engine.SetLpf(0.5);
    // Corner 3 and LPF 0.5 make the high-pass and low-pass sections run on this block.
    rig.Run(Noise(512, 0.8, 17));

    FilterSections before = rig.engine.Sections();
    rig.hpf = 1.0;
    rig.lpf = 0.01;  // the off value: the signal passes the low-pass untouched
    rig.Run(Noise(512, 0.8, 18));
    // Moving to corner 1 runs hpf[0] but not hpf[2], and LPF 0.01 leaves the low-pass section
    // idle.
    EXPECT_TRUE(SameHistory(before.hpf[2], rig.engine.Sections().hpf[2]));
    EXPECT_FALSE(SameHistory(before.hpf[0], rig.engine.Sections().hpf[0]));
    EXPECT_TRUE(SameHistory(before.lpf, rig.engine.Sections().lpf));

    before = rig.engine.Sections();
    // With bypass on, none of the three equaliser sections may update.
    rig.bypass = 1.0;
    rig.Run(Noise(512, 0.8, 19));
    EXPECT_TRUE(SameHistory(before.low, rig.engine.Sections().low));
    EXPECT_TRUE(SameHistory(before.mid, rig.engine.Sections().mid));
    EXPECT_TRUE(SameHistory(before.high, rig.engine.Sections().high));
}

// At both ends of the rates the engine runs at, every knob at either end of its
// range gives finite sound.
TEST(EqualiserEngine, FiniteAtTheEndsOfItsRates)
{
    for (double rate : {EqualiserEngine::kLowestSampleRate, EqualiserEngine::kHighestSampleRate})
        for (double knob : {0.0, 1.0}) {
            Rig rig;
            rig.rate = rate;
            // The knob takes each extreme: corner 1 or 5, LPF 0.02 or 1.0, with the other knobs at
            // their matching range ends and +12 dB output.
            rig.hpf = 1.0 + 4.0 * knob;
            rig.lpf = 0.02 + 0.98 * knob;
            rig.engine.SetLpf(rig.lpf);
            rig.engine.SetHigh(knob);
            rig.engine.SetLowBoost(0.001 + 0.899 * knob);
            rig.engine.SetLowAtten(knob);
            rig.engine.SetMid(0.02 + 0.96 * knob);
            rig.engine.SetOutDb(12.0);
            const Stereo out = rig.Run(Noise(4800, 1.0, 22));
            for (int i = 0; i < out.Frames(); ++i)
                ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i])) << rate << " Hz, sample " << i;
        }
}

// A reset is a fresh start: after loud material through every filter, silence
// gives silence from the first sample, and a tone gives what a new engine gives.
TEST(EqualiserEngine, ResetStartsAsAFreshEngine)
{
    // Both Rigs are configured identically so only the history of used differs.
    const auto configure = [](Rig& rig) {
        rig.hpf = 2.0;
        rig.lpf = 0.4;
        rig.engine.SetLowBoost(0.9);
        rig.engine.SetLowAtten(0.3);
    };
    Rig used, fresh;
    configure(used);
    configure(fresh);
    used.Run(Noise(4800, 0.9, 20));
    used.engine.Reset();
    // Silence after Reset must give exact zeros from the first sample, so no filter history
    // survives.
    for (double v : used.Run(Stereo(512)).left) ASSERT_EQ(v, 0.0);
    used.engine.Reset();
    const Stereo tone = Sine(2048, 1000.0, 0.5);
    // A second Reset follows the silent run, so both Rigs start the tone from a fresh state.
    EXPECT_EQ(used.Run(tone).left, fresh.Run(tone).left);
}

}  // namespace
