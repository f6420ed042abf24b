#pragma once

#include "IPlugLV2.h"
#include "VorlaSound.h"

// The product on the LV2 binding: the same parameters, default preset and sound as
// the VST3 product. Its editor is built by the LV2 editor, which runs apart from
// the instance that processes.
class VorlaLv2 : public IPlugLV2 {
public:
    VorlaLv2();

    void ResetEngine() override { sound_.Reset(); }
    void ParamChanged(int paramIndex) override { sound_.ParamChanged(paramIndex); }
    void ProcessBlock(double** inputs, double** outputs, int32_t frames) override
    {
        sound_.Process(inputs, outputs, frames);
    }

private:
    VorlaSound sound_;
};
