// The saturation stage on SSE2, which every x86-64 processor has: a channel
// pair at a time.
#include "PathKernels.h"
#include "SaturationLoop.h"

#include <emmintrin.h>

namespace {

struct Vec {
    static constexpr int kLanes = 2;
    using Pair = SaturationPair<Vec>;
    __m128d v;

    static Vec Load(const double* p) { return {_mm_loadu_pd(p)}; }
    void Store(double* p) const { _mm_storeu_pd(p, v); }
    static Vec Broadcast(double x) { return {_mm_set1_pd(x)}; }
    static Vec Repeat(Pair p) { return {p.v}; }
    static Vec RepeatLoad(const double* p) { return Load(p); }
    friend Vec operator+(Vec a, Vec b) { return {_mm_add_pd(a.v, b.v)}; }
    friend Vec operator*(Vec a, Vec b) { return {_mm_mul_pd(a.v, b.v)}; }
    static Vec MulAdd(Vec a, Vec b, Vec c) { return a * b + c; }
    static __m128d PairMulAdd(__m128d a, __m128d b, __m128d c) { return _mm_add_pd(_mm_mul_pd(a, b), c); }
    Pair Low() const { return {v}; }
    Pair Pairs() const { return {v}; }

    // Positions from 199 on are clamped to 199 and interpolated from entry 198
    // with weight 1 on entry 199, which yields that entry exactly; NaN clamps to
    // 199 too and is then dropped with the positions out of range.
    Vec Shaped(Vec positionScale, const double* curve) const
    {
        const __m128d sign = _mm_set1_pd(-0.0);
        const __m128d q = _mm_mul_pd(_mm_andnot_pd(sign, v), positionScale.v);
        const __m128d inRange = _mm_cmplt_pd(q, _mm_set1_pd(ShaperTable::kOutOfRange));
        const __m128d clamped = _mm_min_pd(q, _mm_set1_pd(ShaperTable::kLast));
        const __m128i whole = _mm_cvttpd_epi32(clamped);
        const int i0 = _mm_cvtsi128_si32(whole), i1 = _mm_cvtsi128_si32(_mm_srli_si128(whole, 4));
        const int lo = i0 < ShaperTable::kLast ? i0 : ShaperTable::kLast - 1;
        const int hi = i1 < ShaperTable::kLast ? i1 : ShaperTable::kLast - 1;
        const __m128d frac = _mm_sub_pd(clamped, _mm_cvtepi32_pd(_mm_setr_epi32(lo, hi, 0, 0)));
        const __m128d first = _mm_loadu_pd(curve + lo), second = _mm_loadu_pd(curve + hi);
        const __m128d below = _mm_unpacklo_pd(first, second), above = _mm_unpackhi_pd(first, second);
        const __m128d shape =
            _mm_add_pd(_mm_mul_pd(below, _mm_sub_pd(_mm_set1_pd(1.0), frac)), _mm_mul_pd(above, frac));
        return {_mm_or_pd(_mm_and_pd(shape, inRange), _mm_andnot_pd(v, sign))};
    }
};

using Loop = SaturationLoop<Vec>;

}  // namespace

const PathKernels kSse2Kernels {Loop::Run, Loop::Shape, RunFilterSections<SeparateArithmetic>};
