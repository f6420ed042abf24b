// The built VORLA.lv2 through Debian's LV2 tools, as users and hosts meet it. A tool
// that is not installed skips its test.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "RunCommand.h"
#include "TestFiles.h"

namespace {

using vorla::test::RunCommand;

const std::string kBundle = VORLA_LV2_BUNDLE;
const std::string kUri = "https://www.quillmarsh.example/vorla";

bool Installed(const std::string& tool) { return RunCommand("command -v " + tool).status == 0; }

class Lv2Bundle : public ::testing::Test {
protected:
    // lilv finds the bundle, and only it, through a folder holding a link to it.
    void SetUp() override
    {
        std::filesystem::create_directory_symlink(kBundle, dir / "VORLA.lv2");
        lv2Path = "LV2_PATH=" + dir.path().string() + " ";
    }

    void WriteSound(const std::string& path, int channels, int frames)
    {
        std::vector<float> samples(size_t(frames * channels));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = float(0.5 * std::sin(0.031 * double(i)) + 0.2 * std::sin(0.77 * double(i * i % 1009)));
        SF_INFO info {};
        info.channels = channels;
        info.samplerate = 44100;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr);
        sf_writef_float(file, samples.data(), frames);
        sf_close(file);
    }

    std::vector<float> ReadSound(const std::string& path)
    {
        SF_INFO info {};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        if (!file) return {};
        std::vector<float> samples(size_t(info.frames * info.channels));
        sf_readf_float(file, samples.data(), info.frames);
        sf_close(file);
        return samples;
    }

    vorla::test::ScratchFolder dir;
    std::string lv2Path;
};

}  // namespace

TEST_F(Lv2Bundle, ValidatesWithoutErrors)
{
    if (!Installed("lv2_validate")) GTEST_SKIP() << "lv2_validate is not installed";
    const auto result = RunCommand("lv2_validate " + kBundle + "/*.ttl");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("Found 0 errors"), std::string::npos) << result.output;
}

TEST_F(Lv2Bundle, BinaryExportsOnlyTheDescriptorFunctions)
{
    const auto result = RunCommand("nm -D --defined-only " + kBundle + "/VORLA.so | awk '{print $3}' | sort");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, "lv2_descriptor\nlv2ui_descriptor\n");
}

// lv2apply runs one frame at a time; vorla-render does too with --block 1. The two
// bindings then give the engine the same blocks, and only the float control ports
// round the settings.
TEST_F(Lv2Bundle, Lv2applyRendersAsTheVst3ModuleDoes)
{
    if (!Installed("lv2apply")) GTEST_SKIP() << "lv2apply is not installed";
    const struct {
        const char* symbol;
        const char* name;
        const char* value;
    } settings[] = {{"high", "High", "0.8"}, {"hpf", "HPF", "2"},           {"low_boost", "Low Boost", "0.4"},
                    {"mid", "Mid", "0.3"},   {"lpf", "LPF", "0.2"},         {"out", "Out", "-3"},
                    {"oversample", "Oversample", "1"}};
    std::string lv2Controls, vst3Settings;
    for (const auto& s : settings) {
        lv2Controls += std::string(" -c ") + s.symbol + " " + s.value;
        vst3Settings += std::string(" --set '") + s.name + "=" + s.value + "'";
    }
    for (const auto& [fragment, channels] : {std::pair {"#stereo", 2}, std::pair {"#mono", 1}}) {
        const std::string in = dir / "in.wav", lv2Out = dir / "lv2.wav", vst3Out = dir / "vst3.wav";
        WriteSound(in, channels, 4000);
        const auto lv2 = RunCommand(lv2Path + "lv2apply -i " + in + " -o " + lv2Out + lv2Controls + " " + kUri +
                                    fragment);
        ASSERT_EQ(lv2.status, 0) << lv2.output;
        const auto vst3 = RunCommand(std::string(VORLA_RENDER) + " --block 1" + vst3Settings + " " + in + " " + vst3Out);
        ASSERT_EQ(vst3.status, 0) << vst3.output;
        const std::vector<float> a = ReadSound(lv2Out), b = ReadSound(vst3Out);
        ASSERT_EQ(a.size(), size_t(4000 * channels)) << fragment;
        ASSERT_EQ(a.size(), b.size()) << fragment;
        for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 1e-6) << fragment << " sample " << i;
    }
}
