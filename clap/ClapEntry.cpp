// The module's entry for CLAP hosts: one factory offering the product for two
// channels and for one.
#include <cstring>
#include <mutex>
#include <vector>

#include "ClapPlugin.h"
#include "HostBoundary.h"
#include "clap/entry.h"
#include "clap/plugin-factory.h"

namespace {

// The descriptors, made once from the product's record and kept for the module's life.
struct Descriptors {
    std::vector<clap_plugin_descriptor_t> entries;
};

const Descriptors& AllDescriptors()
{
    static const Descriptors all = [] {
        const ClapProductRecord& product = ClapProduct();
        Descriptors made;
        for (int v = 0; v < product.variantCount; ++v) {
            const ClapVariant& variant = product.variants[v];
            clap_plugin_descriptor_t d {};
            d.clap_version = CLAP_VERSION_INIT;
            d.id = variant.id;
            d.name = variant.name;
            d.vendor = product.vendor;
            d.url = product.url;
            d.manual_url = product.url;
            d.support_url = product.url;
            d.version = product.version;
            d.description = product.description;
            d.features = const_cast<const char**>(variant.features);  // the headers lack a const the host never needs
            made.entries.push_back(d);
        }
        return made;
    }();
    return all;
}

uint32_t PluginCount(const clap_plugin_factory_t* factory)
{
    return factory ? HostCall(0u, [] { return uint32_t(AllDescriptors().entries.size()); }) : 0;
}

const clap_plugin_descriptor_t* PluginDescriptor(const clap_plugin_factory_t* factory, uint32_t index)
{
    if (!factory) return nullptr;
    return HostCall(static_cast<const clap_plugin_descriptor_t*>(nullptr), [&]() -> const clap_plugin_descriptor_t* {
        const std::vector<clap_plugin_descriptor_t>& entries = AllDescriptors().entries;
        return index < entries.size() ? &entries[index] : nullptr;
    });
}

// Hosts may create instances from several threads; construction runs one at a time.
const clap_plugin_t* CreatePlugin(const clap_plugin_factory_t* factory, const clap_host_t* host, const char* id)
{
    if (!factory || !host || !id || !clap_version_is_compatible(host->clap_version)) return nullptr;
    return HostCall(static_cast<const clap_plugin_t*>(nullptr), [&]() -> const clap_plugin_t* {
        static std::mutex creation;
        std::lock_guard<std::mutex> guard(creation);
        const ClapProductRecord& product = ClapProduct();
        const std::vector<clap_plugin_descriptor_t>& entries = AllDescriptors().entries;
        for (size_t v = 0; v < entries.size(); ++v) {
            if (std::strcmp(entries[v].id, id) != 0) continue;
            ClapPlugin* plugin = ClapPlugin::Create(product, product.variants[v], &entries[v], host);
            return plugin ? plugin->Table() : nullptr;
        }
        return nullptr;
    });
}

const clap_plugin_factory_t kFactory {PluginCount, PluginDescriptor, CreatePlugin};

bool EntryInit(const char*) { return true; }
void EntryDeinit() {}

const void* EntryFactory(const char* id)
{
    return id && std::strcmp(id, CLAP_PLUGIN_FACTORY_ID) == 0 ? &kFactory : nullptr;
}

}  // namespace

extern "C" CLAP_EXPORT const clap_plugin_entry_t clap_entry {CLAP_VERSION_INIT, EntryInit, EntryDeinit, EntryFactory};
