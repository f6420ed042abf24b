#pragma once

// No exception may unwind into a host: the frames above an entry point are the
// host's, and need not even be C++. Every binding runs the work of its entry points
// through HostCall, which answers `onFailure` when the work throws, or through
// HostCallQuietly where the entry point answers nothing.
template <class Result, class Body>
Result HostCall(Result onFailure, Body&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return onFailure;
    }
}

template <class Body>
void HostCallQuietly(Body&& body) noexcept
{
    try {
        body();
    } catch (...) {
    }
}
