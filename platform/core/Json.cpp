#include "platform/core/Json.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <unicode/unistr.h>

#include "platform/core/Text.h"

namespace pf {

namespace {

using ordered = nlohmann::ordered_json;

Value fromJson(const ordered& j) {
    switch (j.type()) {
        case ordered::value_t::null: return Value();
        case ordered::value_t::boolean: return Value(j.get<bool>());
        case ordered::value_t::number_integer: return Value(j.get<std::int64_t>());
        case ordered::value_t::number_unsigned: {
            auto u = j.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return Value(static_cast<std::int64_t>(u));
            return Value(static_cast<double>(u));
        }
        case ordered::value_t::number_float: return Value(j.get<double>());
        case ordered::value_t::string: return Value(j.get<std::string>());
        case ordered::value_t::array: {
            Array a;
            a.reserve(j.size());
            for (const auto& e : j) a.push_back(fromJson(e));
            return Value(std::move(a));
        }
        case ordered::value_t::object: {
            Dict d;
            for (auto it = j.begin(); it != j.end(); ++it) d.set(it.key(), fromJson(it.value()));
            return Value(std::move(d));
        }
        default: return Value();
    }
}

// Bytes that are not UTF-8 would make the whole text unreadable to a peer's parser:
// each bad sequence is written as U+FFFD instead.
void writeString(std::string& out, const std::string& raw) {
    std::string repaired;
    if (!Text::isValidUtf8(raw))
        icu::UnicodeString::fromUTF8(icu::StringPiece(raw.data(), static_cast<int32_t>(raw.size())))
            .toUTF8String(repaired);
    const std::string& s = repaired.empty() ? raw : repaired;
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '/': out += "\\/"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void writeValue(std::string& out, const Value& v) {
    switch (v.type()) {
        case Value::Type::Null: out += "null"; break;
        case Value::Type::Bool: out += v.boolValue() ? "true" : "false"; break;
        case Value::Type::Int: out += v.description(); break;
        case Value::Type::Double:
            // description() gives the shortest text that reads back to the same number.
            if (std::isfinite(v.doubleValue()))
                out += v.description();
            else
                out += "null";
            break;
        case Value::Type::String: writeString(out, *v.string()); break;
        case Value::Type::Data: out += "null"; break;
        case Value::Type::Array: {
            out += '[';
            bool first = true;
            for (const auto& e : *v.array()) {
                if (!first) out += ',';
                first = false;
                writeValue(out, e);
            }
            out += ']';
            break;
        }
        case Value::Type::Dict: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : *v.dict()) {
                if (!first) out += ',';
                first = false;
                writeString(out, key);
                out += ':';
                writeValue(out, member);
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

std::optional<Value> Json::parse(std::string_view text) {
    ordered j = ordered::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    return fromJson(j);
}

std::string Json::write(const Value& value) {
    std::string out;
    writeValue(out, value);
    return out;
}

}  // namespace pf
