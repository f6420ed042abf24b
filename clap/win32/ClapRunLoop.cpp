// The Win32 editor window runs on the host's own message loop: it needs none lent.
#include "ClapRunLoop.h"

std::unique_ptr<ClapRunLoop> MakeClapRunLoop(const clap_host_t*) { return nullptr; }
