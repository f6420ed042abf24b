#pragma once

#include <string>

#include "Lv2Product.h"

// The Turtle of an LV2 bundle, written from the product itself: its identity and
// parameter definitions (names, ranges, defaults, steps) through a fresh instance,
// its ports through Lv2PortLayout, so the description cannot disagree with the
// binary. `binary` is the plug-in's file name inside the bundle.
namespace vorla::lv2ttl {

std::string ManifestTurtle(const Lv2ProductRecord& product, const std::string& binary,
                           const std::string& pluginTurtle);
std::string PluginTurtle(const Lv2ProductRecord& product);

}  // namespace vorla::lv2ttl
