#pragma once

#include <memory>
#include <optional>
#include <string>

#include "SoundFile.h"

namespace vorla::render {

// The sound file a render writes, which appears at its path only when complete (a
// PendingFile). Given a reference, it takes the reference's level: the render goes
// into a 64-bit float file of its own first and is copied into the output scaled, so
// both files have the same RMS level and listening to one after the other compares
// their tone, not their loudness.
class SoundOutput {
public:
    // `reference`: empty, or the sound file whose level the output takes.
    SoundOutput(const std::string& path, std::string reference);

    // `format`: the output's, as OutputFormatFor gives it. False with the reason in
    // `error`, before anything is written, also when the reference cannot be read or
    // is silent.
    bool Open(int format, int channels, int rate, std::string& error);
    bool Write(const double* samples, long long frames) { return writer->Write(samples, frames); }
    // Writes the file whole, beside its path; Commit puts it in place.
    bool Close(std::string& error);
    bool Commit(std::string& error) { return file.commit(error); }

    // The samples the output clipped and its peak, as written.
    const SoundWriter& Written() const { return *writer; }
    // After Close, with a reference: the render's RMS level over the reference's, in dB.
    double LevelOverReferenceDb() const { return levelOverReferenceDb; }

private:
    // The render, written at its own level, copied into the output at the reference's.
    bool WriteMatched(std::string& error);
    // Puts "cannot write PATH: " before `error`; false.
    bool CannotWrite(std::string& error) const;

    const std::string path;
    const std::string reference;
    PendingFile file;
    std::optional<PendingFile> unmatched;  // the render at its own level, with a reference
    std::unique_ptr<SoundWriter> writer;
    int format = 0, channels = 0, rate = 0;
    double referenceRms = 0.0;
    double levelOverReferenceDb = 0.0;
};

}  // namespace vorla::render
