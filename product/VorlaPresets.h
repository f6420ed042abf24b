#pragma once

#include "PlugDescription.h"

// VORLA's factory presets (VorlaPresets.cpp), which its description offers hosts and tools.
extern const PresetDescription* const kVorlaPresets;
extern const int kVorlaPresetCount;
