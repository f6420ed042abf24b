#include "Interruption.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iterator>

namespace vorla::render {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A run has at most three files begun at once: the sound, the state and the plot.
// The handler reads these only; a path is whole before its slot is marked used.
struct BegunFile {
    volatile sig_atomic_t used = 0;
    char path[PATH_MAX] = {};
};
BegunFile begunFiles[4];

extern "C" void RemoveBegunFilesAndStop(int signal)
{
    for (const BegunFile& file : begunFiles)
        if (file.used) unlink(file.path);
    // SA_RESETHAND has put the default action back; the signal, held back while this
    // handler runs, stops the process as soon as it returns.
    raise(signal);
}

// Holds the interrupts back for its lifetime, so the handler never sees half a step.
class HeldInterrupts {
public:
    HeldInterrupts()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : kSignals) sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &previous);
    }
    ~HeldInterrupts() { pthread_sigmask(SIG_SETMASK, &previous, nullptr); }
    HeldInterrupts(const HeldInterrupts&) = delete;
    HeldInterrupts& operator=(const HeldInterrupts&) = delete;

private:
    sigset_t previous;
};

}  // namespace

void RemoveBegunFilesOnInterrupt()
{
    struct sigaction action {};
    action.sa_handler = RemoveBegunFilesAndStop;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) sigaddset(&action.sa_mask, signal);
    for (int signal : kSignals) {
        struct sigaction inherited {};
        sigaction(signal, nullptr, &inherited);
        if (inherited.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
    }
}

bool CreateBegunFile(const std::string& path)
{
    if (path.size() >= PATH_MAX) {
        errno = ENAMETOOLONG;
        return false;
    }
    HeldInterrupts held;
    BegunFile* slot = std::find_if(std::begin(begunFiles), std::end(begunFiles), [](auto& f) { return !f.used; });
    if (slot == std::end(begunFiles)) {
        errno = EMFILE;
        return false;
    }
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;
    close(descriptor);
    std::memcpy(slot->path, path.c_str(), path.size() + 1);
    slot->used = 1;
    return true;
}

void ForgetBegunFile(const std::string& path)
{
    HeldInterrupts held;
    for (BegunFile& file : begunFiles)
        if (file.used && path == file.path) file.used = 0;
}

}  // namespace vorla::render
