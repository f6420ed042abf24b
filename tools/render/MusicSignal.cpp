/*
 * Synthesises a fixed four-bar stereo pattern frame by frame, then scales it so its loudest sample
 * sits at kPeak. Each frame takes its bar's harmony and its position in the bar, beat and half
 * beat, and mixes drum, bass and chord voices from those. The fixed-seed Noise feeds the snare and
 * hi-hat, so a given rate always yields the same samples.
 */
#include "MusicSignal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vorla::render {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBeatSeconds = 0.5;  // 120 beats a minute
constexpr int kBars = 4;
constexpr int kBeatsPerBar = 4;
constexpr double kPeak = 0.5;  // -6 dBFS

// Per bar: the bass note and the chord's three notes, in Hz.
struct Harmony {
    double bass;
    double chord[3];
};
constexpr Harmony kHarmony[kBars] = {
    {55.00, {220.00, 261.63, 329.63}},  // A minor
    {43.65, {174.61, 220.00, 261.63}},  // F
    {65.41, {261.63, 329.63, 392.00}},  // C
    {49.00, {196.00, 246.94, 293.66}},  // G
};

class Noise {
public:
    double Next()
    {
        // A 64-bit linear congruential step; the top 53 bits are mapped to a double in [-1, 1).
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return double(state >> 11) / double(1ull << 53) * 2.0 - 1.0;
    }

private:
    uint64_t state = 0x5EEDull;
};

double Kick(double t)  // a falling sine thump
{
    // The phase is the integral of a frequency of 45 + 75*exp(-t/0.04) Hz, so the thump starts at
    // 120 Hz and falls towards 45 Hz.
    const double phase = 2.0 * kPi * (45.0 * t + 75.0 * 0.04 * (1.0 - std::exp(-t / 0.04)));
    return 0.9 * std::sin(phase) * std::exp(-t / 0.18);
}

double Bass(double t, double frequency)  // a soft sawtooth, plucked every half beat
{
    const double pluck = std::fmod(t, kBeatSeconds / 2);
    double sum = 0.0;
    // Eight harmonics at 1/h amplitude approximate a band-limited sawtooth. The decay restarts
    // every quarter second.
    for (int h = 1; h <= 8; ++h) sum += std::sin(2.0 * kPi * frequency * h * t) / h;
    return 0.35 * sum * std::exp(-pluck / 0.2);
}

double Chord(double t, const double (&notes)[3], double detune)  // slow swell, lightly bright
{
    double sum = 0.0;
    for (double note : notes) {
        const double f = note * detune;
        sum += std::sin(2.0 * kPi * f * t) + 0.3 * std::sin(4.0 * kPi * f * t) + 0.1 * std::sin(6.0 * kPi * f * t);
    }
    // Chord receives the time within the bar, so the 0.3 s fade-in restarts at each chord change.
    return 0.08 * sum * std::min(1.0, t / 0.3);
}

}  // namespace

Sound MakeMusic(int sampleRate)
{
    const double barSeconds = kBeatSeconds * kBeatsPerBar;
    // 4 bars of 2 s each: 384000 frames at 48000 Hz.
    const long long frames = (long long)(kBars * barSeconds * sampleRate);
    Sound sound;
    sound.channels = 2;
    sound.sampleRate = sampleRate;
    sound.samples.resize(size_t(frames) * 2);
    Noise noise;
    double hatState = 0.0;
    for (long long i = 0; i < frames; ++i) {
        const double t = double(i) / sampleRate;
        const Harmony& harmony = kHarmony[int(t / barSeconds)];
        const double inBar = std::fmod(t, barSeconds);
        const double inBeat = std::fmod(t, kBeatSeconds);
        const double inEighth = std::fmod(t, kBeatSeconds / 2);
        const int beat = int(inBar / kBeatSeconds);

        const double white = noise.Next();
        const double hiss = white - hatState;  // a first difference: the highs of the noise
        hatState = white;
        const double kick = beat % 2 == 0 ? Kick(inBeat) : 0.0;
        const double snare =
            beat % 2 == 1 ? (0.5 * white + 0.3 * std::sin(2.0 * kPi * 185.0 * inBeat)) * std::exp(-inBeat / 0.09) : 0.0;
        const double hat = 0.15 * hiss * std::exp(-inEighth / 0.025);
        const double bass = Bass(t, harmony.bass);
        const double centre = kick + snare + bass;
        // Opposite detunes and unequal hi-hat levels on the two channels give the chords and hats
        // a little stereo width.
        sound.samples[size_t(2 * i)] = centre + 0.7 * hat + Chord(inBar, harmony.chord, 0.998);
        sound.samples[size_t(2 * i + 1)] = centre + 1.0 * hat + Chord(inBar, harmony.chord, 1.002);
    }
    const double peak = std::abs(*std::max_element(sound.samples.begin(), sound.samples.end(),
                                                   [](double a, double b) { return std::abs(a) < std::abs(b); }));
    // Normalises to the peak: if the loudest sample is 1.6, every sample is scaled by 0.5/1.6 =
    // 0.3125.
    for (double& x : sound.samples) x *= kPeak / peak;
    return sound;
}

}  // namespace vorla::render
