// Installing the plug-in: cmake --install into a prefix, and scripts/install into a
// user's ~/.vst3 (with the factory presets), ~/.lv2 and ~/.clap, replacing an older
// copy. Hosts load what lands there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PluginModule.h"
#include "RunCommand.h"
#include "TestFiles.h"

using namespace vorla::test;
namespace fs = std::filesystem;

namespace {

// The files of the built bundle, as they must appear wherever it is installed.
std::vector<std::string> BundleFiles(const std::string& prefix, const char* bundle = VORLA_BUNDLE_DIR)
{
    std::vector<std::string> files;
    for (const std::string& file : FilesBelow(bundle)) files.push_back(prefix + file);
    return files;
}

void ExpectLoadable(const fs::path& bundle)
{
    std::string error;
    auto module = vorla::host::PluginModule::load(bundle.string(), error);
    ASSERT_NE(module, nullptr) << error;
    EXPECT_EQ(module->factory()->countClasses(), 1);
}

// The names in a folder, sorted.
std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string InstallForUser(const ScratchFolder& home, const std::string& bundle)
{
    const CommandResult result = RunCommand("HOME=" + home.path().string() + " " VORLA_SCRIPTS "/install " + bundle);
    EXPECT_EQ(result.status, 0) << result.output;
    return result.output;
}

}  // namespace

TEST(CMakeInstall, PutsTheBundlesTheRendererItsPageAndTheDocsUnderThePrefix)
{
    ScratchFolder prefix;
    const CommandResult result =
        RunCommand(VORLA_CMAKE " --install " VORLA_BUILD_DIR " --prefix " + prefix.path().string());
    ASSERT_EQ(result.status, 0) << result.output;
    std::vector<std::string> expected = BundleFiles("lv2/VORLA.lv2/", VORLA_LV2_BUNDLE_DIR);
    for (const std::string& file : BundleFiles("vst3/VORLA.vst3/")) expected.push_back(file);
    if (fs::exists(VORLA_BUILD_DIR "/VORLA.clap")) expected.insert(expected.begin(), "clap/VORLA.clap");
    EXPECT_EQ(FilesBelow(prefix.path() / "lib"), expected);
    ExpectLoadable(prefix.path() / "lib/vst3/VORLA.vst3");
    EXPECT_EQ(FilesBelow(prefix.path() / "bin"), std::vector<std::string> {"vorla-render"});
    EXPECT_EQ(FilesBelow(prefix.path() / "share/vst3/presets"), FilesBelow(VORLA_VST3_PRESETS));
    for (const char* doc : {"README.md", "manual.md", "CHANGELOG.md", "LICENSE", "THIRD-PARTY.md"})
        EXPECT_TRUE(fs::is_regular_file(prefix.path() / "share/doc/vorla" / doc)) << doc;

    // The page names every option that --help names, as --help writes it.
    std::string page = ReadText(prefix.path() / "share/man/man1/vorla-render.1");
    page.erase(std::remove(page.begin(), page.end(), '\\'), page.end());
    const CommandResult help = RunCommand(prefix.path().string() + "/bin/vorla-render --help");
    ASSERT_EQ(help.status, 0) << help.output;
    int options = 0;
    for (size_t line = 0; (line = help.output.find("\n  -", line)) != std::string::npos; ++options) {
        line += 3;
        const std::string option = help.output.substr(line, help.output.find("  ", line) - line);
        EXPECT_NE(page.find("\n.B " + option + "\n"), std::string::npos) << option;
    }
    EXPECT_GT(options, 5);

    // The renderer loads the bundle installed beside it, under whatever prefix: this is
    // not the one configured. Without that bundle whole it fails; it does not quietly
    // load the build folder's instead.
    const fs::path bundle = fs::canonical(prefix.path() / "lib/vst3/VORLA.vst3");
    const std::string render = prefix.path().string() + "/bin/vorla-render " + (prefix.path() / "out.wav").string();
    const CommandResult rendered = RunCommand(render);
    EXPECT_EQ(rendered.status, 0) << rendered.output;
    fs::remove_all(bundle / "Contents");
    const CommandResult broken = RunCommand(render + " --force");
    EXPECT_NE(broken.output.find(bundle.string() + "/"), std::string::npos) << broken.output;
}

