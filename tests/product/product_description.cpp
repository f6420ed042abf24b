// Every binding shows every described parameter with the description's name, range,
// default and steps: the VST3 module a host loads, the LV2 Turtle and the core the
// LV2 binary runs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <regex>
#include <string>

#include "IPlugLV2.h"
#include "Lv2Turtle.h"
#include "PlugDescription.h"
#include "PluginFixture.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// A parameter as a binding shows it; `steps` is 0 for a continuous one.
struct Shown {
    std::string name;
    double minimum, maximum, defaultValue;
    int steps;
};

Shown Described(const ParamDescription& param)
{
    const int steps = param.kind == kDoubleParam ? 0 : int(std::lround((param.maximum - param.minimum) / param.step));
    return {param.name, param.minimum, param.maximum, param.defaultValue, steps};
}

// Reads the parameter back through the VST3 controller. Minimum, maximum and default come from
// converting normalized 0, 1 and the default normalized value to plain units.
std::optional<Shown> Vst3Shown(const ParamDescription& param)
{
    // One instance is created on the first call and shared by every later call.
    static const auto plugin = vorla::test::NewInstance();
    IEditController* controller = plugin->controller();
    ParameterInfo info {};
    // A missing entry or an id that differs from the description's index gives nullopt, which the
    // test's ASSERT_TRUE reports.
    if (controller->getParameterInfo(int32(param.index) + 2, info) != kResultOk || info.id != ParamID(param.index))
        return std::nullopt;  // after the host's preset and bypass entries
    const auto plain = [&](double unit) { return controller->normalizedParamToPlain(info.id, unit); };
    return Shown {vorla::host::narrow(info.title), plain(0.0), plain(1.0), plain(info.defaultNormalizedValue),
                  int(info.stepCount)};
}

// The control port whose symbol is the parameter's, read back from the Turtle.
std::optional<Shown> Lv2TurtleShown(const ParamDescription& param)
{
    // The Turtle is generated once and searched again for each parameter.
    static const std::string turtle = vorla::lv2ttl::PluginTurtle(ProductDescription());
    // The pattern needs symbol, name, default, minimum and maximum in that order. Groups 1 to 4
    // capture name, default, minimum and maximum. Group 6 matches only when a toggled or integer
    // property follows.
    const std::regex port("lv2:symbol \"" + std::string(param.symbol) +
                          "\" ;\\s*lv2:name \"([^\"]*)\" ;\\s*lv2:default (\\S+) ;\\s*lv2:minimum (\\S+) ;"
                          "\\s*lv2:maximum (\\S+)( ;\\s*lv2:portProperty lv2:(toggled|integer))?");
    std::smatch match;
    if (!std::regex_search(turtle, match, port)) return std::nullopt;
    const double minimum = std::stod(match[3]), maximum = std::stod(match[4]);
    // A toggled or integer port counts maximum - minimum steps, so an integer port from 0 to 4
    // gives 4. Without the property the port counts as continuous.
    return Shown {match[1], minimum, maximum, std::stod(match[2]),
                  match[6].matched ? int(std::lround(maximum - minimum)) : 0};
}

std::optional<Shown> Lv2CoreShown(const ParamDescription& param)
{
    // The core is built once and reused across parameters.
    static const auto plug = MakeLv2Plug(ProductDescription());
    const PlugParam* record = plug->Param(param.index);
    if (!record) return std::nullopt;
    // Uses the same step rule as Described, applied to the core's own record.
    const int steps =
        record->Kind() == kDoubleParam ? 0 : int(std::lround((record->Maximum() - record->Minimum()) / record->Step()));
    return Shown {record->Name(), record->Minimum(), record->Maximum(), record->DefaultValue(), steps};
}

struct Binding {
    const char* name;
    std::function<std::optional<Shown>(const ParamDescription&)> shown;
};

TEST(ProductDescription, EveryBindingShowsEveryParameterAsDescribed)
{
    const PlugDescription& product = ProductDescription();
    const Binding bindings[] = {{"VST3", Vst3Shown}, {"LV2 Turtle", Lv2TurtleShown}, {"LV2 core", Lv2CoreShown}};
    // Each binding must find every parameter that has a symbol, then match its name, range,
    // default and step count.
    for (const ParamDescription* param = product.params; param < product.params + product.paramCount; ++param) {
        if (!param->symbol) continue;  // never defined: no binding shows it
        const Shown expected = Described(*param);
        for (const Binding& binding : bindings) {
            SCOPED_TRACE(std::string(binding.name) + " " + param->symbol);
            const std::optional<Shown> shown = binding.shown(*param);
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->name, expected.name);
            EXPECT_DOUBLE_EQ(shown->minimum, expected.minimum);
            EXPECT_DOUBLE_EQ(shown->maximum, expected.maximum);
            // The default is compared within 1e-9 because the VST3 value is converted back from a
            // normalized one and the Turtle's is parsed from text.
            EXPECT_NEAR(shown->defaultValue, expected.defaultValue, 1e-9);
            EXPECT_EQ(shown->steps, expected.steps);
        }
    }
}

}  // namespace
