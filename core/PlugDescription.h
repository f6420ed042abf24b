#pragma once

#include <cstdint>
#include <memory>

#include "IPlugSound.h"
#include "PlugParam.h"

class IPlugBase;
class IPlugEditor;

// Everything a binding shows a host about the product, written once by the product
// (product/VorlaDescription.cpp) and read by every binding and by the tools that
// describe it (Turtle, parameter lists, preset files, the manual). A binding never
// types a name, range or id of its own.

// The kind of effect, which each format names in its own vocabulary.
enum class PlugCategory { kEqualiser };

struct PlugIdentity {
    const char* effectName;   // the name hosts list
    const char* productName;  // may be empty
    const char* makerName;
    const char* productPage;     // the maker's web page for the product; also its URI
    const char* supportAddress;  // the maker's contact e-mail
    const char* licence;         // a URI naming the licence
    uint32_t uniqueId;           // four characters, the first in the most significant byte
    uint32_t makerId;            // four characters, packed the same way
    int32_t version;             // major, minor and third number in bytes 2, 1 and 0
    const char* versionText;     // the same version as hosts show it, "1.0.0"
    PlugCategory category;
    const char* channelIO;  // the legal (inputs-outputs) pairs, e.g. "1-1 2-2"
    int presetCount;
};

// A value of a stepped parameter that hosts may list by its label.
struct ParamScalePoint {
    double value;
    const char* label;
};

// The physical unit of a parameter's plain value, for formats that name units.
enum class ParamUnit { kNone, kDecibels };

// One parameter as every binding shows it. The core's record is defined from it
// (DefineDescribedParams), so the core, the hosts and the descriptions agree.
struct ParamDescription {
    int index;           // its place in the core's list: state, host ids and controls use it
    const char* symbol;  // a machine name that never changes once released; null for a
                         // record that is never defined (no format but the state shows it)
    const char* name;
    ParamKind kind;  // kDoubleParam, or kIntParam (step 1, snapping); kUnsetParam: never defined
    double defaultValue;
    double minimum;
    double maximum;
    double step;
    const char* label;  // the unit label the core shows ("%"), or ""
    ParamUnit unit;
    const ParamScalePoint* scalePoints;  // labelled values, or null
    int scalePointCount;
    const char* purpose;  // what it does to the sound, in a musician's words
};

// A factory preset: a starting point that hosts list in their preset browsers (LV2
// presets in the bundle, VST3 preset files), apart from the core's own preset slots.
struct PresetDescription {
    const char* symbol;    // a machine name that never changes once released (URIs, file names)
    const char* name;      // as hosts and tools list it
    const char* purpose;   // what it is for, in one line
    const double* values;  // a plain value for each of the core's records, in index order
};

struct PlugDescription {
    PlugIdentity identity;
    const ParamDescription* params;  // in index order: params[i].index == i
    int paramCount;                  // the core's records, defined or not
    const PresetDescription* factoryPresets;
    int factoryPresetCount;
    // A new sound for `plug`, which holds the described parameters and outlives it.
    std::unique_ptr<IPlugSound> (*makeSound)(IPlugBase& plug);
    // The product's editor on `plug`, not yet attached (IPlugBase::AttachEditor),
    // for a plug-in of `channels` channels (1: mono, 2: stereo).
    IPlugEditor* (*buildEditor)(IPlugBase& plug, int channels);

    // The parameter at `index`, or null outside 0..paramCount-1.
    const ParamDescription* Param(int index) const
    {
        return index >= 0 && index < paramCount ? &params[index] : nullptr;
    }
    // The factory preset at `index`, or null outside 0..factoryPresetCount-1.
    const PresetDescription* FactoryPreset(int index) const
    {
        return index >= 0 && index < factoryPresetCount ? &factoryPresets[index] : nullptr;
    }
};

// The product this module carries, defined once above the bindings.
const PlugDescription& ProductDescription();

// Defines every described parameter of `product` on `plug`'s records, which must
// number product.paramCount. Records of kind kUnsetParam stay as created.
void DefineDescribedParams(IPlugBase& plug, const PlugDescription& product);
