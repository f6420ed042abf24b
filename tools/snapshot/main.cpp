// Renders the product's editor into a PNG through the same code a host runs: the
// product is built as the module builds it, its parameters are set, and the
// editor's drawing pass paints the whole panel into its surface. See kUsage.
#include "IGraphics.h"
#include "IPlugVST3.h"
#include "PluginEntry.h"
#include "PngWriter.h"
#include "ToolSettings.h"
#include "pluginterfaces/base/ipluginbase.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

using namespace Steinberg;

namespace {

// The plug-in's reference, given back when the snapshot is done.
struct Product {
    // The plug-in is created with the Product and released in its destructor, so the editor main
    // takes from it is valid only while `product` lives.
    IPlugVST3* plug = CreateVst3Product();
    ~Product() { plug->release(); }
};

// Printed after a parse error; kUsage is the full help.
const char kUsageLine[] =
    "usage: vorla-snapshot [--set NAME=VALUE]... OUTPUT.png | --bundle BUNDLE  (more: vorla-snapshot --help)\n";

const char kUsage[] =
    "usage: vorla-snapshot [--set NAME=VALUE]... OUTPUT.png\n"
    "       vorla-snapshot [--set NAME=VALUE]... --bundle BUNDLE\n"
    "Draws the plug-in's panel as a host shows it. NAME is a parameter as hosts list it\n"
    "(any letter case; quote names with blanks: --set \"Low Boost=0.5\") and VALUE a plain\n"
    "value in its range (a value between a stepped parameter's steps takes the nearest, and\n"
    "says so); parameters not named keep their defaults. With --bundle the pictures\n"
    "go where VST 3 hosts look for them: BUNDLE/Contents/Resources/Snapshots/<class id>_snapshot.png,\n"
    "and the panel at display scale 2 beside it as <class id>_snapshot_2.0x.png.\n";

// Exactly one of `output` and `bundle` is set after a successful parse without --help.
struct Options {
    std::vector<vorla::tools::Setting> settings;
    std::string output;
    std::string bundle;
    bool help = false;
};

bool ParseOptions(int argc, char** argv, Options& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Checked before argv[++i], so a value is never read past argc.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if ((arg == "--set" || arg == "--bundle") && !hasValue) {
            error = arg + " needs a value";
            return false;
        } else if (arg == "--set") {
            vorla::tools::Setting setting;
            // Settings keep their command-line order, and SetParameters applies them in that
            // order.
            if (!vorla::tools::ParseSetting(argv[++i], setting, error)) return false;
            options.settings.push_back(setting);
        } else if (arg == "--bundle") {
            options.bundle = argv[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (arg.find('=') != std::string::npos) {
            error = "settings go with --set: --set \"" + arg + "\"";
            return false;
        } else if (!options.output.empty()) {
            error = "one picture at a time, not " + options.output + " and " + arg;
            return false;
        } else {
            options.output = arg;
        }
    }
    // Comparing the two emptinesses catches both neither and both; --help skips the check.
    if (!options.help && options.output.empty() == options.bundle.empty()) {
        error = "name either OUTPUT.png or --bundle BUNDLE";
        return false;
    }
    return true;
}

PlugParam* ParamNamed(IPlugBase& plug, const std::string& name)
{
    // Parameters with empty names are skipped, here and in the list of known names.
    for (int i = 0; i < plug.ParamCount(); ++i)
        if (plug.Param(i)->Name()[0] && vorla::tools::SameName(name, plug.Param(i)->Name())) return plug.Param(i);
    return nullptr;
}

// Sets each one as a host would: as a unit value, on the parameter's step (a value
// the step changes is said).
bool SetParameters(IPlugBase& plug, const std::vector<vorla::tools::Setting>& settings, std::string& error)
{
    for (const vorla::tools::Setting& setting : settings) {
        PlugParam* param = ParamNamed(plug, setting.name);
        if (!param) {
            std::vector<std::string> names;
            for (int i = 0; i < plug.ParamCount(); ++i)
                if (plug.Param(i)->Name()[0]) names.push_back(plug.Param(i)->Name());
            error = vorla::tools::UnknownName("parameter", setting.name, names);
            return false;
        }
        // The range is checked on the plain value, before any stepping.
        if (!vorla::tools::CheckRange(setting, param->Minimum(), param->Maximum(), error)) return false;
        // A step of 0 leaves continuous parameters unstepped.
        const double step = param->Kind() == kDoubleParam ? 0.0 : param->Step();
        std::string note;
        const double value =
            vorla::tools::SteppedValue(param->Name(), setting.value, param->Minimum(), param->Maximum(), step, note);
        if (!note.empty()) std::fprintf(stderr, "vorla-snapshot: %s\n", note.c_str());
        // The plain value is turned into a unit value and assigned, as a host sets it.
        param->AssignUnit(param->ToUnit(value));
    }
    // The editor controls are refreshed once after every setting, so the painted panel shows them.
    plug.RefreshEditorControls();
    return true;
}

// The class id as the module's factory reports it, in the 32 hex digits the SDK prints.
std::string ClassIdText()
{
    // owned() takes over the factory's reference, so the IPtr releases it.
    IPtr<IPluginFactory> factory = owned(GetPluginFactory());
    PClassInfo info {};
    // Only class 0 is read; a missing factory or a failed call gives an empty id.
    if (!factory || factory->getClassInfo(0, &info) != kResultOk) return {};
    // 32 hex digits plus the terminator.
    char8 text[33] = {};
    FUID(info.cid).toString(text);
    return text;
}

// The bundle's snapshot path without its ending ("_snapshot"), its folder made;
// empty when the class id is unknown.
std::string BundleSnapshotStem(const std::string& bundle)
{
    const std::string classId = ClassIdText();
    if (classId.empty()) return {};
    const std::filesystem::path folder = std::filesystem::path(bundle) / "Contents" / "Resources" / "Snapshots";
    std::error_code error;
    // The error is ignored: a folder that could not be made shows up as a failed write later.
    std::filesystem::create_directories(folder, error);
    return (folder / (classId + "_snapshot")).string();
}

bool WriteSnapshot(IGraphics& editor, const std::string& path)
{
    // The whole panel is painted first, so the surface holds every control.
    editor.paintControls(PixelRect {0, 0, editor.width(), editor.height()});
    const LICE_SysBitmap* surface = editor.surface();
    // A missing surface and a failed write give the same message.
    if (surface && WriteFile(path, EncodePng(RgbaImageOf(*surface)))) return true;
    std::fprintf(stderr, "vorla-snapshot: cannot write the snapshot %s\n", path.c_str());
    return false;
}

// The panel at scale 1 and, for screens of twice the density, at scale 2.
bool WriteBundleSnapshots(IGraphics& editor, const std::string& bundle)
{
    const std::string stem = BundleSnapshotStem(bundle);
    if (stem.empty()) {
        std::fprintf(stderr, "vorla-snapshot: the module reports no class id\n");
        return false;
    }
    // The && chain writes the scale-2 picture only after the scale-1 one succeeds and setScale
    // returns true. A false setScale fails with no message.
    return WriteSnapshot(editor, stem + ".png") && editor.setScale(2.0) && WriteSnapshot(editor, stem + "_2.0x.png");
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "vorla-snapshot: %s\n%s", error.c_str(), kUsageLine);
        return 2;
    }
    if (options.help) {
        std::printf("%s", kUsage);
        return 0;
    }
    // Made only after parsing, so --help and bad options never create the plug-in.
    Product product;
    // This is null when the editor is absent or not an IGraphics.
    auto* editor = dynamic_cast<IGraphics*>(product.plug->Editor());
    if (!editor) {
        std::fprintf(stderr, "vorla-snapshot: the product has no editor\n");
        return 1;
    }
    if (!SetParameters(*product.plug, options.settings, error)) {
        std::fprintf(stderr, "vorla-snapshot: %s\n", error.c_str());
        return 1;
    }
    // The exit codes are 0 for success, 1 for a failure and 2 for a usage error.
    const bool written = options.bundle.empty() ? WriteSnapshot(*editor, options.output)
                                                : WriteBundleSnapshots(*editor, options.bundle);
    return written ? 0 : 1;
}
