/*
 * Implements the reference signal path. ProcessBlock first calls RefreshCoefficients, which
 * redesigns every stage and steps the four smoothers. Then, for each sample and channel, it adds
 * 1% of a saturated copy to the dry input, applies the chosen high-pass corner with make-up gain
 * and the optional low-pass, and, unless bypassed, a negative input gain, the low, mid and high
 * sections in series, and the output gain. After the block, any section whose state has gone
 * non-finite is cleared.
 */
#include "ReferenceEngine.h"

#include "DspMath.h"
#include "Shaper.h"

#include <cmath>
#include <initializer_list>

namespace reference {

// q scales |x| into table positions and interpolates linearly between entries i and i+1. For
// example, q = 2.25 gives kValues[2]·0.75 + kValues[3]·0.25. Positions at or past kLast use the
// last entry, and out-of-range or NaN input uses kValues[0]. The result takes the sign opposite to
// x.
double ShapeSample(double x)
{
    const double q = std::fabs(x) * static_cast<double>(ShaperTable::kScale);
    double c = ShaperTable::kValues[0];
    if (q < ShaperTable::kOutOfRange) {  // false for NaN too
        const int i = static_cast<int>(q);
        if (i < ShaperTable::kLast)
            c = double(ShaperTable::kValues[i]) * (1.0 - (q - i)) + double(ShaperTable::kValues[i + 1]) * (q - i);
        else c = ShaperTable::kValues[ShaperTable::kLast];
    }
    return std::copysign(c, -x);
}

// The shift moves past outputs so that h[i] is the i-th previous output, and c[i] weights it. A
// non-finite result, or one smaller than kAllPoleFlushBelow, is stored and returned as 0, so it
// never enters the history.
double AllPoleFilter::Tick(double x, const AllPoleCoeffs& k)
{
    for (int i = kAllPoleOrder; i > 0; --i) h[i] = h[i - 1];
    double y = k.c[0] * x;
    for (int i = 1; i <= kAllPoleOrder; ++i) y += k.c[i] * h[i];
    h[0] = std::isfinite(y) && std::fabs(y) >= kAllPoleFlushBelow ? y : 0.0;
    return h[0];
}

// The design value shrinks with the factor: 0.05 at 4 and 0.0125 at 16.
void SaturationStage::Design(int factor) { DesignAllPole(coeffs, 0.2 / factor); }

// This oversamples by zero-stuffing. Only the first sub-step carries x, and multiplying by factor
// keeps the level the zeros would otherwise dilute. Each sub-sample is shaped and then filtered by
// down. Only the first filtered result is returned, but every sub-step still advances both
// filters.
double SaturationStage::Step(double x, int factor)
{
    double d = 0.0;
    for (int j = 0; j < factor; ++j) {
        const double u = j == 0 ? x : 0.0;
        const double w = factor * up.Tick(u, coeffs);
        const double t = down.Tick(ShapeSample(w), coeffs);
        if (j == 0) d = t;
    }
    return d;
}

void SaturationStage::Clear()
{
    up = AllPoleFilter {};
    down = AllPoleFilter {};
}

// Direct form I. The output is computed from the old histories first, then both histories shift so
// that x[0] and y[0] hold the newest values.
template <int N>
double Section<N>::Tick(double in)
{
    double acc = k.b[0] * in;
    for (int i = 0; i < N; ++i) acc += k.b[i + 1] * x[i];
    for (int i = 0; i < N; ++i) acc -= k.a[i + 1] * y[i];
    const double out = acc / k.a[0];
    for (int i = N - 1; i > 0; --i) {
        x[i] = x[i - 1];
        y[i] = y[i - 1];
    }
    x[0] = in;
    y[0] = out;
    return out;
}

template <int N>
void Section<N>::ClearIfNotFinite()
{
    for (int i = 0; i < N; ++i)
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) {
            for (int j = 0; j < N; ++j) x[j] = y[j] = 0.0;
            return;
        }
}

// Converts dB to a linear factor; for example, 6 dB gives about 1.995.
void Engine::SetOutDb(double db) { outputGain = std::pow(10.0, db / 20.0); }

// The value is truncated first: 1.0 or 2.3 select 4×, while 0.7 or 0.0 select 16×.
void Engine::SetOversample(double value) { oversampleFactor = std::trunc(value) != 0.0 ? 4 : 16; }

void Engine::Reset()
{
    for (Channel& c : channels) c = Channel {};
    // Clearing settled makes the next block start each smoother at its target.
    settled = false;
}

