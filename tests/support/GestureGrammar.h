#pragma once

#include <set>
#include <string>
#include <vector>

namespace vorla::test {

// A host's record of edit calls, for records without a type of their own.
struct HostEdit {
    enum class Kind { Begin, Perform, End } kind;
    int id;
};

// Empty when the record (entries with `kind` Begin, Perform or End and a parameter
// `id`) holds whole gestures, as hosts record automation and undo by them: per
// parameter a begin, any performs, an end, and nothing left open at its end.
// Otherwise the first fault, in words.
template <class Edit>
std::string GestureGrammarFault(const std::vector<Edit>& record)
{
    using Kind = decltype(Edit::kind);
    std::set<long> open;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const bool isOpen = open.count(long(record[i].id)) > 0;
        const bool begins = record[i].kind == Kind::Begin;
        if (begins == isOpen)
            return "call " + std::to_string(i) + " on " + std::to_string(long(record[i].id)) +
                   (isOpen ? ": a begin inside an open gesture" : ": outside any gesture");
        if (begins) open.insert(long(record[i].id));
        if (record[i].kind == Kind::End) open.erase(long(record[i].id));
    }
    return open.empty() ? "" : "a gesture of " + std::to_string(*open.begin()) + " left open";
}

}  // namespace vorla::test
