#pragma once

#include "StereoSample.h"

#include <algorithm>
#include <cmath>

// One channel's section of order N as a simulation of its analogue network:
// N analogue states advanced by the trapezoidal rule at the section's K, which
// realises exactly the bilinear transform of the network's function. With
// s = u[n-1] + u[n]:
//     x[n] = phi x[n-1] + gamma s,    y[n] = c x[n] + d u[n].
// The states keep their meaning when the knobs change, so a new set of
// matrices continues the signal instead of exciting the sections' own modes.
// T is double for one channel, or StereoSample for both, one lane each.
template <int N, class T = double>
struct StateDesign {
    T phi[N][N] = {};
    T gamma[N] = {};
    T c[N] = {};
    T d = {};
};

// The trapezoidal step, in units of 1/K, of a unity-gain low-pass with time
// constant tau (also in 1/K): x[n] = pole x[n-1] + gain s. A tau of 0 makes
// the state follow its input exactly (pole -1, gain 1) as long as it did
// before, so an instantaneous stage stays silent whatever changes around it.
template <class T>
struct TrapezoidalLowPass {
    T gain, pole;

    explicit TrapezoidalLowPass(T tau) : gain(1.0 / (tau + 1.0)) { pole = (tau - 1.0) * gain; }
};

// Which entries of a design's phi and c the sections' own structures fill: a
// tick skips the others (0), and takes c[kUnitOutput] as 1.
template <int N>
struct DenseShape {
    static constexpr int kOrder = N;
    static constexpr int kUnitOutput = -1;
    static constexpr bool Phi(int, int) { return true; }
    static constexpr bool C(int) { return true; }
};

// Two low-passes in a row, the second state reading the first and not back;
// the second state is its share of the output.
struct CascadeShape {
    static constexpr int kOrder = 2;
    static constexpr int kUnitOutput = 1;
    static constexpr bool Phi(int i, int j) { return j <= i; }
    static constexpr bool C(int) { return true; }
};

// A first-order state beside a pair whose first state is its share of the output.
struct SlowAndPairShape {
    static constexpr int kOrder = 3;
    static constexpr int kUnitOutput = 1;
    static constexpr bool Phi(int i, int j) { return (i == 0) == (j == 0); }
    static constexpr bool C(int i) { return i < 2; }
};

// A StateDesign per channel run side by side, one lane each; the designs
// have zeros wherever Shape says. The states and the previous input carry over
// when SetDesigns changes the matrices.
template <class Shape>
struct StereoStateSection {
    static constexpr int N = Shape::kOrder;
    StereoSample phi[N][N] = {};
    StereoSample gamma[N] = {};
    StereoSample c[N] = {};
    StereoSample d = {};
    StereoSample x[N] = {};   // the analogue states at the last sample
    StereoSample input = {};  // the last input

    void SetDesign(const StateDesign<N, StereoSample>& both)
    {
        std::copy(&both.phi[0][0], &both.phi[0][0] + N * N, &phi[0][0]);
        std::copy(both.gamma, both.gamma + N, gamma);
        std::copy(both.c, both.c + N, c);
        d = both.d;
    }

    void SetDesigns(const StateDesign<N>& left, const StateDesign<N>& right)
    {
        for (int i = 0; i < N; ++i) {
            for (int j = 0; j < N; ++j) phi[i][j] = StereoSample {left.phi[i][j], right.phi[i][j]};
            gamma[i] = StereoSample {left.gamma[i], right.gamma[i]};
            c[i] = StereoSample {left.c[i], right.c[i]};
        }
        d = StereoSample {left.d, right.d};
    }

    // Each state's own term enters its sum last, so the recursion's
    // loop-carried chain is one multiply and one add.
    template <class Arithmetic = SeparateArithmetic>
    StereoSample Tick(StereoSample in)
    {
        const StereoSample s = input + in;
        StereoSample next[N];
        for (int i = 0; i < N; ++i) {
            next[i] = gamma[i] * s;
            for (int j = 0; j < N; ++j)
                if (j != i && Shape::Phi(i, j)) next[i] = Arithmetic::MulAdd(phi[i][j], x[j], next[i]);
            next[i] = Arithmetic::MulAdd(phi[i][i], x[i], next[i]);
        }
        StereoSample out = d * in;
        for (int i = 0; i < N; ++i) {
            x[i] = next[i];
            if (i == Shape::kUnitOutput) out += next[i];
            else if (Shape::C(i)) out = Arithmetic::MulAdd(c[i], next[i], out);
        }
        input = in;
        return out;
    }

    // Forgets the past, as at construction; the designs stay.
    void ClearStates()
    {
        for (StereoSample& state : x) state = StereoSample {};
        input = StereoSample {};
    }

    // A non-finite value would otherwise circulate in a lane's recursion
    // forever; the other lane keeps its states.
    void ClearNonFiniteLanes()
    {
        for (int lane = 0; lane < 2; ++lane) {
            bool finite = std::isfinite(input[lane]);
            for (int i = 0; i < N; ++i) finite = finite && std::isfinite(x[i][lane]);
            if (finite) continue;
            input[lane] = 0.0;
            for (int i = 0; i < N; ++i) x[i][lane] = 0.0;
        }
    }
};
