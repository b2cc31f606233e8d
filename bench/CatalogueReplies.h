#pragma once
// The benchmarks' replies scaled from the reply catalogue (resources/replies): the same
// entry or part the demo serves, its repeated record taken by element name and copied, the
// copies numbered in code, up to a benchmark's size, inside the entry's own envelope.
//
//     const std::string& body = bench::catalogueSoap("GetSWXXList");
//     auto pages = bench::scaledPages(body, "YYCF_SWXX", 1000, 20, [](std::string r, int i) {
//         return bench::withField(std::move(r), "SWBH", "SC" + std::to_string(i));
//     });
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Value.h"
#include "tests/support/ReplyCatalogue.h"

namespace bench {

// A web method's reply in the catalogue; the process ends, naming it, when it is missing.
inline const std::string& catalogueSoap(const std::string& method) {
    const std::string* body = pf::test::ReplyCatalogue::shared().soap(method);
    if (!body) {
        std::fprintf(stderr, "no reply for %s in the catalogue\n", method.c_str());
        std::abort();
    }
    return *body;
}

// An API resource's reply in the catalogue, by its path; the process ends when it is missing.
inline const std::string& catalogueJson(const std::string& path) {
    const auto* entry = pf::test::ReplyCatalogue::shared().jsonFor(path);
    if (!entry) {
        std::fprintf(stderr, "no reply for %s in the catalogue\n", path.c_str());
        std::abort();
    }
    return entry->body;
}

// A part of the catalogue (XML as written, or JSON read).
inline const std::string& cataloguePart(const std::string& name) { return pf::test::ReplyCatalogue::shared().part(name); }
inline const pf::Value& cataloguePartJson(const std::string& name) {
    return pf::test::ReplyCatalogue::shared().partJson(name);
}

// The records of that element in a body, each as written; the process ends when there are none.
inline std::vector<std::string> recordsOf(const std::string& body, const std::string& element) {
    auto records = pf::test::ReplyCatalogue::elements(body, element);
    if (records.empty()) {
        std::fprintf(stderr, "no <%s> in the catalogue's reply\n", element.c_str());
        std::abort();
    }
    return records;
}

// The text of an element (the first of that name) set to `text`: a record's field, or a
// reply's count. The process ends when the element is missing.
inline std::string withField(std::string xml, const std::string& field, const std::string& text) {
    const std::string open = "<" + field + ">", close = "</" + field + ">", empty = "<" + field + " />",
                      bare = "<" + field + "/>";
    const std::size_t at = xml.find(open);
    if (at != std::string::npos) {
        const std::size_t end = xml.find(close, at);
        if (end == std::string::npos) std::abort();
        return xml.replace(at + open.size(), end - at - open.size(), text);
    }
    for (const std::string& selfClosed : {empty, bare}) {
        const std::size_t shut = xml.find(selfClosed);
        if (shut != std::string::npos) return xml.replace(shut, selfClosed.size(), open + text + close);
    }
    std::fprintf(stderr, "no <%s> to set\n", field.c_str());
    std::abort();
}

// The text of an element (the first of that name), "" when it is missing or empty.
inline std::string fieldOf(const std::string& xml, const std::string& field) {
    const std::string open = "<" + field + ">", close = "</" + field + ">";
    const std::size_t at = xml.find(open);
    if (at == std::string::npos) return "";
    const std::size_t end = xml.find(close, at);
    return end == std::string::npos ? "" : xml.substr(at + open.size(), end - at - open.size());
}

// A flat record's fields (its child elements, each holding text) in their order, their
// texts with the XML escapes undone.
inline pf::Dict recordFields(const std::string& record) {
    pf::Dict fields;
    std::size_t at = record.find('>');  // past the record's own opening tag
    while (at != std::string::npos && (at = record.find('<', at + 1)) != std::string::npos && record[at + 1] != '/') {
        const std::size_t nameEnd = record.find_first_of(" />", at + 1);
        const std::string name = record.substr(at + 1, nameEnd - at - 1);
        const std::size_t tagEnd = record.find('>', nameEnd);
        if (record[tagEnd - 1] == '/') {
            fields.set(name, pf::Value(std::string()));
            at = tagEnd;
            continue;
        }
        const std::size_t close = record.find("</" + name + ">", tagEnd);
        std::string text = record.substr(tagEnd + 1, close - tagEnd - 1);
        for (const auto& [escaped, plain] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"},
                                             {"&amp;", "&"}})
            for (std::size_t e = text.find(escaped); e != std::string::npos; e = text.find(escaped, e + 1))
                text.replace(e, std::char_traits<char>::length(escaped), plain);
        fields.set(name, pf::Value(std::move(text)));
        at = close + name.size() + 2;
    }
    return fields;
}

