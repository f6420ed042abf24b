/*
 * Checks a recorded list of host edit calls for whole gestures on each parameter: a begin, then
 * any performs, then an end, with nothing left open at the end. It returns the first call that
 * breaks this as text, or an empty string when the record is whole.
 */
#include "GestureGrammar.h"

#include <set>

namespace vorla::test {

std::string GestureGrammarFault(const std::vector<HostEditCall>& calls)
{
    static const char* const kNames[] = {"begin", "perform", "end"};
    std::set<int> open;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const HostEditCall& call = calls[i];
        const bool isOpen = open.count(call.param) > 0;
        // A begin fits only on a parameter with no open gesture; a perform or an end fits only on
        // one that has one. So begin, begin on one id fails at the second call.
        const bool fits = call.kind == HostEditCall::kBegin ? !isOpen : isOpen;
        if (!fits) {
            return std::string(kNames[call.kind]) + " " + std::to_string(call.param) + " at call " +
                   std::to_string(i) + (isOpen ? " inside an open gesture" : " outside any gesture");
        }
        if (call.kind == HostEditCall::kBegin) open.insert(call.param);
        if (call.kind == HostEditCall::kEnd) open.erase(call.param);
    }
    // The set is ordered, so when several gestures stay open, the lowest parameter id is the one
    // reported.
    if (!open.empty()) return "gesture of " + std::to_string(*open.begin()) + " left open";
    return "";
}

}  // namespace vorla::test
