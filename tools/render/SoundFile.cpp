#include "SoundFile.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace vorla::render {

namespace {

std::string Extension(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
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
        line.erase(0, line.find_first_not_of(' '));
        if ((line.rfind("data", 0) == 0 || line.rfind("SSND", 0) == 0) && line.find("should be") != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<SoundReader> SoundReader::Open(const std::string& path, std::string& error)
{
    std::unique_ptr<SoundReader> reader(new SoundReader());
    reader->file = sf_open(path.c_str(), SFM_READ, &reader->info);
    if (!reader->file) {
        error = "cannot read " + path + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    reader->shortHeader = HeaderPromisesMore(reader->file);
    return reader;
}

SoundReader::~SoundReader()
{
    if (file) sf_close(file);
}

long long SoundReader::Read(double* samples, long long count)
{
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
        error = sf_strerror(nullptr);
        return nullptr;
    }
    writer->channels = channels;
    writer->clips = !IsFloat(format);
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
        clipped += clips && std::fabs(*x) > 1.0;
    }
    failed = failed || sf_writef_double(file, samples, frames) != frames;
    return !failed;
}

bool SoundWriter::Close(std::string& error)
{
    const bool closed = sf_close(file) == 0;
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
    info.format = major | (floatSamples ? SF_FORMAT_FLOAT : sourceFormat & SF_FORMAT_SUBMASK);
    if (floatSamples && !sf_format_check(&info)) {
        error = "a " + Extension(path) + " file holds no float samples; write .wav or .aiff with --float";
        return 0;
    }
    if ((floatSamples || sourceFormat != 0) && sf_format_check(&info)) return info.format;
    return major | SF_FORMAT_PCM_24;
}

PendingFile::PendingFile(std::string path) : target(std::move(path))
{
    temporary = target + ".partial-" + std::to_string(getpid());
}

PendingFile::~PendingFile()
{
    if (!committed) std::remove(temporary.c_str());
}

bool PendingFile::commit(std::string& error)
{
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = "cannot create " + target + ": " + std::strerror(errno);
        return false;
    }
    committed = true;
    return true;
}

}  // namespace vorla::render
