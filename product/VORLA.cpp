#include "VORLA.h"

#include "PluginEntry.h"

IPlugVST3* CreateVst3Product() { return new VORLA(); }

// The VST3 module is one stereo plug-in, whatever buses a host arranges.
VORLA::VORLA() : ProductPlug(ProductDescription()) { AttachEditor(ProductDescription().buildEditor(*this, 2)); }

VORLA::~VORLA() = default;
