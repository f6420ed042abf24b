#pragma once

#include <memory>

#include "IEditorRunLoop.h"
#include "clap/ext/timer-support.h"

// The host's loop as the editor sees it, on platforms whose editor windows need
// one (Linux: the host's main thread, reached through its timers). The binding
// hands it the host's timer calls.
class ClapRunLoop : public IEditorRunLoop {
public:
    // True when the timer was one of this loop's.
    virtual bool OnTimer(clap_id timer) = 0;
};

// The platform's loop for `host`, or null where the editor needs none or the host
// has no timers to lend.
std::unique_ptr<ClapRunLoop> MakeClapRunLoop(const clap_host_t* host);
