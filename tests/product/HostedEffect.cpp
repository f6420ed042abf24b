/*
 * Creates the factory's first effect and gives it a host context named by the caller. It then
 * prepares it for processing and routes its controller's edits to the handler. If no effect can be
 * made, the failure is recorded and the program stops, so callers never receive null.
 */
#include "HostedEffect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "HostApplication.h"

namespace paneltest {

using namespace Steinberg;

std::unique_ptr<vorla::host::PluginInstance> HostedEffect(IPluginFactory* factory, const char* hostName,
                                                          Vst::IComponentHandler* handler)
{
    std::string error;
    std::unique_ptr<vorla::host::PluginInstance> instance =
        vorla::host::PluginInstance::createFirstEffect(factory, error);
    if (!instance) {
        ADD_FAILURE() << error;
        std::abort();
    }
    auto context = owned(new vorla::host::HostApplication(hostName));
    EXPECT_EQ(instance->initialize(static_cast<Vst::IHostApplication*>(context.get())), kResultOk);
    // Sample rate, largest block of 64 frames, 32-bit samples and two channels, as the header
    // describes.
    EXPECT_EQ(instance->prepare(44100.0, 64, Vst::kSample32, 2), kResultOk);
    // The handler is set only after initialize and prepare have both been asked.
    instance->controller()->setComponentHandler(handler);
    return instance;
}

}  // namespace paneltest
