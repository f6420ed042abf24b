#pragma once

#include "AllPoleFilter.h"

// The oversampling factors the stage runs at.
constexpr int kFactors[] = {4, 16};
constexpr int kMaxFactor = 16;

// The taps of the down-sampling filter's non-recursive part before a frame's
// first sub-sample: its degree, 10 (N - 1), rounded up to whole vectors of
// four channel pairs for four running sums.
constexpr int DecimatorTaps(int factor) { return (kAllPoleOrder * (factor - 1) + 15) / 16 * 16; }
constexpr int kMaxDecimatorTaps = DecimatorTaps(16);
// Channel pairs of shaped sub-samples the stage remembers at factor N: the
// decimator's window, and what the down-sampling filter's last outputs are
// rebuilt from when the factor changes, so as long as that filter's memory
// lasts (down to 5e-16 at factor 4, 3e-8 at factor 16) and no longer, to keep
// the stage's footprint in the first-level cache small.
constexpr int ShapedHistory(int factor) { return factor == 4 ? 128 : 256; }
constexpr int kMaxShapedHistory = ShapedHistory(kMaxFactor);

// What the kernels need for one factor N (SaturationDesign.h makes it).
//
// Both anti-alias filters are the all-pole filter c0 / A(z) at N times the input
// rate. With B(z) = F(z^N) / A(z), a polynomial of degree 10 (N - 1) whose
// coefficients (times c0) are the taps b[m] below, the filter equals
// c0 B(z) / F(z^N): a non-recursive part and a recursion with delays of N ticks
// whose poles are A's raised to the N-th power. So
// - the up-sampling filter, whose input is zero but at every N-th tick, runs a
//   recursion at the input's frame rate,
//       w[n] = x[n] + f1 w[n-1] + ... + f10 w[n-10],
//   and N phase filters for the N outputs of frame n,
//       y[nN + j] = b[j] w[n] + b[N + j] w[n-1] + ... ;
// - the down-sampling filter, whose output is kept at every N-th tick only,
//   computes just those outputs:
//       d[n] = b[0] s[nN] + b[1] s[nN-1] + ... + f1 d[n-1] + ... + f10 d[n-10].
// That is a fraction of the work of the recursion tick by tick, with no
// loop-carried chain per tick, and far better conditioned: at factor 16 the
// direct recursion amplifies its own rounding about 1e7 times, the frame-rate
// one, with poles of magnitude 0.33 and less, hardly at all.
struct SaturationDesign {
    int factor = 0;
    AllPoleCoeffs direct;                      // c0 .. c10 of the recursion tick by tick
    double frameFeedback[kAllPoleOrder] = {};  // f1 .. f10
    // phaseTaps[m][2j] = phaseTaps[m][2j + 1] = b[mN + j], for the left and the
    // right channel; taps past the degree are 0.
    alignas(64) double phaseTaps[kAllPoleOrder][2 * kMaxFactor] = {};
    // The decimator's window over the DecimatorTaps(N) shaped sub-samples before
    // the frame's first, oldest first: entries 2i and 2i + 1 hold
    // b[DecimatorTaps(N) - i] (0 past the degree). b[0], for the frame's first
    // sub-sample, is phaseTaps[0][0].
    alignas(64) double decimatorWindow[2 * kMaxDecimatorTaps] = {};
};

// The stage's state between calls, as channel pairs, left then right: the two
// frame-rate recursions' last ten values (newest first), and the shaped
// sub-samples in a ring of ShapedHistory(N) written twice, at i and
// i + ShapedHistory(N), so that those before `newest` always lie in one piece.
struct SaturationHistory {
    double frame[kAllPoleOrder][2] = {};
    double decimated[kAllPoleOrder][2] = {};
    alignas(64) double shaped[2 * kMaxShapedHistory][2] = {};
    int newest = 0;  // the ring position one past the newest sub-sample, a multiple of the factor
};
