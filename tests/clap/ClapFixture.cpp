/*
 * Test helpers that load the CLAP module once per program, create plug-in instances and turn the
 * events an instance sent into edits for the gesture grammar. A failure to load the module or
 * create an instance records a test failure and aborts the program, so callers never receive null.
 */
#include "ClapFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vorla::test {

claphost::ClapModule& ClapModule()
{
    // The module loads on first use and is kept for the program's life; VORLA_CLAP in the
    // environment overrides the compiled-in path.
    static std::unique_ptr<claphost::ClapModule> module = [] {
        const char* path = std::getenv("VORLA_CLAP");
        std::string error;
        auto loaded = claphost::ClapModule::load(path ? path : VORLA_CLAP_PATH, error);
        if (!loaded) {
            ADD_FAILURE() << "cannot load the CLAP module: " << error;
            std::abort();
        }
        return loaded;
    }();
    return *module;
}

std::unique_ptr<claphost::ClapInstance> NewClapInstance(const char* id)
{
    std::string error;
    auto instance = claphost::ClapInstance::create(ClapModule(), id, error);
    if (!instance) {
        ADD_FAILURE() << error;
        std::abort();
    }
    return instance;
}

std::vector<HostEdit> SentEdits(const claphost::ClapInstance& instance)
{
    std::vector<HostEdit> edits;
    for (const claphost::SentEvent& event : instance.sent()) {
        // A gesture begin maps to Begin and a value event to Perform; every other event type,
        // gesture end included, becomes End.
        const auto kind = event.type == CLAP_EVENT_PARAM_GESTURE_BEGIN ? HostEdit::Kind::Begin
                          : event.type == CLAP_EVENT_PARAM_VALUE       ? HostEdit::Kind::Perform
                                                                       : HostEdit::Kind::End;
        edits.push_back({kind, int(event.param)});
    }
    return edits;
}

}  // namespace vorla::test
