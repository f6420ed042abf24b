#pragma once

#include "EqualiserEngine.h"
#include "IPlugBase.h"
#include "IPlugSound.h"
#include "ParamIndex.h"

// The product's sound on a plug-in core of any binding: the equaliser engine, fed
// from the core's parameter records under its plug-in lock. The core's engine hooks
// come here (ProductPlug).
class VorlaSound : public IPlugSound {
public:
    // `plug` holds the product's kParamCount records and outlives the sound.
    explicit VorlaSound(IPlugBase& plug);

    void Reset() override;
    bool SupportsSampleRate(double sampleRate) const override
    {
        return EqualiserEngine::SupportsSampleRate(sampleRate);
    }
    void ParamChanged(int paramIndex) override;
    // Called by the binding's processing, which holds the plug-in lock.
    void Process(double** inputs, double** outputs, int32_t frames) override;

private:
    IPlugBase& plug_;
    EqualiserEngine engine_;
};
