#include "VORLA.h"

#include "PluginEntry.h"
#include "VorlaEditor.h"
#include "VorlaIdentity.h"
#include "VorlaParameters.h"

namespace {

IPlugVST3* CreateVorla() { return new VORLA(); }

}  // namespace

const PluginClassRecord& ProductClassRecord()
{
    static const PluginClassRecord record {
        vorla::kEffectName,
        vorla::kMakerName,
        vorla::kProductPage,
        vorla::kSupportAddress,
        "Fx|EQ",
        kVorlaVersionText,
        vorla::kMakerId,
        vorla::kUniqueId,
        CreateVorla,
    };
    return record;
}

VORLA::VORLA()
    : IPlugVST3(vorla::kEffectName, vorla::kProductName, vorla::kMakerName, vorla::kUniqueId, vorla::kMakerId,
                vorla::kVersion, vorla::kChannelIO, kParamCount, vorla::kPresetCount),
      sound_(*this)
{
    DefineParameters(*this);
    AttachEditor(BuildVorlaEditor(*this, ProductClassRecord().url));
    CaptureDefaultPreset();
}

VORLA::~VORLA() = default;

void VORLA::DefineParameters(IPlugBase& plug) { DefineVorlaParameters(plug); }

void VORLA::ResetEngine() { sound_.Reset(); }

void VORLA::ParamChanged(int paramIndex) { sound_.ParamChanged(paramIndex); }

// Called from process, which holds the plug-in lock for the whole block.
void VORLA::ProcessBlock(double** inputs, double** outputs, int32_t frames)
{
    sound_.Process(inputs, outputs, frames);
}
