// vorla-lv2ttl: writes manifest.ttl, VORLA.ttl and presets.ttl into a built LV2 bundle
// from the product linked into this tool, the same code the bundle's binary carries.
#include <cstdio>
#include <fstream>
#include <string>

#include "Lv2Turtle.h"

namespace {

bool WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (file) return true;
    std::fprintf(stderr, "vorla-lv2ttl: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vorla-lv2ttl BUNDLE.lv2 BINARY\n");
        return 2;
    }
    const std::string bundle = argv[1];
    const std::string pluginTurtle = "VORLA.ttl", presetTurtle = "presets.ttl";
    const PlugDescription& product = ProductDescription();
    const bool written = WriteFile(bundle + "/manifest.ttl",
                                   vorla::lv2ttl::ManifestTurtle(product, argv[2], pluginTurtle, presetTurtle)) &&
                         WriteFile(bundle + "/" + pluginTurtle, vorla::lv2ttl::PluginTurtle(product)) &&
                         WriteFile(bundle + "/" + presetTurtle, vorla::lv2ttl::PresetTurtle(product));
    return written ? 0 : 1;
}
