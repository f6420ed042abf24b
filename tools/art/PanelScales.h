#pragma once

#include <string>
#include <vector>

// The scales printed around the panel's knobs, as the artwork draws them and the
// manual translates them into parameter values.
namespace vorla::art {

// One printed mark, at a position along the knob's travel (0 at the left end, 1 at
// the right).
struct ScaleMark {
    double unit;
    std::string label;
};

std::vector<ScaleMark> HpfScale();        // OFF, 1 … 5: the selector's positions
std::vector<ScaleMark> ZeroToTenScale();  // Low Boost and Low Atten: 0 … 10
std::vector<ScaleMark> CutBoostScale();   // Mid and High: 5 … 0 … 5, cut on the left
std::vector<ScaleMark> LpfScale();        // OFF, then the corners 20, 10, 7, 5 and 4 kHz

// The LPF value whose low-pass corner is `kHz`. The corner at value v (0.01 .. 1) is
// 0.0302480338777979 (v + 10) / (1.421657592256505e-05 v) rad/s; 0.01 itself
// switches the filter off.
double LpfValueForCorner(double kHz);

}  // namespace vorla::art
