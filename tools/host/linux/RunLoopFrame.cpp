/*
 * A small run loop lent to plug-in views: handlers and timers are kept with references, and
 * runOnce polls every descriptor with a wait that ends no later than the earliest timer. Callbacks
 * run only for entries still registered at the moment of the call, so they may unregister
 * anything. runFor and runUntil repeat runOnce until a deadline or a condition.
 */
#include "RunLoopFrame.h"

#include <poll.h>

#include <algorithm>

namespace vorla::host {

using namespace Steinberg;
using namespace std::chrono;

RunLoopFrame::~RunLoopFrame() = default;

tresult PLUGIN_API RunLoopFrame::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (!handler || fd < 0) return kInvalidArgument;
    // Registering the same handler twice is refused, so each handler has one entry.
    if (isRegistered(handler)) return kResultFalse;
    handlers.push_back({handler, fd});
    return kResultOk;
}

tresult PLUGIN_API RunLoopFrame::unregisterEventHandler(Linux::IEventHandler* handler)
{
    const auto found = std::find_if(handlers.begin(), handlers.end(),
                                    [handler](const Handler& entry) { return entry.handler == handler; });
    if (found == handlers.end()) return kResultFalse;
    handlers.erase(found);
    return kResultOk;
}

tresult PLUGIN_API RunLoopFrame::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    // A zero interval is rejected.
    if (!handler || milliseconds == 0) return kInvalidArgument;
    if (isRegistered(handler)) return kResultFalse;
    const Clock::duration interval = std::chrono::milliseconds(milliseconds);
    // The first call comes one interval after registration.
    timers.push_back({handler, interval, Clock::now() + interval});
    return kResultOk;
}

tresult PLUGIN_API RunLoopFrame::unregisterTimer(Linux::ITimerHandler* handler)
{
    const auto found =
        std::find_if(timers.begin(), timers.end(), [handler](const Timer& entry) { return entry.handler == handler; });
    if (found == timers.end()) return kResultFalse;
    timers.erase(found);
    return kResultOk;
}

bool RunLoopFrame::isRegistered(Linux::ITimerHandler* handler) const
{
    return std::any_of(timers.begin(), timers.end(),
                       [handler](const Timer& entry) { return entry.handler == handler; });
}

bool RunLoopFrame::isRegistered(Linux::IEventHandler* handler) const
{
    return std::any_of(handlers.begin(), handlers.end(),
                       [handler](const Handler& entry) { return entry.handler == handler; });
}

void RunLoopFrame::runOnce(int timeoutMs)
{
    // The wait ends at the earlier of the timeout and any timer's due time; a negative timeout
    // counts as zero.
    Clock::time_point wakeUp = Clock::now() + milliseconds(std::max(timeoutMs, 0));
    for (const Timer& timer : timers) wakeUp = std::min(wakeUp, timer.due);
    // Rounding up keeps poll from waking just before a timer is due; an overdue timer makes this
    // negative, clamped to zero below.
    const auto wait = ceil<milliseconds>(wakeUp - Clock::now()).count();

    std::vector<pollfd> fds;
    for (const Handler& entry : handlers) fds.push_back({entry.fd, POLLIN, 0});
    // poll reports readiness by index, so the handlers are paired by position with this copy taken
    // with the descriptor list.
    const std::vector<Handler> polled = handlers;
    // A timeout or poll error calls no handler, but due timers still run.
    if (poll(fds.data(), fds.size(), int(std::max<long long>(wait, 0))) > 0) {
        std::vector<Handler> ready;
        for (std::size_t i = 0; i < fds.size(); ++i)
            if (fds[i].revents != 0) ready.push_back(polled[i]);
        runReadyHandlers(ready);
    }
    runDueTimers();
}

// A callback may unregister any handler, its own included: each one runs only while
// it is still registered, and the copies keep it alive through its own call.
void RunLoopFrame::runReadyHandlers(const std::vector<Handler>& ready)
{
    for (const Handler& entry : ready)
        if (isRegistered(entry.handler)) entry.handler->onFDIsSet(entry.fd);
}

void RunLoopFrame::runDueTimers()
{
    const Clock::time_point now = Clock::now();
    std::vector<IPtr<Linux::ITimerHandler>> due;
    for (Timer& timer : timers) {
        if (timer.due > now) continue;
        due.push_back(timer.handler);
        // The next due time moves on by one interval, or to now when it fell further behind:
        // interval 10 ms, due at 0 and now 35 gives 35, so missed ticks are not replayed in a
        // burst.
        timer.due = std::max(timer.due + timer.interval, now);
    }
    // due holds references, so a timer unregistered by an earlier callback is skipped without
    // being destroyed mid-loop.
    for (const auto& handler : due)
        if (isRegistered(handler)) handler->onTimer();
}

void RunLoopFrame::runFor(int ms)
{
    // done never holds, so this always runs until the time is up.
    runUntil([] { return false; }, ms);
}

bool RunLoopFrame::runUntil(const std::function<bool()>& done, int timeoutMs)
{
    const Clock::time_point end = Clock::now() + milliseconds(timeoutMs);
    while (!done()) {
        const auto left = duration_cast<milliseconds>(end - Clock::now()).count();
        // At the deadline done is checked once more without another round; a timeout of zero or
        // less runs no round.
        if (left <= 0) return done();
        runOnce(int(left));
    }
    return true;
}

}  // namespace vorla::host
