/*
 * Parses vorla-render's command line into RenderOptions and checks the result. ParseOptions walks
 * argv once. It fills boolean and text members through two tables of member pointers, parses
 * --set, --block and --rate on the spot, and collects bare arguments as [IN] OUT. It then rejects
 * conflicting combinations and ends with the plug-in format check. CheckFiles checks the parsed
 * paths against the filesystem: no write to a folder, to a file the run also reads, or, without
 * --force, over an existing file. Help and UsageLine supply the text shown to the user.
 */
#include "RenderOptions.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace vorla::render {

namespace fs = std::filesystem;

namespace {

// Accepts only numbers that ParseNumber reads, that have no fractional part and that lie in [low,
// high]. On failure, value is left unchanged and error names the option and the range.
bool ParseWhole(const std::string& option, const std::string& text, int low, int high, int& value, std::string& error)
{
    double number = 0.0;
    if (!tools::ParseNumber(text, number) || number != std::floor(number) || number < low || number > high) {
        error = option + " expects a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                ", not '" + text + "'";
        return false;
    }
    value = int(number);
    return true;
}

std::string RateRange(int lowest) { return std::to_string(lowest) + " to " + std::to_string(kHighestRate) + " Hz"; }

// fs::equivalent gives false with an error when a path does not exist, as an output usually
// doesn't yet. Comparing the weakly canonical forms then catches two spellings of one path.
bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    if (fs::equivalent(a, b, error)) return true;
    return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error) && !error;
}

bool Exists(const std::string& path)
{
    std::error_code error;
    // symlink_status does not follow links, so a dangling symlink counts as existing.
    return fs::exists(fs::symlink_status(path, error));
}

bool IsFolder(const std::string& path)
{
    std::error_code error;
    // Follows symlinks. Any error, including a missing or empty path, gives false.
    return fs::is_directory(path, error);
}

// The tool hosts VST3 modules; the other formats' bundles are named, not loaded.
bool CheckPluginFormat(const std::string& plugin, std::string& error)
{
    const fs::path path = fs::path(plugin).lexically_normal();
    const fs::path bundle = path.has_filename() ? path : path.parent_path();  // "VORLA.lv2/" names VORLA.lv2
    static const struct {
        const char* suffix;
        const char* what;
    } others[] = {{".clap", "a CLAP plug-in"}, {".lv2", "an LV2 bundle"}};
    for (const auto& other : others) {
        if (bundle.extension() != other.suffix) continue;
        error = "--plugin " + plugin + " is " + other.what + "; vorla-render loads VST3 bundles (VORLA.vst3)";
        // Suggests the .vst3 bundle with the same stem only when that folder exists, e.g.
        // build/VORLA.clap points to build/VORLA.vst3.
        const fs::path vst3 = fs::path(bundle).replace_extension(".vst3");
        if (IsFolder(vst3)) error += ", such as " + vst3.string() + " beside it";
        return false;
    }
    return true;
}

}  // namespace

bool CheckFileRate(double rate, const std::string& subject, std::string& error)
{
    // Inclusive range check. A NaN rate fails both comparisons and is rejected.
    if (rate >= kLowestFileRate && rate <= kHighestRate) return true;
    error = subject + " " + tools::FormatNumber(rate) + " Hz; vorla-render renders sound files at " +
            RateRange(kLowestFileRate);
    return false;
}

const char* UsageLine()
{
    return "usage: vorla-render [OPTION]... [IN] OUT | --plot FILE | --list   (more: vorla-render --help)\n";
}

std::string Help()
{
    // The rate ranges are spliced in from the shared constants, so the help text follows them.
    return "usage: vorla-render [OPTION]... IN OUT    render the sound file IN through the plug-in into OUT\n"
           "       vorla-render [OPTION]... [OUT]     render a built-in signal (and print the response)\n"
           "       vorla-render [OPTION]... --plot FILE\n"
           "       vorla-render --list | --help\n"
           "IN and OUT are WAV, FLAC or AIFF files, mono or stereo, at " +
           RateRange(kLowestFileRate) +
           ", processed at\n"
           "the file's own rate and written in IN's sample format. OUT is never an existing file unless\n"
           "--force is given. A value between the steps of a stepped parameter takes the nearest step,\n"
           "and the tool says so.\n"
           "\n"
           "  --preset NAME     start from a factory preset (as --list names it, any letter case)\n"
           "  --set NAME=VALUE  a parameter (as --list names it, any letter case) at a plain value,\n"
           "                    after the preset's\n"
           "  --state-in F      start from a state saved by --state-out (84 bytes, as in a host's project)\n"
           "  --state-out F     save the plug-in's state after the render\n"
           "  --block N         frames per process call (default 512)\n"
           "  --double          64-bit samples into the plug-in (default 32-bit, as most hosts)\n"
           "  --float           write OUT as 32-bit float samples, which never clip\n"
           "  --cold            kept for older scripts: a fresh instance starts settled anyway\n"
           "  --music           the built-in signal is a short musical pattern (default: steady tones\n"
           "                    at 20 Hz, 100 Hz, 1 kHz, 5 kHz and 16 kHz, whose response is printed)\n"
           "  --rate HZ         sample rate of the built-in signals and of --plot, " +
           RateRange(kLowestSignalRate) +
           "\n"
           "                    (default 48000; their tones reach 20 kHz, which lower rates cannot hold)\n"
           "  --plot FILE       measure the magnitude response from 20 Hz to 20 kHz and draw it\n"
           "                    into FILE (.svg or .png)\n"
           "  --match-level F   scale OUT to the RMS level of the sound file F, for comparing tone at\n"
           "                    equal loudness, and say how much louder or quieter the render was\n"
           "  --force           replace OUT, FILE or the --state-out file if it exists\n"
           "  --plugin BUNDLE   the VST3 plug-in to load (default: the VORLA.vst3 installed beside this\n"
           "                    tool, or the one built beside it)\n"
           "  --list            the parameters (range, default, unit and what each does) and the\n"
           "                    factory presets (what each is for)\n"
           "An interrupted run (Ctrl+C, kill) leaves no file behind and keeps the files it would replace.\n";
}

