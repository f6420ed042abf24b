/*
 * Holds a surface's pixels in plain aligned heap memory, with no drawing context, so usable()
 * holds whenever the object exists.
 */
#include "SysSurface.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {
constexpr std::size_t kSectionAlignment = 64;
}

SysSurface::SysSurface() = default;

SysSurface::~SysSurface() { releaseSection(); }

bool SysSurface::usable() const
{
    return true;  // memory alone serves; there is no drawing context to fail
}

LICE_pixel* SysSurface::createSection(int width, int height)
{
    releaseSection();
    const std::uint64_t bytes = std::uint64_t(width) * std::uint64_t(height) * sizeof(LICE_pixel);
    // Zero-area requests and those over 4 GiB give null, leaving the surface empty because the old
    // section was already freed.
    if (bytes == 0 || bytes > std::numeric_limits<std::uint32_t>::max()) return nullptr;
    // aligned_alloc needs a size that is a multiple of the alignment, so the byte count is rounded
    // up to 64: 60 bytes become 64, and 65 become 128.
    const std::size_t rounded = (bytes + kSectionAlignment - 1) & ~(kSectionAlignment - 1);
    section_ = std::aligned_alloc(kSectionAlignment, rounded);
    return static_cast<LICE_pixel*>(section_);
}

void SysSurface::releaseSection()
{
    std::free(section_);
    section_ = nullptr;
}
