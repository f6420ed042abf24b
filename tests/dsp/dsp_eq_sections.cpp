/*
 * Checks the equaliser's section designs in the frequency domain and their stereo realisations in
 * time. Cascade designs the low, mid and high sections from knob values and multiplies their
 * responses with the input gain; the results are compared with a response table, with mid extremes
 * and with high- and low-pass corner tables found through Crossing. StereoSection tests drive
 * sines and NaN through a two-lane direct form. ExpectStillAndMoving compares the state simulation
 * with the direct form at fixed settings, then glides a knob as the engine's smoothing would and
 * checks for swell, overshoot and half-rate tone.
 */
#include "EqualiserSections.h"
#include "FrequencyResponse.h"
#include "StereoSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr double kFs = 48000.0;
// Inverting gain of 10^1.125 ≈ 13.34, or 22.5 dB.
const double kInputGain = -std::pow(10.0, 1.125);
// 10^0.725 ≈ 5.309 (14.5 dB); times the high-pass's 0.188192 pass band this is about 0.999.
const double kHpfMakeUp = std::pow(10.0, 0.725);

struct Knobs {
    // The same defaults the engine tests give a Rig.
    double high = 0.5, lowBoost = 0.001, lowAtten = 0.0, mid = 0.5;
};

// The equaliser cascade with its input gain, knobs as settled smoothers.
Complex Cascade(const Knobs& k, double f, double fs = kFs)
{
    LowSection low;
    MidSection mid;
    HighSection high;
    // The low and mid sections take 1 − knob, as in the engine tests.
    low.Design(fs, 1.0 - k.lowAtten, k.lowBoost);
    mid.Design(fs, 1.0 - k.mid);
    high.Design(fs, k.high);
    return kInputGain * Response(low, f, fs) * Response(mid, f, fs) * Response(high, f, fs);
}

struct TableRow {
    const char* name;
    Knobs knobs;
    double db[5];
};

TEST(EqualiserSections, CascadeMatchesPublishedResponseTable)
{
    const double freqs[5] = {20.0, 100.0, 1000.0, 5000.0, 16000.0};
    const TableRow rows[] = {
        {"defaults", {}, {0.07, 0.07, 0.08, 0.07, 0.04}},
        {"low boost 0.9", {0.5, 0.9, 0.0, 0.5}, {15.97, 11.56, -0.18, -1.15, -1.19}},
        {"low atten 1.0", {0.5, 0.001, 1.0, 0.5}, {-18.31, -14.55, -1.55, 0.00, 0.03}},
        {"high 0.0", {0.0, 0.001, 0.0, 0.5}, {0.07, 0.14, 0.68, -7.79, -15.21}},
        {"high 1.0", {1.0, 0.001, 0.0, 0.5}, {0.07, 0.00, -0.53, 7.94, 15.29}},
        {"mid 0.02", {0.5, 0.001, 0.0, 0.02}, {0.05, -0.19, -11.44, -3.22, -0.13}},
        {"mid 0.98", {0.5, 0.001, 0.0, 0.98}, {0.08, 0.33, 11.59, 3.37, 0.20}},
    };
    for (const TableRow& row : rows)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(Db(Cascade(row.knobs, freqs[i])), row.db[i], 0.006) << row.name << " at " << freqs[i] << " Hz";
}

TEST(EqualiserSections, DefaultsKeepThePhaseWithinTwoDegrees)
{
    // Frequencies grow by 5% a step from 20 Hz, about 138 points up to 16 kHz.
    for (double f = 20.0; f <= 16000.0; f *= 1.05) EXPECT_NEAR(Degrees(Cascade({}, f)), 0.0, 2.0) << f << " Hz";
}

// Extreme of the cascade's level between 500 Hz and 5 kHz.
struct Extreme {
    double freq, db;
};