void Engine::RefreshCoefficients(double fs)
{
    for (Channel& c : channels) c.saturation.Design(oversampleFactor);
    // A one-pole smoother with a 1 kHz corner. At 48 kHz, p = exp(-0.1309) ≈ 0.877, so each step
    // moves about 12% of the way toward the target.
    const double p = std::exp(-2.0 * kPi * 1000.0 / fs);
    for (ValueSmoother* s : {&lowBoostSmoother, &lowAttenSmoother, &midSmoother, &highSmoother}) {
        s->feedback = p;
        s->gain = 1.0 - p;
    }
    // lowAtten is smoothed inverted, as 1 - target, and the mid and low designs take it in that
    // form.
    if (!settled) {
        lowBoostSmoother.state = lowBoostTarget;
        lowAttenSmoother.state = 1.0 - lowAttenTarget;
        midSmoother.state = midTarget;
        highSmoother.state = highTarget;
        settled = true;
    }
    for (Channel& c : channels) {
        const double v = lowBoostSmoother.Step(lowBoostTarget);
        const double u = lowAttenSmoother.Step(1.0 - lowAttenTarget);
        LowSection design;
        design.Design(fs, u, v);
        c.low.SetDesigns(design.state, design.state);
    }
    // Every corner is designed, so the sample loop can switch corners through hpf without a
    // redesign.
    for (Channel& c : channels)
        for (int corner = 1; corner <= kHpfCorners; ++corner) {
            HpfStage design;
            design.Design(corner, fs);
            c.hpf[corner - 1].k = design;
        }
    for (Channel& c : channels) {
        MidSection design;
        design.Design(fs, 1.0 - midSmoother.Step(midTarget));
        c.mid.SetDesigns(design.state, design.state);
    }
    for (Channel& c : channels) {
        HighSection design;
        design.Design(fs, highSmoother.Step(highTarget));
        c.high.SetDesigns(design.state, design.state);
    }
    // lpfValue, set by SetLpf, shapes the design, while the public lpf field only decides whether
    // the sample loop runs the stage.
    for (Channel& c : channels) {
        LpfStage design;
        design.Design(lpfValue, fs);
        c.lpf.k = design;
    }
}

void Engine::ProcessBlock(const double* const* inputs, double* const* outputs, int frames, double fs)
{
    // The refresh runs even for an empty block, so the smoothers still advance.
    RefreshCoefficients(fs);
    if (frames < 1) return;
    // 10^0.725 ≈ 5.31, a make-up of 14.5 dB. The input gain is -(10^0.125 · 10) ≈ -13.34, that is
    // +22.5 dB with inverted polarity.
    const double hpfMakeUp = std::pow(10.0, 0.725);
    const double inputGain = -(std::pow(10.0, 0.125) * 10.0);
    for (int i = 0; i < frames; ++i) {
        const double dry[2] = {inputs[0][i], inputs[1][i]};
        double a[2], filtered[2];
        for (int c = 0; c < 2; ++c) a[c] = dry[c] + 0.01 * channels[c].saturation.Step(dry[c], oversampleFactor);
        for (int c = 0; c < 2; ++c) {
            // hpf is truncated to a corner number. For example, 2.7 selects hpf[1], while 0 or
            // anything above kHpfCorners leaves the signal unfiltered.
            const double k = std::trunc(hpf);
            filtered[c] = k >= 1.0 && k <= kHpfCorners ? channels[c].hpf[int(k) - 1].Tick(a[c]) * hpfMakeUp : a[c];
        }
        if (lpf > 0.01)
            for (int c = 0; c < 2; ++c) filtered[c] = channels[c].lpf.Tick(filtered[c]);
        const bool bypassed = std::trunc(bypass) == 1.0;
        for (int c = 0; c < 2; ++c) {
            // Bypass outputs the raw input. The saturation, high-pass and low-pass states above
            // still advance, but the equaliser sections do not.
            if (bypassed) {
                outputs[c][i] = dry[c];
            } else {
                Channel& ch = channels[c];
                // The signal travels only in the left lane; the right lane is fed 0.
                const StereoSample x {inputGain * filtered[c], 0.0};
                outputs[c][i] = ch.high.Tick(ch.mid.Tick(ch.low.Tick(x)))[0] * outputGain;
            }
        }
    }
    for (Channel& c : channels) {
        for (Section<1>& corner : c.hpf) corner.ClearIfNotFinite();
        c.lpf.ClearIfNotFinite();
        c.low.ClearNonFiniteLanes();
        c.mid.ClearNonFiniteLanes();
        c.high.ClearNonFiniteLanes();
    }
}

// Section's members are defined in this file, so the Section<1> that Channel uses is instantiated
// here.
template struct Section<1>;

}  // namespace reference
