#pragma once
// Small readers shared by the wallet's screens: the texts of a record however the reply
// wrote them, its amounts and counts when they are numbers, the records of a list element
// that holds one record or several, and what a failed load says.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "services/ServiceResult.h"

namespace wallet {

// The value under key as text ("%@" of it): a text as it stands, a number as written,
// "" when absent, null or not a plain value.
inline std::string text(const pf::Value& record, std::string_view key) { return record.text(key).value_or(""); }

// A text when it is a decimal number ("12", "-30", "0.50"), as the reply wrote it (without
// blanks around); nothing when absent, empty or anything else.
inline std::optional<std::string> decimal(const std::optional<std::string>& t) {
    if (!t) return std::nullopt;
    const std::string_view s = pf::Text::trimmedView(*t);
    std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    const std::size_t digitsFrom = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == digitsFrom) return std::nullopt;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fractionFrom = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        if (i == fractionFrom) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    return std::string(s);
}

// The value under key when it is a decimal number, as decimal() reads it.
inline std::optional<std::string> amount(const pf::Value& record, std::string_view key) {
    return decimal(record.text(key));
}

// The value under key when it is a whole number of at least 0; nothing otherwise.
inline std::optional<long long> count(const pf::Value& record, std::string_view key) {
    const std::optional<std::string> t = record.text(key);
    if (!t) return std::nullopt;
    const std::string_view s = pf::Text::trimmedView(*t);
    long long n = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (error != std::errc() || end != s.data() + s.size() || s.empty() || n < 0) return std::nullopt;
    return n;
}

// What a load that brought nothing says: the server's message when it refused with a
// verdict, else fallback (a reply without a status may carry any text, even "成功").
template <class T>
std::string failureText(const ServiceResult<T>& result, const std::string& fallback) {
    if (result.refusedAs(ServiceRefusal::Kind::Unjudged)) return fallback;
    return result.failureText(fallback);
}

// The records of holder › list › record: one record (a dictionary) or a list of them;
// anything else gives none.
inline std::vector<const pf::Value*> records(const pf::Value& holder, std::string_view list,
                                             std::string_view record) {
    std::vector<const pf::Value*> out;
    const pf::Value* l = holder.get(list);
    const pf::Value* r = l ? l->get(record) : nullptr;
    if (!r) return out;
    if (r->isDict()) {
        out.push_back(r);
    } else if (const pf::Array* a = r->array()) {
        for (const pf::Value& each : *a)
            if (each.isDict()) out.push_back(&each);
    }
    return out;
}

}  // namespace wallet
