/*
 * Defines each described parameter on the plug-in parameter at its index, as continuous or
 * integer; descriptions with no matching parameter or another kind are skipped.
 */
#include "PlugDescription.h"

#include "IPlugBase.h"

void DefineDescribedParams(IPlugBase& plug, const PlugDescription& product)
{
    for (int i = 0; i < product.paramCount; ++i) {
        const ParamDescription& described = product.params[i];
        PlugParam* param = plug.Param(described.index);
        if (!param) continue;
        switch (described.kind) {
        case kDoubleParam:
            param->DefineContinuous(described.name, described.defaultValue, described.minimum, described.maximum,
                                    described.step, described.label);
            break;
        case kIntParam:
            // int() truncates toward zero, so a default of 2.7 becomes 2; integer parameters get
            // no step.
            param->DefineInteger(described.name, int(described.defaultValue), int(described.minimum),
                                 int(described.maximum), described.label);
            break;
        default: break;
        }
    }
}
