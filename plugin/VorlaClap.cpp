/*
 * Registers the product with the CLAP binding through one record: maker, page, version,
 * description, two variants, the bypass parameter and factories for an instance and its editor.
 * Each instance defines the shared parameter set, then captures the default preset from it.
 */
#include "VorlaClap.h"

#include <iterator>

#include "ClapProduct.h"
#include "ParamIndex.h"
#include "VorlaEditor.h"
#include "VorlaIdentity.h"
#include "VorlaParameters.h"

namespace {

// Both feature lists end with nullptr and differ only in their last tag.
const char* const kStereoFeatures[] = {"audio-effect", "equalizer", "stereo", nullptr};
const char* const kMonoFeatures[] = {"audio-effect", "equalizer", "mono", nullptr};
const ClapVariant kVariants[] = {
    {"com.quillmarsh.vorla", "VORLA", kStereoFeatures, 2},
    {"com.quillmarsh.vorla.mono", "VORLA Mono", kMonoFeatures, 1},
};

IPlugCLAP* CreateVorlaClap() { return new VorlaClap(); }

IPlugEditor* BuildEditor(IPlugBase& plug) { return BuildVorlaEditor(plug, vorla::kProductPage); }

}  // namespace

const ClapProductRecord& ClapProduct()
{
    static const ClapProductRecord record {
        vorla::kMakerName, vorla::kProductPage, kVorlaVersionText, "A stereo equaliser modelled on a passive circuit",
        kVariants,         int(std::size(kVariants)), kBypass,  CreateVorlaClap, BuildEditor,
    };
    return record;
}

VorlaClap::VorlaClap()
    : IPlugCLAP(vorla::kEffectName, vorla::kProductName, vorla::kMakerName, vorla::kUniqueId, vorla::kMakerId,
                vorla::kVersion, vorla::kChannelIO, kParamCount, vorla::kPresetCount),
      sound_(*this)
{
    DefineVorlaParameters(*this);
    // Must follow the definitions, so the captured preset holds their defaults.
    CaptureDefaultPreset();
}
