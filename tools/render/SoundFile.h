#pragma once

#include <sndfile.h>

#include <memory>
#include <string>
#include <vector>

namespace vorla::render {

// A built-in signal in memory: interleaved samples at a rate.
struct Sound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<double> samples;

    long long frames() const { return channels ? (long long)(samples.size()) / channels : 0; }
};

// A sound file read a block at a time: WAV, FLAC, AIFF and whatever else libsndfile
// knows.
class SoundReader {
public:
    // Null with the reason in `error` when the file cannot be read.
    static std::unique_ptr<SoundReader> Open(const std::string& path, std::string& error);
    ~SoundReader();

    int channels() const { return info.channels; }
    int sampleRate() const { return info.samplerate; }
    int format() const { return info.format; }
    long long frames() const { return info.frames; }  // as the file says, before reading
    long long framesRead() const { return done; }

    // Up to `count` frames into `samples`; fewer only at the end of the file.
    long long Read(double* samples, long long count);
    // After the last Read: the file ended before the length its header gives.
    bool EndedEarly() const { return shortHeader || done < info.frames; }

private:
    SoundReader() = default;
    SNDFILE* file = nullptr;
    SF_INFO info {};
    long long done = 0;
    bool shortHeader = false;
};

// A sound file written a block at a time, counting the samples an integer format
// clips (those beyond full scale).
class SoundWriter {
public:
    static std::unique_ptr<SoundWriter> Open(const std::string& path, int format, int channels, int sampleRate,
                                             std::string& error);
    ~SoundWriter();

    bool Write(const double* samples, long long frames);
    // False with the reason in `error` when the file could not be written whole.
    bool Close(std::string& error);
    long long ClippedSamples() const { return clipped; }
    double Peak() const { return peak; }  // the largest magnitude written

private:
    SoundWriter() = default;
    SNDFILE* file = nullptr;
    int channels = 0;
    bool clips = false;
    bool failed = false;
    long long clipped = 0;
    double peak = 0.0;
};

// The libsndfile format for a file named `path` (.wav, .flac, .aif, .aiff): 32-bit
// float when asked, else the source's sample format where that kind of file can hold
// it, else 24-bit. 0 with the reason in `error` when no such file can be written.
int OutputFormatFor(const std::string& path, int sourceFormat, bool floatSamples, int channels, int sampleRate,
                    std::string& error);

// A file that appears at its path only when committed: until then it is written
// beside it under a temporary name (the path and ".partial-" with the process id),
// which is removed if the work fails or the tool is interrupted.
class PendingFile {
public:
    explicit PendingFile(std::string path);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Makes the temporary file, empty. A file already there under that name is left
    // by a run that was stopped (no living process has this id): it is neither
    // taken over nor removed, and `error` names it.
    bool create(std::string& error);
    const std::string& temporaryPath() const { return temporary; }
    bool commit(std::string& error);

private:
    std::string target;
    std::string temporary;
    bool created = false;
    bool committed = false;
};

// Why the file at `path` cannot be read, as the end of a sentence ("it does not
// exist", "it is a folder"); `fallback` when nothing about the path says why.
std::string ReadProblem(const std::string& path, const std::string& fallback);

}  // namespace vorla::render
