/*
 * Reads and writes sound files through libsndfile and turns system and library failures into short
 * plain reasons for messages. SoundReader opens a file and notes, from libsndfile's log, whether a
 * WAV or AIFF header promised more audio than the file holds. SoundWriter tracks the peak and the
 * count of clipped samples, and stops writing after the first failed write until Close reports it.
 * OutputFormatFor picks the container from the extension and the sample encoding from the source
 * or from --float. PendingFile writes to a temporary path beside the target; commit renames it
 * over the target, and otherwise its destructor removes it.
 */
#include "SoundFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "Interruption.h"

namespace vorla::render {

namespace {

std::string Extension(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder name, so "a.b/c" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

int MajorFormatFor(const std::string& path)
{
    const std::string ext = Extension(path);
    if (ext == "wav") return SF_FORMAT_WAV;
    if (ext == "flac") return SF_FORMAT_FLAC;
    // 0 means the extension names no format the tool writes; callers test for it.
    if (ext == "aif" || ext == "aiff") return SF_FORMAT_AIFF;
    return 0;
}

bool IsFloat(int format)
{
    const int samples = format & SF_FORMAT_SUBMASK;
    return samples == SF_FORMAT_FLOAT || samples == SF_FORMAT_DOUBLE;
}

// libsndfile reads a WAV or AIFF file whose audio is shorter than its header says as
// far as it goes, and notes the difference in its log ("data : 40000 (should be
// 32000)", " SSND : ..." for AIFF); that note is the only sign of a cut-off file.
bool HeaderPromisesMore(SNDFILE* file)
{
    char log[4096] = {};
    sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // Leading spaces are stripped so the indented " SSND : ..." line matches. rfind(x, 0) == 0
        // tests whether the line starts with x.
        line.erase(0, line.find_first_not_of(' '));
        if ((line.rfind("data", 0) == 0 || line.rfind("SSND", 0) == 0) && line.find("should be") != std::string::npos)
            return true;
    }
    return false;
}

// What an error number means for a file, in a few words.
std::string Problem(int number)
{
    switch (number) {
    case ENOENT: return "its folder does not exist";
    case ENOTDIR: return "a part of its path is not a folder";
    case EACCES:
    case EPERM: return "permission denied";
    case EROFS: return "the disk is read-only";
    case ENOSPC: return "the disk is full";
    case EISDIR: return "it is a folder";
    default: {
        std::string text = std::strerror(number);
        // The first letter is lowered so the text reads mid-sentence after "cannot write X: ".
        if (!text.empty()) text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
        return text;
    }
    }
}

// Why libsndfile could not open a file that is there: its own texts name its
// internals ("SF_INFO struct incomplete"), so they are said again plainly.
std::string SoundProblem(int sndfileError)
{
    switch (sndfileError) {
    case SF_ERR_UNRECOGNISED_FORMAT: return "it is not a WAV, FLAC or AIFF file";
    case SF_ERR_UNSUPPORTED_ENCODING: return "its samples are in an encoding that cannot be read";
    case SF_ERR_MALFORMED_FILE: return "it is damaged";
    // Any other library error is reported as a damaged header. ReadProblem has already ruled out a
    // missing, unreadable or folder path.
    default: return "its header is damaged (it gives no sample rate, channels or sample format that can be used)";
    }
}

}  // namespace

std::string ReadProblem(const std::string& path, const std::string& fallback)
{
    struct stat status {};
    // errno is read straight after the failing call. A missing path here means the file itself is
    // absent, worded differently from Problem's ENOENT text used when writing.
    if (stat(path.c_str(), &status) != 0) return errno == ENOENT ? "it does not exist" : Problem(errno);
    if (S_ISDIR(status.st_mode)) return "it is a folder";
    if (access(path.c_str(), R_OK) != 0) return Problem(errno);
    // The fallback is returned only when the path exists, is not a folder and is readable.
    return fallback;
}

std::unique_ptr<SoundReader> SoundReader::Open(const std::string& path, std::string& error)
{
    std::unique_ptr<SoundReader> reader(new SoundReader());
    reader->file = sf_open(path.c_str(), SFM_READ, &reader->info);
    if (!reader->file) {
        // sf_error(nullptr) gives the error of the last failed open, which is the one just made.
        error = "cannot read " + path + ": " + ReadProblem(path, SoundProblem(sf_error(nullptr)));
        return nullptr;
    }
    // Checked once, while the log still holds the header's notes.
    reader->shortHeader = HeaderPromisesMore(reader->file);
    return reader;
}

SoundReader::~SoundReader()
{
    if (file) sf_close(file);
}

long long SoundReader::Read(double* samples, long long count)
{
    // Counts are in frames, so `samples` must hold count × channels doubles. `done` accumulates
    // the frames actually read.
    const sf_count_t read = sf_readf_double(file, samples, count);
    done += read;
    return read;
}

std::unique_ptr<SoundWriter> SoundWriter::Open(const std::string& path, int format, int channels, int sampleRate,
                                               std::string& error)
{
    std::unique_ptr<SoundWriter> writer(new SoundWriter());
    SF_INFO info {};
    info.channels = channels;
    info.samplerate = sampleRate;
    info.format = format;
    writer->file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!writer->file) {
        // Only a system error leaves a meaningful errno; other library failures get a generic
        // reason.
        error = sf_error(nullptr) == SF_ERR_SYSTEM ? Problem(errno) : "the sound library cannot write it";
        return nullptr;
    }
    writer->channels = channels;
    // Only integer encodings lose values beyond ±1, so only they count clipped samples.
    writer->clips = !IsFloat(format);
    // Makes libsndfile clamp out-of-range values when converting to integers, rather than let them
    // wrap.
    sf_command(writer->file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return writer;
}

SoundWriter::~SoundWriter()
{
    if (file) sf_close(file);
}

bool SoundWriter::Write(const double* samples, long long frames)
{
    for (const double* x = samples; x != samples + frames * channels; ++x) {
        peak = std::max(peak, std::fabs(*x));
        // Counts samples, not frames: a stereo frame of (1.2, -1.5) adds 2.
        clipped += clips && std::fabs(*x) > 1.0;
    }
    // Once a write fails, the short-circuit skips every later write, and Close reports the
    // failure.
    failed = failed || sf_writef_double(file, samples, frames) != frames;
    return !failed;
}

bool SoundWriter::Close(std::string& error)
{
    const bool closed = sf_close(file) == 0;
    // Cleared so the destructor does not close the file a second time.
    file = nullptr;
    if (failed || !closed) {
        error = "the write was cut short";
        return false;
    }
    return true;
}

int OutputFormatFor(const std::string& path, int sourceFormat, bool floatSamples, int channels, int sampleRate,
                    std::string& error)
{
    const int major = MajorFormatFor(path);
    if (!major) {
        error = "cannot tell the kind of file from " + path + " (use .wav, .flac, .aif or .aiff)";
        return 0;
    }
    SF_INFO info {};
    info.channels = channels;
    info.samplerate = sampleRate;
    // --float asks for 32-bit float; otherwise the source's own encoding is tried in the new
    // container.
    info.format = major | (floatSamples ? SF_FORMAT_FLOAT : sourceFormat & SF_FORMAT_SUBMASK);
    if (floatSamples && !sf_format_check(&info)) {
        error = "a " + Extension(path) + " file holds no float samples; write .wav or .aiff with --float";
        return 0;
    }
    // A source encoding the container rejects, or no source (format 0), falls back to 24-bit PCM.
    // Example: a float WAV written as .flac fails the check and becomes FLAC with 24-bit PCM.
    if ((floatSamples || sourceFormat != 0) && sf_format_check(&info)) return info.format;
    return major | SF_FORMAT_PCM_24;
}

PendingFile::PendingFile(std::string path) : target(std::move(path))
{
    // The temporary sits in the target's folder, so the commit's rename does not cross
    // filesystems. The process id keeps concurrent runs apart.
    temporary = target + ".partial-" + std::to_string(getpid());
}

PendingFile::~PendingFile()
{
    // An uncommitted temporary is deleted, so a failed or interrupted write never leaves a
    // half-written target.
    if (!created || committed) return;
    std::remove(temporary.c_str());
    ForgetBegunFile(temporary);
}

bool PendingFile::create(std::string& error)
{
    created = CreateBegunFile(temporary);
    if (created) return true;
    // EEXIST is taken as a leftover temporary of the same name, which must not be overwritten.
    if (errno == EEXIST)
        error = "cannot write " + target + ": " + temporary +
                " is in the way, a partial file left by a run that was stopped; remove it";
    else error = "cannot write " + target + ": " + Problem(errno);
    return false;
}

bool PendingFile::commit(std::string& error)
{
    // rename replaces an existing target in one step. On failure the temporary stays and the
    // destructor removes it.
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = "cannot create " + target + ": " + Problem(errno);
        return false;
    }
    committed = true;
    ForgetBegunFile(temporary);
    return true;
}

}  // namespace vorla::render
