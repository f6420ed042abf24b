/*
 * Holds one process-wide module handle: null until set, returned as last set.
 */
#include "ResourceModule.h"

namespace {
void* resourceModule = nullptr;
}

void SetResourceModule(void* module) { resourceModule = module; }

void* ResourceModule() { return resourceModule; }
