// Every script answers --help, and an argument it does not take, with its usage, and
// does nothing else: no package manager, no build, no Wine, no file written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RunCommand.h"
#include "TestFiles.h"

using namespace vorla::test;
namespace fs = std::filesystem;

TEST(ScriptUsage, HelpAndUnknownOptionsShowTheUsageAndDoNothingElse)
{
    // A copy of the scripts, so that anything one would build or write lands in the
    // scratch folder, and stand-ins for every command that does work, which record
    // that they were called.
    ScratchFolder root;
    fs::copy(VORLA_SCRIPTS, root.path() / "scripts", fs::copy_options::recursive);
    fs::create_directories(root.path() / "tools/render");
    fs::copy(VORLA_SCRIPTS "/../tools/render/bench-memory", root.path() / "tools/render");
    const fs::path calls = root.path() / "calls";
    WriteText(root.path() / "stubs/stub", "#!/bin/sh\necho \"$0 $*\" >>" + calls.string() + "\nexit 1\n");
    fs::permissions(root.path() / "stubs/stub", fs::perms::owner_all);
    for (const char* command : {"apt-get", "sudo", "dpkg-query", "cmake", "ctest", "wine", "wineserver", "xvfb-run",
                                "clang-format", "git", "lintian", "lv2apply", "ardour7-lua", "mktemp"})
        fs::create_symlink("stub", root.path() / "stubs" / command);

    std::vector<std::string> scripts = {"tools/render/bench-memory"};
    for (const auto& entry : fs::directory_iterator(root.path() / "scripts"))
        if (entry.is_regular_file()) scripts.push_back("scripts/" + entry.path().filename().string());
    ASSERT_GT(scripts.size(), 10u);
    const std::vector<std::string> files = FilesBelow(root.path());
    const struct {
        std::string argument;
        int status;
        std::string said;
    } cases[] = {{"--help", 0, ""}, {"-h", 0, ""}, {"--bogus", 2, ": unknown option --bogus\n"}};
    for (const std::string& script : scripts)
        for (const auto& c : cases) {
            const CommandResult result = RunCommand("cd " + root.path().string() + " && PATH=" + (root / "stubs") +
                                                    ":$PATH " + script + " " + c.argument + " </dev/null");
            const std::string name = script.substr(script.rfind('/') + 1);
            EXPECT_EQ(result.status, c.status) << script << " " << c.argument << ":\n" << result.output;
            EXPECT_NE(result.output.find(c.said.empty() ? "" : name + c.said), std::string::npos) << result.output;
            EXPECT_NE(result.output.find("  " + script), std::string::npos) << script << ": no usage in\n"
                                                                            << result.output;
            EXPECT_EQ(FilesBelow(root.path()), files) << script << " " << c.argument << ":\n" << ReadText(calls);
        }
}
