#pragma once

#include <string>
#include <vector>

#include "ToolSettings.h"

namespace vorla::render {

// What one run of vorla-render is asked to do.
struct RenderOptions {
    std::string plugin;                     // bundle or module file
    std::vector<tools::Setting> settings;  // parameter title, plain value
    int blockSize = 512;
    int signalRate = 48000;  // rate of the built-in signals and of the plot
    bool doublePrecision = false;
    bool floatOutput = false;  // 32-bit float samples instead of the input's format
    bool force = false;        // an existing OUT, plot or state file may be replaced
    bool cold = false;         // accepted and ignored: every render starts settled
    bool music = false;        // the built-in musical pattern instead of the tones
    bool list = false;
    bool help = false;
    std::string stateIn;
    std::string stateOut;
    std::string input;   // empty: a built-in signal
    std::string output;  // empty: no file, only the response table
    std::string plot;    // a picture of the measured response, instead of any sound file
};

// Parses the command line; false with a message in `error` on a mistake.
bool ParseOptions(int argc, const char* const* argv, const std::string& defaultPlugin, RenderOptions& options,
                  std::string& error);

// Refuses, before anything is rendered, a run that would destroy a file: writing over
// the input, or over any existing file without --force.
bool CheckFiles(const RenderOptions& options, std::string& error);

const char* Usage();

}  // namespace vorla::render
