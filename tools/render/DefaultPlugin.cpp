#include "DefaultPlugin.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace vorla::render {

std::string DefaultPlugin()
{
    // VORLA_INSTALLED_PLUGIN is relative to the executable's folder, or absolute where
    // the bundles are installed outside the prefix (then `/` keeps it whole).
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path installed = (executable.parent_path() / VORLA_INSTALLED_PLUGIN).lexically_normal();
        if (fs::exists(installed, error)) return installed.string();
    }
    return VORLA_BUILT_PLUGIN;
}

}  // namespace vorla::render
