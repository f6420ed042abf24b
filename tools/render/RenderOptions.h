#pragma once

#include <string>
#include <vector>

#include "ToolSettings.h"

namespace vorla::render {

// What one run of vorla-render is asked to do.
struct RenderOptions {
    std::string plugin;                    // bundle or module file
    std::string preset;                    // a factory preset's name to start from, or empty
    std::vector<tools::Setting> settings;  // parameter title, plain value, after the preset's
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
    std::string input;       // empty: a built-in signal
    std::string output;      // empty: no file, only the response table
    std::string plot;        // a picture of the measured response, instead of any sound file
    std::string matchLevel;  // a sound file whose RMS level OUT takes
};

// Parses the command line; false with a message in `error` on a mistake, a plug-in
// of a format the tool does not load among them.
bool ParseOptions(int argc, const char* const* argv, const std::string& defaultPlugin, RenderOptions& options,
                  std::string& error);

// Refuses, before anything is rendered, a run that would destroy a file (writing over
// the input, or over any existing file without --force) or names a folder to write.
bool CheckFiles(const RenderOptions& options, std::string& error);

// The sample rates the tool renders at, up to the highest audio interfaces run at.
// Sound files play at their own rate, from telephone speech's 8 kHz on. The built-in
// signals and --plot reach 20 kHz, so they start at 44.1 kHz, the lowest music is made
// at (every tone lies below half the rate; at 40 kHz the sweep's 20 kHz tone would be
// sampled at its zero crossings); --rate takes no other.
constexpr int kLowestFileRate = 8000;
constexpr int kLowestSignalRate = 44100;
constexpr int kHighestRate = 768000;

// False with a message that begins with `subject` ("in.wav is at") when a sound file's
// `rate` is not one the tool renders files at.
bool CheckFileRate(double rate, const std::string& subject, std::string& error);

// The command line in one line, for a mistake in it; and the whole help.
const char* UsageLine();
std::string Help();

}  // namespace vorla::render
