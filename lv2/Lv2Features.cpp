/*
 * Finds host features by URI in the null-terminated feature array and reads two values from LV2
 * option lists: the longest block length and the UI scale factor. Option keys and types are URIDs,
 * so each read first needs the host's URID map, and without one the answer is none. An option
 * counts only when its type URID and its byte size both match a type the reader accepts.
 */
#include "Lv2Features.h"

#include <cstring>

#include "lv2/atom/atom.h"
#include "lv2/buf-size/buf-size.h"
#include "lv2/ui/ui.h"

void* FindFeature(const LV2_Feature* const* features, const char* uri)
{
    // A null feature array counts as empty, and entries with a null URI are skipped rather than
    // compared.
    for (const LV2_Feature* const* f = features; f && *f; ++f)
        if ((*f)->URI && std::strcmp((*f)->URI, uri) == 0) return (*f)->data;
    return nullptr;
}

const LV2_URID_Map* FindUridMap(const LV2_Feature* const* features)
{
    const auto* map = static_cast<const LV2_URID_Map*>(FindFeature(features, LV2_URID__map));
    // A map feature whose map function is null is treated as no map, so callers may call map->map
    // without checking.
    return map && map->map ? map : nullptr;
}

const LV2_Options_Option* FindOptions(const LV2_Feature* const* features)
{
    return static_cast<const LV2_Options_Option*>(FindFeature(features, LV2_OPTIONS__options));
}

namespace {

// The option named `key` with a value, in a list that ends with a null key and value;
// null for none.
const LV2_Options_Option* FindOption(const LV2_Options_Option* options, LV2_URID key)
{
    // The list ends at the first entry whose key and value are both zero. A matching key with a
    // null value is passed over.
    for (const LV2_Options_Option* o = options; o && (o->key || o->value); ++o)
        if (o->key == key && o->value) return o;
    return nullptr;
}

}  // namespace

std::optional<int32_t> MaxBlockLength(const LV2_Feature* const* features)
{
    const LV2_URID_Map* map = FindUridMap(features);
    if (!map) return std::nullopt;
    // The key is mapped anew on each call, so the host's map returns the same URID it gave before
    // for this URI.
    const LV2_URID key = map->map(map->handle, LV2_BUF_SIZE__maxBlockLength);
    const LV2_Options_Option* o = FindOption(FindOptions(features), key);
    // Only an atom Int of exactly four bytes is read; a Long or Float of the same key gives none.
    if (o && o->type == map->map(map->handle, LV2_ATOM__Int) && o->size == sizeof(int32_t))
        return *static_cast<const int32_t*>(o->value);
    return std::nullopt;
}

std::optional<double> ScaleFactor(const LV2_Options_Option* options, const LV2_URID_Map* map)
{
    if (!map) return std::nullopt;
    const LV2_Options_Option* o = FindOption(options, map->map(map->handle, LV2_UI__scaleFactor));
    if (!o) return std::nullopt;
    // A float is widened to double, so 1.5f is returned as 1.5. Any other type or size gives none.
    if (o->type == map->map(map->handle, LV2_ATOM__Float) && o->size == sizeof(float))
        return double(*static_cast<const float*>(o->value));
    if (o->type == map->map(map->handle, LV2_ATOM__Double) && o->size == sizeof(double))
        return *static_cast<const double*>(o->value);
    return std::nullopt;
}
