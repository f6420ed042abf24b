// The built VORLA.lv2 through Debian's LV2 tools, as users and hosts meet it. A tool
// that is not installed skips its test.
#include <gtest/gtest.h>
#include <lilv/lilv.h>
#include <lv2/presets/presets.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "PlugDescription.h"
#include "RunCommand.h"
#include "SoundFile.h"
#include "TestFiles.h"

namespace {

using vorla::test::RunCommand;
const std::string kBundle = VORLA_LV2_BUNDLE;

bool Installed(const std::string& tool) { return RunCommand("command -v " + tool).status == 0; }

std::vector<double> ReadSamples(const std::string& path)
{
    std::string error;
    const auto reader = vorla::render::SoundReader::Open(path, error);
    std::vector<double> samples(reader ? size_t(reader->frames() * reader->channels()) : 0);
    if (reader) reader->Read(samples.data(), reader->frames());
    return samples;
}

}  // namespace

TEST(Lv2Bundle, ValidatesAndExportsOnlyTheDescriptorFunctions)
{
    const auto exports = RunCommand("nm -D --defined-only " + kBundle + "/VORLA.so | awk '{print $3}' | sort");
    EXPECT_EQ(exports.output, "lv2_descriptor\nlv2ui_descriptor\n");
    // LV2 takes a minor version of 0, or an odd minor or micro version, for a
    // development release that hosts may pass over.
    const auto version = RunCommand(
        "awk '/lv2:minorVersion/ {minor = $2} /lv2:microVersion/ {micro = $2} "
        "END {print (minor > 0 && minor % 2 == 0 && micro % 2 == 0 ? \"release\" : "
        "\"development\")}' " +
        kBundle + "/VORLA.ttl");
    EXPECT_EQ(version.output, "release\n");
    if (!Installed("lv2_validate")) GTEST_SKIP() << "lv2_validate is not installed";
    const auto result = RunCommand("lv2_validate " + kBundle + "/*.ttl");
    EXPECT_NE(result.output.find("Found 0 errors"), std::string::npos) << result.output;
}

// lv2apply runs a fresh instance one frame at a time, vorla-render with --cold --block 1
// too: both bindings give the engine the same blocks, and only the float control ports
// round the settings.
TEST(Lv2Bundle, EachPlugInHasDistinctSymbolsAndRendersAsTheVst3ModuleDoes)
{
#ifdef VORLA_SANITIZED
    GTEST_SKIP() << "lv2apply cannot load a plug-in built with sanitizers";
#endif
    if (!Installed("lv2apply")) GTEST_SKIP() << "lv2apply is not installed";
    const char* const settings[][3] = {
        {"high", "High", "0.8"}, {"hpf", "HPF", "2"},  {"low_boost", "Low Boost", "0.4"}, {"mid", "Mid", "0.3"},
        {"lpf", "LPF", "0.2"},   {"out", "Out", "-3"}, {"oversample", "Oversample", "1"}};
    std::string lv2Controls, vst3Settings;
    for (const auto& s : settings) {
        lv2Controls += std::string(" -c ") + s[0] + " " + s[2];
        vst3Settings += std::string(" --set '") + s[1] + "=" + s[2] + "'";
    }
    vorla::test::ScratchFolder dir;
    // lilv finds the bundle, and only it, through a folder holding a link to it.
    std::filesystem::create_directory(dir / "lv2");
    std::filesystem::create_directory_symlink(kBundle, dir / "lv2/VORLA.lv2");
    const std::string lv2Path = "LV2_PATH=" + (dir / "lv2");
    for (const auto& [fragment, channels] : {std::pair {"#stereo", 2}, std::pair {"#mono", 1}}) {
        std::vector<double> in(size_t(4000 * channels));
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = float(0.5 * std::sin(0.031 * double(i)) + 0.2 * std::sin(double(i * i % 1009)));
        const std::string stem = dir / (fragment + 1), input = stem + "-in.wav", lv2Out = stem + "-lv2.wav";
        std::string error;
        auto writer = vorla::render::SoundWriter::Open(input, SF_FORMAT_WAV | SF_FORMAT_FLOAT, channels, 44100, error);
        ASSERT_TRUE(writer && writer->Write(in.data(), 4000) && writer->Close(error)) << error;
        const std::string uri = std::string(" https://www.quillmarsh.example/vorla") + fragment;
        const auto twice = RunCommand(lv2Path + " lv2info" + uri + " | sort | uniq -d");
        EXPECT_EQ(twice.output.find("Symbol:"), std::string::npos) << twice.output;
        const auto lv2 = RunCommand(lv2Path + " lv2apply -i " + input + " -o " + lv2Out + lv2Controls + uri);
        ASSERT_EQ(lv2.status, 0) << lv2.output;
        const auto vst3 =
            RunCommand(VORLA_RENDER " --cold --block 1" + vst3Settings + " " + input + " " + stem + "-vst3.wav");
        ASSERT_EQ(vst3.status, 0) << vst3.output;
        const std::vector<double> a = ReadSamples(lv2Out), b = ReadSamples(stem + "-vst3.wav");
        ASSERT_EQ(a.size(), in.size()) << fragment;
        ASSERT_EQ(b.size(), in.size()) << fragment;
        for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 1e-6) << fragment << i;
    }
}

