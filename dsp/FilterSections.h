#pragma once

#include <atomic>
#include <cstdint>

#include "EqualiserSections.h"
#include "StereoSection.h"

// The parameter values that the sample loop reads afresh at every sample,
// so that a value written during a block takes effect at the next sample.
// The owner points them at its parameter records; they must outlive the
// engine. Other threads may write them while a block runs, so they are
// atomics, read with relaxed order (a plain load).
struct LiveParamValues {
    const std::atomic<double>* hpf;     // 0 = off, 1..5 = high-pass corner (integer part)
    const std::atomic<double>* lpf;     // 0.01 = off, up to 1.0
    const std::atomic<double>* bypass;  // integer part 1 copies input to output

    // The three read for one sample, as a FilterChunk's switches.
    uint8_t Switches() const;
};

// The filter sections of both channels, one lane each. The low section's
// design carries the network's input gain (kNetworkInputGain).
struct FilterSections {
    StereoSection<1> hpf[kHpfCorners];  // corners 1 to 5
    StereoSection<1> lpf;
    StereoStateSection<CascadeShape> low;
    StereoStateSection<SlowAndPairShape> mid;
    StereoStateSection<CascadeShape> high;
};

// A chunk of frames after the saturation stage, channel pairs left then right:
// the dry input and the stage's decimated values, each frame's switches as read
// for it, and the outputs to fill.
struct FilterChunk {
    // A frame's switches: the high-pass corner (0 off, 1 to 5) in the low bits.
    static constexpr uint8_t kCorner = 7, kLowPassOn = 8, kBypassed = 16;

    const double (*dry)[2];
    const double (*wet)[2];
    const uint8_t* switches;
    double* const* outputs;  // may be the inputs that `dry` was copied from
    int frames;
    double outputGain;
};

inline uint8_t LiveParamValues::Switches() const
{
    constexpr double kLpfOff = 0.01;
    const double corner = hpf->load(std::memory_order_relaxed);
    uint8_t switches = corner >= 1.0 && corner < kHpfCorners + 1.0 ? uint8_t(corner) : 0;
    if (lpf->load(std::memory_order_relaxed) > kLpfOff) switches |= FilterChunk::kLowPassOn;
    if (bypass->load(std::memory_order_relaxed) >= 1.0) switches |= FilterChunk::kBypassed;
    return switches;
}

// The sample loop after the saturation stage: mix, high-pass, low-pass, low
// (with the network's input gain in its design), mid and high sections, output
// gain. Written once; each kernel unit
// compiles it with its instruction set's Arithmetic (StereoSample.h). It calls
// nothing but templates of that Arithmetic and the sections' integer shape
// helpers, so no floating-point code compiled for one instruction set can stand
// in for another's.
template <class Arithmetic>
void RunFilterSections(FilterSections& sections, const FilterChunk& chunk)
{
    constexpr double kSaturationMix = 0.01;
    // Local copies keep the recursions in registers rather than in memory that
    // every output store might alias.
    StereoSection<1> lpf = sections.lpf;
    StereoStateSection<CascadeShape> low = sections.low;
    StereoStateSection<SlowAndPairShape> mid = sections.mid;
    StereoStateSection<CascadeShape> high = sections.high;
    const StereoSample mix = StereoSample {} + kSaturationMix, gain = StereoSample {} + chunk.outputGain;
    for (int i = 0; i < chunk.frames; ++i) {
        const uint8_t switches = chunk.switches[i];
        const StereoSample x = _mm_loadu_pd(chunk.dry[i]);
        StereoSample y = Arithmetic::MulAdd(mix, _mm_loadu_pd(chunk.wet[i]), x);
        if (const int corner = switches & FilterChunk::kCorner)
            y = sections.hpf[corner - 1].template Tick<Arithmetic>(y) * kHighPassMakeUpGain;
        if (switches & FilterChunk::kLowPassOn) y = lpf.template Tick<Arithmetic>(y);
        // Bypassed, the sections rest and the input passes as it is.
        if (switches & FilterChunk::kBypassed) y = x;
        else y = high.template Tick<Arithmetic>(mid.template Tick<Arithmetic>(low.template Tick<Arithmetic>(y))) * gain;
        chunk.outputs[0][i] = y[0];
        chunk.outputs[1][i] = y[1];
    }
    sections.lpf = lpf;
    sections.low = low;
    sections.mid = mid;
    sections.high = high;
}
