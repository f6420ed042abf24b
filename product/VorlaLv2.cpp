/*
 * Registers the product with the LV2 binding through one record: the product page, the licence,
 * one port description per parameter and factories for an instance and its editor. An instance
 * defines the shared parameters, then captures the default preset, as the CLAP instance does.
 */
#include "VorlaLv2.h"

#include "Lv2Product.h"
#include "ParamIndex.h"
#include "VorlaEditor.h"
#include "VorlaIdentity.h"
#include "VorlaParameters.h"

namespace {

// These label the stepped parameters' values: HPF's six settings 0 to 5 and the oversampling
// switch's two.
constexpr Lv2ScalePoint kHpfPoints[] = {{0, "off"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}};
// The engine's oversampling factor for each value of the switch.
constexpr Lv2ScalePoint kOversamplePoints[] = {{0, "\u00d716"}, {1, "\u00d74"}};

// In ParamIndex order; the spare record is no port.
constexpr Lv2PortInfo kPorts[kParamCount] = {
    {"high", nullptr, nullptr, 0},
    {"hpf", nullptr, kHpfPoints, 6},
    {"low_boost", nullptr, nullptr, 0},
    {"low_atten", nullptr, nullptr, 0},
    {"lpf", nullptr, nullptr, 0},
    {"mid", nullptr, nullptr, 0},
    {"out", "db", nullptr, 0},
    {"oversample", nullptr, kOversamplePoints, 2},
    {"bypass", nullptr, nullptr, 0},
    {nullptr, nullptr, nullptr, 0},
};

IPlugLV2* CreateVorlaLv2() { return new VorlaLv2(); }

IPlugEditor* BuildEditor(IPlugBase& plug) { return BuildVorlaEditor(plug, vorla::kProductPage); }

}  // namespace

const Lv2ProductRecord& Lv2Product()
{
    // All kParamCount port records are passed, including the spare one with its null symbol.
    static const Lv2ProductRecord record {
        vorla::kProductPage,
        "http://spdx.org/licenses/GPL-3.0-or-later",
        kPorts,
        kParamCount,
        CreateVorlaLv2,
        BuildEditor,
    };
    return record;
}

VorlaLv2::VorlaLv2()
    : IPlugLV2(vorla::kEffectName, vorla::kProductName, vorla::kMakerName, vorla::kUniqueId, vorla::kMakerId,
               vorla::kVersion, vorla::kChannelIO, kParamCount, vorla::kPresetCount),
      sound_(*this)
{
    // Definitions come first, because CaptureDefaultPreset reads the values they set.
    DefineVorlaParameters(*this);
    CaptureDefaultPreset();
}
