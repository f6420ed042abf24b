#include "VorlaParameters.h"

#include "IPlugBase.h"
#include "ParamIndex.h"

// In this order; the host's initialize recalls the default preset, which delivers
// every value to the engine before the first block. Out is in whole decibels, so it
// is a stepped kind like the switches: every unit value it takes (from a host, from
// the editor) snaps to a whole decibel, and hosts are told its 24 steps.
void DefineVorlaParameters(IPlugBase& plug)
{
    plug.Param(kBypass)->DefineInteger("Bypass", 0, 0, 1);
    plug.Param(kOversample)->DefineInteger("Oversample", 1, 0, 1);
    plug.Param(kHigh)->DefineContinuous("High", 0.5, 0.0, 1.0, 0.01, "%");
    plug.Param(kHigh)->SetCurve(1.0);
    plug.Param(kHpf)->DefineInteger("HPF", 0, 0, 5);
    plug.Param(kHpf)->SetCurve(1.0);
    plug.Param(kLowBoost)->DefineContinuous("Low Boost", 0.001, 0.001, 0.9, 0.01, "%");
    plug.Param(kLowBoost)->SetCurve(1.0);
    plug.Param(kLowAtten)->DefineContinuous("Low Atten", 0.0, 0.0, 1.0, 0.01, "%");
    plug.Param(kLowAtten)->SetCurve(1.0);
    plug.Param(kLpf)->DefineContinuous("LPF", 0.01, 0.01, 1.0, 0.01, "%");
    plug.Param(kLpf)->SetCurve(1.0);
    plug.Param(kMid)->DefineContinuous("Mid", 0.5, 0.02, 0.98, 0.01, "%");
    plug.Param(kMid)->SetCurve(1.0);
    plug.Param(kOut)->DefineInteger("Out", 0, -12, 12, "%");
    plug.Param(kOut)->SetCurve(1.0);
}
