/*
 * Writes a render to a PendingFile, and with a reference also brings it to that file's level. Open
 * measures the reference's RMS before making any file. The render then goes into a separate
 * ".unmatched" pending file. Close measures that file and copies it, scaled, into the real output.
 * The calls must go Open, any number of Write, Close, then Commit. WriteMatched replaces `writer`,
 * so Written() reports the clipping and peak of the scaled copy.
 */
#include "SoundOutput.h"

#include <cmath>
#include <utility>
#include <vector>

namespace vorla::render {

namespace {

// Each block buffer holds this many frames times the channel count, in doubles.
constexpr long long kFramesAtOnce = 4096;

// Reads `path` a block at a time, handing each block (interleaved, its frames) on.
template <typename Use>
bool ForEachBlock(const std::string& path, std::string& error, Use use)
{
    auto reader = SoundReader::Open(path, error);
    if (!reader) return false;
    std::vector<double> block(size_t(kFramesAtOnce) * size_t(reader->channels()));
    // Read returns 0 at the end of the file, which ends the loop. A callback returning false only
    // stops the reading: the result is still true, and false comes only when the file cannot be
    // opened.
    while (const long long frames = reader->Read(block.data(), kFramesAtOnce))
        if (!use(block.data(), frames, reader->channels())) break;
    return true;
}

// Every sample of every channel counts alike.
bool RmsOf(const std::string& path, double& rms, std::string& error)
{
    double squares = 0.0;
    long long count = 0;
    const bool read = ForEachBlock(path, error, [&](const double* samples, long long frames, int channels) {
        for (long long i = 0; i < frames * channels; ++i) squares += samples[i] * samples[i];
        count += frames * channels;
        return true;
    });
    // An empty file leaves count at 0 and gives an RMS of 0, which both callers treat as silent.
    // For example, samples 0.1 and -0.1 give sqrt(0.02 / 2) = 0.1.
    rms = count ? std::sqrt(squares / double(count)) : 0.0;
    return read;
}

}  // namespace

SoundOutput::SoundOutput(const std::string& path, std::string reference)
    : path(path), reference(std::move(reference)), file(path)
{
}

bool SoundOutput::Open(int outputFormat, int channelCount, int sampleRate, std::string& error)
{
    // These are kept so WriteMatched can open the real output later with the same format.
    format = outputFormat, channels = channelCount, rate = sampleRate;
    if (!reference.empty()) {
        // The reference is checked before anything is created, so a bad reference leaves no file
        // behind.
        if (!RmsOf(reference, referenceRms, error)) return false;
        if (referenceRms == 0.0) {
            error = reference + " is silent: it has no level for --match-level to match";
            return false;
        }
    }
    // The output's own pending file is made even with a reference; WriteMatched fills it later.
    if (!file.create(error)) return false;
    std::string target = file.temporaryPath();
    int targetFormat = format;
    if (!reference.empty()) {
        unmatched.emplace(path + ".unmatched");
        if (!unmatched->create(error)) return false;
        target = unmatched->temporaryPath();
        targetFormat = SF_FORMAT_W64 | SF_FORMAT_DOUBLE;  // any length, every sample as the plug-in gave it
    }
    writer = SoundWriter::Open(target, targetFormat, channels, rate, error);
    return writer || CannotWrite(error);
}

bool SoundOutput::Close(std::string& error)
{
    // With a reference, this closes the unmatched file, not the output.
    if (!writer->Close(error)) return CannotWrite(error);
    return !unmatched || WriteMatched(error);
}

bool SoundOutput::WriteMatched(std::string& error)
{
    double rms = 0.0;
    if (!RmsOf(unmatched->temporaryPath(), rms, error)) return false;
    if (rms == 0.0) {
        error = "the render is silent: it has no level to bring to " + reference + "'s";
        return false;
    }
    // For example, a render RMS of 0.2 against a reference RMS of 0.1 gives +6.02 dB and a gain of
    // 0.5.
    levelOverReferenceDb = 20.0 * std::log10(rms / referenceRms);
    const double gain = referenceRms / rms;
    writer = SoundWriter::Open(file.temporaryPath(), format, channels, rate, error);
    if (!writer) return CannotWrite(error);
    // The block is scaled in place, which the non-const pointer from ForEachBlock allows.
    const bool copied = ForEachBlock(unmatched->temporaryPath(), error, [&](double* samples, long long frames, int n) {
        for (long long i = 0; i < frames * n; ++i) samples[i] *= gain;
        return writer->Write(samples, frames);
    });
    // The unmatched file is dropped uncommitted, so it never appears at a path of its own.
    unmatched.reset();
    // The writer is closed only after the whole copy was read.
    return copied && (writer->Close(error) || CannotWrite(error));
}

bool SoundOutput::CannotWrite(std::string& error) const
{
    error = "cannot write " + path + ": " + error;
    return false;
}

}  // namespace vorla::render
