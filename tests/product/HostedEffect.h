#pragma once
// The product's effect as a host makes it from the factory linked into a test program.
#include <memory>

#include "PluginInstance.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

namespace paneltest {

// The factory's first effect, initialised with a host context named `hostName`, set up
// for stereo 32-bit blocks of up to 64 frames at 44.1 kHz, its edits going to
// `handler`. A program whose factory makes no effect has nothing to test: it stops.
std::unique_ptr<vorla::host::PluginInstance> HostedEffect(Steinberg::IPluginFactory* factory, const char* hostName,
                                                          Steinberg::Vst::IComponentHandler* handler);

}  // namespace paneltest
