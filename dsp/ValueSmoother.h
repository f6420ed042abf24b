#pragma once

// One-pole smoother for a knob value, stepped at block rate (twice per
// block: once for each channel's coefficients).
// Each step leaves exp(-2 pi kSmootherCornerHz / fs) of the distance to the target.
constexpr double kSmootherCornerHz = 1000.0;

struct ValueSmoother {
    double gain = 1.0;
    double feedback = 0.0;
    double state = 0.0;

    double Step(double input)
    {
        state = feedback * state + gain * input;
        return state;
    }
};
