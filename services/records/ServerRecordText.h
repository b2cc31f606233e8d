#pragma once
// How the reading records read one element of a parsed reply record: its text, or
// "(null)" when the element is missing or empty (the reply reader leaves an empty element
// absent, and a missing value is formatted as "(null)").
#include <string>

#include "platform/core/Value.h"

namespace server_record {

inline std::string textOf(const pf::Value& record, const std::string& key) {
    const pf::Value* v = record.get(key);
    if (!v || v->isNull()) return "(null)";
    if (const std::string* s = v->string()) return s->empty() ? "(null)" : *s;
    if (v->isNumber()) return v->description();
    return "(null)";
}

}  // namespace server_record