Extreme MidExtreme(double mid, double fs)
{
    Knobs k;
    k.mid = mid;
    // Negating the level for cuts lets one maximum search find a peak for mid above 0.5 and a dip
    // otherwise.
    const double sign = mid > 0.5 ? 1.0 : -1.0;
    Extreme best {0.0, -1e9};
    // 1 Hz steps, so the reported frequency is whole hertz.
    for (double f = 500.0; f <= 5000.0; f += 1.0) {
        const double db = sign * Db(Cascade(k, f, fs));
        if (db > best.db) best = {f, db};
    }
    // The sign is restored so a dip reports a negative level.
    return {best.freq, sign * best.db};
}

TEST(EqualiserSections, MidPeaksAndDipsNear1450HzAtAnySampleRate)
{
    const Extreme peak = MidExtreme(0.98, kFs);
    EXPECT_NEAR(peak.db, 15.5, 0.1);
    EXPECT_NEAR(peak.freq, 1450.0, 60.0);
    const Extreme dip = MidExtreme(0.02, kFs);
    EXPECT_NEAR(dip.db, -15.4, 0.1);
    EXPECT_NEAR(dip.freq, 1450.0, 60.0);
    // At 96 kHz the peak must stay within 3% of its 48 kHz frequency.
    EXPECT_NEAR(MidExtreme(0.98, 96000.0).freq, peak.freq, 0.03 * peak.freq);
}

TEST(EqualiserSections, BoostAndAttenuationTogether)
{
    const Knobs both {0.5, 0.9, 1.0, 0.5};
    EXPECT_NEAR(Db(Cascade(both, 20.0)), 15.3, 0.05);
    EXPECT_NEAR(Db(Cascade(both, 60.0)), 13.2, 0.05);
}

TEST(EqualiserSections, HighPassCornersMatchTheirTable)
{
    const double cornerHz[5] = {67.6, 99.4, 143.8, 204.8, 307.1};
    const double at50HzDb[5] = {-4.52, -6.95, -9.68, -12.50, -15.89};
    for (int k = 1; k <= kHpfCorners; ++k) {
        HpfStage hpf;
        hpf.Design(k, kFs);
        // The pass band is measured at Nyquist, where a high-pass is furthest from its corner.
        const double passBand = std::abs(Response(hpf, kFs / 2.0, kFs));
        EXPECT_NEAR(passBand, 0.188192, 1e-6) << "corner " << k;
        EXPECT_NEAR(Db(kHpfMakeUp * Response(hpf, 50.0, kFs)), at50HzDb[k - 1], 0.006) << "corner " << k;
        const auto magnitude = [&](double f) { return std::abs(Response(hpf, f, kFs)); };
        // The corner is where the magnitude falls 3 dB below the pass band, searched between 10 Hz
        // and 1 kHz.
        EXPECT_NEAR(Crossing(magnitude, passBand / std::sqrt(2.0), 10.0, 1000.0), cornerHz[k - 1], 0.06)
            << "corner " << k;
    }
}

TEST(EqualiserSections, LowPassCornersFollowTheAnalogueModel)
{
    struct Corner {
        double v, analogueHz, rounding;
    };
    // The tolerance grows with frequency; 34.2 kHz and 170 kHz are above Nyquist, so only the
    // pre-warped analogue value can be checked.
    const Corner corners[] = {{1.0, 3725.0, 1.0}, {0.5, 7111.0, 1.0}, {0.1, 34200.0, 100.0}, {0.02, 170000.0, 1000.0}};
    for (const Corner& c : corners) {
        LpfStage lpf;
        lpf.Design(c.v, kFs);
        // Unity gain at DC for every setting.
        EXPECT_NEAR(std::abs(Response(lpf, 0.0, kFs)), 1.0, 1e-12);
        const auto magnitude = [&](double f) { return std::abs(Response(lpf, f, kFs)); };
        const double digitalHz = Crossing(magnitude, 1.0 / std::sqrt(2.0), 10.0, kFs / 2.0);
        // The bilinear transform with K = 2 fs maps analogue w to 2 fs tan(wd / 2 fs).
        const double analogueHz = kFs / kPi * std::tan(kPi * digitalHz / kFs);
        EXPECT_NEAR(analogueHz, c.analogueHz, c.rounding) << "v = " << c.v;
    }
}