// A plug-in folder holds bundles and nothing else, while VORLA is installed and after:
// lilv takes every entry of an LV2 folder for a bundle.
TEST(UserInstall, ReplacesAnOlderCopyWholeAndLeavesNothingElse)
{
    ScratchFolder home;
    const fs::path installed = home.path() / ".vst3" / "VORLA.vst3";
    WriteText(installed / "Contents/x86_64-linux/VORLA.so", "an older module");
    WriteText(installed / "Contents/Resources/Snapshots/old_snapshot.png", "a picture the new build lacks");
    const std::string other = ".vst3/Other.vst3/Contents/x86_64-linux/Other.so";
    WriteText(home.path() / other, "another plug-in");
    WriteText(home.path() / ".lv2/.VORLA-made-this-folder", "");  // left by an earlier version of the script

    const std::string output = InstallForUser(home, VORLA_BUNDLE_DIR);
    EXPECT_NE(output.find(installed.string()), std::string::npos) << output;
    EXPECT_EQ(FilesBelow(installed), BundleFiles(""));
    ExpectLoadable(installed);
    InstallForUser(home, VORLA_LV2_BUNDLE_DIR);
    EXPECT_EQ(FilesBelow(home.path() / ".lv2" / "VORLA.lv2"), BundleFiles("", VORLA_LV2_BUNDLE_DIR));
    InstallForUser(home, VORLA_BUILD_DIR "/VORLA.clap");
    EXPECT_TRUE(fs::is_regular_file(home.path() / ".clap" / "VORLA.clap"));
    InstallForUser(home, std::string(VORLA_BUNDLE_DIR) + "/");  // again, named with a trailing slash
    EXPECT_EQ(FilesBelow(installed), BundleFiles(""));

    const std::vector<std::string> dotFolders = {".clap", ".lv2", ".vst3"};
    EXPECT_EQ(Entries(home.path()), dotFolders);
    EXPECT_EQ(Entries(home.path() / ".vst3"), (std::vector<std::string> {"Other.vst3", "VORLA.vst3"}));
    EXPECT_EQ(Entries(home.path() / ".lv2"), std::vector<std::string> {"VORLA.lv2"});
    EXPECT_EQ(Entries(home.path() / ".clap"), std::vector<std::string> {"VORLA.clap"});
    const CommandResult listed = RunCommand("LV2_PATH=" + (home / ".lv2") + " lv2ls");
    EXPECT_EQ(std::count(listed.output.begin(), listed.output.end(), '\n'), 2) << listed.output;  // stereo, mono
    EXPECT_EQ(listed.output.find("error"), std::string::npos) << listed.output;

    const fs::path presets = fs::path(VORLA_VST3_PRESETS) / "Quillmarsh" / "VORLA";
    InstallForUser(home, presets.string());
    EXPECT_EQ(FilesBelow(home.path() / ".vst3/presets/Quillmarsh/VORLA"), FilesBelow(presets));

    // --help changes nothing; --uninstall takes away what was installed, and only that.
    InstallForUser(home, "--help");
    EXPECT_EQ(FilesBelow(installed), BundleFiles(""));
    InstallForUser(home, "--uninstall");
    EXPECT_EQ(FilesBelow(home.path()), std::vector<std::string> {other});
}

TEST(UserInstall, RefusesWhatIsNotABundleAndKeepsTheInstalledOne)
{
    ScratchFolder home;
    ScratchFolder notABundle;
    WriteText(notABundle.path() / "VORLA.so", "misplaced");
    InstallForUser(home, VORLA_BUNDLE_DIR);

    for (const std::string& argument :
         {notABundle.path().string(), notABundle / "missing.vst3", std::string(VORLA_BUNDLE_DIR) + " extra"}) {
        const CommandResult result =
            RunCommand("HOME=" + home.path().string() + " " VORLA_SCRIPTS "/install " + argument);
        EXPECT_NE(result.status, 0) << argument;
        EXPECT_FALSE(result.output.empty()) << argument;
    }
    EXPECT_EQ(FilesBelow(home.path() / ".vst3" / "VORLA.vst3"), BundleFiles(""));
}
