#pragma once

#include <new>

#include "HostBoundary.h"
#include "pluginterfaces/base/funknown.h"

// The VST3 entry points answer result codes: an exception escaping their work
// becomes a published failure, kOutOfMemory for a failed allocation and
// kInternalError for anything else. Entry points that answer something else use
// the core's HostCall with their own failure answer.
template <class Body>
Steinberg::tresult HostCall(Body&& body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return Steinberg::kOutOfMemory;
    } catch (...) {
        return Steinberg::kInternalError;
    }
}