// Each lane realises its own channel's transfer function, whatever the other
// lane's coefficients.
TEST(StereoSection, EachLaneRealisesItsChannelsTransferFunction)
{
    MidSection dip, peak;
    dip.Design(kFs, 1.0 - 0.02);
    peak.Design(kFs, 1.0 - 0.98);
    StereoSection<3> both;
    // The left lane gets the dip and the right lane the peak, so any coupling between lanes would
    // show.
    both.SetCoefficients(dip, peak);
    const double f = 1450.0, w = 2.0 * kPi * f / kFs;
    // After the transient, the output is |H| sin(wn + arg H).
    std::vector<StereoSample> out;
    // The dip's transient takes a few seconds to fade below the tolerance.
    for (int n = 0; n < 400000; ++n) out.push_back(both.Tick(StereoSample {std::sin(w * n), std::sin(w * n)}));
    const Complex h[2] = {Response(dip, f, kFs), Response(peak, f, kFs)};
    EXPECT_NEAR(Db(h[0]), -15.4, 0.1);
    EXPECT_NEAR(Db(h[1]), 15.5, 0.1);
    // Only the last 1000 of the 400000 samples are checked, with a tolerance relative to each
    // lane's gain.
    for (int lane = 0; lane < 2; ++lane)
        for (int n = 399000; n < 400000; ++n)
            ASSERT_NEAR(out[n][lane], std::abs(h[lane]) * std::sin(w * n + std::arg(h[lane])), 1e-9 * std::abs(h[lane]))
                << "lane " << lane;
}

// A knob's path through a running section, the section's input at the gain the
// signal path gives it (the low stage's loss cancels the network's input gain).
template <class Shape, class Section>
struct KnobPath {
    const char* name;
    // Designs a section for a knob value at a rate; a plain function pointer, so the lambdas
    // passed must not capture.
    void (*design)(Section& section, double knob, double fs);
    // inputGain scales the test signal as the signal path would; from and to are the knob's ends.
    double from, to, inputGain;
};

// Still, the simulation sounds as the bilinear transform of the network (the
// direct form, on noise, to rounding). Jumping from end to end and back on a
// settled -6 dBFS tone, gliding as the engine's smoothing moves it (a new design
// every 256 samples, each leaving exp(-2 pi 1000 / fs) of the way), it adds no
// low-frequency swell (50 ms means of the output within 0.01), peaks at most
// 1.5 dB over the loudest still setting on its way, and leaves no tone at half
// the sample rate.
template <class Shape, class Section>
void ExpectStillAndMoving(const KnobPath<Shape, Section>& path)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    for (double fs : {kFs, 96000.0})
        for (double share : {0.0, 0.04, 0.5, 0.97, 1.0}) {
            Section s;
            path.design(s, path.from + share * (path.to - path.from), fs);
            StereoSection<Shape::kOrder> direct;
            direct.SetCoefficients(s, s);
            StereoStateSection<Shape> simulated;
            simulated.SetDesigns(s.state, s.state);
            for (int n = 0; n < 4000; ++n) {
                // Both forms get the same noise, and must agree to 1e-11 on each lane.
                const StereoSample x {noise(rng), noise(rng)}, expected = direct.Tick(x), got = simulated.Tick(x);
                ASSERT_NEAR(got[0], expected[0], 1e-11) << path.name << " at " << share << ", " << fs << " Hz";
                ASSERT_NEAR(got[1], expected[1], 1e-11) << path.name << " at " << share << ", " << fs << " Hz";
            }
        }
    // About 0.877 at 48 kHz, so each update covers about 12% of the remaining distance.
    const double keep = std::exp(-2.0 * kPi * 1000.0 / kFs);
    for (double f : {1000.0, 3000.0}) {
        StereoStateSection<Shape> section;
        double knob = path.from, mean = 0.0, alternating = 0.0, loudest = 0.0;
        // The loudest still response along the path at 0.5% steps; the gliding output is later
        // allowed 1.5 dB above it.
        for (double share = 0.0; share <= 1.0; share += 0.005) {
            Section s;
            path.design(s, path.from + share * (path.to - path.from), kFs);
            loudest = std::max(loudest, 0.5 * std::fabs(path.inputGain) * std::abs(Response(s, f, kFs)));
        }
        std::vector<double> out;
        for (int n = 0; n < 3 * int(kFs); ++n) {
            if (n % 256 == 0) {
                // The target is path.from in the first and third seconds and path.to in the
                // second, so the knob glides out and back.
                knob += ((n / int(kFs) == 1 ? path.to : path.from) - knob) * (1.0 - keep);
                Section s;
                path.design(s, knob, kFs);
                section.SetDesigns(s.state, s.state);
            }
            out.push_back(section.Tick(StereoSample {} + 0.5 * path.inputGain * std::sin(2.0 * kPi * f * n / kFs))[0]);
        }
        // 50 ms windows (2400 samples) hopped by 10 ms from the one-second mark.
        const int window = int(0.05 * kFs);
        double peak = 0.0;
        for (int at = int(kFs); at + window <= int(out.size()); at += window / 5)
            mean = std::max(mean, std::fabs(std::accumulate(&out[at], &out[at] + window, 0.0) / window));
        for (int n = int(kFs); n < int(out.size()); ++n) {
            peak = std::max(peak, std::fabs(out[n]));
            // Over the last half second, alternating signs pick out the half-rate component;
            // dividing by 24000 turns the sum into a per-sample amplitude.
            if (n >= int(2.5 * kFs)) alternating += n % 2 ? -out[n] : out[n];
        }
        EXPECT_LE(mean, 0.01) << path.name << " at " << f << " Hz";
        EXPECT_LE(Db(peak / loudest), 1.5) << path.name << " at " << f << " Hz";
        EXPECT_LE(std::fabs(alternating) / (kFs / 2.0), 1e-5) << path.name << " at " << f << " Hz";
    }
}

