#pragma once
// How the reading records read one element of a parsed reply record: its text, or
// "(null)" when the element is missing or empty (the reply reader leaves an empty element
// absent, and a missing value is formatted as "(null)").
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace server_record {

// The text a missing or empty element reads as.
inline constexpr const char* kAbsent = "(null)";

// One element of a reply record and the record field it fills.
template <class Model>
struct Field {
    std::string_view element;
    std::optional<std::string> Model::*field;
};

inline std::string textOf(const pf::Value& record, std::string_view key) {
    const pf::Value* v = record.get(key);
    if (!v || v->isNull()) return kAbsent;
    if (const std::string* s = v->string()) return s->empty() ? kAbsent : *s;
    if (v->isNumber()) return v->description();
    return kAbsent;
}

// A record of a parsed reply: each field of the table read with textOf; the account's and
// the member's numbers filed as given.
template <class Model>
Model fromParsedRecord(const pf::Value& record, const std::optional<std::string>& HYBH,
                       const std::optional<std::string>& CYBH) {
    Model m;
    for (const auto& f : Model::serverFields()) m.*f.field = textOf(record, f.element);
    m.setUserID(HYBH);
    m.setPersonID(CYBH);
    return m;
}

// A record that carries no field at all: an empty record element of a list.
template <class Model>
bool carriesNothing(const Model& m) {
    for (const auto& f : Model::serverFields()) {
        if (m.*f.field != kAbsent) return false;
    }
    return true;
}

}  // namespace server_record
