#pragma once
// The records the demo's computed replies are made of, read from the reply catalogue's JSON
// parts (resources/replies/parts): a part by its name, and its members as texts.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace demo_data {

// The JSON part of that name (the process ends, naming it, when it is missing or not JSON).
const pf::Value& part(const std::string& name);

// A member's text ("" when absent), a member's list of texts, a member's list.
std::string text(const pf::Value& record, const char* key);
std::vector<std::string> texts(const pf::Value& record, const char* key);
const pf::Array& list(const pf::Value& record, const char* key);
// The items of a list (none when it is not one).
const pf::Array& items(const pf::Value& list);
// The text of a list's item at that place ("" past its end): the fields of a record kept as
// a list of values.
std::string textAt(const pf::Value& list, std::size_t index);
// A member's whole number (0 when absent).
int number(const pf::Value& record, const char* key);
// A member (a null value when absent).
const pf::Value& member(const pf::Value& record, const char* key);
// A text of a part with each "{key}" in it replaced by that member's text of the record
// ("" when absent): a sentence made of a record's fields.
std::string filled(const std::string& pattern, const pf::Value& record);
// A part's text with each mark in it (a "{name}" the reply fills in) replaced by value.
std::string filled(std::string text, const std::string& mark, const std::string& value);
// A text part of the catalogue (a reply or a piece of one, XML or HTML) with each "{name}"
// in it replaced by that mark's value ("" for a mark not given): a reply that depends on the
// request or on what this run saved.
std::string reply(const std::string& name, std::initializer_list<std::pair<const char*, std::string>> marks = {});
// The same with each mark filled from that member of a record, or from marks given beside it.
std::string reply(const std::string& name, const pf::Value& record);
std::string reply(const std::string& name, const pf::Value& record,
                  std::initializer_list<std::pair<const char*, std::string>> marks);
// A text as an XML reply carries it (its markup characters escaped), for a mark of an XML part.
std::string xmlText(const std::string& text);
// A JSON part (the shape of a JSON reply) with each text in it filled from the record, as
// reply() fills a text part.
pf::Value replyValue(const std::string& name, const pf::Value& record);

// A number a request gives (a query item, a piece of its path): the whole number its text
// starts with, else the fallback (no text, or none that reads as a number).
int numberOr(const std::optional<std::string>& text, int fallback);

// The places [from, to) of one page of a list: the page-th (counted from 1) of `size`
// records among `count`. Empty for a page or a size below 1 and for a page past the end.
struct PageSpan {
    std::size_t from = 0, to = 0;
};
PageSpan pageOf(std::size_t count, std::int64_t page, std::int64_t size);
// The records of that page of a list.
template <class List>
List pageOf(const List& all, std::int64_t page, std::int64_t size) {
    const PageSpan span = pageOf(all.size(), page, size);
    return List(all.begin() + static_cast<std::ptrdiff_t>(span.from), all.begin() + static_cast<std::ptrdiff_t>(span.to));
}

// ---- where rows go that are added to a reply of the catalogue (the typed-in and
// photographed report heads added to a report list) ----

// Where the last end tag of that element begins in an XML reply, among the characters
// before `before` (npos: the whole reply); npos when there is none.
std::size_t endTagAt(const std::string& xml, const std::string& element, std::size_t before = std::string::npos);

// ---- records written whole ----

// A record's members as XML elements in a row, in the record's order, each text escaped:
// the reply of a record whose very fields are the catalogue's data.
std::string xmlElements(const pf::Value& record);

// ---- pictures ----

// The file of a picture the demo draws, by a name that says all it shows: drawn the first
// time it is asked for and handed out again after (a drawing of the demo's data never
// changes, and a process that starts the application again and again, the failure crawl,
// asks for the same ones each time). Nothing when the drawing gives nothing.
std::optional<pf::Bytes> drawnOnce(const std::string& name, const std::function<std::optional<pf::Bytes>()>& draw);

}  // namespace demo_data
