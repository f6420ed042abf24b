#pragma once

#include <string>

#include "PlugDescription.h"

// The Turtle of an LV2 bundle, written from the product's description (identity,
// parameters, factory presets) and its ports through Lv2PortLayout, as the binary
// numbers them, so the Turtle cannot disagree with the binary. The manifest names
// the plug-ins, the editor and the presets; `binary`, `pluginTurtle` and
// `presetTurtle` are the file names inside the bundle of the binary and of the files
// that describe the plug-ins and the presets.
namespace vorla::lv2ttl {

std::string ManifestTurtle(const PlugDescription& product, const std::string& binary, const std::string& pluginTurtle,
                           const std::string& presetTurtle);
std::string PluginTurtle(const PlugDescription& product);
// Each factory preset's label, purpose and control port values, for every variant.
std::string PresetTurtle(const PlugDescription& product);

}  // namespace vorla::lv2ttl
