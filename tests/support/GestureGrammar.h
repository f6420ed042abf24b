#pragma once

#include <string>
#include <vector>

namespace vorla::test {

// One call of the host's edit interface, as a test recorded it.
struct HostEditCall {
    enum Kind { kBegin, kPerform, kEnd };
    Kind kind;
    int param;
};

// Empty when the calls are well-formed gestures, as hosts record automation and
// undo: per parameter a begin, any number of performs, an end; no perform or end
// outside its parameter's begin, no second begin before the end, and no gesture
// left open at the end of the record. Otherwise the first fault, in words.
std::string GestureGrammarFault(const std::vector<HostEditCall>& calls);

// A host's record whose entries carry `kind` (an enumeration with Begin, Perform
// and End) and the parameter `id`, as the test host's component handler keeps it.
template <class Recorded>
std::vector<HostEditCall> HostEditCallsOf(const std::vector<Recorded>& record)
{
    using Kind = decltype(Recorded::kind);
    std::vector<HostEditCall> calls;
    for (const Recorded& edit : record) {
        const HostEditCall::Kind kind = edit.kind == Kind::Begin     ? HostEditCall::kBegin
                                        : edit.kind == Kind::Perform ? HostEditCall::kPerform
                                                                     : HostEditCall::kEnd;
        calls.push_back({kind, int(edit.id)});
    }
    return calls;
}

}  // namespace vorla::test
