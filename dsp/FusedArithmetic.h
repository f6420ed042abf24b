#pragma once

// The sections' multiply-adds fused, for the kernel units compiled for FMA. The
// type sits in an unnamed namespace on purpose: each including unit gets its own,
// so the section templates instantiated with it stay inside that unit, compiled
// for that unit's instruction set.
#include "StereoSample.h"

#include <immintrin.h>

namespace {

struct FusedArithmetic {
    static StereoSample MulAdd(StereoSample a, StereoSample b, StereoSample c) { return _mm_fmadd_pd(a, b, c); }
    static StereoSample MulSub(StereoSample a, StereoSample b, StereoSample c) { return _mm_fnmadd_pd(a, b, c); }
};

}  // namespace