TEST(StateSection, StillKnobsSoundAsTheBilinearTransformAndMovingOnesAddNothing)
{
    // The two low-section paths use kNetworkInputGain as input gain; mid and high run at unity.
    ExpectStillAndMoving(KnobPath<CascadeShape, LowSection> {
        "low boost at low atten 0", [](LowSection& s, double v, double fs) { s.Design(fs, 1.0, v); }, 0.001, 0.9,
        kNetworkInputGain});
    ExpectStillAndMoving(KnobPath<CascadeShape, LowSection> {
        "low atten", [](LowSection& s, double a, double fs) { s.Design(fs, 1.0 - a, 0.4); }, 0.0, 1.0,
        kNetworkInputGain});
    ExpectStillAndMoving(KnobPath<SlowAndPairShape, MidSection> {
        "mid", [](MidSection& s, double m, double fs) { s.Design(fs, 1.0 - m); }, 0.02, 0.98, 1.0});
    ExpectStillAndMoving(KnobPath<CascadeShape, HighSection> {
        "high", [](HighSection& s, double h, double fs) { s.Design(fs, h); }, 0.0, 1.0, 1.0});
}

TEST(StereoSection, ClearsOnlyTheLaneThatTurnedNonFinite)
{
    HighSection design;
    design.Design(kFs, 0.3);
    StereoSection<2> both;
    both.SetCoefficients(design, design);
    // One finite tick fills both lanes' histories before the NaN arrives on the left lane only.
    both.Tick(StereoSample {0.5, 0.5});
    both.Tick(StereoSample {std::numeric_limits<double>::quiet_NaN(), 0.25});
    // Right-lane values saved before clearing, to check they survive.
    const StereoSample kept[2] = {both.x[0], both.y[1]};
    both.ClearNonFiniteLanes();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(both.x[i][0], 0.0);
        EXPECT_EQ(both.y[i][0], 0.0);
    }
    EXPECT_EQ(both.x[0][1], kept[0][1]);
    EXPECT_EQ(both.y[1][1], kept[1][1]);
    // The kept right-lane output is non-zero, so its survival is not just a cleared zero.
    EXPECT_NE(both.y[1][1], 0.0);
}

}  // namespace
