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

TEST(UserInstall, ReplacesAnOlderCopyWhole)
{
    ScratchFolder home;
    const fs::path installed = home.path() / ".vst3" / "VORLA.vst3";
    WriteText(installed / "Contents/x86_64-linux/VORLA.so", "an older module");
    WriteText(installed / "Contents/Resources/Snapshots/old_snapshot.png", "a picture the new build lacks");
    WriteText(home.path() / ".vst3" / "Other.vst3" / "Contents/x86_64-linux/Other.so", "another plug-in");

    const std::string output = InstallForUser(home, VORLA_BUNDLE_DIR);
    EXPECT_NE(output.find(installed.string()), std::string::npos) << output;
    EXPECT_EQ(FilesBelow(installed), BundleFiles(""));
    ExpectLoadable(installed);
    // Nothing is left beside it but the other plug-in.
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(home.path() / ".vst3"))
        entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string> {"Other.vst3", "VORLA.vst3"}));
    InstallForUser(home, VORLA_LV2_BUNDLE_DIR);
    EXPECT_EQ(FilesBelow(home.path() / ".lv2" / "VORLA.lv2"), BundleFiles("", VORLA_LV2_BUNDLE_DIR));
    InstallForUser(home, VORLA_BUILD_DIR "/VORLA.clap");
    EXPECT_TRUE(fs::is_regular_file(home.path() / ".clap" / "VORLA.clap"));
    const fs::path presets = fs::path(VORLA_VST3_PRESETS) / "Quillmarsh" / "VORLA";
    InstallForUser(home, presets.string());
    EXPECT_EQ(FilesBelow(home.path() / ".vst3/presets/Quillmarsh/VORLA"), FilesBelow(presets));

    InstallForUser(home, std::string(VORLA_BUNDLE_DIR) + "/");  // again, named with a trailing slash
    EXPECT_EQ(FilesBelow(installed), BundleFiles(""));

    // --help changes nothing; --uninstall takes away what was installed, and only that.
    InstallForUser(home, "--help");
    EXPECT_EQ(FilesBelow(installed), BundleFiles(""));
    InstallForUser(home, "--uninstall");
    EXPECT_FALSE(fs::exists(installed));
    EXPECT_FALSE(fs::exists(home.path() / ".vst3" / "presets")) << "the folders the install made for the presets";
    EXPECT_TRUE(fs::exists(home.path() / ".vst3" / "Other.vst3"));
    for (const char* folder : {".lv2", ".clap"})
        EXPECT_FALSE(fs::exists(home.path() / folder)) << "the folder the install made, and nothing else holds";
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
