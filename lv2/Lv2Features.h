#pragma once

#include <cstdint>
#include <optional>

#include "lv2/core/lv2.h"
#include "lv2/options/options.h"
#include "lv2/urid/urid.h"

// The host features the binding uses when offered; it requires none of them.
// The URID map, or null when the host offers none.
const LV2_URID_Map* FindUridMap(const LV2_Feature* const* features);
// The data of the feature named `uri`, or null.
void* FindFeature(const LV2_Feature* const* features, const char* uri);
// The host's option list, or null.
const LV2_Options_Option* FindOptions(const LV2_Feature* const* features);
// The host's longest block from its options, when it gives one as an integer.
std::optional<int32_t> MaxBlockLength(const LV2_Feature* const* features);
// The display scale in an option list (ui:scaleFactor, as a float or a double), or
// none. Whether the editor can show it is the editor's to decide.
std::optional<double> ScaleFactor(const LV2_Options_Option* options, const LV2_URID_Map* map);
