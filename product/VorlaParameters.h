#pragma once

class IPlugBase;

// Defines the product's parameter set on a core with kParamCount records, the one
// table every binding and the generated descriptions read.
void DefineVorlaParameters(IPlugBase& plug);
