#pragma once

#include <emmintrin.h>

// Left and right channel side by side in one 128-bit register: the two
// channels' sections run as two lanes, each lane seeing exactly the scalar
// operations. The type is the compiler's own two-double vector, so it takes
// plain operators as well as the SSE2 intrinsics (x86-64's baseline).
typedef double StereoSample __attribute__((vector_size(16)));

// How a section's tick multiplies and adds: separately, each operation rounded,
// as any x86-64 processor does it. Kernels compiled for FMA pass their fused
// arithmetic instead (one rounding per multiply-add).
struct SeparateArithmetic {
    static StereoSample MulAdd(StereoSample a, StereoSample b, StereoSample c) { return a * b + c; }
    static StereoSample MulSub(StereoSample a, StereoSample b, StereoSample c) { return c - a * b; }
};
