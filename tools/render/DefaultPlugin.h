#pragma once

#include <string>

namespace vorla::render {

// The bundle loaded when no --plugin is given: the VORLA.vst3 installed beside the
// running executable (found from where the executable is, so an installed tree works
// under any prefix it is moved or packaged to), else the one built beside it in the
// build folder.
std::string DefaultPlugin();

}  // namespace vorla::render
