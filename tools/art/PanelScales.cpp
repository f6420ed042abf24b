/*
 * Builds the printed marks of the knob scales as positions from 0 to 1 along the travel, each with
 * its label. Even scales share one helper, while the LPF marks sit where the value giving each
 * corner falls on the knob.
 */
#include "PanelScales.h"

namespace vorla::art {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLpfMinimum = 0.01, kLpfMaximum = 1.0;

std::vector<ScaleMark> EvenMarks(const std::vector<std::string>& labels)
{
    std::vector<ScaleMark> marks;
    // Step 1/(n − 1), so six labels land at 0, 0.2 … 1; at least two labels are needed.
    for (std::size_t i = 0; i < labels.size(); ++i) marks.push_back({double(i) / double(labels.size() - 1), labels[i]});
    return marks;
}

}  // namespace

std::vector<ScaleMark> HpfScale() { return EvenMarks({"OFF", "1", "2", "3", "4", "5"}); }

std::vector<ScaleMark> ZeroToTenScale() { return EvenMarks({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}); }

std::vector<ScaleMark> CutBoostScale() { return EvenMarks({"5", "4", "3", "2", "1", "0", "1", "2", "3", "4", "5"}); }

double LpfValueForCorner(double kHz)
{
    const double omega = 2 * kPi * kHz * 1000.0;
    // Solves the header's formula for v: ω·b·v = a(v + 10) gives v = 10a / (ωb − a). 20 kHz gives
    // ω ≈ 125664 and v ≈ 0.172.
    return 0.302480338777979 / (omega * 1.421657592256505e-05 - 0.0302480338777979);
}

std::vector<ScaleMark> LpfScale()
{
    // OFF is the minimum value at unit 0. The values map linearly onto the travel, so 20 kHz lands
    // near 0.164 and 4 kHz near 0.92.
    std::vector<ScaleMark> marks = {{0.0, "OFF"}};
    for (int kHz : {20, 10, 7, 5, 4})
        marks.push_back({(LpfValueForCorner(kHz) - kLpfMinimum) / (kLpfMaximum - kLpfMinimum), std::to_string(kHz)});
    return marks;
}

}  // namespace vorla::art
