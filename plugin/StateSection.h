#pragma once

#include "StereoSample.h"

#include <cmath>

// One channel's section of order N as a simulation of its analogue network:
// N analogue states advanced by the trapezoidal rule at the section's K, which
// realises exactly the bilinear transform of the network's function. With
// s = u[n-1] + u[n]:
//     x[n] = phi x[n-1] + gamma s,    y[n] = c x[n] + d u[n].
// The states keep their meaning when the knobs change, so a new set of
// matrices continues the signal instead of exciting the sections' own modes.
template <int N>
struct StateDesign {
    double phi[N][N] = {};
    double gamma[N] = {};
    double c[N] = {};
    double d = 0.0;
    // What each state keeps across a change of design: state i times carry[i]
    // (1 keeps the state itself, c[i] its share of the output; 0 leaves it as is).
    double carry[N] = {};
};

// The trapezoidal step, in units of 1/K, of a unity-gain low-pass with time
// constant tau (also in 1/K): x[n] = pole x[n-1] + gain s. A tau of 0 makes
// the state follow its input exactly (pole -1, gain 1) as long as it did
// before, so an instantaneous stage stays silent whatever changes around it.
struct TrapezoidalLowPass {
    double pole, gain;

    explicit TrapezoidalLowPass(double tau) : pole((tau - 1.0) / (tau + 1.0)), gain(1.0 / (tau + 1.0)) {}
};

// A StateDesign per channel run side by side, one lane each. The states and
// the previous input carry over when SetDesigns changes the matrices.
template <int N>
struct StereoStateSection {
    StereoSample phi[N][N] = {};
    StereoSample gamma[N] = {};
    StereoSample c[N] = {};
    StereoSample d = {};
    StereoSample carry[N] = {};
    StereoSample x[N] = {};   // the analogue states at the last sample
    StereoSample input = {};  // the last input

    void SetDesigns(const StateDesign<N>& left, const StateDesign<N>& right) {
        for (int i = 0; i < N; ++i) {
            const StereoSample next {left.carry[i], right.carry[i]};
            for (int lane = 0; lane < 2; ++lane)
                if (next[lane] != 0.0 && carry[i][lane] != 0.0) x[i][lane] *= carry[i][lane] / next[lane];
            carry[i] = next;
            for (int j = 0; j < N; ++j) phi[i][j] = StereoSample{left.phi[i][j], right.phi[i][j]};
            gamma[i] = StereoSample{left.gamma[i], right.gamma[i]};
            c[i] = StereoSample{left.c[i], right.c[i]};
        }
        d = StereoSample{left.d, right.d};
    }

    StereoSample Tick(StereoSample in) {
        const StereoSample s = input + in;
        StereoSample next[N];
        for (int i = 0; i < N; ++i) {
            next[i] = gamma[i] * s;
            for (int j = 0; j < N; ++j) next[i] += phi[i][j] * x[j];
        }
        StereoSample out = d * in;
        for (int i = 0; i < N; ++i) {
            x[i] = next[i];
            out += c[i] * next[i];
        }
        input = in;
        return out;
    }

    // A non-finite value would otherwise circulate in a lane's recursion
    // forever; the other lane keeps its states.
    void ClearNonFiniteLanes() {
        for (int lane = 0; lane < 2; ++lane) {
            bool finite = std::isfinite(input[lane]);
            for (int i = 0; i < N; ++i) finite = finite && std::isfinite(x[i][lane]);
            if (finite) continue;
            input[lane] = 0.0;
            for (int i = 0; i < N; ++i) x[i][lane] = 0.0;
        }
    }
};
