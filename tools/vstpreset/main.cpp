// vorla-vstpresets: writes the product's factory presets as VST 3 preset files, one
// <name>.vstpreset a preset in FOLDER/<maker>/<plug-in>/, where VST 3 hosts look under
// their preset folders. The product is built as the module builds it, its parameters
// set to each preset's values, and the SDK's preset file writer stores what the
// component and the controller save, with the class id the module's factory reports.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "IPlugVST3.h"
#include "PlugDescription.h"
#include "PluginEntry.h"
#include "pluginterfaces/base/ipluginbase.h"
#include "public.sdk/source/vst/vstpresetfile.h"

using namespace Steinberg;
namespace fs = std::filesystem;

namespace {

// The plug-in's reference, given back when the files are written.
struct Product {
    IPlugVST3* plug = CreateVst3Product();
    ~Product() { plug->release(); }
};

std::string XmlText(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// What the module's factory says of its maker and its class.
struct FactoryFacts {
    PFactoryInfo factory {};
    PClassInfo2 product {};
};

// The Info chunk hosts show in their preset browsers: the preset's name and the
// plug-in's, its maker and category, as the factory reports them.
std::string MetaInfo(const FactoryFacts& facts, const PresetDescription& preset)
{
    const auto attribute = [](const char* id, const std::string& value) {
        return "\t<Attr id=\"" + std::string(id) + "\" value=\"" + XmlText(value) +
               "\" type=\"string\" flags=\"writeProtected\"/>\n";
    };
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MetaInfo>\n" + attribute("MediaType", "VstPreset") +
           attribute("PlugInName", facts.product.name) + attribute("PlugInCategory", facts.product.subCategories) +
           attribute("PlugInVendor", facts.factory.vendor) + attribute("Name", preset.name) + "</MetaInfo>\n";
}

// Sets every described parameter to the preset's value, exactly as the table holds it.
void Apply(IPlugVST3& plug, const PlugDescription& product, const PresetDescription& preset)
{
    for (int i = 0; i < product.paramCount; ++i)
        if (product.params[i].kind != kUnsetParam) plug.Param(i)->Assign(preset.values[i]);
}

// One preset file at `path`; false, and no file, when it cannot be written whole.
bool WritePreset(IPlugVST3& plug, const FactoryFacts& facts, const PresetDescription& preset, const fs::path& path)
{
    IBStream* stream = Vst::FileStream::open(path.string().c_str(), "wb");
    if (!stream) return false;
    const std::string xml = MetaInfo(facts, preset);
    auto* controller = static_cast<Vst::IEditController*>(&plug);
    const bool saved = Vst::PresetFile::savePreset(stream, FUID::fromTUID(facts.product.cid),
                                                   FUnknownPtr<Vst::IComponent>(controller), controller, xml.c_str(),
                                                   int32(xml.size()));
    stream->release();  // closes the file
    std::error_code error;
    if (!saved) fs::remove(path, error);
    return saved;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorla-vstpresets FOLDER\n");
        return 2;
    }
    IPtr<IPluginFactory2> factory = FUnknownPtr<IPluginFactory2>(owned(GetPluginFactory()));
    FactoryFacts facts;
    if (!factory || factory->getFactoryInfo(&facts.factory) != kResultOk ||
        factory->getClassInfo2(0, &facts.product) != kResultOk) {
        std::fprintf(stderr, "vorla-vstpresets: the module's factory reports no class\n");
        return 1;
    }
    const PlugDescription& product = ProductDescription();
    const fs::path folder = fs::path(argv[1]) / product.identity.makerName / product.identity.effectName;
    std::error_code error;
    fs::create_directories(folder, error);
    Product built;
    for (int i = 0; i < product.factoryPresetCount; ++i) {
        const PresetDescription& preset = product.factoryPresets[i];
        const fs::path path = folder / (std::string(preset.name) + ".vstpreset");
        Apply(*built.plug, product, preset);
        if (!WritePreset(*built.plug, facts, preset, path)) {
            std::fprintf(stderr, "vorla-vstpresets: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
