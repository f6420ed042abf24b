#pragma once

// A minimal LV2 host for tests: a URID map, and the plug-in's descriptors from the
// binary's own entry point.
#include <cstring>
#include <string>
#include <vector>

#include "lv2/core/lv2.h"
#include "lv2/urid/urid.h"

extern "C" const LV2_Descriptor* lv2_descriptor(uint32_t index);

namespace vorla::test {

class UridMap {
public:
    LV2_URID Map(const char* uri)
    {
        for (size_t i = 0; i < uris_.size(); ++i)
            if (uris_[i] == uri) return LV2_URID(i + 1);
        uris_.emplace_back(uri);
        return LV2_URID(uris_.size());
    }
    const LV2_Feature* Feature() { return &feature_; }

private:
    static LV2_URID MapCallback(LV2_URID_Map_Handle handle, const char* uri)
    {
        return static_cast<UridMap*>(handle)->Map(uri);
    }
    std::vector<std::string> uris_;
    LV2_URID_Map map_ {this, MapCallback};
    LV2_Feature feature_ {LV2_URID__map, &map_};
};

// The descriptor whose URI ends in `fragment` ("#stereo", "#mono").
inline const LV2_Descriptor* DescriptorFor(const char* fragment)
{
    for (uint32_t i = 0; const LV2_Descriptor* d = lv2_descriptor(i); ++i) {
        const std::string uri = d->URI;
        if (uri.size() >= std::strlen(fragment) && uri.compare(uri.size() - std::strlen(fragment), std::string::npos, fragment) == 0)
            return d;
    }
    return nullptr;
}

}  // namespace vorla::test
