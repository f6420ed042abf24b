// This build has no LV2 binding, so the bench loads no LV2 module.
#include <cstdio>

#include "Player.h"

namespace vorla::bench {

std::unique_ptr<Module> LoadLv2Module(const std::string& bundle)
{
    std::fprintf(stderr, "vorla-plugin-bench: this build has no LV2 binding for %s\n", bundle.c_str());
    return nullptr;
}

}  // namespace vorla::bench
