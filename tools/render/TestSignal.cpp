/*
 * Builds the tone test signal and measures each tone's gain after processing. Make lays the tones
 * end to end, one second each, with the same sample on every channel. Because the phase counts
 * from the start of the whole signal, a tone made alone matches its place in a longer signal.
 * ResponseDb expects that layout: tone t fills frames t*rate to (t+1)*rate. It measures the first
 * channel over the second half of each tone, through Amplitude. FormatResponse labels row t with
 * Frequencies()[t], so the gains must come in that order.
 */
#include "TestSignal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vorla::render {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Amplitude of the component at `frequency` over whole periods of `frames` samples
// of the first channel, starting at `first`.
double Amplitude(const Sound& sound, long long first, int frames, double frequency)
{
    // The samples are correlated with a sine and a cosine, so hypot gives the magnitude whatever
    // the phase. Scaling by 2/N turns it into the peak amplitude: a pure sine of 0.1 gives sine
    // sums of 0.05·N, and 2·0.05·N/N = 0.1.
    double sine = 0.0, cosine = 0.0;
    for (int i = 0; i < frames; ++i) {
        const double w = 2.0 * kPi * frequency * double(first + i) / sound.sampleRate;
        // Only the first channel is used: frame times channels indexes its sample.
        const double x = sound.samples[size_t((first + i) * sound.channels)];
        sine += x * std::sin(w);
        cosine += x * std::cos(w);
    }
    return 2.0 * std::hypot(sine, cosine) / frames;
}

}  // namespace

const std::vector<double>& TestSignal::Frequencies()
{
    static const std::vector<double> frequencies = {20.0, 100.0, 1000.0, 5000.0, 16000.0};
    return frequencies;
}

// Log-spaced, rounded to the 2 Hz grid; near 20 Hz neighbours round to the same
// tone, which is measured once.
const std::vector<double>& TestSignal::SweepFrequencies()
{
    static const std::vector<double> frequencies = [] {
        constexpr int kPerOctave = 12;
        // round(12 · log2(1000)) = round(119.6) = 120 steps.
        const int steps = int(std::lround(kPerOctave * std::log2(20000.0 / 20.0)));
        std::vector<double> grid;
        for (int step = 0; step <= steps; ++step) {
            // Step 0 gives 2·round(10) = 20 Hz; steps 1 and 2 both give 22 Hz, and the second is
            // skipped. Step 120 gives 2·10240 = 20480, which is capped at 20000.
            const double frequency = 2.0 * std::round(10.0 * std::pow(2.0, double(step) / kPerOctave));
            if (grid.empty() || frequency > grid.back()) grid.push_back(std::min(frequency, 20000.0));
        }
        return grid;
    }();
    return frequencies;
}

Sound TestSignal::Make(const std::vector<double>& frequencies, int sampleRate)
{
    Sound sound;
    sound.channels = kChannels;
    sound.sampleRate = sampleRate;
    // One second of frames per tone.
    sound.samples.reserve(frequencies.size() * size_t(sampleRate) * kChannels);
    for (double frequency : frequencies) {
        // The start is counted in frames, so the phase continues across tones.
        const size_t start = sound.samples.size() / kChannels;
        for (int i = 0; i < sampleRate; ++i) {
            const double x = kAmplitude * std::sin(2.0 * kPi * frequency * double(start + size_t(i)) / sampleRate);
            sound.samples.insert(sound.samples.end(), kChannels, x);
        }
    }
    return sound;
}

// Half a second holds a whole number of periods of every tone, so the measurement
// needs no window.
std::vector<double> TestSignal::ResponseDb(const Sound& processed, const std::vector<double>& frequencies)
{
    const int toneFrames = processed.sampleRate;
    std::vector<double> gains;
    for (size_t t = 0; t < frequencies.size(); ++t) {
        // The second half of tone t; for t = 2 at 48000 this is frame 120000.
        const long long settled = (long long)(t)*toneFrames + toneFrames / 2;
        const double amplitude = Amplitude(processed, settled, toneFrames / 2, frequencies[t]);
        // A tone measured as silent gives log10(0), or -infinity dB.
        gains.push_back(20.0 * std::log10(amplitude / kAmplitude));
    }
    return gains;
}

std::string FormatResponse(const std::vector<double>& gainsDb)
{
    std::string table = "frequency    response\n";
    char line[64];
    for (size_t t = 0; t < gainsDb.size(); ++t) {
        const double frequency = TestSignal::Frequencies()[t];
        // For example, 16000 prints as "16 kHz" and 100 prints as "100 Hz".
        if (frequency >= 1000.0)
            std::snprintf(line, sizeof line, "%6g kHz  %+8.3f dB\n", frequency / 1000.0, gainsDb[t]);
        else std::snprintf(line, sizeof line, "%6g Hz   %+8.3f dB\n", frequency, gainsDb[t]);
        table += line;
    }
    return table;
}

}  // namespace vorla::render
