#pragma once

#include <memory>

#include "PlugDescription.h"

// A binding's plug-in core running a described product: identity and parameters
// from the description, the default preset captured from them, and the core's
// engine hooks handed to the product's sound. A binding needs no product class of
// its own: ProductPlug<IPlugLV2> is the LV2 plug-in. The editor is attached by
// whoever shows one (product.buildEditor).
template <class Binding>
class ProductPlug : public Binding {
public:
    explicit ProductPlug(const PlugDescription& product)
        : Binding(product.identity.effectName, product.identity.productName, product.identity.makerName,
                  product.identity.uniqueId, product.identity.makerId, product.identity.version,
                  product.identity.channelIO, product.paramCount, product.identity.presetCount)
    {
        DefineDescribedParams(*this, product);
        sound_ = product.makeSound(*this);
        this->CaptureDefaultPreset();
    }

    void ResetEngine() override { sound_->Reset(); }
    void ParamChanged(int paramIndex) override { sound_->ParamChanged(paramIndex); }
    bool SupportsSampleRate(double sampleRate) const override { return sound_->SupportsSampleRate(sampleRate); }
    void ProcessBlock(double** inputs, double** outputs, int32_t frames) override
    {
        sound_->Process(inputs, outputs, frames);
    }

private:
    std::unique_ptr<IPlugSound> sound_;
};
