#pragma once

// No exception may unwind into a host: the frames above an entry point are the
// host's, and need not even be C++. Every LV2 entry point runs its work through
// Lv2HostCall, which answers `onFailure` (or nothing) when the work throws.
template <class Result, class Body>
Result Lv2HostCall(Result onFailure, Body&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return onFailure;
    }
}

template <class Body>
void Lv2HostCall(Body&& body) noexcept
{
    try {
        body();
    } catch (...) {
    }
}
