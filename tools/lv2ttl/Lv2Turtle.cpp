#include "Lv2Turtle.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "Lv2PortLayout.h"

namespace vorla::lv2ttl {

namespace {

const char kPrefixes[] =
    "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix opts: <http://lv2plug.in/ns/ext/options#> .\n"
    "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
    "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
    "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
    "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n\n";

// A decimal literal: Turtle reads a number without a point or exponent as an integer.
std::string Decimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    std::string literal = text;
    if (literal.find_first_of(".e") == std::string::npos) literal += ".0";
    return literal;
}

std::string UiUri(const PlugDescription& product) { return "<" + std::string(product.identity.productPage) + "#ui>"; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string VariantUri(const PlugDescription& product, const Lv2Variant& variant)
{
    return "<" + std::string(product.identity.productPage) + "#" + variant.fragment + ">";
}

std::string PresetUri(const PlugDescription& product, const PresetDescription& preset)
{
    return "<" + std::string(product.identity.productPage) + "#preset-" + preset.symbol + ">";
}

// Every variant has the same control ports, so each preset applies to them all.
std::string EveryVariant(const PlugDescription& product)
{
    std::string uris;
    for (const Lv2Variant& variant : kLv2Variants) uris += (uris.empty() ? "" : " , ") + VariantUri(product, variant);
    return uris;
}

// The plug-in's name for hosts' lists: the effect's name, the variant's after it
// unless it is the full two-channel plug-in.
std::string VariantName(const PlugIdentity& identity, const Lv2Variant& variant)
{
    std::string name = identity.effectName;
    if (variant.channels == 1) name += " Mono";
    return name;
}

bool IsSwitch(const ParamDescription& param)
{
    return param.kind != kDoubleParam && param.minimum == 0.0 && param.maximum == 1.0 && param.scalePointCount == 0;
}

// The LV2 class that hosts sort the plug-in by.
const char* PluginClass(PlugCategory category)
{
    switch (category) {
    case PlugCategory::kEqualiser: return "lv2:EQPlugin";
    }
    return "lv2:Plugin";
}

// A name of the LV2 units vocabulary, or null for none.
const char* UnitName(ParamUnit unit)
{
    switch (unit) {
    case ParamUnit::kDecibels: return "db";
    case ParamUnit::kNone: return nullptr;
    }
    return nullptr;
}

void WriteControlPort(std::ostream& out, uint32_t index, const ParamDescription& param)
{
    out << "    [\n        a lv2:InputPort , lv2:ControlPort ;\n"
        << "        lv2:index " << index << " ;\n"
        << "        lv2:symbol " << Quoted(param.symbol) << " ;\n"
        << "        lv2:name " << Quoted(param.name) << " ;\n"
        << "        lv2:default " << Decimal(param.defaultValue) << " ;\n"
        << "        lv2:minimum " << Decimal(param.minimum) << " ;\n"
        << "        lv2:maximum " << Decimal(param.maximum);
    if (IsSwitch(param)) {
        out << " ;\n        lv2:portProperty lv2:toggled";
    } else if (param.kind != kDoubleParam) {
        out << " ;\n        lv2:portProperty lv2:integer";
        if (param.scalePointCount > 0) out << " , lv2:enumeration";
    }
    if (const char* unit = UnitName(param.unit)) out << " ;\n        units:unit units:" << unit;
    for (int p = 0; p < param.scalePointCount; ++p) {
        const ParamScalePoint& point = param.scalePoints[p];
        out << " ;\n        lv2:scalePoint [ rdfs:label " << Quoted(point.label) << " ; rdf:value "
            << Decimal(point.value) << " ]";
    }
    out << "\n    ]";
}

// The plug-in's LV2 version from the product's (major, minor and third number in
// bytes 2, 1, 0). LV2 has no major number (the URI names the plug-in), and a minor
// number of 0 or an odd minor or micro number marks a development release, which
// hosts may pass over. So LV2's minor is twice 100 × major + minor and its micro twice
// the third number: every release is even and later releases are higher (1.0.0 is
// 200.0, 1.2.3 is 204.6).
void WriteVersion(std::ostream& out, int32_t version)
{
    const int32_t major = (version >> 16) & 0xff, minor = (version >> 8) & 0xff, micro = version & 0xff;
    out << "    lv2:minorVersion " << 2 * (100 * major + minor) << " ;\n"
        << "    lv2:microVersion " << 2 * micro << " ;\n";
}

void WriteFixedPorts(std::ostream& out, const Lv2PortLayout& layout)
{
    out << " ,\n    [\n        a lv2:InputPort , lv2:ControlPort ;\n"
        << "        lv2:index " << layout.EnabledPort() << " ;\n"
        << "        lv2:symbol \"enabled\" ;\n        lv2:name \"Enabled\" ;\n"
        << "        lv2:designation lv2:enabled ;\n"
        << "        lv2:default 1 ;\n        lv2:minimum 0 ;\n        lv2:maximum 1 ;\n"
        << "        lv2:portProperty lv2:toggled , lv2:integer\n    ] ,\n    [\n"
        << "        a lv2:OutputPort , lv2:ControlPort ;\n"
        << "        lv2:index " << layout.LatencyPort() << " ;\n"
        << "        lv2:symbol \"latency\" ;\n        lv2:name \"Latency\" ;\n"
        << "        lv2:designation lv2:latency ;\n"
        << "        lv2:minimum 0 ;\n        lv2:maximum 192000 ;\n"
        << "        lv2:portProperty lv2:reportsLatency , lv2:integer ;\n"
        << "        units:unit units:frame\n    ]";
    // Audio symbols differ from every parameter's ("out" is one).
    static const char* const kMono[2] = {"mono", ""};
    static const char* const kStereo[][2] = {{"left", " Left"}, {"right", " Right"}};
    for (const bool input : {true, false}) {
        for (int c = 0; c < layout.Channels(); ++c) {
            const char* const* channel = layout.Channels() == 1 ? kMono : kStereo[c];
            out << " ,\n    [\n        a lv2:AudioPort , lv2:" << (input ? "InputPort" : "OutputPort") << " ;\n"
                << "        lv2:index " << (input ? layout.AudioIn(c) : layout.AudioOut(c)) << " ;\n"
                << "        lv2:symbol \"" << (input ? "in_" : "out_") << channel[0] << "\" ;\n"
                << "        lv2:name \"" << (input ? "Input" : "Output") << channel[1] << "\"\n    ]";
        }
    }
}

}  // namespace

std::string ManifestTurtle(const PlugDescription& product, const std::string& binary, const std::string& pluginTurtle,
                           const std::string& presetTurtle)
{
    std::ostringstream out;
    out << kPrefixes;
    for (const Lv2Variant& variant : kLv2Variants) {
        out << VariantUri(product, variant) << "\n    a lv2:Plugin ;\n    lv2:binary <" << binary
            << "> ;\n    rdfs:seeAlso <" << pluginTurtle << "> .\n\n";
    }
    out << UiUri(product) << "\n    a ui:X11UI ;\n    ui:binary <" << binary << "> ;\n    rdfs:seeAlso <"
        << pluginTurtle << "> .\n";
    for (int i = 0; i < product.factoryPresetCount; ++i) {
        out << "\n"
            << PresetUri(product, product.factoryPresets[i]) << "\n    a pset:Preset ;\n    lv2:appliesTo "
            << EveryVariant(product) << " ;\n    rdfs:seeAlso <" << presetTurtle << "> .\n";
    }
    return out.str();
}

std::string PresetTurtle(const PlugDescription& product)
{
    const Lv2PortLayout layout(product, kLv2Variants[0].channels);
    std::ostringstream out;
    out << kPrefixes;
    for (int i = 0; i < product.factoryPresetCount; ++i) {
        const PresetDescription& preset = product.factoryPresets[i];
        out << (i > 0 ? "\n" : "") << PresetUri(product, preset) << "\n    a pset:Preset ;\n"
            << "    lv2:appliesTo " << EveryVariant(product) << " ;\n"
            << "    rdfs:label " << Quoted(preset.name) << " ;\n"
            << "    rdfs:comment " << Quoted(preset.purpose) << " ;\n"
            << "    lv2:port";
        for (int k = 0; k < layout.ControlCount(); ++k) {
            const int index = layout.ParamOf(uint32_t(k));
            out << (k > 0 ? " ," : "") << "\n        [ lv2:symbol " << Quoted(product.params[index].symbol)
                << " ; pset:value " << Decimal(preset.values[index]) << " ]";
        }
        out << " .\n";
    }
    return out.str();
}

std::string PluginTurtle(const PlugDescription& product)
{
    const PlugIdentity& identity = product.identity;
    const std::string project = "<" + std::string(identity.productPage) + ">";
    std::ostringstream out;
    out << kPrefixes;
    out << project << "\n    a doap:Project ;\n    doap:name " << Quoted(identity.effectName) << " ;\n"
        << "    doap:homepage " << project << " ;\n    doap:license <" << identity.licence << "> ;\n"
        << "    doap:maintainer [\n        a foaf:Organization ;\n        foaf:name " << Quoted(identity.makerName)
        << "\n    ] .\n\n";
    // The editor needs the host's window; it is timed by idle calls and sized by the
    // host where the host offers those, reports gestures where it can, and takes the
    // host's display scale from its options, when it opens and later.
    out << UiUri(product) << "\n    a ui:X11UI ;\n    lv2:requiredFeature ui:parent ;\n"
        << "    lv2:optionalFeature ui:idleInterface , ui:resize , ui:touch , opts:options , urid:map ;\n"
        << "    opts:supportedOption ui:scaleFactor ;\n"
        << "    lv2:extensionData ui:idleInterface , ui:resize , opts:interface .\n";
    for (const Lv2Variant& variant : kLv2Variants) {
        const Lv2PortLayout layout(product, variant.channels);
        out << "\n"
            << VariantUri(product, variant) << "\n    a lv2:Plugin , " << PluginClass(identity.category) << " ;\n"
            << "    lv2:project " << project << " ;\n"
            << "    doap:name " << Quoted(VariantName(identity, variant)) << " ;\n"
            << "    doap:license <" << identity.licence << "> ;\n";
        WriteVersion(out, identity.version);
        out << "    lv2:optionalFeature urid:map , opts:options ;\n"
            << "    lv2:extensionData state:interface ;\n"
            << "    ui:ui " << UiUri(product) << " ;\n"
            << "    lv2:port";
        for (int k = 0; k < layout.ControlCount(); ++k) {
            const int index = layout.ParamOf(uint32_t(k));
            if (k > 0) out << " ,";
            out << "\n";
            WriteControlPort(out, uint32_t(k), *product.Param(index));
        }
        WriteFixedPorts(out, layout);
        out << " .\n";
    }
    return out.str();
}

}  // namespace vorla::lv2ttl
