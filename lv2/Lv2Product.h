#pragma once

class IPlugBase;
class IPlugEditor;
class IPlugLV2;

// A value of a stepped parameter that hosts list by name.
struct Lv2ScalePoint {
    double value;
    const char* label;
};

// How one parameter appears as an LV2 control port. A parameter without a symbol
// is no port.
struct Lv2PortInfo {
    const char* symbol;
    const char* unit;  // a name of the LV2 units vocabulary ("db"), or null
    const Lv2ScalePoint* scalePoints;
    int scalePointCount;
};

// What the LV2 entry and the Turtle writer need from the product above this layer:
// the product defines Lv2Product() once.
struct Lv2ProductRecord {
    const char* uri;           // the plug-ins are uri#stereo and uri#mono, the editor uri#ui
    const char* license;       // a URI naming the licence
    const Lv2PortInfo* ports;  // one per parameter index
    int portInfoCount;
    IPlugLV2* (*create)();                         // a new plug-in, parameters at their defaults
    IPlugEditor* (*buildEditor)(IPlugBase& plug);  // its editor, not yet attached
};

const Lv2ProductRecord& Lv2Product();
