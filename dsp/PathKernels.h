#pragma once

#include "FilterSections.h"
#include "SaturationState.h"

// The signal path's arithmetic for one instruction set: the saturation stage and
// the sample loop after it. Each set lives in a translation unit of its own,
// compiled for that set, and is reached only through this table.
struct PathKernels {
    // Runs `frames` input frames of both channels through the saturation stage
    // and writes each frame's decimated values to `wet`. Both arrays hold a frame
    // as two doubles, left then right.
    void (*saturate)(SaturationHistory& history, const SaturationDesign& design, const double* dry, double* wet,
                     int frames);
    // The saturation curve (Shaper.h) on `count` values, a multiple of
    // kShapeBatch.
    void (*shape)(const double* in, double* out, int count);
    // RunFilterSections (FilterSections.h) with the set's multiply-add.
    void (*filter)(FilterSections& sections, const FilterChunk& chunk);
};
constexpr int kShapeBatch = 8;

extern const PathKernels kSse2Kernels;    // any x86-64 processor
extern const PathKernels kAvx2Kernels;    // processors with AVX2 and FMA
extern const PathKernels kAvx512Kernels;  // processors with AVX-512F and VL