bool ParseOptions(int argc, const char* const* argv, const std::string& defaultPlugin, RenderOptions& options,
                  std::string& error)
{
    // The default is set first, so a later --plugin overrides it.
    options.plugin = defaultPlugin;
    std::vector<std::string> files;
    // Boolean options map to RenderOptions members through member pointers, so adding one needs
    // only a table entry. A flag given twice is simply set again.
    const struct {
        const char* name;
        bool RenderOptions::*flag;
    } flags[] = {{"--double", &RenderOptions::doublePrecision},
                 {"--float", &RenderOptions::floatOutput},
                 {"--force", &RenderOptions::force},
                 {"--cold", &RenderOptions::cold},
                 {"--music", &RenderOptions::music},
                 {"--list", &RenderOptions::list},
                 {"--help", &RenderOptions::help},
                 {"-h", &RenderOptions::help}};
    const struct {
        const char* name;
        std::string RenderOptions::*text;
    } texts[] = {
        {"--plugin", &RenderOptions::plugin},          {"--state-in", &RenderOptions::stateIn},
        {"--state-out", &RenderOptions::stateOut},     {"--plot", &RenderOptions::plot},
        {"--match-level", &RenderOptions::matchLevel}, {"--preset", &RenderOptions::preset},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        bool known = false;
        for (const auto& flag : flags)
            if (arg == flag.name) options.*flag.flag = known = true;
        if (known) continue;
        // Anything not starting with '-', and also a lone '-', is taken as a file name.
        if (arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        const bool takesValue =
            arg == "--set" || arg == "--block" || arg == "--rate" ||
            std::any_of(std::begin(texts), std::end(texts), [&](const auto& p) { return arg == p.name; });
        if (!takesValue) {
            error = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        // The value is the next argument whatever it looks like, so --plot -x takes "-x" as the
        // file.
        const std::string value = argv[++i];
        // A repeated text option keeps its last value, while each --set appends another setting.
        for (const auto& text : texts)
            if (arg == text.name) options.*text.text = value;
        if (arg == "--set") {
            tools::Setting setting;
            if (!tools::ParseSetting(value, setting, error)) return false;
            options.settings.push_back(setting);
        }
        // Block sizes run from 1 to 1 << 20 = 1048576 frames.
        if (arg == "--block" && !ParseWhole(arg, value, 1, 1 << 20, options.blockSize, error)) return false;
        if (arg == "--rate" && !ParseWhole(arg, value, kLowestSignalRate, kHighestRate, options.signalRate, error)) {
            // The generic range message is extended with the reason the built-in signals need the
            // higher rates.
            error += ": the built-in signals reach 20 kHz (sound files play at their own rate, from " +
                     std::to_string(kLowestFileRate) + " Hz)";
            return false;
        }
    }
    // Combinations are checked only after every argument is read, so the order of options does not
    // matter.
    if (!options.preset.empty() && !options.stateIn.empty()) {
        error = "--preset and --state-in each set every parameter; give one of them (--set changes single values)";
        return false;
    }
    if (!options.plot.empty() && !files.empty()) {
        error = "--plot draws the response of the plug-in alone; it takes no sound files";
        return false;
    }
    if (files.size() > 2) {
        error = "at most two files: [IN] OUT";
        return false;
    }
    // One file is OUT alone, for the built-in signal; two files are IN then OUT.
    if (files.size() == 2) options.input = files[0];
    if (!files.empty()) options.output = files.back();
    if (!options.matchLevel.empty() && options.output.empty()) {
        error = "--match-level scales the sound file the render writes: name it (OUT)";
        return false;
    }
    // Runs last, after --plugin has had its chance to replace the default.
    return CheckPluginFormat(options.plugin, error);
}

bool CheckFiles(const RenderOptions& options, std::string& error)
{
    // Every path this run may write. Unset ones are empty and pass the folder check, because
    // IsFolder gives false for them.
    const std::string* written[] = {&options.output, &options.stateOut, &options.plot};
    for (const std::string* file : written)
        if (IsFolder(*file)) {
            error = *file + " is a folder; name a file to write";
            return false;
        }
    // With a single file named, it is OUT for the built-in signal. When that file already exists,
    // the message explains how to render it as IN instead.
    if (options.input.empty() && !options.output.empty() && Exists(options.output) && !options.force) {
        error = options.output +
                " exists, and a single file is where the built-in signal goes.\n"
                "To render it through the plug-in, name a new file for the result:\n"
                "    vorla-render " +
                options.output +
                " OUT.wav\n"
                "(--force replaces " +
                options.output + " with the built-in signal)";
        return false;
    }
    for (const std::string* file : written) {
        if (file->empty()) continue;
        // A write target may not be any file the run reads. SameFile makes links and different
        // spellings of a path match.
        for (const std::string* read : {&options.input, &options.stateIn, &options.matchLevel})
            if (!read->empty() && SameFile(*read, *file)) {
                error = *file + " is also read by this run; name another file to write";
                return false;
            }
        // Without --force, an existing target is refused. The read-collision check comes first, so
        // --force never allows writing over an input.
        if (Exists(*file) && !options.force) {
            error = *file + " exists; add --force to replace it";
            return false;
        }
    }
    return true;
}

}  // namespace vorla::render
