/*
 * Keeps timer and reader registrations in two vectors and services them only when the host calls
 * Idle, so nothing runs between idle calls. Each Idle first polls every registered descriptor
 * without waiting and calls onReadable for those with data, then runs each timer whose due time
 * has passed and sets its next due time. An object is known by its address: it can be registered
 * once, and removal drops it by that address.
 */
#include "Lv2IdleLoop.h"

#include <poll.h>

#include <algorithm>

bool Lv2IdleLoop::addTimer(Timer& timer, int intervalMs)
{
    // A zero or negative interval, or a timer already registered, is refused.
    if (intervalMs <= 0 || HasTimer(&timer)) return false;
    const Clock::duration interval = std::chrono::milliseconds(intervalMs);
    // The first run comes one interval after registration: a 50 ms timer is first due 50 ms later.
    timers_.push_back({&timer, interval, Clock::now() + interval});
    return true;
}

void Lv2IdleLoop::removeTimer(Timer& timer)
{
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [&](const TimerEntry& e) { return e.timer == &timer; }),
        timers_.end());
}

bool Lv2IdleLoop::addReader(Reader& reader, int fd)
{
    // A negative descriptor, or a reader already registered, is refused.
    if (fd < 0 || HasReader(&reader)) return false;
    readers_.push_back({&reader, fd});
    return true;
}

void Lv2IdleLoop::removeReader(Reader& reader)
{
    readers_.erase(
        std::remove_if(readers_.begin(), readers_.end(), [&](const ReaderEntry& e) { return e.reader == &reader; }),
        readers_.end());
}

// Callbacks may add or remove entries, so each round works on a copy and skips
// entries removed meanwhile.
void Lv2IdleLoop::Idle()
{
    const std::vector<ReaderEntry> readers = readers_;
    for (const ReaderEntry& entry : readers) {
        pollfd descriptor {entry.fd, POLLIN, 0};
        // A timeout of 0 makes poll return at once. The reader is checked again because an earlier
        // callback in this round may have removed it.
        if (poll(&descriptor, 1, 0) > 0 && HasReader(entry.reader)) entry.reader->onReadable(entry.fd);
    }
    const Clock::time_point now = Clock::now();
    const std::vector<TimerEntry> timers = timers_;
    for (const TimerEntry& entry : timers) {
        if (now < entry.due || !HasTimer(entry.timer)) continue;
        // The live entry is rescheduled, not the copy, and from now rather than from the old due
        // time, so missed intervals do not pile up: a 10 ms timer first served 35 ms late runs
        // once, then is due 10 ms later.
        for (TimerEntry& live : timers_)
            if (live.timer == entry.timer) live.due = now + live.interval;
        // The timer is rescheduled before its callback, so a callback that removes it or registers
        // it again leaves no stale due time behind.
        entry.timer->onTimer();
    }
}

bool Lv2IdleLoop::HasTimer(const Timer* timer) const
{
    return std::any_of(timers_.begin(), timers_.end(), [&](const TimerEntry& e) { return e.timer == timer; });
}

bool Lv2IdleLoop::HasReader(const Reader* reader) const
{
    return std::any_of(readers_.begin(), readers_.end(), [&](const ReaderEntry& e) { return e.reader == reader; });
}
