#pragma once
// The one builder of query strings and form bodies. Each value is escaped on its own
// (UTF-8; every byte outside A-Z a-z 0-9 - . _ ~ , ; : @ $ ' ( ) * becomes %XX with
// upper-case hex) before the items are joined with "=" and "&", so a value such as
// "x&type=20001" arrives as one value. Absent values are written as "(null)", as the
// peers have always received them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QueryItems {
public:
    static std::string escape(std::string_view value);

    QueryItems& add(std::string_view name, const std::optional<std::string>& value);
    QueryItems& add(std::string_view name, const char* value);
    QueryItems& add(std::string_view name, std::int64_t value);
    // A value that already went through its own agreed escaping (the escape table of
    // the enciphered parameters); written as it is.
    QueryItems& addEscaped(std::string_view name, std::string escapedValue);

    bool empty() const { return items_.empty(); }
    // name=value&name=value
    std::string str() const;

private:
    std::vector<std::pair<std::string, std::string>> items_;
};
