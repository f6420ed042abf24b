/*
 * Implements the module's class factory. Each class is registered with its narrow info, and a wide
 * copy is built once at registration; the host reads either form by index or asks for an instance
 * by class id. gPluginFactory points at the factory the entry point hands out and is cleared when
 * that factory is destroyed. Instances come from each class's creation function and reach the host
 * only through the interface it asked for.
 */
#include "PluginFactory.h"

#include <cstring>

#include "HostCall.h"

namespace Steinberg {

// Set by the entry point once the factory holds its class; later entry calls add a reference to it
// instead of building another.
CPluginFactory* gPluginFactory = nullptr;

namespace {

// Each byte becomes one 16-bit unit, stopping at N-1 units so the terminator fits: with N of 4,
// six input bytes give three units and a zero.
template <size_t N>
void widen(char16 (&out)[N], const char8* in)
{
    size_t i = 0;
    for (; i + 1 < N && in[i] != 0; ++i) out[i] = static_cast<char16>(static_cast<unsigned char>(in[i]));
    out[i] = 0;
}

// Category and sub-categories stay 8-bit in the wide form, so they are copied as raw arrays; name,
// vendor, version and SDK version are widened.
PClassInfoW wideFrom(const PClassInfo2& in)
{
    PClassInfoW out {};
    std::memcpy(out.cid, in.cid, sizeof(TUID));
    out.cardinality = in.cardinality;
    std::memcpy(out.category, in.category, sizeof(out.category));
    widen(out.name, in.name);
    out.classFlags = in.classFlags;
    std::memcpy(out.subCategories, in.subCategories, sizeof(out.subCategories));
    widen(out.vendor, in.vendor);
    widen(out.version, in.version);
    widen(out.sdkVersion, in.sdkVersion);
    return out;
}

}  // namespace

CPluginFactory::CPluginFactory(const PFactoryInfo& info)
    : factoryInfo(info) {FUNKNOWN_CTOR}

      CPluginFactory::~CPluginFactory()
{
    // Only the published factory clears the global, so releasing a factory whose registration
    // failed leaves it untouched.
    if (gPluginFactory == this) gPluginFactory = nullptr;
}

IMPLEMENT_REFCOUNT(CPluginFactory)

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, IPluginFactory::iid, IPluginFactory)
    QUERY_INTERFACE(iid, obj, IPluginFactory2::iid, IPluginFactory2)
    QUERY_INTERFACE(iid, obj, IPluginFactory3::iid, IPluginFactory3)
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IPluginFactory)
    *obj = nullptr;
    return kNoInterface;
}

bool CPluginFactory::registerClass(const PClassInfo2& info, CreateFunction create, void* context)
{
    return HostCall(false, [&] {
        // A throw while storing the entry is turned into false by HostCall instead of reaching the
        // host.
        classes.push_back({info, wideFrom(info), create, context});
        return true;
    });
}

const CPluginFactory::ClassEntry* CPluginFactory::entryAt(int32 index) const
{
    // Negative and past-the-end indices give null, which every getter turns into kInvalidArgument.
    if (index < 0 || static_cast<size_t>(index) >= classes.size()) return nullptr;
    return &classes[static_cast<size_t>(index)];
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
    if (!info) return kInvalidArgument;
    *info = factoryInfo;
    return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses() { return static_cast<int32>(classes.size()); }

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
    const ClassEntry* entry = entryAt(index);
    if (!entry || !info) return kInvalidArgument;
    // The plain info takes the first four fields of the stored PClassInfo2.
    std::memcpy(info->cid, entry->info.cid, sizeof(TUID));
    info->cardinality = entry->info.cardinality;
    std::memcpy(info->category, entry->info.category, sizeof(info->category));
    std::memcpy(info->name, entry->info.name, sizeof(info->name));
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
    const ClassEntry* entry = entryAt(index);
    if (!entry || !info) return kInvalidArgument;
    *info = entry->info;
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
    const ClassEntry* entry = entryAt(index);
    if (!entry || !info) return kInvalidArgument;
    *info = entry->wideInfo;
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
    if (!obj) return kInvalidArgument;
    *obj = nullptr;
    // The out pointer is cleared before any other check, so every failure leaves it null.
    if (!cid || !iid) return kInvalidArgument;
    for (const ClassEntry& entry : classes) {
        if (!FUnknownPrivate::iidEqual(entry.info.cid, cid)) continue;
        // A creation function that throws made nothing; the host must not see the
        // exception.
        FUnknown* instance = HostCall<FUnknown*>(nullptr, [&] { return entry.create(entry.context); });
        // A creation function that threw or returned null is reported as kNoInterface.
        if (!instance) return kNoInterface;
        tresult result = instance->queryInterface(iid, obj);
        // The creation reference is dropped after queryInterface, which takes its own on success,
        // so a refused interface frees the instance.
        instance->release();
        if (result != kResultOk) {
            *obj = nullptr;
            return kNoInterface;
        }
        return kResultOk;
    }
    // A class id that no entry matches gives kNoInterface.
    return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown*) { return kNotImplemented; }

}  // namespace Steinberg
