#pragma once

class IPlugBase;
class IPlugEditor;
class IPlugCLAP;

// One plug-in of the module's factory: the product for a number of channels.
struct ClapVariant {
    const char* id;
    const char* name;
    const char* const* features;  // null-terminated
    int channels;
};

// What the CLAP entry needs from the product above this layer: the product
// defines ClapProduct() once.
struct ClapProductRecord {
    const char* vendor;
    const char* url;
    const char* version;
    const char* description;
    const ClapVariant* variants;
    int variantCount;
    int bypassParam;                               // the parameter the host's bypass button drives
    IPlugCLAP* (*create)();                        // a new plug-in, parameters at their defaults
    IPlugEditor* (*buildEditor)(IPlugBase& plug);  // its editor, not yet attached
};

const ClapProductRecord& ClapProduct();
