/*
 * Parses and checks the --set NAME=VALUE options of the command-line tools and words the messages
 * they print. ParseSetting splits the text at its first '=' and reads the value with ParseNumber.
 * CheckRange and SteppedValue then test or snap that value against a parameter's range.
 * UnknownName suggests a close name using a case-blind edit distance.
 */
#include "ToolSettings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vorla::tools {

namespace {

// Goes through unsigned char because std::tolower is undefined for negative char values, such as
// the bytes of non-ASCII names.
char Lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

// The fewest letters changed, added, taken away or swapped with their neighbour that
// make one name the other, in any letter case (the optimal string alignment distance).
size_t Distance(const std::string& a, const std::string& b)
{
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // Swapping two neighbouring letters costs one step, so 'Bots' and 'Bost' are 1 apart
            // rather than 2.
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

bool ParseNumber(const std::string& text, double& value)
{
    char* end = nullptr;
    errno = 0;
    // errno is cleared first so that an overflowing value can be told apart. 'inf' and 'nan' parse
    // but fail isfinite. Empty text is refused because strtod then stops on its '\0'.
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && errno == 0 && std::isfinite(value);
}

bool ParseSetting(const std::string& text, Setting& setting, std::string& error)
{
    const size_t equals = text.find('=');
    // Only the first '=' splits, so 'A=B=1' fails on 'B=1'. setting.value may already be
    // overwritten when this returns false.
    if (equals == std::string::npos || equals == 0 || !ParseNumber(text.substr(equals + 1), setting.value)) {
        error = "--set expects NAME=VALUE with a number, not '" + text + "' (e.g. --set \"Low Boost=0.5\")";
        return false;
    }
    setting.name = text.substr(0, equals);
    return true;
}

bool CheckRange(const Setting& setting, double low, double high, std::string& error)
{
    // Both ends of the range are inclusive.
    if (setting.value >= low && setting.value <= high) return true;
    error = setting.name + "=" + FormatNumber(setting.value) + " is out of range (" + FormatNumber(low) + " to " +
            FormatNumber(high) + ")";
    return false;
}

double SteppedValue(const std::string& title, double value, double low, double high, double step, std::string& note)
{
    note.clear();
    if (step <= 0.0) return value;
    // Takes the nearest step counted from low, with halves going up. For low -12, step 1 and value
    // 0.5, floor(12.5 + 0.5) = 13 steps, so the result is -12 + 13 = 1.
    const double taken = low + std::floor((value - low) / step + 0.5) * step;
    if (taken == value) return taken;
    const std::string steps = step == 1.0 ? "whole numbers" : "steps of " + FormatNumber(step);
    // A range only one step wide, such as 0 to 1 in steps of 1, is worded as its two values:
    // "takes 0 or 1".
    const std::string range = high - low == step ? FormatNumber(low) + " or " + FormatNumber(high)
                                                 : steps + " from " + FormatNumber(low) + " to " + FormatNumber(high);
    note = title + " " + FormatNumber(value) + " → " + FormatNumber(taken) + " (" + title + " takes " + range + ")";
    return taken;
}

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string UnknownName(const std::string& what, const std::string& name, const std::vector<std::string>& names)
{
    const std::string* nearest = nullptr;
    // A suggestion may be at most max(1, size / 3) edits away, so 'Low Bost' (8 letters) allows 2.
    // Because the test is strictly less-than, the first of several equally near candidates wins.
    size_t fewest = std::max<size_t>(1, name.size() / 3) + 1;  // more is not a slip
    for (const std::string& candidate : names) {
        const size_t distance = Distance(name, candidate);
        if (distance < fewest) nearest = &candidate, fewest = distance;
    }
    const std::string message = "unknown " + what + " '" + name + "'";
    return nearest ? message + "; did you mean " + *nearest + "?" : message;
}

std::string FormatNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace vorla::tools
