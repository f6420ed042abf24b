// The editor's loop on Linux: the host's main thread, reached through its timers.
// The headers the binding builds on define no descriptor extension, so the X
// connection is read by polling it on a timer of its own.
#include <poll.h>

#include <algorithm>
#include <vector>

#include "ClapRunLoop.h"

namespace {

// Readers are polled without blocking, so a descriptor that becomes readable waits at most about
// this long before its reader hears of it.
constexpr uint32_t kReadIntervalMs = 10;

// Each editor timer gets a host timer of its own, while all readers share one host read timer that
// is registered with the first reader and returned with the last.
class ClapTimerLoop final : public ClapRunLoop {
public:
    ClapTimerLoop(const clap_host_t* host, const clap_host_timer_support_t* timers) : host_(host), timers_(timers) {}
    // Returns every host timer still registered, so none of this loop's ids stays with the host
    // after it is destroyed.
    ~ClapTimerLoop() override
    {
        for (const TimerEntry& entry : timerEntries_) timers_->unregister_timer(host_, entry.id);
        if (readTimer_ != CLAP_INVALID_ID) timers_->unregister_timer(host_, readTimer_);
    }

    bool addTimer(Timer& timer, int intervalMs) override
    {
        clap_id id = CLAP_INVALID_ID;
        // A timer already added is refused, so each Timer maps to exactly one host id.
        if (intervalMs <= 0 || FindTimer(&timer) != timerEntries_.end()) return false;
        // A registration the host refuses, or one that yields no valid id, leaves nothing
        // recorded.
        if (!timers_->register_timer(host_, uint32_t(intervalMs), &id) || id == CLAP_INVALID_ID) return false;
        timerEntries_.push_back({&timer, id});
        return true;
    }
    void removeTimer(Timer& timer) override
    {
        const auto found = FindTimer(&timer);
        if (found == timerEntries_.end()) return;
        timers_->unregister_timer(host_, found->id);
        timerEntries_.erase(found);
    }
    bool addReader(Reader& reader, int fd) override
    {
        if (fd < 0 || HasReader(&reader)) return false;
        // Only the first reader registers the read timer; a failed attempt resets readTimer_,
        // since the host may have written to it.
        if (readTimer_ == CLAP_INVALID_ID &&
            (!timers_->register_timer(host_, kReadIntervalMs, &readTimer_) || readTimer_ == CLAP_INVALID_ID)) {
            readTimer_ = CLAP_INVALID_ID;
            return false;
        }
        readers_.push_back({&reader, fd});
        return true;
    }
    void removeReader(Reader& reader) override
    {
        readers_.erase(
            std::remove_if(readers_.begin(), readers_.end(), [&](const ReaderEntry& e) { return e.reader == &reader; }),
            readers_.end());
        // With no readers left, the read timer goes back to the host, so the editor causes no
        // polling.
        if (!readers_.empty() || readTimer_ == CLAP_INVALID_ID) return;
        timers_->unregister_timer(host_, readTimer_);
        readTimer_ = CLAP_INVALID_ID;
    }

    // Callbacks may add or remove entries, so readers are served from a copy and
    // each only while it is still registered.
    bool OnTimer(clap_id id) override
    {
        if (id == readTimer_) {
            const std::vector<ReaderEntry> readers = readers_;
            for (const ReaderEntry& entry : readers) {
                pollfd descriptor {entry.fd, POLLIN, 0};
                // A zero timeout checks readiness without blocking the host's main thread; a
                // reader removed by an earlier callback in this pass is skipped.
                if (poll(&descriptor, 1, 0) > 0 && HasReader(entry.reader)) entry.reader->onReadable(entry.fd);
            }
            return true;
        }
        const auto found =
            std::find_if(timerEntries_.begin(), timerEntries_.end(), [&](const TimerEntry& e) { return e.id == id; });
        // False tells the binding the id belongs to no timer of this loop.
        if (found == timerEntries_.end()) return false;
        found->timer->onTimer();
        return true;
    }

private:
    struct TimerEntry {
        Timer* timer;
        clap_id id;
    };
    struct ReaderEntry {
        Reader* reader;
        int fd;
    };
    std::vector<TimerEntry>::iterator FindTimer(const Timer* timer)
    {
        return std::find_if(timerEntries_.begin(), timerEntries_.end(),
                            [&](const TimerEntry& e) { return e.timer == timer; });
    }
    bool HasReader(const Reader* reader) const
    {
        return std::any_of(readers_.begin(), readers_.end(), [&](const ReaderEntry& e) { return e.reader == reader; });
    }

    const clap_host_t* host_;
    const clap_host_timer_support_t* timers_;
    std::vector<TimerEntry> timerEntries_;
    std::vector<ReaderEntry> readers_;
    clap_id readTimer_ = CLAP_INVALID_ID;
};

}  // namespace

std::unique_ptr<ClapRunLoop> MakeClapRunLoop(const clap_host_t* host)
{
    if (!host || !host->get_extension) return nullptr;
    const auto* timers =
        static_cast<const clap_host_timer_support_t*>(host->get_extension(host, CLAP_EXT_TIMER_SUPPORT));
    // Both functions are required because the loop registers and unregisters; if either is
    // missing, no loop is made.
    if (!timers || !timers->register_timer || !timers->unregister_timer) return nullptr;
    return std::make_unique<ClapTimerLoop>(host, timers);
}
