#pragma once

class IPlugVST3;

// The module's class factory registers the product that ProductDescription()
// (PlugDescription.h) describes. The entry lives in this layer but the product's
// VST3 class lives above it, so the product defines CreateVst3Product() once; the
// entry calls it.
IPlugVST3* CreateVst3Product();  // one new instance, reference count 1