// lilv, which Ardour, jalv, Qtractor and Carla read LV2 presets with, finds every
// factory preset for both plug-ins under its name, and applying one sets each control
// port to the preset's value, a setting the port can hold (in range, on its steps).
TEST(Lv2Bundle, HostsFindEveryFactoryPresetForBothPlugInsWithItsValues)
{
    const PlugDescription& product = ProductDescription();
    LilvWorld* world = lilv_world_new();
    LilvNode* bundle = lilv_new_file_uri(world, nullptr, (kBundle + "/").c_str());
    LilvNode* presetClass = lilv_new_uri(world, LV2_PRESETS__Preset);
    lilv_world_load_bundle(world, bundle);
    static std::vector<std::string> uris;  // the URI map hosts lend lilv
    LV2_URID_Map map {&uris, [](LV2_URID_Map_Handle, const char* uri) {
                          auto found = std::find(uris.begin(), uris.end(), uri);
                          if (found == uris.end()) found = uris.insert(found, uri);
                          return LV2_URID(found - uris.begin() + 1);
                      }};
    const LilvPlugins* plugins = lilv_world_get_all_plugins(world);
    EXPECT_EQ(lilv_plugins_size(plugins), 2u);
    LILV_FOREACH(plugins, p, plugins)
    {
        LilvNodes* presets = lilv_plugin_get_related(lilv_plugins_get(plugins, p), presetClass);
        EXPECT_EQ(lilv_nodes_size(presets), unsigned(product.factoryPresetCount));
        LILV_FOREACH(nodes, n, presets)
        {
            lilv_world_load_resource(world, lilv_nodes_get(presets, n));
            LilvState* state = lilv_state_new_from_world(world, &map, lilv_nodes_get(presets, n));
            std::map<std::string, float> ports;
            const auto set = [](const char* symbol, void* seen, const void* value, uint32_t, uint32_t) {
                (*static_cast<std::map<std::string, float>*>(seen))[symbol] = *static_cast<const float*>(value);
            };
            lilv_state_emit_port_values(state, set, &ports);
            const PresetDescription* described = nullptr;
            for (int i = 0; i < product.factoryPresetCount; ++i)
                if (lilv_state_get_label(state) == std::string(product.factoryPresets[i].name))
                    described = &product.factoryPresets[i];
            ASSERT_NE(described, nullptr) << lilv_state_get_label(state);
            for (const ParamDescription* param = product.params; param < product.params + product.paramCount; ++param) {
                const double value = described->values[param->index];
                if (!param->symbol) continue;
                EXPECT_EQ(ports[param->symbol], float(value)) << described->name << " " << param->name;
                EXPECT_TRUE(value >= param->minimum && value <= param->maximum &&
                            (param->kind == kDoubleParam || value == std::round(value)))
                    << described->name << " " << param->name << " is no setting of the port";
            }
            lilv_state_free(state);
        }
        lilv_nodes_free(presets);
    }
    for (LilvNode* node : {bundle, presetClass}) lilv_node_free(node);
    lilv_world_free(world);
}
