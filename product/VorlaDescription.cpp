// VORLA as every binding shows it: who it is, its parameters, its factory presets, its
// sound and its editor.
#include "FourCC.h"
#include "IPlugBase.h"
#include "ParamIndex.h"
#include "PlugDescription.h"
#include "VorlaEditor.h"
#include "VorlaPresets.h"
#include "VorlaSound.h"
#include "VorlaVersion.h"

namespace {

constexpr const char* kProductPage = "https://www.quillmarsh.example/vorla";

constexpr ParamScalePoint kHpfPoints[] = {{0, "off"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}};
// The engine's oversampling factor for each value of the switch.
constexpr ParamScalePoint kOversamplePoints[] = {{0, "\u00d716"}, {1, "\u00d74"}};

// The symbols are what LV2 hosts store sessions by: they never change.
//
// Out is in whole decibels, so it is a stepped kind like the switches: every unit
// value it takes (from a host, from the editor) snaps to a whole decibel, and hosts
// are told its 24 steps. The spare record is never defined; it is serialised with
// the others.
constexpr ParamDescription kParams[kParamCount] = {
    {kHigh, "high", "High", kDoubleParam, 0.5, 0.0, 1.0, 0.01, "%", ParamUnit::kNone, nullptr, 0,
     "high shelf: below 0.5 cuts the highs, above 0.5 lifts them"},
    {kHpf, "hpf", "HPF", kIntParam, 0, 0, 5, 1, "", ParamUnit::kNone, kHpfPoints, 6,
     "high-pass filter: 0 off, 1 to 5 one of five corners, each higher than the last"},
    {kLowBoost, "low_boost", "Low Boost", kDoubleParam, 0.001, 0.001, 0.9, 0.01, "%", ParamUnit::kNone, nullptr, 0,
     "lifts the lows; together with Low Atten the lows swell while just above them dips"},
    {kLowAtten, "low_atten", "Low Atten", kDoubleParam, 0.0, 0.0, 1.0, 0.01, "%", ParamUnit::kNone, nullptr, 0,
     "cuts the lows"},
    {kLpf, "lpf", "LPF", kDoubleParam, 0.01, 0.01, 1.0, 0.01, "%", ParamUnit::kNone, nullptr, 0,
     "low-pass filter: 0.01 off, larger values bring the corner down towards 3.7 kHz"},
    {kMid, "mid", "Mid", kDoubleParam, 0.5, 0.02, 0.98, 0.01, "%", ParamUnit::kNone, nullptr, 0,
     "mid band: below 0.5 cuts the mids, above 0.5 lifts them"},
    {kOut, "out", "Out", kIntParam, 0, -12, 12, 1, "%", ParamUnit::kDecibels, nullptr, 0,
     "output level in whole decibels (hosts show the unit as %)"},
    {kOversample, "oversample", "Oversample", kIntParam, 1, 0, 1, 1, "", ParamUnit::kNone, kOversamplePoints, 2,
     "oversampling of the saturation stage: 1 = x4 (panel: off), 0 = x16 (panel: on)"},
    {kBypass, "bypass", "Bypass", kIntParam, 0, 0, 1, 1, "", ParamUnit::kNone, nullptr, 0,
     "1 passes the input through unchanged"},
    {kSpare, nullptr, "", kUnsetParam, 0.0, 0.0, 1.0, 1.0, "", ParamUnit::kNone, nullptr, 0, ""},
};

constexpr bool InIndexOrder()
{
    for (int i = 0; i < kParamCount; ++i)
        if (kParams[i].index != i) return false;
    return true;
}
static_assert(InIndexOrder(), "every parameter sits at its index");

std::unique_ptr<IPlugSound> MakeSound(IPlugBase& plug) { return std::make_unique<VorlaSound>(plug); }

IPlugEditor* BuildEditor(IPlugBase& plug, int channels) { return BuildVorlaEditor(plug, kProductPage, channels); }

}  // namespace

const PlugDescription& ProductDescription()
{
    static const PlugDescription description {
        {
            "VORLA",
            "",
            "Quillmarsh",
            kProductPage,
            "support@quillmarsh.example",
            "http://spdx.org/licenses/GPL-3.0-or-later",
            FourCC("VRL1"),
            FourCC("Qlmh"),
            kVorlaVersionCode,
            kVorlaVersionText,
            PlugCategory::kEqualiser,
            "1-1 2-2",  // one input to one output, or two to two
            1,
        },
        kParams,
        kParamCount,
        kVorlaPresets,
        kVorlaPresetCount,
        MakeSound,
        BuildEditor,
    };
    return description;
}
