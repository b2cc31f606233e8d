/*
 * Takes the result element out of a raw diet reply, walks down to the records below it and
 * rewrites the "<br>" markers in texts. A missing step on the way to the records gives an empty
 * array, so callers cannot tell an absent list from an empty one.
 */
#include "diet/DietReply.h"

#include "services/SoapReply.h"

namespace diet {

namespace {
// Searching resumes behind each match in the source text, so inserted text is never matched again.
// The pattern must not be empty: it would match without moving on and the loop would not end.
std::string replacedAll(std::string text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (std::size_t found; (found = text.find(from, at)) != std::string::npos; at = found + from.size()) {
        out.append(text, at, found - at);
        out.append(to);
    }
    out.append(text, at, std::string::npos);
    return out;
}

pf::Array asRecords(const pf::Value* value) {
    if (!value) return {};
    if (const pf::Array* list = value->array()) return *list;
    if (value->isDict()) return pf::Array{*value};
    return {};
}

// The records taken out of a result the caller owns: a page's rows are moved into the list,
// not copied out of a result that is dropped right after.
pf::Array takeRecords(pf::Value& result, std::string_view list, std::string_view record) {
    // Each lookup passes a null on to the next, so one check at the end covers the whole path. The
    // rows are moved out of result, which must not be read for them afterwards.
    pf::Dict* fields = result.dict();
    pf::Value* holder = fields ? fields->find(list) : nullptr;
    pf::Dict* held = holder ? holder->dict() : nullptr;
    pf::Value* value = held ? held->find(record) : nullptr;
    if (!value) return {};
    if (pf::Array* rows = value->array()) return std::move(*rows);
    if (value->isDict()) return pf::Array{std::move(*value)};
    return {};
}
}  // namespace

std::optional<pf::Value> DietReply::result(const pf::Bytes& data, std::string_view method) {
    return SoapReply::resultOf(data, method);
}

pf::Array DietReply::records(const pf::Value& result, std::string_view list, std::string_view record) {
    const pf::Value* holder = result.get(list);
    return asRecords(holder ? holder->get(record) : nullptr);
}

pf::Array DietReply::records(const pf::Bytes& data, std::string_view method, std::string_view list,
                             std::string_view record) {
    auto found = result(data, method);
    // The result is local to this call, so its rows can be moved; the overload above gets a const
    // result and has to copy.
    return found ? takeRecords(*found, list, record) : pf::Array{};
}

pf::Array DietReply::nested(const pf::Value& record, std::string_view list, std::string_view record_name) {
    return records(record, list, record_name);
}

std::string DietReply::text(const pf::Value& record, std::string_view key) { return record.text(key).value_or(""); }

long long DietReply::code(const pf::Value& record, std::string_view key) {
    const pf::Value* v = record.get(key);
    return v ? static_cast<long long>(v->intValue()) : 0;
}

std::optional<std::string> DietReply::brToBlank(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    // The longer marker goes first: "a<br> b<br>c" becomes "a b<br>c" and then "a b c". In the
    // other order "<br> " would leave two blanks.
    return replacedAll(replacedAll(*text, "<br> ", " "), "<br>", " ");
}

std::optional<std::string> DietReply::brToLineBreak(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    // The same order keeps a new line from starting with a blank.
    return replacedAll(replacedAll(*text, "<br> ", "\n"), "<br>", "\n");
}

// A blank after the marker stays: "a<br> b" gives "a b", but "a<br>b" gives "ab".
std::string DietReply::withoutBr(std::string text) { return replacedAll(std::move(text), "<br>", ""); }

}  // namespace diet
