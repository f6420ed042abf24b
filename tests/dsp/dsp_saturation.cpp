/*
 * Checks the saturation stage against the reference engine: first the all-pole filter design and
 * the reference shaper that serves as the yardstick, then the shaping kernel and the whole stage
 * on every path RunnablePaths reports. The stage takes interleaved stereo frames, left at even and
 * right at odd indices. It is compared with two mono reference stages stepped one sample at a
 * time, one per channel. The fixture selects the tested path before Design. Later tests read
 * History() to check the state kept between calls across a change of factor, after silence, with
 * tiny input and with non-finite input.
 */
#include "DspMath.h"
#include "ReferenceEngine.h"
#include "RunnablePaths.h"
#include "SaturationStage.h"
#include "Shaper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <limits>
#include <random>
#include <vector>

namespace {

// Sums c[1..kAllPoleOrder] as the feedback and returns c[0] / (1 - feedback), the response at z =
// 1 of the c[0] / (1 - Σ c[i] z^-i) form that MagnitudeAt evaluates; a sum near 1 makes the result
// very large.
double DcGain(const AllPoleCoeffs& k)
{
    double feedback = 0.0;
    for (int i = 1; i <= kAllPoleOrder; ++i) feedback += k.c[i];
    return k.c[0] / (1.0 - feedback);
}

// fc is in cycles per sample: each term multiplies c[i] by e^(-j·2π·fc·i), so fc = 0 gives
// DcGain's value whenever that denominator is positive.
double MagnitudeAt(const AllPoleCoeffs& k, double fc)
{
    std::complex<double> den = 1.0;
    for (int i = 1; i <= kAllPoleOrder; ++i) den -= k.c[i] * std::polar(1.0, -2.0 * kPi * fc * i);
    return k.c[0] / std::abs(den);
}

TEST(DesignAllPole, MatchesPublishedCoefficientsWithUnityDcGain)
{
    AllPoleCoeffs four, sixteen;
    DesignAllPole(four, 0.05);
    DesignAllPole(sixteen, 0.0125);
    // Index 10 is read, so kAllPoleOrder is at least 10; each tolerance is scaled to its value's
    // size, e.g. 1e-13 for a c[0] near 9e-9.
    EXPECT_NEAR(four.c[0], 0.00157852, 1e-8);
    EXPECT_NEAR(four.c[1], 5.541702, 1e-6);
    EXPECT_NEAR(four.c[10], -0.00813393, 1e-8);
    EXPECT_NEAR(sixteen.c[0], 8.9969e-9, 1e-13);
    EXPECT_NEAR(sixteen.c[1], 8.812662, 1e-6);
    EXPECT_NEAR(sixteen.c[10], -0.300314, 1e-6);
    // Both designs must pass a constant input at its own level within 1e-6, however small their
    // c[0].
    EXPECT_NEAR(DcGain(four), 1.0, 1e-6);
    EXPECT_NEAR(DcGain(sixteen), 1.0, 1e-6);
    // A Bessel prototype normalised to -3 dB at 1 rad/s lands near fc.
    EXPECT_NEAR(MagnitudeAt(four, 0.05), 1.0 / std::sqrt(2.0), 0.05);
}

// Index 199 is read below, so kValues holds at least 200 entries.
float Table(int i) { return ShaperTable::kValues[i]; }
double Scale() { return static_cast<double>(ShaperTable::kScale); }

// The yardstick itself, pinned to the curve's published values.
TEST(ReferenceShapeSample, InterpolatesTheTableWithInvertedSign)
{
    // The exact float is pinned because the expected values below are computed from it.
    EXPECT_EQ(ShaperTable::kScale, 142.14300537109375f);
    // 0.1 × 142.143… = 14.2143…, so input 0.1 falls between entries 14 and 15 with this fractional
    // part.
    const double frac = 0.1 * Scale() - 14.0;
    EXPECT_NEAR(frac, 0.2143005, 1e-7);
    // Linear interpolation between those two entries, given as literals and weighted 1 - frac and
    // frac, then negated: about -0.072718.
    const double expected = -(double(0.071652435f) * (1.0 - frac) + double(0.07662585f) * frac);
    EXPECT_NEAR(expected, -0.072718, 1e-6);
    EXPECT_DOUBLE_EQ(reference::ShapeSample(0.1), expected);
    // The curve is odd: negating the input negates the output exactly.
    EXPECT_DOUBLE_EQ(reference::ShapeSample(-0.1), -expected);
    // Near zero the output is about -0.725 times the input.
    EXPECT_NEAR(reference::ShapeSample(1e-4), -0.725e-4, 0.001e-4);
}

TEST(ReferenceShapeSample, SaturatesAndMapsUnusableInputsToZero)
{
    EXPECT_EQ(reference::ShapeSample(2.0), -double(0.8333206f));
    EXPECT_EQ(reference::ShapeSample(-1.4), double(0.8333206f));
    // 199.5 scaled sits past index 199 and takes that entry alone; so does 1.4e7, which scales to
    // about 1.99e9, still under 2^31 ≈ 2.15e9.
    EXPECT_EQ(reference::ShapeSample(199.5 / Scale()), -double(Table(199)));
    EXPECT_EQ(reference::ShapeSample(1.4e7), -double(Table(199)));
    // 2.2e7 scales to about 3.13e9, past 2^31, and gives zero like infinity and NaN; the kernel
    // test probes ±2^31 / Scale at that edge.
    EXPECT_EQ(reference::ShapeSample(2.2e7), 0.0);
    EXPECT_EQ(reference::ShapeSample(std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(reference::ShapeSample(std::numeric_limits<double>::quiet_NaN()), 0.0);
    // The sign inversion holds for zero too: +0 maps to -0 and -0 maps to +0.
    EXPECT_TRUE(std::signbit(reference::ShapeSample(+0.0)));
    EXPECT_FALSE(std::signbit(reference::ShapeSample(-0.0)));
}

// Uniform in [-amplitude, amplitude), giving the same sequence for the same seed with a given
// standard library.
std::vector<double> Noise(int n, double amplitude, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-amplitude, amplitude);
    std::vector<double> v(n);
    for (double& s : v) s = u(rng);
    return v;
}

class SaturationPathTest : public testing::TestWithParam<SaturationPath> {
protected:
    // SelectPath comes before Design, and a refusal is reported as a failure; the stage is
    // returned by value.
    SaturationStage Stage(int factor) const
    {
        SaturationStage stage;
        EXPECT_TRUE(stage.SelectPath(GetParam()));
        stage.Design(factor);
        return stage;
    }
};

TEST_P(SaturationPathTest, ShapesBitForBitLikeTheDefinition)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Hand-picked edges come first: signed zeros, a tiny normal value, exact table positions 14,
    // 198 and 199, a point just below 199, saturating inputs, ±2^31 scaled, and infinities and
    // NaNs of both signs.
    std::vector<double> in = {0.0,
                              -0.0,
                              1e-300,
                              0.1,
                              -0.3,
                              14.0 / Scale(),
                              198.0 / Scale(),
                              198.999 / Scale(),
                              199.0 / Scale(),
                              -1.4,
                              5.0,
                              1.5e7,
                              0x1p31 / Scale(),
                              -0x1p31 / Scale(),
                              inf,
                              -inf,
                              std::numeric_limits<double>::quiet_NaN(),
                              -std::numeric_limits<double>::quiet_NaN()};
    for (double x : Noise(4000, 1.6, 3)) in.push_back(x);
    // The kernel is called only with whole batches of kShapeBatch, so the tail of the noise is cut
    // while the hand-picked values at the front stay.
    in.resize(in.size() / kShapeBatch * kShapeBatch);
    std::vector<double> out(in.size());
    KernelsOf(GetParam()).shape(in.data(), out.data(), int(in.size()));
    for (size_t i = 0; i < in.size(); ++i) {
        const double expected = reference::ShapeSample(in[i]);
        // ASSERT_EQ treats +0 and -0 as equal, so the signs are compared first; the streamed input
        // names the failing sample.
        ASSERT_EQ(std::signbit(out[i]), std::signbit(expected)) << in[i];
        ASSERT_EQ(out[i], expected) << in[i];
    }
}

// The kernels run the filters in another form (a recursion at the frame rate and
// phase filters), so they agree with the written order within its rounding, not
// bit for bit. At factor 16 the written recursion's poles sit so close to 1
// that its rounding noise is amplified about 1e7 times: it is itself only within
// ~1e-6 of exact there. Noise, then silence after it, then a sine, in calls of
// uneven length.
TEST_P(SaturationPathTest, AgreesWithTheWrittenOrder)
{
    struct Case {
        int factor;
        double tolerance;  // of the input's peak
    };
    const int n = 15000;
    std::vector<double> left = Noise(n, 1.2, 1), right = Noise(n, 0.4, 2);
    // Left gets noise up to frame 5000, silence up to 10000 and a 0.8 sine after; right gets
    // quieter noise up to 5000 and silence after, so the two channels change at different times.
    std::fill(left.begin() + 5000, left.begin() + 10000, 0.0);
    std::fill(right.begin() + 5000, right.end(), 0.0);
    for (int i = 10000; i < n; ++i) left[i] = 0.8 * std::sin(0.05 * i);
    std::vector<double> dry(2 * n), wet(2 * n);
    for (int i = 0; i < n; ++i) {
        dry[2 * i] = left[i];
        dry[2 * i + 1] = right[i];
    }
    for (const Case c : {Case {4, 1e-9}, Case {16, 1e-6}}) {
        SaturationStage stage = Stage(c.factor);
        // Call lengths follow length·3 mod 301 + 1, giving 1, 4, 13, 40, 121, 63, 190, 270 and so
        // on, never above 301; min trims the last call to the frames left.
        for (int at = 0, length = 1; at < n; at += length, length = length * 3 % 301 + 1)
            stage.Process(&dry[2 * at], &wet[2 * at], std::min(length, n - at));
        reference::SaturationStage references[2];
        for (reference::SaturationStage& r : references) r.Design(c.factor);
        for (int i = 0; i < n; ++i) {
            // The tolerance is multiplied by each channel's peak, 1.2 for left and 0.4 for right;
            // each reference steps its own channel in lockstep with the frame index.
            ASSERT_NEAR(wet[2 * i], references[0].Step(left[i], c.factor), c.tolerance * 1.2) << "left " << i;
            ASSERT_NEAR(wet[2 * i + 1], references[1].Step(right[i], c.factor), c.tolerance * 0.4) << "right " << i;
        }
    }
}

// Whether any of a history's channel pairs passes `test`.
template <size_t Rows>
bool AnyOf(const double (&pairs)[Rows][2], bool (*test)(double))
{
    // Reads the Rows × 2 array as 2·Rows contiguous doubles, so both channels of every row are
    // tested.
    return std::any_of(&pairs[0][0], &pairs[0][0] + 2 * Rows, test);
}

bool HistoryHas(const SaturationStage& stage, bool (*test)(double))
{
    // Only the frame, decimated and shaped histories are searched.
    const SaturationHistory& h = stage.History();
    return AnyOf(h.frame, test) || AnyOf(h.decimated, test) || AnyOf(h.shaped, test);
}

bool IsSubnormal(double v) { return std::fpclassify(v) == FP_SUBNORMAL; }
bool IsNotFinite(double v) { return !std::isfinite(v); }

// Interleaves two channels into frames; right must be at least as long as left.
std::vector<double> Pairs(const std::vector<double>& left, const std::vector<double>& right)
{
    std::vector<double> pairs;
    for (size_t i = 0; i < left.size(); ++i) {
        pairs.push_back(left[i]);
        pairs.push_back(right[i]);
    }
    return pairs;
}

// A change of factor carries both filters over, as the written order's
// recursions go on from their last ten outputs with the new coefficients. That
// continuation is itself ill-conditioned at factor 16 (a history from the other
// factor is amplified about 1e9 times), hence the loose bound; a state dropped or
// carried wrongly is off by the signal's own size.
TEST_P(SaturationPathTest, GoesOnAcrossChangesOfFactorAsTheWrittenOrderDoes)
{
    const int n = 12000, run = 750;
    const std::vector<double> left = Noise(n, 1.0, 21), right = Noise(n, 0.5, 22);
    const std::vector<double> dry = Pairs(left, right);
    std::vector<double> wet(dry.size());
    SaturationStage stage = Stage(4);
    reference::SaturationStage references[2];
    double worst = 0.0;
    for (int at = 0; at < n; at += run) {
        // Even runs use factor 4 and odd runs 16, so the first Design repeats the fixture's 4 and
        // each later one switches factor, 15 times in 16 runs of 750 frames.
        const int factor = at / run % 2 ? 16 : 4;
        // Stage and references are redesigned at the same frame, so both carry their state into
        // the new coefficients.
        stage.Design(factor);
        for (reference::SaturationStage& r : references) r.Design(factor);
        stage.Process(&dry[2 * at], &wet[2 * at], run);
        for (int i = at; i < at + run; ++i)
            worst = std::max({worst, std::fabs(wet[2 * i] - references[0].Step(left[i], factor)),
                              std::fabs(wet[2 * i + 1] - references[1].Step(right[i], factor))});
    }
    EXPECT_LT(worst, 2e-3);
}

TEST_P(SaturationPathTest, SilenceAfterLoudInputNeverLeavesSubnormals)
{
    for (int factor : {4, 16}) {
        SaturationStage stage = Stage(factor);
        // 4800 frames of full-scale noise on both channels fill the histories before the silence.
        std::vector<double> loud = Pairs(Noise(4800, 1.0, 5), Noise(4800, 1.0, 6)), wet(loud.size());
        stage.Process(loud.data(), wet.data(), 4800);
        constexpr int kCall = 97;
        const std::vector<double> silence(2 * kCall, 0.0);
        // 990 calls of 97 frames give about 96000 frames of silence, with the histories checked
        // after every call, not only at the end.
        for (int at = 0; at < 96000; at += kCall) {
            stage.Process(silence.data(), wet.data(), kCall);
            ASSERT_FALSE(HistoryHas(stage, IsSubnormal)) << "factor " << factor << " at " << at;
        }
    }
}

TEST_P(SaturationPathTest, TinyConstantInputHoldsTheUpsamplingFilterAtZero)
{
    SaturationStage stage = Stage(4);
    const std::vector<double> tiny(2 * 10000, 1e-20);
    std::vector<double> wet(tiny.size());
    stage.Process(tiny.data(), wet.data(), 10000);
    // Every frame-history value must be exactly zero after 10000 frames of a constant 1e-20, not
    // merely tiny.
    EXPECT_FALSE(AnyOf(stage.History().frame, [](double v) { return v != 0.0; }));
}

TEST_P(SaturationPathTest, NonFiniteInputDoesNotStick)
{
    SaturationStage stage = Stage(16);
    std::vector<double> in = Pairs(Noise(1000, 0.5, 9), Noise(1000, 0.5, 10)), wet(in.size());
    // in[700] is frame 350's left sample and in[1301] is frame 650's right sample, so each channel
    // gets one bad sample.
    in[700] = std::numeric_limits<double>::quiet_NaN();
    in[1301] = std::numeric_limits<double>::infinity();
    stage.Process(in.data(), wet.data(), 1000);
    EXPECT_FALSE(HistoryHas(stage, IsNotFinite));
    double level[2] = {};
    for (int i = 800; i < 1000; ++i)
        for (int c = 0; c < 2; ++c) level[c] = std::max(level[c], std::fabs(wet[2 * i + c]));
    // Frames 800 to 999 must show more than 0.1 on both channels, from noise of 0.5, so neither
    // channel is left silent after its bad sample.
    EXPECT_GT(level[0], 0.1);
    EXPECT_GT(level[1], 0.1);
}

// One instance of the suite for each path this machine can run, named by PathName.
INSTANTIATE_TEST_SUITE_P(Paths, SaturationPathTest, testing::ValuesIn(RunnablePaths()),
                         [](const testing::TestParamInfo<SaturationPath>& info) { return PathName(info.param); });

TEST(SaturationStage, StartsOnTheFastestPathAndRefusesOnesThatCannotRun)
{
    SaturationStage stage;
    EXPECT_EQ(stage.Path(), FastestSaturationPath());
    // SSE2 must be selectable; AVX2 and AVX-512 are accepted exactly when SaturationPathRuns says
    // they run here.
    EXPECT_TRUE(stage.SelectPath(SaturationPath::kSse2));
    for (SaturationPath path : {SaturationPath::kAvx2, SaturationPath::kAvx512})
        EXPECT_EQ(stage.SelectPath(path), SaturationPathRuns(path)) << PathName(path);
}

}  // namespace
