#include "platform/core/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <unicode/unistr.h>

#include "platform/core/Limits.h"
#include "platform/core/Text.h"

namespace pf {

namespace {

// Builds values straight from the parser's events: no intermediate document, and the
// nesting depth is checked as it grows.
class ValueBuilder {
public:
    using json = nlohmann::json;

    bool null() { return put(Value()); }
    bool boolean(bool b) { return put(Value(b)); }
    bool number_integer(json::number_integer_t i) { return put(Value(static_cast<std::int64_t>(i))); }
    bool number_unsigned(json::number_unsigned_t u) {
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return put(Value(static_cast<std::int64_t>(u)));
        return put(Value(static_cast<double>(u)));
    }
    bool number_float(json::number_float_t d, const json::string_t&) { return put(Value(static_cast<double>(d))); }
    // The parser clears its token buffer before each token, so the text can be taken.
    bool string(json::string_t& s) { return put(Value(std::move(s))); }
    bool binary(json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(true); }
    bool key(json::string_t& k) {
        stack_[depth_ - 1].key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(false); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    std::optional<Value> result;

private:
    struct Frame {
        bool object = false;
        Array array;
        Dict dict;
        std::string key;
    };

    bool put(Value v) {
        if (depth_ == 0) {
            result = std::move(v);
            return true;
        }
        Frame& f = stack_[depth_ - 1];
        if (f.object)
            f.dict.set(std::move(f.key), std::move(v));
        else
            f.array.push_back(std::move(v));
        return true;
    }
    bool open(bool object) {
        if (depth_ >= kMaxNestingDepth) return false;
        if (depth_ == stack_.size()) stack_.emplace_back();
        Frame& f = stack_[depth_++];
        f.object = object;
        return true;
    }
    bool close() {
        Frame& f = stack_[--depth_];
        return put(f.object ? Value(std::move(f.dict)) : Value(std::move(f.array)));
    }

    // Frames are kept for reuse once closed; depth_ says how many are open.
    std::vector<Frame> stack_;
    std::size_t depth_ = 0;
};

// Bytes that are not UTF-8 would make the whole text unreadable to a peer's parser:
// each bad sequence is written as U+FFFD instead.
void writeString(std::string& out, std::string_view s, bool repaired = false) {
    const std::size_t start = out.size();
    out += '"';
    // Runs of bytes that need no escape are copied whole; the UTF-8 is checked on the way.
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const std::size_t n = Text::utf8LengthAt(s, i);
            if (n == 0 && !repaired) {
                out.resize(start);
                std::string valid;
                icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())))
                    .toUTF8String(valid);
                return writeString(out, valid, true);
            }
            i += n ? n : 1;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\' && c != '/') {
            ++i;
            continue;
        }
        out.append(s.data() + run, i - run);
        run = ++i;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '/': out += "\\/"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                static constexpr char kHex[] = "0123456789abcdef";
                const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                out.append(escaped, sizeof escaped);
            }
        }
    }
    out.append(s.data() + run, s.size() - run);
    out += '"';
}

void writeValue(std::string& out, const Value& v) {
    switch (v.type()) {
        case Value::Type::Null: out += "null"; break;
        case Value::Type::Bool: out += v.boolValue() ? "true" : "false"; break;
        case Value::Type::Int: {
            char buf[24];
            const auto r = std::to_chars(buf, buf + sizeof buf, v.intValue());
            out.append(buf, r.ptr);
            break;
        }
        case Value::Type::Double:
            // description() gives the shortest text that reads back to the same number; a
            // negative zero keeps its point, since "-0" reads back as the integer 0.
            if (!std::isfinite(v.doubleValue()))
                out += "null";
            else if (v.doubleValue() == 0 && std::signbit(v.doubleValue()))
                out += "-0.0";
            else
                out += v.description();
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
    // The parser would take a NUL as the end of the text; a JSON text is the whole body,
    // and a NUL can stand nowhere in one.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    ValueBuilder builder;
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                                   /*strict=*/true))
        return std::nullopt;
    return std::move(builder.result);
}

std::string Json::write(const Value& value) {
    std::string out;
    writeValue(out, value);
    return out;
}

}  // namespace pf
