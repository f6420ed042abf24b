#pragma once

#include "IPlugVST3.h"
#include "ProductPlug.h"

// The product on the VST3 binding: a stereo (or mono) equaliser modelled on a
// passive analogue circuit. Its parameters, default preset and sound come from its
// description (VorlaDescription.cpp); it adds the editor panel a VST3 host shows.
class VORLA : public ProductPlug<IPlugVST3> {
public:
    VORLA();
    ~VORLA() override;
};
