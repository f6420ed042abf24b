// VORLA's factory presets: starting points a musician finds in the host's preset
// browser. Each sets every parameter; Out takes back roughly what the curve adds, so
// switching one on is heard as a change of colour rather than of level.
#include "VorlaPresets.h"

#include <array>
#include <iterator>

#include "ParamIndex.h"

namespace {

// One preset's plain values, every parameter by name; Bypass is off and the spare
// record stays 0.
struct Values {
    constexpr Values(double high, int hpf, double lowBoost, double lowAtten, double lpf, double mid, int out,
                     int oversample)
    {
        plain[kHigh] = high;
        plain[kHpf] = hpf;
        plain[kLowBoost] = lowBoost;
        plain[kLowAtten] = lowAtten;
        plain[kLpf] = lpf;
        plain[kMid] = mid;
        plain[kOut] = out;
        plain[kOversample] = oversample;
    }
    double plain[kParamCount] {};
};

struct Preset {
    const char* symbol;
    const char* name;
    Values values;
    const char* purpose;
};

// The values are High, HPF, Low Boost, Low Atten, LPF, Mid, Out and Oversample. The
// symbols name the presets in LV2 hosts' sessions: they never change.
// clang-format off
constexpr Preset kTable[] = {
    {"kick", "Kick",                          {0.64, 0, 0.250, 0.40, 0.01, 0.46, -2, 1},
     "a kick that thumps without mud: 60 Hz up, the boxy 300 to 800 Hz down, the click kept"},
    {"snare", "Snare",                        {0.64, 1, 0.030, 0.00, 0.01, 0.60, -1, 1},
     "crack and body: the rumble below 60 Hz out, 200 Hz to 3 kHz forward"},
    {"bass", "Bass",                          {0.50, 0, 0.150, 0.30, 0.30, 0.58, -1, 1},
     "a bass that sits: full lows, the low middle held back, the fizz above 8 kHz softened"},
    {"vocal", "Vocal",                        {0.70, 2, 0.001, 0.00, 0.01, 0.55, -1, 1},
     "a vocal with air: rumble and handling noise off, presence and air lifted"},
    {"acoustic_guitar", "Acoustic Guitar",    {0.64, 2, 0.001, 0.00, 0.01, 0.47,  0, 1},
     "sparkle without boom: the body's boom thinned, the strings lifted"},
    {"electric_guitar", "Electric Guitar",    {0.50, 2, 0.001, 0.00, 0.35, 0.62, -1, 1},
     "a guitar that cuts through: the middle forward, the fizz tamed"},
    {"piano", "Piano",                        {0.58, 1, 0.001, 0.00, 0.01, 0.53,  0, 1},
     "a clearer piano: the low rumble out, a touch of presence"},
    {"overheads", "Overheads",                {0.68, 3, 0.001, 0.00, 0.01, 0.45,  0, 1},
     "cymbals that shine: the kick's and toms' boom left to their own mics"},
    {"mix_bus", "Mix Bus",                    {0.54, 0, 0.050, 0.06, 0.01, 0.53,  0, 1},
     "gentle polish for a whole mix: a little weight at the bottom and air on top"},
    {"mastering_gloss", "Mastering Gloss",    {0.60, 0, 0.080, 0.12, 0.01, 0.50,  0, 0},
     "the classic smile for a finished mix: lows and air up, at x16 oversampling"},
    {"telephone", "Telephone",                {0.00, 5, 0.001, 1.00, 1.00, 0.85,  0, 1},
     "the narrow band of an old telephone line: lows and highs gone, the middle honking"},
    {"warm_up", "Warm-Up",                    {0.45, 0, 0.050, 0.03, 0.15, 0.52, -1, 0},
     "gentle warmth at x16 oversampling: the lows a little fuller, the top a little softer"},
};
// clang-format on

constexpr std::array<PresetDescription, std::size(kTable)> Describe()
{
    std::array<PresetDescription, std::size(kTable)> presets {};
    for (size_t i = 0; i < presets.size(); ++i)
        presets[i] = {kTable[i].symbol, kTable[i].name, kTable[i].purpose, kTable[i].values.plain};
    return presets;
}
constexpr auto kPresets = Describe();

}  // namespace

const PresetDescription* const kVorlaPresets = kPresets.data();
const int kVorlaPresetCount = int(kPresets.size());
