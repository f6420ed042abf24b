#pragma once

#include <xmmintrin.h>

// Sets the processor's flush-to-zero and denormals-are-zero modes for the lifetime
// of the guard and restores the caller's modes afterwards. In silence after loud
// material the equaliser's filter histories decay into the subnormal range, where
// the processor's slow path made each block about 60 % dearer than noise; values
// below 2^-1022 are far below audibility. Both targets are x86-64, whose SSE
// control register holds these modes.
class FlushDenormalsGuard {
public:
    FlushDenormalsGuard() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | kFlushToZero | kDenormalsAreZero); }
    ~FlushDenormalsGuard() { _mm_setcsr(saved_); }
    FlushDenormalsGuard(const FlushDenormalsGuard&) = delete;
    FlushDenormalsGuard& operator=(const FlushDenormalsGuard&) = delete;

private:
    static constexpr unsigned kFlushToZero = 0x8000;
    static constexpr unsigned kDenormalsAreZero = 0x0040;
    unsigned saved_;
};
