#pragma once

#include <memory>
#include <string>

// A built module of any format (VST3, CLAP, LV2) and its instances as the bench
// drives them: stereo at 48 kHz, noise in blocks of one length and sample width.
namespace vorla::bench {

constexpr double kRate = 48000.0;

class Player {
public:
    virtual ~Player() = default;
    // A parameter's plain value, taken from the next block on.
    virtual void Set(int param, double plain) = 0;
    // One block of noise through the instance.
    virtual void Process() = 0;
};

class Module {
public:
    virtual ~Module() = default;
    // An active instance with the defaults, or null and a message on stderr.
    virtual std::unique_ptr<Player> NewPlayer(int blockFrames, bool doubles) = 0;
    // Whether its audio can be 64-bit.
    virtual bool TakesDoubles() const { return true; }
};

// By the path's ending: .clap, .lv2 (a bundle folder), anything else VST3. Null
// and a message on stderr when it cannot be loaded.
std::unique_ptr<Module> LoadModule(const std::string& path);
// The LV2 loader, where this build has the LV2 binding.
std::unique_ptr<Module> LoadLv2Module(const std::string& bundle);

// The noise every player plays, in [-0.9, 0.9), the same from every start.
class Noise {
public:
    double Next()
    {
        seed = seed * 1664525u + 1013904223u;
        return (double(seed >> 9) / 8388608.0 - 1.0) * 0.9;
    }

private:
    unsigned seed = 1;
};

}  // namespace vorla::bench
