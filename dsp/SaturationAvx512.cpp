// The saturation stage on AVX-512: four channel pairs at a time, and 32 vector
// registers. Compiled with -mavx512f -mavx512vl (with AVX2 and FMA, which every
// such processor has); reached only on a processor that has them all.
#include "FusedArithmetic.h"
#include "PathKernels.h"
#include "SaturationLoop.h"

#include <immintrin.h>

#include <cstdint>
#include <limits>

namespace {

struct Vec {
    static constexpr int kLanes = 8;
    using Pair = SaturationPair<Vec>;
    __m512d v;

    static Vec Load(const double* p) { return {_mm512_loadu_pd(p)}; }
    void Store(double* p) const { _mm512_storeu_pd(p, v); }
    static Vec Broadcast(double x) { return {_mm512_set1_pd(x)}; }
    static Vec Repeat(Pair p)
    {
        const __m512d wide = _mm512_castpd128_pd512(p.v);
        return {_mm512_shuffle_f64x2(wide, wide, 0)};
    }
    static Vec RepeatLoad(const double* p)
    {
        return {_mm512_castps_pd(_mm512_broadcast_f32x4(_mm_loadu_ps(reinterpret_cast<const float*>(p))))};
    }
    friend Vec operator+(Vec a, Vec b) { return {_mm512_add_pd(a.v, b.v)}; }
    friend Vec operator*(Vec a, Vec b) { return {_mm512_mul_pd(a.v, b.v)}; }
    static Vec MulAdd(Vec a, Vec b, Vec c) { return {_mm512_fmadd_pd(a.v, b.v, c.v)}; }
    static __m128d PairMulAdd(__m128d a, __m128d b, __m128d c) { return _mm_fmadd_pd(a, b, c); }
    Pair Low() const { return {_mm512_castpd512_pd128(v)}; }
    Pair Pairs() const
    {
        const __m256d half = _mm256_add_pd(_mm512_castpd512_pd256(v), _mm512_extractf64x4_pd(v, 1));
        return {_mm_add_pd(_mm256_castpd256_pd128(half), _mm256_extractf128_pd(half, 1))};
    }

    // Positions from 199 on are clamped to 199 and interpolated from entry 198
    // with weight 1 on entry 199, which yields that entry exactly; NaN clamps to
    // 199 too and is then dropped with the positions out of range.
    Vec Shaped(Vec positionScale, const double* curve) const
    {
        const __m512i sign = _mm512_set1_epi64(std::numeric_limits<int64_t>::min());
        const __m512d magnitude = _mm512_castsi512_pd(_mm512_andnot_si512(sign, _mm512_castpd_si512(v)));
        const __m512d q = _mm512_mul_pd(magnitude, positionScale.v);
        const __mmask8 inRange = _mm512_cmp_pd_mask(q, _mm512_set1_pd(ShaperTable::kOutOfRange), _CMP_LT_OQ);
        const __m512d clamped = _mm512_min_pd(q, _mm512_set1_pd(ShaperTable::kLast));
        const __m256i whole = _mm256_min_epi32(_mm512_cvttpd_epi32(clamped), _mm256_set1_epi32(ShaperTable::kLast - 1));
        const __m512d frac = _mm512_sub_pd(clamped, _mm512_cvtepi32_pd(whole));
        const __m512d below = _mm512_i32gather_pd(whole, curve, 8), above = _mm512_i32gather_pd(whole, curve + 1, 8);
        const __m512d shape =
            _mm512_add_pd(_mm512_mul_pd(below, _mm512_sub_pd(_mm512_set1_pd(1.0), frac)), _mm512_mul_pd(above, frac));
        const __m512i opposite = _mm512_andnot_si512(_mm512_castpd_si512(v), sign);
        return {
            _mm512_castsi512_pd(_mm512_or_si512(_mm512_castpd_si512(_mm512_maskz_mov_pd(inRange, shape)), opposite))};
    }
};

using Loop = SaturationLoop<Vec>;

}  // namespace

const PathKernels kAvx512Kernels {Loop::Run, Loop::Shape, RunFilterSections<FusedArithmetic>};
