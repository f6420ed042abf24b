// The manual's tables, computed from the equaliser's own sections rather than typed:
// what each control does in hertz and decibels, settled, at 48 kHz.
//   vorla-manual-tables hpf | lpf | bands | out | panel | presets | preset-names
#include <algorithm>
#include <complex>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "EqualiserSections.h"
#include "PanelScales.h"
#include "ParamIndex.h"
#include "PlugDescription.h"

namespace {

// Every section is designed and evaluated at kFs below, so each table describes the filters at 48
// kHz.
constexpr double kPi = 3.14159265358979323846;
constexpr double kFs = 48000.0;
// Five evenly spaced points of a knob's travel, fed to At by KnobTable so that each row shows one
// position.
constexpr double kPositions[] = {0.0, 0.25, 0.5, 0.75, 1.0};

// Evaluates the section's transfer function on the unit circle. With z⁻¹ = e^(−j2πf/fs) it sums
// b[i]·z⁻ⁱ and a[i]·z⁻ⁱ for i = 0..N, so each array needs N+1 coefficients. At 12 kHz the delay is
// e^(−jπ/2) = −j.
template <int N>
std::complex<double> Response(const IirSection<N>& section, double frequency)
{
    const std::complex<double> delay = std::polar(1.0, -2.0 * kPi * frequency / kFs);
    std::complex<double> num = 0.0, den = 0.0, power = 1.0;
    for (int i = 0; i <= N; ++i, power *= delay) {
        num += section.b[i] * power;
        den += section.a[i] * power;
    }
    return num / den;
}

// Magnitude in decibels: a gain of 0.5 gives about −6.02 dB, and a zero gain gives minus infinity.
double Db(std::complex<double> gain) { return 20.0 * std::log10(std::abs(gain)); }

// Dereferences without a check, so the index must name a parameter the product describes.
const ParamDescription& Param(int index) { return *ProductDescription().Param(index); }

// The plain value of a parameter at a position of its knob's travel (0 to 1).
double At(int paramIndex, double position)
{
    const ParamDescription& param = Param(paramIndex);
    // The mapping is linear over the range: a parameter running 0 to 10 gives 2.5 at position
    // 0.25.
    return param.minimum + position * (param.maximum - param.minimum);
}

// The knobs of the passive network, as plain values; the defaults unless set.
struct Knobs {
    // Each knob starts at its parameter's default, so a caller can change one knob and leave the
    // rest where the product starts.
    double high = Param(kHigh).defaultValue, lowBoost = Param(kLowBoost).defaultValue,
           lowAtten = Param(kLowAtten).defaultValue, mid = Param(kMid).defaultValue;
};

// The network with its input gain, as the signal path runs it (Out at 0 dB).
double NetworkDb(const Knobs& knobs, double frequency)
{
    // Low Atten and Mid are designed with one minus the knob, so a knob at 1 designs with 0. Low
    // Boost and High are passed as they are.
    LowSection low;
    low.Design(kFs, 1.0 - knobs.lowAtten, knobs.lowBoost);
    MidSection mid;
    mid.Design(kFs, 1.0 - knobs.mid);
    HighSection high;
    high.Design(kFs, knobs.high);
    // The three sections run in series, so their complex responses are multiplied before the
    // magnitude is taken, with the input gain applied as the path applies it.
    return Db(kNetworkInputGain * Response(low, frequency) * Response(mid, frequency) * Response(high, frequency));
}

// The frequency between `low` and `high` Hz where `levelDb` falls through `targetDb`
// (it must fall, once), to 0.1 %.
double Crossing(const std::function<double(double)>& levelDb, double targetDb, double low, double high)
{
    // This records which end is louder, so each step keeps the half that still brackets the
    // crossing whichever way the level falls.
    const bool fallsUp = levelDb(low) > levelDb(high);
    // This is a geometric bisection that stops once high/low ≤ 1.001. From 1 Hz to 2 kHz that
    // takes about 13 steps, since ln 2000 / ln 1.001 ≈ 7600 ≈ 2¹³.
    while (high / low > 1.001) {
        const double middle = std::sqrt(low * high);
        ((levelDb(middle) > targetDb) == fallsUp ? low : high) = middle;
    }
    // Returns the geometric middle of the last bracket, which lies within about 0.05 % of either
    // end.
    return std::sqrt(low * high);
}

// The frequency of the greatest level on a fine logarithmic grid.
double Peak(const std::function<double(double)>& levelDb, double low, double high)
{
    // Steps by 0.2 % a point. From 200 Hz to 8 kHz that is about 1850 points (ln 40 / ln 1.002). A
    // later point must be strictly louder to replace the best, so the first of equal peaks wins.
    double best = low;
    for (double f = low; f <= high; f *= 1.002)
        if (levelDb(f) > levelDb(best)) best = f;
    return best;
}

// One row for each switch corner from 1 to kHpfCorners, after a fixed row for off.
void HpfTable()
{
    std::printf("| HPF | corner (−3 dB) | at 50 Hz | at 100 Hz | at 1 kHz |\n|---|---|---|---|---|\n");
    std::printf("| 0 | off | 0.00 dB | 0.00 dB | 0.00 dB |\n");
    for (int corner = 1; corner <= kHpfCorners; ++corner) {
        HpfStage stage;
        stage.Design(corner, kFs);
        // The stage's make-up gain is included, so the levels are the ones the signal path
        // produces.
        auto level = [&](double f) { return Db(kHighPassMakeUpGain * Response(stage, f)); };
        // The pass level is taken at a quarter of the rate (12 kHz). The corner is where the level
        // falls 3.0103 dB (half power) below it, searched from 1 Hz to 2 kHz.
        const double passDb = level(kFs / 4);
        std::printf("| %d | %.1f Hz | %+.2f dB | %+.2f dB | %+.2f dB |\n", corner,
                    Crossing(level, passDb - 3.0103, 1.0, 2000.0), level(50.0), level(100.0), level(1000.0));
    }
}

void LpfTable()
{
    std::printf("| LPF | corner (−3 dB) | at 10 kHz | at 16 kHz |\n|---|---|---|---|\n");
    // The parameter's minimum is printed as off, with no stage designed for it.
    std::printf("| %.2f | off | 0.00 dB | 0.00 dB |\n", Param(kLpf).minimum);
    // Knob values are listed by hand, more densely near the bottom of the travel than kPositions
    // would give.
    for (double v : {0.02, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}) {
        LpfStage stage;
        stage.Design(v, kFs);
        auto level = [&](double f) { return Db(Response(stage, f)); };
        // Just under Nyquist, at 23.9952 kHz, is the top of the search. If the level there is
        // still above −3.0103 dB, the corner is printed as above 24 kHz, since %.0f rounds it.
        const double nyquist = 0.4999 * kFs;
        char corner[32];
        if (level(nyquist) > -3.0103) std::snprintf(corner, sizeof corner, "above %.0f kHz", nyquist / 1000.0);
        else std::snprintf(corner, sizeof corner, "%.2f kHz", Crossing(level, -3.0103, 10.0, nyquist) / 1000.0);
        std::printf("| %.2f | %s | %+.2f dB | %+.2f dB |\n", v, corner, level(10000.0), level(16000.0));
    }
}

// One knob across its travel: the level at the frequencies where it acts.
void KnobTable(int paramIndex, double Knobs::*knob, std::initializer_list<double> frequencies)
{
    const ParamDescription& param = Param(paramIndex);
    std::printf("\n**%s** (others at their defaults)\n\n| position | value |", param.name);
    // Frequencies of 1 kHz and above print in kHz to three significant figures, so 16000 reads "16
    // kHz". Lower ones print as whole hertz.
    for (double f : frequencies) std::printf(f >= 1000 ? " %.3g kHz |" : " %.0f Hz |", f >= 1000 ? f / 1000 : f);
    std::printf("\n|---|---|");
    for (size_t i = 0; i < frequencies.size(); ++i) std::printf("---|");
    std::printf("\n");
    for (double position : kPositions) {
        Knobs knobs;
        // The member pointer sets only the knob under test, and the others keep their defaults
        // from Knobs.
        knobs.*knob = At(paramIndex, position);
        std::printf("| %.2f | %.3g |", position, knobs.*knob);
        for (double f : frequencies) std::printf(" %+.2f dB |", NetworkDb(knobs, f));
        std::printf("\n");
    }
}

void BandsTable()
{
    // The Mid band's centre is taken as the peak of the network with Mid at its maximum, searched
    // from 200 Hz to 8 kHz. The Mid table then reads a quarter of, exactly at, and four times that
    // centre.
    Knobs midUp;
    midUp.mid = Param(kMid).maximum;
    const double midCentre = Peak([&](double f) { return NetworkDb(midUp, f); }, 200.0, 8000.0);
    std::printf(
        "Low Boost and Low Atten are shelves that act more the lower the frequency,\n"
        "shown at 20, 60 and 100 Hz; Mid is a band centred on %.2f kHz; High is a shelf,\n"
        "shown at 5 and 16 kHz. With every knob at its default the network is within a\n"
        "tenth of a decibel of flat (%+.2f dB at 1 kHz).\n",
        midCentre / 1000.0, NetworkDb(Knobs {}, 1000.0));
    KnobTable(kLowBoost, &Knobs::lowBoost, {20.0, 60.0, 100.0, 1000.0});
    KnobTable(kLowAtten, &Knobs::lowAtten, {20.0, 60.0, 100.0, 1000.0});
    KnobTable(kMid, &Knobs::mid, {midCentre / 4, midCentre, midCentre * 4});
    KnobTable(kHigh, &Knobs::high, {1000.0, 5000.0, 16000.0});
    // Both low knobs are set to their maximum together, to show how boost and attenuation combine
    // at 20, 60 and 300 Hz.
    Knobs both;
    both.lowBoost = Param(kLowBoost).maximum;
    both.lowAtten = Param(kLowAtten).maximum;
    std::printf("\n%s %g with %s %g at once: %+.2f dB at 20 Hz, %+.2f dB at 60 Hz, %+.2f dB at 300 Hz.\n",
                Param(kLowBoost).name, both.lowBoost, Param(kLowAtten).name, both.lowAtten, NetworkDb(both, 20.0),
                NetworkDb(both, 60.0), NetworkDb(both, 300.0));
}

void OutTable()
{
    std::printf("| Out | gain |\n|---|---|\n");
    // The linear factor is 10^(dB/20), so +6 dB prints × 1.9953.
    for (int db : {-12, -6, -3, 0, 3, 6, 12}) std::printf("| %+d dB | × %.4f |\n", db, std::pow(10.0, db / 20.0));
}

// The scales printed on the panel, mark by mark, as the values hosts and --set take.
void PanelTable()
{
    using namespace vorla::art;
    std::printf("| 0–10 | Low Boost | Low Atten |\n|---|---|---|\n");
    // Each mark's unit position goes through At, so a mark at 0.5 prints the middle of each
    // parameter's range.
    for (const ScaleMark& mark : ZeroToTenScale())
        std::printf("| %s | %.3g | %.3g |\n", mark.label.c_str(), At(kLowBoost, mark.unit), At(kLowAtten, mark.unit));
    std::printf("\n| 5-0-5 | Mid | High |\n|---|---|---|\n");
    for (const ScaleMark& mark : CutBoostScale()) {
        // Marks below the centre are labelled cut and marks above it boost; the centre mark gets
        // neither.
        const char* side = mark.unit < 0.5 ? "cut " : mark.unit > 0.5 ? "boost " : "";
        std::printf("| %s%s | %.3g | %.3g |\n", side, mark.label.c_str(), At(kMid, mark.unit), At(kHigh, mark.unit));
    }
    const std::vector<ScaleMark> hpf = HpfScale(), lpf = LpfScale();
    std::printf("\n| HPF switch | HPF | LPF knob | LPF |\n|---|---|---|---|\n");
    // Walks the longer of the two scales and pads the shorter column with empty cells, so the rows
    // stay aligned.
    for (size_t i = 0; i < std::max(hpf.size(), lpf.size()); ++i) {
        if (i < hpf.size()) std::printf("| %s | %.0f |", hpf[i].label.c_str(), At(kHpf, hpf[i].unit));
        else std::printf("| | |");
        if (i < lpf.size())
            std::printf(" %s%s | %.3g |\n", lpf[i].label.c_str(), i == 0 ? "" : " kHz", At(kLpf, lpf[i].unit));
        else std::printf(" | |\n");
    }
}

// The factory presets: what each is for and its values, as --set takes them (Bypass,
// off in every one, left out).
void PresetsTable()
{
    const PlugDescription& product = ProductDescription();
    std::vector<int> columns;
    // The columns are every parameter except Bypass and any with a null symbol. The same list
    // orders the header and each preset's values.
    for (int i = 0; i < product.paramCount; ++i)
        if (i != kBypass && product.params[i].symbol) columns.push_back(i);
    std::printf("| preset | what it is for |");
    for (int i : columns) std::printf(" %s |", product.params[i].name);
    std::printf("\n|---|---|");
    for (size_t c = 0; c < columns.size(); ++c) std::printf("---|");
    for (int p = 0; p < product.factoryPresetCount; ++p) {
        const PresetDescription& preset = product.factoryPresets[p];
        std::printf("\n| %s | %s |", preset.name, preset.purpose);
        // A preset's values are indexed by parameter index, not by column.
        for (int i : columns) std::printf(" %g |", preset.values[i]);
    }
    std::printf("\n");
}

// The presets' symbols and names, one preset a line, for the script that plots them.
void PresetNames()
{
    const PlugDescription& product = ProductDescription();
    for (int p = 0; p < product.factoryPresetCount; ++p)
        std::printf("%s\t%s\n", product.factoryPresets[p].symbol, product.factoryPresets[p].name);
}

}  // namespace

int main(int argc, char** argv)
{
    // Pairs each table name with its printer. main runs the one named by the only argument and
    // returns 0; any other count or name prints the usage and returns 2.
    const struct {
        const char* name;
        void (*print)();
    } tables[] = {{"hpf", HpfTable},     {"lpf", LpfTable},         {"bands", BandsTable},        {"out", OutTable},
                  {"panel", PanelTable}, {"presets", PresetsTable}, {"preset-names", PresetNames}};
    for (const auto& table : tables)
        if (argc == 2 && !std::strcmp(argv[1], table.name)) {
            table.print();
            return 0;
        }
    std::fprintf(stderr, "usage: vorla-manual-tables hpf | lpf | bands | out | panel | presets | preset-names\n");
    return 2;
}
