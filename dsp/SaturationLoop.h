#pragma once

// The saturation stage's frame loop, written once for any vector type Vec of
// Vec::kLanes doubles (a multiple of 2: channel pairs, left then right). Only
// the kernel translation units include this header, each with types of its own
// declared in an unnamed namespace: every instantiation then stays inside its
// unit, compiled for that unit's instruction set, and no inline function
// compiled for one set can stand in for another's.
//
// Vec provides Load(const double*), Store(double*), Broadcast(double),
// Repeat(Pair) and RepeatLoad(const double*) (a pair in every pair of lanes),
// + , * and MulAdd(a, b, c) (a b + c, fused where the set has it), Low() (the
// first pair), Pairs() (the sum of all pairs of lanes), Shaped(positionScale,
// curve) (the curve of Shaper.h with |x| positionScale as table position, read
// from the table widened to double), and PairMulAdd(a, b, c) on two lanes for
// its Pair.
//
// Subnormal arithmetic cannot arise, so the filters need no flush per tick. The
// two recursions flush their new value every frame: what they feed back is zero
// or a normal number of at least 2^-54, a multiple of 2^-106. Every other value
// is a sum of products of such values, shaped sub-samples and fixed numbers whose
// lowest set bits lie no lower than 2^-102 (the taps, at factor 16), 2^-31 (the
// curve) and 2^-12 (the position scale); a product of multiples of 2^a and 2^b
// is a multiple of 2^(a + b), and so is its rounded value and any sum of such.
// A non-zero result is therefore at least 2^-360 in magnitude, far above the
// subnormal range below 2^-1022. A subnormal input sample reaches only the frame
// recursion, which flushes its value at once.

#include "SaturationState.h"
#include "Shaper.h"

#include <emmintrin.h>

#include <algorithm>

#include <cfloat>

// Two lanes: a channel pair. Unit, the kernel's Vec, gives each kernel unit a
// type of its own and the multiply-add of its instruction set.
template <class Unit>
struct SaturationPair {
    __m128d v;

    static SaturationPair Load(const double* p) { return {_mm_loadu_pd(p)}; }
    void Store(double* p) const { _mm_storeu_pd(p, v); }
    static SaturationPair Broadcast(double x) { return {_mm_set1_pd(x)}; }
    friend SaturationPair operator+(SaturationPair a, SaturationPair b) { return {_mm_add_pd(a.v, b.v)}; }
    friend SaturationPair operator*(SaturationPair a, SaturationPair b) { return {_mm_mul_pd(a.v, b.v)}; }
    static SaturationPair MulAdd(SaturationPair a, SaturationPair b, SaturationPair c)
    {
        return {Unit::PairMulAdd(a.v, b.v, c.v)};
    }

    // The filters' zeroing of AllPoleFilter.h.
    SaturationPair Flushed() const
    {
        const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), v);
        const __m128d keep = _mm_and_pd(_mm_cmpge_pd(magnitude, _mm_set1_pd(kAllPoleFlushBelow)),
                                        _mm_cmple_pd(magnitude, _mm_set1_pd(DBL_MAX)));
        return {_mm_and_pd(v, keep)};
    }
};

template <class Vec>
class SaturationLoop {
    using Pair = SaturationPair<Vec>;
    static constexpr int kLanes = Vec::kLanes;
    static constexpr int kOrder = kAllPoleOrder;

public:
    // The kernels' saturate (PathKernels.h).
    static void Run(SaturationHistory& history, const SaturationDesign& design, const double* dry, double* wet,
                    int frames)
    {
        if (design.factor == 16) RunAt<16>(history, design, dry, wet, frames);
        else RunAt<4>(history, design, dry, wet, frames);
    }

    // The kernel's shape: the curve on `count` values, kLanes at a time.
    static void Shape(const double* in, double* out, int count)
    {
        const Vec scale = Vec::Broadcast(ShaperTable::kScale);
        const double* curve = ShaperTable::WideValues();
        for (int i = 0; i + kLanes <= count; i += kLanes) Vec::Load(in + i).Shaped(scale, curve).Store(out + i);
    }

private:
    // A recursion's values, kept in memory rather than shifted through
    // registers: a ring written twice, at i and i + kRing, so that the ten before
    // any position lie in one piece. Both recursions push once a frame, so one
    // position, kept by the loop in a register, serves both rings.
    class Past {
    public:
        static constexpr unsigned kRing = 16;

        // Pushes the ten values in order, leaving them before position 0.
        explicit Past(const double (&newestFirst)[kOrder][2])
        {
            for (unsigned k = 0; k < kOrder; ++k) Pair::Load(newestFirst[k]).Store(pairs[kRing - 1 - k]);
        }

        // The value pushed `ago` pushes before position `next` (1 to 10).
        const double* Ago(unsigned next, unsigned ago) const { return pairs[next + kRing - ago]; }
        void Push(unsigned next, Pair p)
        {
            p.Store(pairs[next]);
            p.Store(pairs[next + kRing]);
        }
        void Save(unsigned next, double (&newestFirst)[kOrder][2]) const
        {
            for (unsigned k = 0; k < kOrder; ++k) Pair::Load(Ago(next, k + 1)).Store(newestFirst[k]);
        }

    private:
        double pairs[2 * kRing][2];
    };

