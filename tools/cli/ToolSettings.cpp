#include "ToolSettings.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vorla::tools {

bool ParseNumber(const std::string& text, double& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && errno == 0 && std::isfinite(value);
}

bool ParseSetting(const std::string& text, Setting& setting, std::string& error)
{
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0 || !ParseNumber(text.substr(equals + 1), setting.value)) {
        error = "--set expects NAME=VALUE with a number, not '" + text + "' (e.g. --set \"Low Boost=0.5\")";
        return false;
    }
    setting.name = text.substr(0, equals);
    return true;
}

bool CheckRange(const Setting& setting, double low, double high, std::string& error)
{
    if (setting.value >= low && setting.value <= high) return true;
    error = setting.name + "=" + FormatNumber(setting.value) + " is out of range (" + FormatNumber(low) + " to " +
            FormatNumber(high) + ")";
    return false;
}

double SteppedValue(const std::string& title, double value, double low, double high, double step, std::string& note)
{
    note.clear();
    if (step <= 0.0) return value;
    const double taken = low + std::floor((value - low) / step + 0.5) * step;
    if (taken == value) return taken;
    const std::string steps = step == 1.0 ? "whole numbers" : "steps of " + FormatNumber(step);
    const std::string range = high - low == step ? FormatNumber(low) + " or " + FormatNumber(high)
                                                 : steps + " from " + FormatNumber(low) + " to " + FormatNumber(high);
    note = title + " " + FormatNumber(value) + " → " + FormatNumber(taken) + " (" + title + " takes " + range + ")";
    return taken;
}

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string FormatNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace vorla::tools
