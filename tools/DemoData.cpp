/*
 * Gives the demo's reply builders their data and templates from the shared reply catalogue.
 * Lookups in JSON records answer with empty values instead of failing, so they can be chained
 * without checks. The reply overloads merge marks into a record, and filled() then puts its texts
 * into the named text part; replyValue does the same through a whole JSON shape. Page arithmetic,
 * XML helpers and a process-wide store of drawn pictures complete the set.
 */
#include "tools/DemoData.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include "services/SoapEnvelope.h"
#include "tests/support/ReplyCatalogue.h"

namespace demo_data {

const pf::Value& part(const std::string& name) { return pf::test::ReplyCatalogue::shared().partJson(name); }

std::string text(const pf::Value& record, const char* key) { return record.text(key).value_or(""); }

// Uses the item's description, so an item that is not a string can give a text too, unlike
// texts(), which keeps strings only.
std::string textAt(const pf::Value& list, std::size_t index) {
    const pf::Value* item = list.at(index);
    return item ? item->description() : std::string();
}

// Items that are not strings are skipped, so the result can be shorter than the list and its
// places need not match.
std::vector<std::string> texts(const pf::Value& record, const char* key) {
    std::vector<std::string> out;
    for (const pf::Value& v : list(record, key))
        if (const std::string* s = v.string()) out.push_back(*s);
    return out;
}

// The empty array is static because a reference is returned and must outlive the call.
const pf::Array& items(const pf::Value& list) {
    static const pf::Array none;
    return list.array() ? *list.array() : none;
}

const pf::Array& list(const pf::Value& record, const char* key) { return items(member(record, key)); }

int number(const pf::Value& record, const char* key) { return static_cast<int>(member(record, key).intValue()); }

// A found member is a reference into the record, which must therefore outlive it. An absent one
// refers to a static null value, which lets member(member(a, "x"), "y") work when "x" is missing.
const pf::Value& member(const pf::Value& record, const char* key) {
    static const pf::Value none;
    const pf::Value* v = record.get(key);
    return v ? *v : none;
}

// One pass from left to right: inserted values are not searched again, so braces inside them stay
// as text. With a = "1" and no b, "{a}-{b}" becomes "1-". A "{" without a closing "}" ends the
// search, and the rest is copied as it stands.
std::string filled(const std::string& pattern, const pf::Value& record) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t open; (open = pattern.find('{', at)) != std::string::npos;) {
        const std::size_t close = pattern.find('}', open);
        if (close == std::string::npos) break;
        out += pattern.substr(at, open - at) + text(record, pattern.substr(open + 1, close - open - 1).c_str());
        at = close + 1;
    }
    return out + pattern.substr(at);
}

// The search goes on behind the inserted value, so a value that contains the mark does not cause
// endless replacement. The mark must not be empty, since an empty one is found at every position.
std::string filled(std::string text, const std::string& mark, const std::string& value) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

std::string reply(const std::string& name, const pf::Value& record) {
    return filled(pf::test::ReplyCatalogue::shared().part(name), record);
}

namespace {

// Works on a copy, so catalogue records stay unchanged. Marks are set after the record's members
// and win over those of the same name; a record that is not a dictionary counts as empty.
pf::Value withMarks(const pf::Value& record, std::initializer_list<std::pair<const char*, std::string>> marks) {
    pf::Dict values = record.dict() ? *record.dict() : pf::Dict{};
    for (const auto& [mark, value] : marks) values.set(mark, pf::Value(value));
    return pf::Value(std::move(values));
}

// Goes down through arrays and dictionaries and fills their strings. Keys are kept as written, and
// numbers, booleans and nulls are returned unchanged.
pf::Value filledValue(const pf::Value& shape, const pf::Value& record) {
    if (const std::string* s = shape.string()) return pf::Value(filled(*s, record));
    if (const pf::Array* a = shape.array()) {
        pf::Array out;
        for (const pf::Value& v : *a) out.push_back(filledValue(v, record));
        return pf::Value(std::move(out));
    }
    if (const pf::Dict* d = shape.dict()) {
        pf::Dict out;
        for (const auto& [key, v] : *d) out.set(key, filledValue(v, record));
        return pf::Value(std::move(out));
    }
    return shape;
}

}  // namespace

std::string reply(const std::string& name, std::initializer_list<std::pair<const char*, std::string>> marks) {
    return reply(name, withMarks(pf::Value(), marks));
}

std::string reply(const std::string& name, const pf::Value& record,
                  std::initializer_list<std::pair<const char*, std::string>> marks) {
    return reply(name, withMarks(record, marks));
}

std::string xmlText(const std::string& text) { return SoapEnvelope::escape(text); }

pf::Value replyValue(const std::string& name, const pf::Value& record) { return filledValue(part(name), record); }

// std::stoi stops at the first character that does not fit, so "12abc" gives 12. Text without a
// leading number and numbers beyond int both throw, and the fallback is returned.
int numberOr(const std::optional<std::string>& text, int fallback) {
    if (!text) return fallback;
    try {
        return std::stoi(*text);
    } catch (...) {
        return fallback;
    }
}

// For 12 records, page 2 of size 10 starts at 10 and its end, 20, is cut to 12. Page 3 would start
// at 20, past the end, and gives the empty span 0 to 0.
PageSpan pageOf(std::size_t count, std::int64_t page, std::int64_t size) {
    if (page < 1 || size < 1) return {};
    const auto from = static_cast<std::uint64_t>(page - 1) * static_cast<std::uint64_t>(size);
    if (from >= count) return {};
    return {static_cast<std::size_t>(from), static_cast<std::size_t>(std::min<std::uint64_t>(count, from + static_cast<std::uint64_t>(size)))};
}

// ---- where rows go that are added to a reply of the catalogue ----

std::size_t endTagAt(const std::string& xml, const std::string& element, std::size_t before) {
    // The limit applies to where the tag begins: a match may start at `before` itself but not
    // after it.
    return xml.rfind(std::string(1, '<') + '/' + element + '>', before);
}

// ---- records written whole ----

std::string xmlElements(const pf::Value& record) {
    std::string out;
    if (const pf::Dict* fields = record.dict())
        for (const auto& [name, value] : *fields) out += XmlFragment::element(name, std::optional<std::string>(value.description())).str();
    return out;
}

// The name is the whole key, so drawings that differ need different names. A drawing that gave
// nothing is remembered as well and is not tried again.
std::optional<pf::Bytes> drawnOnce(const std::string& name, const std::function<std::optional<pf::Bytes>()>& draw) {
    static std::mutex mutex;
    static std::map<std::string, std::optional<pf::Bytes>> drawn;
    {
        std::lock_guard lock(mutex);
        if (auto it = drawn.find(name); it != drawn.end()) return it->second;
    }
    // Drawn outside the lock: two servers' threads may draw the same picture at once, alike.
    std::optional<pf::Bytes> file = draw();
    std::lock_guard lock(mutex);
    // When two threads drew the same name, the first to store wins, and the other's file is
    // dropped in favour of the stored one.
    return drawn.try_emplace(name, std::move(file)).first->second;
}

}  // namespace demo_data
