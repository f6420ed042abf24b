#pragma once

// The built CLAP module, loaded once per test program (path compiled in, or the
// environment's VORLA_CLAP for the Windows suite), and instances of its plug-ins.
#include <memory>
#include <vector>

#include "ClapHost.h"
#include "GestureGrammar.h"

namespace vorla::test {

constexpr const char* kStereoId = "com.quillmarsh.vorla";
constexpr const char* kMonoId = "com.quillmarsh.vorla.mono";

claphost::ClapModule& ClapModule();
// A new, initialised instance of the plug-in `id`.
std::unique_ptr<claphost::ClapInstance> NewClapInstance(const char* id = kStereoId);
// The gesture and value events the instance sent, as edits for the gesture grammar.
std::vector<HostEdit> SentEdits(const claphost::ClapInstance& instance);

}  // namespace vorla::test
