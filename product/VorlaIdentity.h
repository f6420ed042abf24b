#pragma once

#include <cstdint>

#include "FourCC.h"
#include "VorlaVersion.h"

// Who the product is, whichever binding a host loads it through.
namespace vorla {
constexpr const char* kEffectName = "VORLA";
constexpr const char* kProductName = "";
constexpr const char* kMakerName = "Quillmarsh";
constexpr const char* kProductPage = "https://www.quillmarsh.example/vorla";
constexpr const char* kSupportAddress = "support@quillmarsh.example";
constexpr uint32_t kUniqueId = FourCC("VRL1");
constexpr uint32_t kMakerId = FourCC("Qlmh");
constexpr int32_t kVersion = kVorlaVersionCode;
// One input to one output, or two to two.
constexpr const char* kChannelIO = "1-1 2-2";
constexpr int kPresetCount = 1;
}  // namespace vorla
