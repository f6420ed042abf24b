// The plug-in binary's entry for LV2 hosts: one descriptor per variant of the product
// (ProductDescription), each driving an Lv2Instance. The product's page is its URI.
#include <memory>
#include <string>

#include "HostBoundary.h"
#include "Lv2Instance.h"
#include "Lv2PortLayout.h"

namespace {

// The handle is the pointer Instantiate released to the host, turned back into the instance.
Lv2Instance* Get(LV2_Handle handle) { return static_cast<Lv2Instance*>(handle); }

// Declared ahead because its body needs AllDescriptors, which is defined further down.
int ChannelsOf(const LV2_Descriptor* descriptor);

LV2_Handle Instantiate(const LV2_Descriptor* descriptor, double sampleRate, const char*,
                       const LV2_Feature* const* features)
{
    return HostCall(LV2_Handle(nullptr), [&] {
        const PlugDescription& product = ProductDescription();
        // Ownership passes to the host until Cleanup deletes the instance. Create gives null when
        // the core cannot run at this rate or channel count, and that null becomes the handle. A
        // descriptor not in the table yields 0 channels, which is handed to Create unchanged.
        return LV2_Handle(Lv2Instance::Create(product, ChannelsOf(descriptor), sampleRate, features).release());
    });
}

void ConnectPort(LV2_Handle handle, uint32_t port, void* data) { Get(handle)->ConnectPort(port, data); }

void Activate(LV2_Handle handle)
{
    HostCallQuietly([&] { Get(handle)->Activate(); });
}

void Run(LV2_Handle handle, uint32_t frames)
{
    HostCallQuietly([&] { Get(handle)->Run(frames); });
}

// Deletes the instance that Instantiate released.
void Cleanup(LV2_Handle handle) { delete Get(handle); }

LV2_State_Status Save(LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle state, uint32_t,
                      const LV2_Feature* const* features)
{
    return HostCall(LV2_STATE_ERR_UNKNOWN, [&] { return Get(handle)->Save(store, state, features); });
}

LV2_State_Status Restore(LV2_Handle handle, LV2_State_Retrieve_Function retrieve, LV2_State_Handle state, uint32_t,
                         const LV2_Feature* const* features)
{
    return HostCall(LV2_STATE_ERR_UNKNOWN, [&] { return Get(handle)->Restore(retrieve, state, features); });
}

const void* ExtensionData(const char* uri)
{
    static const LV2_State_Interface state {Save, Restore};
    // Only the state interface is offered. A null URI gives null before any string is built from
    // it.
    return uri && std::string(uri) == LV2_STATE__interface ? &state : nullptr;
}

// The descriptors and the URIs they point to, made once.
struct Descriptors {
    // Each descriptor keeps a pointer into its string, so the strings live as long as the
    // descriptors, and both are members of the one static object.
    std::string uris[kLv2VariantCount];
    LV2_Descriptor entries[kLv2VariantCount];

    Descriptors()
    {
        for (int v = 0; v < kLv2VariantCount; ++v) {
            uris[v] = std::string(ProductDescription().identity.productPage) + "#" + kLv2Variants[v].fragment;
            // Variant 0 gives the product page followed by "#stereo", variant 1 "#mono". The null
            // slot is the descriptor's deactivate, which the plug-in does not use.
            entries[v] = {uris[v].c_str(), Instantiate, ConnectPort, Activate, Run, nullptr, Cleanup, ExtensionData};
        }
    }
};

const Descriptors& AllDescriptors()
{
    // Built on the first call and kept, so every call returns the same addresses.
    static const Descriptors descriptors;
    return descriptors;
}

int ChannelsOf(const LV2_Descriptor* descriptor)
{
    const Descriptors& all = AllDescriptors();
    for (int v = 0; v < kLv2VariantCount; ++v)
        if (descriptor == &all.entries[v]) return kLv2Variants[v].channels;
    return 0;
}

}  // namespace

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index)
{
    return HostCall(static_cast<const LV2_Descriptor*>(nullptr), [&]() -> const LV2_Descriptor* {
        // Index 0 is stereo and 1 is mono. From 2 on the answer is null, which ends the host's
        // enumeration.
        return index < uint32_t(kLv2VariantCount) ? &AllDescriptors().entries[index] : nullptr;
    });
}
