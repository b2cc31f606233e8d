#pragma once
// Property lists in their XML form: a dictionary, list, text, integer, real, boolean or
// byte data, as the platform stores settings and cached replies. Dates are read as their
// ISO 8601 text. Reading caps the nesting depth; malformed input, unknown elements and
// values that a property list cannot hold (null) are failures, never partial results.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace pf {

class PropertyList {
public:
    static constexpr int kMaxDepth = 128;

    // The value of an XML property-list document; nothing when it is not one.
    static std::optional<Value> parse(std::string_view xml);
    // The XML document of a value; nothing when the value (or anything inside it) is null.
    static std::optional<std::string> write(const Value& value);

    // Reads a file; nothing when it is missing, unreadable or not a property list.
    static std::optional<Value> readFile(const std::filesystem::path& file);
    // Writes a value atomically (a reader sees the old file or the new one, never half).
    // False, with the file untouched, when the value cannot be written as a property list
    // or the write fails.
    static bool writeFile(const Value& value, const std::filesystem::path& file);
};

}  // namespace pf
