#pragma once
// JSON reading and writing for request parameters and replies.
//
// Reading accepts any top-level value (object, array, text, number, true/false, null).
// Integers become Int values, other numbers Double, objects keep their member order.
// The text must be the value and nothing else: a NUL byte, or anything but white space
// after the value, makes it malformed, and so does nesting deeper than
// pf::kMaxNestingDepth lists and objects.
//
// Writing is compact and deterministic: members in the dictionary's insertion order,
// UTF-8 kept as is, quotes, backslashes and control characters escaped, and "/" written
// as "\/" as the phone's writer does, so that peers see the same bytes. Request parameter
// texts are always written here, never by formatting values into a template.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace pf {

class Json {
public:
    // The value of a JSON text, or nothing when the text is not valid JSON.
    static std::optional<Value> parse(std::string_view text);
    // Byte data and non-finite numbers have no JSON form and are written as null.
    static std::string write(const Value& value);
};

}  // namespace pf
