// The saturation stage on AVX2 with FMA: two channel pairs at a time. Compiled
// with -mavx2 -mfma; nothing here may be reached on a processor without them, so
// everything but the kernel table stays local to this unit.
#include "FusedArithmetic.h"
#include "PathKernels.h"
#include "SaturationLoop.h"

#include <immintrin.h>

namespace {

struct Vec {
    static constexpr int kLanes = 4;
    using Pair = SaturationPair<Vec>;
    __m256d v;

    static Vec Load(const double* p) { return {_mm256_loadu_pd(p)}; }
    void Store(double* p) const { _mm256_storeu_pd(p, v); }
    static Vec Broadcast(double x) { return {_mm256_set1_pd(x)}; }
    static Vec Repeat(Pair p) { return {_mm256_insertf128_pd(_mm256_castpd128_pd256(p.v), p.v, 1)}; }
    static Vec RepeatLoad(const double* p) { return {_mm256_broadcast_pd(reinterpret_cast<const __m128d*>(p))}; }
    friend Vec operator+(Vec a, Vec b) { return {_mm256_add_pd(a.v, b.v)}; }
    friend Vec operator*(Vec a, Vec b) { return {_mm256_mul_pd(a.v, b.v)}; }
    static Vec MulAdd(Vec a, Vec b, Vec c) { return {_mm256_fmadd_pd(a.v, b.v, c.v)}; }
    static __m128d PairMulAdd(__m128d a, __m128d b, __m128d c) { return _mm_fmadd_pd(a, b, c); }
    Pair Low() const { return {_mm256_castpd256_pd128(v)}; }
    Pair Pairs() const { return {_mm_add_pd(_mm256_castpd256_pd128(v), _mm256_extractf128_pd(v, 1))}; }

    // Positions from 199 on are clamped to 199 and interpolated from entry 198
    // with weight 1 on entry 199, which yields that entry exactly; NaN clamps to
    // 199 too and is then dropped with the positions out of range.
    Vec Shaped(Vec positionScale, const double* curve) const
    {
        const __m256d sign = _mm256_set1_pd(-0.0);
        const __m256d q = _mm256_mul_pd(_mm256_andnot_pd(sign, v), positionScale.v);
        const __m256d inRange = _mm256_cmp_pd(q, _mm256_set1_pd(ShaperTable::kOutOfRange), _CMP_LT_OQ);
        const __m256d clamped = _mm256_min_pd(q, _mm256_set1_pd(ShaperTable::kLast));
        const __m128i whole = _mm_min_epi32(_mm256_cvttpd_epi32(clamped), _mm_set1_epi32(ShaperTable::kLast - 1));
        const __m256d frac = _mm256_sub_pd(clamped, _mm256_cvtepi32_pd(whole));
        // Entries i and i + 1 of lanes 0 and 2, then of lanes 1 and 3.
        const __m256d even =
            _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(curve + _mm_cvtsi128_si32(whole))),
                                 _mm_loadu_pd(curve + _mm_extract_epi32(whole, 2)), 1);
        const __m256d odd =
            _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(curve + _mm_extract_epi32(whole, 1))),
                                 _mm_loadu_pd(curve + _mm_extract_epi32(whole, 3)), 1);
        const __m256d below = _mm256_unpacklo_pd(even, odd), above = _mm256_unpackhi_pd(even, odd);
        const __m256d shape =
            _mm256_add_pd(_mm256_mul_pd(below, _mm256_sub_pd(_mm256_set1_pd(1.0), frac)), _mm256_mul_pd(above, frac));
        return {_mm256_or_pd(_mm256_and_pd(shape, inRange), _mm256_andnot_pd(v, sign))};
    }
};

using Loop = SaturationLoop<Vec>;

}  // namespace

const PathKernels kAvx2Kernels {Loop::Run, Loop::Shape, RunFilterSections<FusedArithmetic>};
