#pragma once

#include "IPlugCLAP.h"
#include "VorlaSound.h"

// The product on the CLAP binding: the same parameters, default preset and sound as
// the VST3 product.
class VorlaClap : public IPlugCLAP {
public:
    VorlaClap();

    void ResetEngine() override { sound_.Reset(); }
    void ParamChanged(int paramIndex) override { sound_.ParamChanged(paramIndex); }
    void ProcessBlock(double** inputs, double** outputs, int32_t frames) override
    {
        sound_.Process(inputs, outputs, frames);
    }

private:
    VorlaSound sound_;
};
