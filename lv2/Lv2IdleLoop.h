#pragma once

#include <chrono>
#include <vector>

#include "IEditorRunLoop.h"

// The host's loop as an LV2 editor gets it: the host calls the UI's idle function
// on its user-interface thread, and each call runs the timers that are due and the
// readers whose descriptors have data. Timers therefore tick no faster than the
// host calls idle.
class Lv2IdleLoop : public IEditorRunLoop {
public:
    bool addTimer(Timer& timer, int intervalMs) override;
    void removeTimer(Timer& timer) override;
    bool addReader(Reader& reader, int fd) override;
    void removeReader(Reader& reader) override;

    void Idle();

private:
    using Clock = std::chrono::steady_clock;
    struct TimerEntry {
        Timer* timer;
        Clock::duration interval;
        Clock::time_point due;
    };
    struct ReaderEntry {
        Reader* reader;
        int fd;
    };
    bool HasTimer(const Timer* timer) const;
    bool HasReader(const Reader* reader) const;

    std::vector<TimerEntry> timers_;
    std::vector<ReaderEntry> readers_;
};
