#pragma once

#include <string>

namespace vorla::render {

// Ctrl+C, kill and a closed terminal (SIGINT, SIGTERM, SIGHUP) stop the tool as they
// would stop any program (the shell sees 128 + the signal's number), but first every
// file the run has begun and not finished is removed. The handler only unlinks paths
// written down before their files were made and raises the signal again, both safe
// inside a signal handler, so an interrupt is answered wherever the run is: in the
// plug-in, in a long write, while settling. A signal the tool was started ignoring
// (nohup, a background job) stays ignored.
void RemoveBegunFilesOnInterrupt();

// Creates `path`, which must not exist yet (so no other run's file is ever taken
// over), as an empty file that an interrupt removes until ForgetBegunFile(path). The
// creation and its record are one step for the handler: it finds either no file or
// one it knows. False with errno set when the file cannot be made.
bool CreateBegunFile(const std::string& path);

// The file at `path` is finished (renamed into place) or already removed.
void ForgetBegunFile(const std::string& path);

}  // namespace vorla::render