// The copies' numbering when a benchmark needs none.
inline std::string unnumbered(std::string record, int) { return record; }

// n records made of `records` over and over, each handed through number(record, first + i).
template <class Number>
std::string repeatedRecords(const std::vector<std::string>& records, int first, int n, Number&& number) {
    std::string out;
    for (int i = 0; i < n; ++i) out += number(records[std::size_t(first + i) % records.size()], first + i);
    return out;
}

// Where the run of records of `element` stands in the body: from the first record to the
// end of the last that follows it directly.
inline std::pair<std::size_t, std::size_t> recordRun(const std::string& body, const std::string& element) {
    const std::string open = "<" + element + ">", close = "</" + element + ">";
    const std::size_t begin = body.find(open);
    if (begin == std::string::npos) {
        std::fprintf(stderr, "no <%s> in the catalogue's reply\n", element.c_str());
        std::abort();
    }
    std::size_t end = begin;
    while (body.compare(end, open.size(), open) == 0) {
        const std::size_t shut = body.find(close, end);
        if (shut == std::string::npos) std::abort();
        end = shut + close.size();
    }
    return {begin, end};
}

// The body with its run of `element` records replaced by n records, numbered from `first`
// (the body's own records over and over, so that a record's place in the run decides which).
template <class Number>
std::string scaledReply(const std::string& body, const std::string& element, int n, Number&& number, int first = 0) {
    const auto [begin, end] = recordRun(body, element);
    const auto records = recordsOf(body.substr(begin, end - begin), element);
    return body.substr(0, begin) + repeatedRecords(records, first, n, number) + body.substr(end);
}
inline std::string scaledReply(const std::string& body, const std::string& element, int n) {
    return scaledReply(body, element, n, unnumbered);
}

// The body with its run of `element` records replaced by as many numbered records as fit
// in `size` bytes in all, then white space after them up to exactly `size` (XML takes white
// space between elements): a reply at a size limit.
template <class Number>
std::string filledReply(const std::string& body, const std::string& element, std::size_t size, Number&& number) {
    const auto [begin, end] = recordRun(body, element);
    const auto records = recordsOf(body.substr(begin, end - begin), element);
    const std::string tail = body.substr(end);
    std::string out = body.substr(0, begin);
    for (int i = 0;; ++i) {
        const std::string record = number(records[std::size_t(i) % records.size()], i);
        if (out.size() + record.size() + tail.size() > size) break;
        out += record;
    }
    if (out.size() + tail.size() > size) std::abort();
    out += std::string(size - out.size() - tail.size(), ' ');
    return out + tail;
}

// `total` records in pages of `perPage` (the last may be shorter), each page the body with
// its run of records replaced by the page's, numbered across the pages.
template <class Number>
std::vector<std::string> scaledPages(const std::string& body, const std::string& element, int total, int perPage,
                                     Number&& number) {
    const auto [begin, end] = recordRun(body, element);
    const auto records = recordsOf(body.substr(begin, end - begin), element);
    const std::string head = body.substr(0, begin), tail = body.substr(end);
    std::vector<std::string> pages;
    for (int first = 0; first < total; first += perPage)
        pages.push_back(head + repeatedRecords(records, first, std::min(perPage, total - first), number) + tail);
    return pages;
}

// n JSON records made of `records` over and over, each handed through number(record, i).
template <class Number>
pf::Array repeatedItems(const pf::Array& records, int n, Number&& number) {
    if (records.empty()) std::abort();
    pf::Array out;
    out.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) out.push_back(number(records[std::size_t(i) % records.size()], i));
    return out;
}

}  // namespace bench
