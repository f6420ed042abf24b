#pragma once

#include <limits>

#include "EqualiserSections.h"
#include "FilterSections.h"
#include "SaturationStage.h"
#include "ValueSmoother.h"

// The equaliser's complete signal path for a channel pair, independent of
// any plug-in framework: saturation stage, high-pass, low-pass, input gain,
// low, mid and high sections, output gain. Not thread-safe; the owner
// serialises the setters, Reset and ProcessBlock (under its plug-in lock).
class EqualiserEngine {
public:
    explicit EqualiserEngine(const LiveParamValues& live);

    // The sample rates the engine runs at (Hz), both included: far beyond any audio
    // interface at either end. The sections' designs stay finite over this range
    // with decades to spare; at rates near 1e-100 Hz they overflow.
    static constexpr double kLowestSampleRate = 1000.0;
    static constexpr double kHighestSampleRate = 1e8;
    static bool SupportsSampleRate(double rate) { return rate >= kLowestSampleRate && rate <= kHighestSampleRate; }

    // Plain parameter values; the smoothed ones reach the sections from the
    // next block on.
    void SetHigh(double value) { highTarget = value; }
    void SetLowBoost(double value) { lowBoostTarget = value; }
    void SetLowAtten(double value) { lowAttenTarget = value; }
    void SetLpf(double value) { lpfValue = value; }
    void SetMid(double value) { midTarget = value; }
    void SetOutDb(double db);
    // Integer part 0 selects factor 16, anything else factor 4.
    void SetOversample(double value);

    // A fresh start with the settings in force: clears every filter's past (the
    // saturation stage's and the sections'), and lets the next block start the
    // knob smoothers at their targets instead of gliding to them. Silence in
    // then gives silence out from the first sample.
    void Reset();

    // For tests: runs the signal path's kernels on `path` (false when this
    // processor cannot), and looks at the stage and the sections.
    bool SelectSaturationPath(SaturationPath path);
    const SaturationStage& Saturation() const { return saturation; }
    const FilterSections& Sections() const { return sections; }

    // Reads inputs[0], inputs[1], writes outputs[0], outputs[1]; outputs
    // may be the inputs. Coefficients and smoothers advance even when
    // frames < 1.
    void ProcessBlock(const double* const* inputs, double* const* outputs, int frames, double sampleRate);

    double OutputGain() const { return outputGain; }
    int OversampleFactor() const { return oversampleFactor; }

private:
    // Frames the sample loop takes at a time.
    static constexpr int kChunkFrames = 128;

    void RefreshCoefficients(double sampleRate);
    void SettleSmoothers();
    void ProcessChunk(const double* const* inputs, double* const* outputs, int frames);
    void ClearNonFiniteHistories();

    // The smoothed knob values (up to two, a lane per channel) a section's
    // designs were made from; none at first, or after a change of sample rate.
    struct DesignInputs {
        StereoSample values[2] = {kNone, kNone};
        // False, changing nothing, when `first` and `second` are the values held.
        bool Update(StereoSample first, StereoSample second = StereoSample());

        static constexpr StereoSample kNone = {std::numeric_limits<double>::quiet_NaN(),
                                               std::numeric_limits<double>::quiet_NaN()};
    };

    LiveParamValues live;
    ValueSmoother lowBoostSmoother;
    ValueSmoother lowAttenSmoother;
    ValueSmoother midSmoother;
    ValueSmoother highSmoother;
    // False until the first block after construction or Reset: that block's
    // smoothers start at the targets then in force.
    bool smoothersSettled = false;
    double highTarget = 0.5;
    double lowBoostTarget = 0.0;
    double lowAttenTarget = 0.0;
    double midTarget = 0.5;
    double lpfValue = 0.0;
    double outputGain = 0.0;  // silent until the owner delivers Out
    int oversampleFactor = 4;
    double designedRate = 0.0;  // the rate the smoothers and high-pass corners are set for
    double designedLpf = 0.0;   // the LPF value the low-pass is designed for, once a rate is set
    DesignInputs lowDesignedFrom, midDesignedFrom, highDesignedFrom;
    SaturationStage saturation;
    const PathKernels* kernels;  // the saturation stage's path's
    FilterSections sections;

    // The sample loop's working buffers: channel pairs, left then right.
    struct Chunk {
        double dry[kChunkFrames][2];
        double wet[kChunkFrames][2];
        uint8_t switches[kChunkFrames];
    } chunk;
};
