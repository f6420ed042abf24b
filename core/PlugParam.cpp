/*
 * Defines and updates one parameter record. Each narrower Define call sets its kind only while the
 * record is unset and then passes on to a wider one, ending in DefineContinuous, so the first kind
 * set is the one that stays (DefineBool stays kBoolParam through DefineInteger). After definition,
 * values enter through Assign, which bounds plain values on both sides, or AssignUnit, which maps
 * through the curve, snaps and bounds from above; both drop non-finite results. FormatPlain shows
 * a matching value text before any number. Value texts are a packed ValueText array in a growable
 * buffer.
 */
#include "PlugParam.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "TextCopy.h"

namespace {

// Truncates toward zero. Values beyond the int range (or NaN) would make the plain
// conversion undefined, so they saturate (NaN gives 0).
int TruncateToInt(double v)
{
    if (std::isnan(v)) return 0;
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    return int(v);
}

// Fractional digits needed to show multiples of `step`, at most kMaxDecimals.
int DecimalsOfStep(double step)
{
    int decimals = 0;
    // Multiplies until the step is whole: step 0.25 gives 2.5 then 25, so 2 decimals; step 1 gives
    // 0.
    for (double x = step; std::floor(x) != x && decimals < PlugParam::kMaxDecimals; x *= 10.0) ++decimals;
    return decimals;
}

}  // namespace

void PlugParam::DefineContinuous(const char* name, double defaultValue, double minimum, double maximum, double step,
                                 const char* label, double curve)
{
    if (kind_ == kUnsetParam) kind_ = kDoubleParam;
    CopyText(name_, name);
    CopyText(label_, label);
    group_[0] = '\0';
    minimum_ = minimum;
    step_ = step;
    defaultValue_ = defaultValue;
    // The default is stored as given, before the maximum is widened.
    StoreValue(defaultValue);
    // A range narrower than one step is widened upwards to exactly one step.
    maximum_ = std::max(minimum + step, maximum);
    decimals_ = DecimalsOfStep(step);
    // A zero curve keeps the previous one, so ToUnit's 1/curve stays finite.
    if (curve != 0.0) curve_ = curve;
}

void PlugParam::DefineInteger(const char* name, int defaultValue, int minimum, int maximum, const char* label)
{
    if (kind_ == kUnsetParam) kind_ = kIntParam;
    DefineContinuous(name, defaultValue, minimum, maximum, 1.0, label, 1.0);
}

void PlugParam::DefineBool(const char* name, bool defaultValue)
{
    if (kind_ == kUnsetParam) kind_ = kBoolParam;
    DefineInteger(name, defaultValue ? 1 : 0, 0, 1);
}

void PlugParam::DefineEnum(const char* name, int defaultValue, int count)
{
    if (kind_ == kUnsetParam) kind_ = kEnumParam;
    DefineInteger(name, defaultValue, 0, count - 1);
}

void PlugParam::AddValueText(int value, const char* text)
{
    const int count = ValueTextCount();
    valueTexts_.Resize(int32_t(sizeof(ValueText)) * (count + 1), false);
    // If the buffer did not reach the new size, nothing is added.
    if (ValueTextCount() != count + 1) return;
    ValueText& entry = valueTexts_.As<ValueText>()[count];
    entry.value = value;
    CopyText(entry.text, text);
}

void PlugParam::SetGroup(const char* group) { CopyText(group_, group); }

void PlugParam::Assign(double v)
{
    if (!std::isfinite(v)) return;
    // Range 0..10: 12 stores 10, -3 stores 0.
    StoreValue(v < minimum_ ? minimum_ : std::min(v, maximum_));
}

void PlugParam::AssignUnit(double u)
{
    // Integer 0..10: u 0.26 maps to 2.6 and snaps to 3.
    const double v = Snapped(FromUnit(u));
    // Non-finite input, or a curve or step that makes the mapping non-finite, must not
    // poison the record for the life of the instance.
    if (!std::isfinite(v)) return;
    StoreValue(std::min(v, maximum_));
}

double PlugParam::Snapped(double plain) const
{
    // Rounds halves upward: 2.5 with step 1 gives floor(3.0), which is 3.
    return kind_ == kDoubleParam ? plain : std::floor(plain / step_ + 0.5) * step_;
}

double PlugParam::ToUnit(double plain) const
{
    const double bounded = plain < minimum_ ? minimum_ : (plain > maximum_ ? maximum_ : plain);
    // Range 0..10, curve 2: plain 2.5 gives 0.25^(1/2), which is 0.5.
    return std::pow((bounded - minimum_) / (maximum_ - minimum_), 1.0 / curve_);
}

double PlugParam::FromUnit(double unit) const { return std::pow(unit, curve_) * (maximum_ - minimum_) + minimum_; }

void PlugParam::FormatPlain(double plain, char* out, size_t size) const
{
    if (size == 0) return;
    if (const char* text = ValueTextFor(plain)) {
        CopyText(out, size, text);
        return;
    }
    // Negation affects only the number; the value-text lookup above uses the unnegated value.
    if (negateDisplay_) plain = -plain;
    if (decimals_ > 0) std::snprintf(out, size, "%.*f", decimals_, plain);
    else std::snprintf(out, size, "%d", TruncateToInt(plain));
}

double PlugParam::ParseValue(const char* text) { return text ? std::strtod(text, nullptr) : 0.0; }

int PlugParam::ValueTextCount() const { return valueTexts_.Size() / int32_t(sizeof(ValueText)); }

const ValueText* PlugParam::ValueTextAt(int index) const
{
    return index >= 0 && index < ValueTextCount() ? valueTexts_.As<ValueText>() + index : nullptr;
}

const char* PlugParam::ValueTextFor(double plain) const
{
    if (ValueTextCount() == 0) return nullptr;
    // Truncates toward zero, so 1.9 matches the entry for 1. An empty text returns null, and the
    // number is shown instead.
    const int n = TruncateToInt(plain);
    for (int i = 0; i < ValueTextCount(); ++i) {
        const ValueText* entry = ValueTextAt(i);
        if (entry->value == n) return entry->text[0] != '\0' ? entry->text : nullptr;
    }
    return nullptr;
}
