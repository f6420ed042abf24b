#pragma once

#include <string>

#include "PlugDescription.h"

// The Turtle of an LV2 bundle, written from the product's description (identity,
// parameters) and its ports through Lv2PortLayout, as the binary numbers them, so
// the Turtle cannot disagree with the binary. `binary` is the plug-in's file name inside the bundle.
namespace vorla::lv2ttl {

std::string ManifestTurtle(const PlugDescription& product, const std::string& binary, const std::string& pluginTurtle);
std::string PluginTurtle(const PlugDescription& product);

}  // namespace vorla::lv2ttl
