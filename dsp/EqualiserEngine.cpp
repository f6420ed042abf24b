#include "EqualiserEngine.h"

#include "DspMath.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

EqualiserEngine::EqualiserEngine(const LiveParamValues& liveValues)
    : live(liveValues), kernels(&KernelsOf(saturation.Path()))
{
}

bool EqualiserEngine::SelectSaturationPath(SaturationPath path)
{
    if (!saturation.SelectPath(path)) return false;
    kernels = &KernelsOf(path);
    return true;
}

void EqualiserEngine::SetOutDb(double db) { outputGain = std::pow(10.0, db / 20.0); }

void EqualiserEngine::SetOversample(double value) { oversampleFactor = std::trunc(value) != 0.0 ? 4 : 16; }

void EqualiserEngine::Reset()
{
    saturation.Clear();
    for (StereoSection<1>& corner : sections.hpf) corner.ClearHistory();
    sections.lpf.ClearHistory();
    sections.low.ClearStates();
    sections.mid.ClearStates();
    sections.high.ClearStates();
    smoothersSettled = false;
}

// A fresh or restarted instance has no sound to glide from: it starts where the
// settings of its first block put it (hosts often send them with that block).
void EqualiserEngine::SettleSmoothers()
{
    lowBoostSmoother.state = lowBoostTarget;
    lowAttenSmoother.state = 1.0 - lowAttenTarget;
    midSmoother.state = midTarget;
    highSmoother.state = highTarget;
    smoothersSettled = true;
}

bool EqualiserEngine::DesignInputs::Update(StereoSample first, StereoSample second)
{
    const auto same = [](StereoSample a, StereoSample b) { return a[0] == b[0] && a[1] == b[1]; };
    if (same(values[0], first) && same(values[1], second)) return false;
    values[0] = first;
    values[1] = second;
    return true;
}

// Each smoother steps twice per block, so the right channel's sections get
// the second step: the smoothing time counts in blocks, not samples.
void EqualiserEngine::RefreshCoefficients(double fs)
{
    // The anti-alias design depends on the factor alone, the high-pass corners and
    // the smoothers' constant on the sample rate alone: redone only when those
    // change, they come out the same as if redone every block.
    saturation.Design(oversampleFactor);
    if (!(fs == designedRate)) {
        const double p = std::exp(-2.0 * kPi * kSmootherCornerHz / fs);
        for (ValueSmoother* s : {&lowBoostSmoother, &lowAttenSmoother, &midSmoother, &highSmoother}) {
            s->feedback = p;
            s->gain = 1.0 - p;
        }
        for (int k = 0; k < kHpfCorners; ++k) {
            HpfStage corner;
            corner.Design(k + 1, fs);
            sections.hpf[k].SetCoefficients(corner, corner);
        }
        lowDesignedFrom = midDesignedFrom = highDesignedFrom = DesignInputs {};
        designedLpf = DesignInputs::kNone[0];
        designedRate = fs;
    }
    if (!smoothersSettled) SettleSmoothers();

    // Settled knobs give the same values block after block: their sections keep
    // the designs they have.
    StereoSample keep, boost, mid, high;
    for (int lane = 0; lane < 2; ++lane) {
        keep[lane] = lowAttenSmoother.Step(1.0 - lowAttenTarget);
        boost[lane] = lowBoostSmoother.Step(lowBoostTarget);
        mid[lane] = 1.0 - midSmoother.Step(midTarget);
        high[lane] = highSmoother.Step(highTarget);
    }
    if (lowDesignedFrom.Update(keep, boost)) {
        // The network's input gain rides in the low section's input terms.
        StateDesign<2, StereoSample> low = LowSection::Simulation(fs, keep, boost);
        for (StereoSample& g : low.gamma) g *= kNetworkInputGain;
        low.d *= kNetworkInputGain;
        sections.low.SetDesign(low);
    }
    if (midDesignedFrom.Update(mid)) sections.mid.SetDesign(MidSection::Simulation(fs, mid));
    if (highDesignedFrom.Update(high)) sections.high.SetDesign(HighSection::Simulation(fs, high));

    if (!(lpfValue == designedLpf)) {
        LpfStage lpfDesign;
        lpfDesign.Design(lpfValue, fs);
        sections.lpf.SetCoefficients(lpfDesign, lpfDesign);
        designedLpf = lpfValue;
    }
}

void EqualiserEngine::ClearNonFiniteHistories()
{
    for (StereoSection<1>& corner : sections.hpf) corner.ClearNonFiniteLanes();
    sections.lpf.ClearNonFiniteLanes();
    sections.low.ClearNonFiniteLanes();
    sections.mid.ClearNonFiniteLanes();
    sections.high.ClearNonFiniteLanes();
}

void EqualiserEngine::ProcessBlock(const double* const* inputs, double* const* outputs, int frames, double sampleRate)
{
    RefreshCoefficients(sampleRate);
    if (frames < 1) return;

    for (int done = 0; done < frames; done += kChunkFrames) {
        const double* const in[2] = {inputs[0] + done, inputs[1] + done};
        double* const out[2] = {outputs[0] + done, outputs[1] + done};
        ProcessChunk(in, out, std::min(kChunkFrames, frames - done));
    }
    // A single non-finite input would otherwise silence the sections for
    // good; the saturation stage flushes its own histories.
    ClearNonFiniteHistories();
}

// Frames are held as channel pairs, left then right. Every input of the chunk
// is copied before any output is written: outputs may be the inputs. The live
// switches are read for each frame first, so the instruction set's kernels need
// no atomics.
void EqualiserEngine::ProcessChunk(const double* const* inputs, double* const* outputs, int frames)
{
    // Local copies: the byte stores below could alias the members, which would
    // then be read again at every frame.
    const LiveParamValues values = live;
    const double *left = inputs[0], *right = inputs[1];
    for (int i = 0; i < frames; ++i) chunk.switches[i] = values.Switches();
    for (int i = 0; i < frames; ++i) {
        chunk.dry[i][0] = left[i];
        chunk.dry[i][1] = right[i];
    }
    saturation.Process(chunk.dry[0], chunk.wet[0], frames);
    kernels->filter(sections, FilterChunk {chunk.dry, chunk.wet, chunk.switches, outputs, frames, outputGain});
}
