#pragma once

#include "ParamIndex.h"

// What each parameter does to the sound, in a musician's words: the one text that
// the render tool's parameter list and the manual show.
inline const char* ParamPurpose(int index)
{
    switch (index) {
    case kHigh: return "high shelf: below 0.5 cuts the highs, above 0.5 lifts them";
    case kHpf: return "high-pass filter: 0 off, 1 to 5 one of five corners, each higher than the last";
    case kLowBoost: return "lifts the lows; together with Low Atten the lows swell while just above them dips";
    case kLowAtten: return "cuts the lows";
    case kLpf: return "low-pass filter: 0.01 off, larger values bring the corner down towards 3.7 kHz";
    case kMid: return "mid band: below 0.5 cuts the mids, above 0.5 lifts them";
    case kOut: return "output level in whole decibels (hosts show the unit as %)";
    case kOversample: return "oversampling of the saturation stage: 1 = x4 (panel: off), 0 = x16 (panel: on)";
    case kBypass: return "1 passes the input through unchanged";
    default: return "";
    }
}
