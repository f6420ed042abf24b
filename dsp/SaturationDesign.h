#pragma once

#include "SaturationState.h"

// The design for a factor of kFactors. Both are made together on first use,
// once per process (about a millisecond of arithmetic: a stage asks for them
// when it is made, so that the audio thread never does).
const SaturationDesign& SaturationDesignFor(int factor);

// The down-sampling filter's free response after a change of factor: the
// direct recursion with the new coefficients and no input, from the ten
// outputs the filter last gave, for as long as it can be heard.
struct SaturationRinging {
    static constexpr int kFrames = 48;
    double outputs[kAllPoleOrder][2] = {};  // newest first
    int framesLeft = 0;
};

// Carries the stage from one factor's design to the other's, as the direct
// recursions tick by tick would go on with the new coefficients from the ten
// outputs each filter last gave: the up-sampling filter's frame recursion takes
// the values that give those outputs; the down-sampling filter starts from rest
// and `ringing` from its last outputs, whose free response the stage adds.
void ChangeFactor(SaturationHistory& history, SaturationRinging& ringing, int from, int to);
