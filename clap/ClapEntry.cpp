// The module's entry for CLAP hosts: one factory offering the described product for
// two channels and for one.
#include <cctype>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "ClapPlugin.h"
#include "HostBoundary.h"
#include "clap/entry.h"
#include "clap/plugin-factory.h"

namespace {

// The plug-ins of the factory. CLAP names a plug-in by a reverse-domain id that
// hosts store projects by, made once from the product's identity and never changed:
// com.<maker>.<name> in lower case, the mono plug-in's with ".mono" after it.
struct Variant {
    const char* idSuffix;
    const char* nameSuffix;
    const char* channelFeature;
    int channels;
};
constexpr Variant kVariants[] = {{"", "", "stereo", 2}, {".mono", " Mono", "mono", 1}};

// The features each format's category stands for in CLAP's vocabulary.
const char* CategoryFeature(PlugCategory category)
{
    switch (category) {
    case PlugCategory::kEqualiser: return "equalizer";
    }
    return "audio-effect";
}

std::string LowerCase(const char* text)
{
    std::string lower(text);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The descriptors and the texts they point to, made once and kept for the module's life.
struct Descriptors {
    struct Entry {
        std::string id;
        std::string name;
        std::vector<const char*> features;
        clap_plugin_descriptor_t descriptor {};
    };
    std::vector<Entry> entries;

    Descriptors()
    {
        const PlugIdentity& identity = ProductDescription().identity;
        entries.resize(std::size(kVariants));
        for (size_t v = 0; v < entries.size(); ++v) {
            Entry& entry = entries[v];
            entry.id = "com." + LowerCase(identity.makerName) + "." + LowerCase(identity.effectName) +
                       kVariants[v].idSuffix;
            entry.name = std::string(identity.effectName) + kVariants[v].nameSuffix;
            entry.features = {"audio-effect", CategoryFeature(identity.category), kVariants[v].channelFeature, nullptr};
            clap_plugin_descriptor_t& d = entry.descriptor;
            d.clap_version = CLAP_VERSION_INIT;
            d.id = entry.id.c_str();
            d.name = entry.name.c_str();
            d.vendor = identity.makerName;
            d.url = d.manual_url = d.support_url = identity.productPage;
            d.version = identity.versionText;
            d.description = "";
            d.features = entry.features.data();
        }
    }
};

const Descriptors& AllDescriptors()
{
    static const Descriptors all;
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
        const auto& entries = AllDescriptors().entries;
        return index < entries.size() ? &entries[index].descriptor : nullptr;
    });
}

// Hosts may create instances from several threads; construction runs one at a time.
const clap_plugin_t* CreatePlugin(const clap_plugin_factory_t* factory, const clap_host_t* host, const char* id)
{
    if (!factory || !host || !id || !clap_version_is_compatible(host->clap_version)) return nullptr;
    return HostCall(static_cast<const clap_plugin_t*>(nullptr), [&]() -> const clap_plugin_t* {
        static std::mutex creation;
        std::lock_guard<std::mutex> guard(creation);
        const auto& entries = AllDescriptors().entries;
        for (size_t v = 0; v < entries.size(); ++v) {
            if (entries[v].id != id) continue;
            ClapPlugin* plugin =
                ClapPlugin::Create(ProductDescription(), kVariants[v].channels, &entries[v].descriptor, host);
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
    return id && std::string(id) == CLAP_PLUGIN_FACTORY_ID ? &kFactory : nullptr;
}

}  // namespace

extern "C" CLAP_EXPORT const clap_plugin_entry_t clap_entry {CLAP_VERSION_INIT, EntryInit, EntryDeinit, EntryFactory};
