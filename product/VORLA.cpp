#include "VORLA.h"

#include "PluginEntry.h"

IPlugVST3* CreateVst3Product() { return new VORLA(); }

VORLA::VORLA() : ProductPlug(ProductDescription()) { AttachEditor(ProductDescription().buildEditor(*this)); }

VORLA::~VORLA() = default;
