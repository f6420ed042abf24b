#pragma once

#include <string>
#include <vector>

namespace vorla::tools {

// One --set NAME=VALUE: a parameter as hosts list it and a plain value in its range.
struct Setting {
    std::string name;
    double value = 0.0;
};

// A whole finite number, and nothing after it.
bool ParseNumber(const std::string& text, double& value);

// NAME=VALUE; false with a message in `error` that shows the expected form.
bool ParseSetting(const std::string& text, Setting& setting, std::string& error);

// False with a message in `error` when the setting lies outside low..high.
bool CheckRange(const Setting& setting, double low, double high, std::string& error);

// The value that the parameter `title`, moving in `step`s up from `low`, takes for
// `value`: the nearest step, halves up, as the plug-in snaps it (`step` 0: any value).
// When that is not `value`, `note` says so in a line for the user, e.g.
// "Out 0.5 → 1 (Out takes whole numbers from -12 to 12)"; otherwise it is cleared.
double SteppedValue(const std::string& title, double value, double low, double high, double step, std::string& note);

// Parameter names match in any letter case: "low boost" names "Low Boost".
bool SameName(const std::string& a, const std::string& b);

// "unknown parameter 'Low Bost'" (`what` is "parameter"), with "; did you mean Low
// Boost?" when one of `names` is near enough to be what was meant: a few letters
// changed, added, taken away or swapped (in any letter case), at most a third of them.
std::string UnknownName(const std::string& what, const std::string& name, const std::vector<std::string>& names);

// A value as messages show it: 0.5, -12, 1e-06.
std::string FormatNumber(double value);

}  // namespace vorla::tools