    // A frame-rate recursion's next value, flushed: input + f1 last + f2 (the
    // value before) + ... The input, often the last thing ready, enters late, and
    // the newest value, `last`, from its register, last of all: the loop-carried
    // chain is one multiply-add.
    static Pair Recursion(const Pair (&feedback)[kOrder], const Past& past, unsigned next, Pair last, Pair input)
    {
        // Two running sums over the older values, halving the chain's depth.
        Pair even = feedback[kOrder - 1] * Pair::Load(past.Ago(next, kOrder));
        Pair odd = feedback[kOrder - 2] * Pair::Load(past.Ago(next, kOrder - 1));
        for (int k = kOrder - 2; k > 1; k -= 2) {
            even = Pair::MulAdd(feedback[k - 1], Pair::Load(past.Ago(next, k)), even);
            if (k > 2) odd = Pair::MulAdd(feedback[k - 2], Pair::Load(past.Ago(next, k - 1)), odd);
        }
        return Pair::MulAdd(feedback[0], last, (even + odd) + input).Flushed();
    }

    // One input frame at a time: the frame recursion, the phase filters and the
    // curve, whose sub-samples go to the ring; then the decimator's window over
    // the ring before the frame, the frame's first sub-sample from its register
    // (its store may not have reached memory yet), and the decimated recursion.
    // Written as one loop: the compiler keeps more in registers than with the
    // steps as functions.
    template <int N>
    static void RunAt(SaturationHistory& history, const SaturationDesign& design, const double* dry, double* wet,
                      int frames)
    {
        static_assert(2 * N % kLanes == 0, "a frame's sub-samples fill whole vectors");
        constexpr int kVectors = 2 * N / kLanes;              // a frame's sub-samples
        constexpr int kPhaseTaps = kOrder * (N - 1) / N + 1;  // per phase filter
        constexpr int kWindowVectors = 2 * DecimatorTaps(N) / kLanes;
        static_assert(kWindowVectors % 4 == 0, "four running sums over the window");
        constexpr unsigned kHistory = ShapedHistory(N);
        Pair feedback[kOrder];
        for (int k = 0; k < kOrder; ++k) feedback[k] = Pair::Broadcast(design.frameFeedback[k]);
        Past frame(history.frame), decimated(history.decimated);
        Pair lastFrame = Pair::Load(history.frame[0]), lastDecimated = Pair::Load(history.decimated[0]);
        const Pair firstTap = Pair::Broadcast(design.phaseTaps[0][0]);
        // Zero-stuffing lost a factor N of level: the curve sees it restored.
        const Vec positionScale = Vec::Broadcast(N * double(ShaperTable::kScale));
        const double* curve = ShaperTable::WideValues();
        double(*ring)[2] = history.shaped;
        unsigned newest = history.newest, next = 0;
        for (int i = 0; i < frames; ++i, next = (next + 1) % Past::kRing, newest = (newest + N) % kHistory) {
            const Pair w = Recursion(feedback, frame, next, lastFrame, Pair::Load(dry + 2 * i));
            // w[n - m], each pair in every pair of lanes.
            Vec recent[kPhaseTaps];
            recent[0] = Vec::Repeat(w);
            for (int m = 1; m < kPhaseTaps; ++m) recent[m] = Vec::RepeatLoad(frame.Ago(next, m));
            frame.Push(next, w);
            lastFrame = w;
            Pair first;
            for (int v = 0; v < kVectors; ++v) {
                // Two running sums over the older values; the newest enters last.
                Vec sums[2] = {Vec::Load(design.phaseTaps[kPhaseTaps - 1] + v * kLanes) * recent[kPhaseTaps - 1],
                               Vec::Load(design.phaseTaps[kPhaseTaps - 2] + v * kLanes) * recent[kPhaseTaps - 2]};
                for (int m = kPhaseTaps - 3; m >= 1; --m)
                    sums[m % 2] = Vec::MulAdd(Vec::Load(design.phaseTaps[m] + v * kLanes), recent[m], sums[m % 2]);
                const Vec y = Vec::MulAdd(Vec::Load(design.phaseTaps[0] + v * kLanes), recent[0], sums[0] + sums[1]);
                const Vec shaped = y.Shaped(positionScale, curve);
                shaped.Store(ring[newest] + v * kLanes);
                shaped.Store(ring[newest + kHistory] + v * kLanes);
                if (v == 0) first = shaped.Low();
            }
            const double* window = ring[newest + kHistory - DecimatorTaps(N)];
            Vec sums[4];
            for (int k = 0; k < 4; ++k)
                sums[k] = Vec::Load(design.decimatorWindow + k * kLanes) * Vec::Load(window + k * kLanes);
            for (int v = 4; v < kWindowVectors; v += 4)
                for (int k = 0; k < 4; ++k)
                    sums[k] = Vec::MulAdd(Vec::Load(design.decimatorWindow + (v + k) * kLanes),
                                          Vec::Load(window + (v + k) * kLanes), sums[k]);
            const Pair input = Pair::MulAdd(firstTap, first, ((sums[0] + sums[1]) + (sums[2] + sums[3])).Pairs());
            const Pair d = Recursion(feedback, decimated, next, lastDecimated, input);
            decimated.Push(next, d);
            lastDecimated = d;
            d.Store(wet + 2 * i);
        }
        frame.Save(next, history.frame);
        decimated.Save(next, history.decimated);
        history.newest = newest;
    }
};
