/*
 * Connects the equaliser engine to a core's parameter records. HPF, LPF and Bypass reach the
 * engine as live value addresses; the other parameters are pushed by ParamChanged. Reset and
 * ParamChanged take the plug-in lock, while Process relies on its caller holding it.
 */
#include "VorlaSound.h"

VorlaSound::VorlaSound(IPlugBase& plug)
    : plug_(plug),
      engine_(LiveParamValues {plug.Param(kHpf)->ValueAddress(), plug.Param(kLpf)->ValueAddress(),
                               plug.Param(kBypass)->ValueAddress()})
{
}

void VorlaSound::Reset()
{
    PlugLock::Guard guard(plug_.Lock());
    engine_.Reset();
}

// HPF and Bypass need nothing here: the engine reads their records every sample.
void VorlaSound::ParamChanged(int paramIndex)
{
    PlugLock::Guard guard(plug_.Lock());
    const PlugParam* param = plug_.Param(paramIndex);
    // An index without a record changes nothing.
    if (!param) return;
    const double value = param->Value();
    switch (paramIndex) {
    case kHigh: engine_.SetHigh(value); break;
    case kLowBoost: engine_.SetLowBoost(value); break;
    case kLowAtten: engine_.SetLowAtten(value); break;
    case kLpf: engine_.SetLpf(value); break;
    case kMid: engine_.SetMid(value); break;
    case kOut: engine_.SetOutDb(value); break;
    case kOversample: engine_.SetOversample(value); break;
    default: break;
    }
}

void VorlaSound::Process(double** inputs, double** outputs, int32_t frames)
{
    engine_.ProcessBlock(inputs, outputs, frames, plug_.SampleRate());
}
