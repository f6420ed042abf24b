#pragma once

#include "SaturationDesign.h"
#include "SaturationState.h"
#include "SaturationPath.h"

// Produces the low-level harmonic signal that the signal path mixes into the
// dry input, for both channels: zero-stuffed upsampling by the factor (4 or
// 16), anti-alias filter, saturation curve, anti-alias filter again, and
// decimation that keeps the first sub-sample of each input frame. The
// arithmetic runs on the fastest instruction set the processor has.
class SaturationStage {
public:
    SaturationStage();

    // For tests: runs the stage on `path` from now on. False, with nothing
    // changed, when this processor cannot run it.
    bool SelectPath(SaturationPath path);
    SaturationPath Path() const { return path; }

    // 4 or 16. The filters go on from where they are, with the new factor's
    // coefficients.
    void Design(int factor);
    int Factor() const { return design ? design->factor : 0; }

    // One decimated value per input frame and channel; a frame is two
    // doubles, left then right.
    void Process(const double* dry, double* wet, int frames)
    {
        kernels->saturate(history, *design, dry, wet, frames);
        if (ringing.framesLeft > 0) AddRinging(wet, frames);
    }

    // Zeroes both filters' histories.
    void Clear();

    const SaturationHistory& History() const { return history; }

private:
    void AddRinging(double* wet, int frames);

    SaturationPath path;
    const PathKernels* kernels;
    const SaturationDesign* design = nullptr;
    SaturationHistory history;
    SaturationRinging ringing;
};
