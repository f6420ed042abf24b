#include "SaturationStage.h"

#include "Shaper.h"

#include <algorithm>

// Both factors' designs and the curve's wide table are made here, on the thread
// that makes the stage, never on the audio thread.
SaturationStage::SaturationStage() : path(FastestSaturationPath()), kernels(&KernelsOf(path))
{
    SaturationDesignFor(kFactors[0]);
    ShaperTable::WideValues();
}

bool SaturationStage::SelectPath(SaturationPath wanted)
{
    if (!SaturationPathRuns(wanted)) return false;
    path = wanted;
    kernels = &KernelsOf(path);
    return true;
}

void SaturationStage::Design(int factor)
{
    if (factor == Factor()) return;
    if (design) ChangeFactor(history, ringing, design->factor, factor);
    design = &SaturationDesignFor(factor);
}

void SaturationStage::Clear()
{
    history = SaturationHistory {};
    ringing = SaturationRinging {};
}

// The direct recursion without input, tick by tick, both channels; its output at
// each frame's first tick joins that frame's decimated value.
void SaturationStage::AddRinging(double* wet, int frames)
{
    const double* c = design->direct.c;
    double(&past)[kAllPoleOrder][2] = ringing.outputs;
    const int count = std::min(frames, ringing.framesLeft);
    for (int i = 0; i < count; ++i)
        for (int tick = 0; tick < design->factor; ++tick) {
            double y[2] = {};
            for (int k = 1; k <= kAllPoleOrder; ++k)
                for (int channel = 0; channel < 2; ++channel) y[channel] += c[k] * past[k - 1][channel];
            double* const first = &past[0][0];
            std::copy_backward(first, first + 2 * (kAllPoleOrder - 1), first + 2 * kAllPoleOrder);
            for (int channel = 0; channel < 2; ++channel) {
                past[0][channel] = y[channel];
                if (tick == 0) wet[2 * i + channel] += y[channel];
            }
        }
    ringing.framesLeft -= count;
}
