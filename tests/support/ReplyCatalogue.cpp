/*
 * Turns an index of canned replies into a lookup table held in memory. load checks the index line
 * by line together with the file a line names, and returns either the finished catalogue or the
 * first error as text; shared wraps it for the process and aborts on that error. Web methods and
 * parts are found through maps from name to position in entries_, whereas JSON resources are
 * searched in listed order because a request path may match by its ending. elements and withText
 * work on plain strings and need no catalogue.
 */
#include "tests/support/ReplyCatalogue.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/core/AppHome.h"
#include "platform/core/Json.h"
#include "platform/core/XmlDictionary.h"
#include "tests/support/OperatorStub.h"

namespace pf::test {

namespace {

// A file name of the index: relative, made of plain characters, never leaving the folder.
bool plainRelativeName(const std::string& file) {
    if (file.empty() || file.front() == '/') return false;
    for (char c : file) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.' || c == '/';
        if (!plain) return false;
    }
    // Dots and slashes passed the test above, so the parts are checked as well: a/../b and a//b
    // are refused.
    std::stringstream parts(file);
    for (std::string part; std::getline(parts, part, '/');)
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "reply catalogue: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace

std::variant<ReplyCatalogue, std::string> ReplyCatalogue::load(const std::filesystem::path& folder) {
    const auto index = AppHome::readFile(folder / "index.txt");
    if (!index) return "no index in " + folder.string();
    ReplyCatalogue catalogue;
    std::stringstream lines(*index);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Comments and blank lines count too, so errors give the line an editor shows.
        ++number;
        const std::string where = "index.txt:" + std::to_string(number);
        std::stringstream words(line);
        std::string kindWord, name, file, more;
        if (!(words >> kindWord) || kindWord.front() == '#') continue;
        if (!(words >> name >> file) || (words >> more)) return where + ": expected kind, name and file";
        Kind kind;
        if (kindWord == "soap")
            kind = Kind::Soap;
        else if (kindWord == "json")
            kind = Kind::Json;
        else if (kindWord == "part")
            kind = Kind::Part;
        else
            return where + ": unknown kind " + kindWord;
        if (!plainRelativeName(file)) return where + ": not a file inside the catalogue: " + file;
        // Trimmed as request paths are, since jsonForTrimmed compares the two as plain strings; a
        // name that trims to nothing is caught next.
        if (kind == Kind::Json) name = OperatorStub::trimmedPath(name);
        if (name.empty()) return where + ": no name";
        auto body = AppHome::readFile(folder / file);
        if (!body) return file + ": missing";
        if (body->empty()) return file + ": empty";
        std::optional<pf::Value> json;
        if (file.ends_with(".json")) json = Json::parse(*body);
        // A part in XML may be a piece of a reply: elements in a row, each well-formed.
        const auto wellFormedXml = [&] {
            return XmlDictionary::dictionaryFromXml(*body).has_value() ||
                   (kind == Kind::Part && XmlDictionary::dictionaryFromXml("<part>" + *body + "</part>").has_value());
        };
        // Other extensions pass unchecked, which only a part can make use of: the two checks below
        // hold soap to .xml and json to .json.
        const bool wellFormed = file.ends_with(".json") ? json.has_value()
                                : file.ends_with(".xml") ? wellFormedXml()
                                                         : true;
        if (!wellFormed) return file + ": not well-formed";
        if (kind == Kind::Soap && !file.ends_with(".xml")) return where + ": a web method's reply is XML";
        if (kind == Kind::Json && !file.ends_with(".json")) return where + ": an API resource's reply is JSON";
        auto& names = kind == Kind::Soap ? catalogue.soap_ : catalogue.parts_;
        if (kind != Kind::Json) {
            if (names.count(name)) return where + ": " + name + " listed twice";
            // This is the position the entry takes at the push_back below, so nothing may return
            // or append in between. A position stays right when the vector grows or the catalogue
            // is copied; a pointer to an entry would not.
            names[name] = catalogue.entries_.size();
        } else {
            for (const Entry& e : catalogue.entries_)
                if (e.kind == Kind::Json && e.name == name) return where + ": " + name + " listed twice";
        }
        if (kind == Kind::Part && json) catalogue.partJson_[name] = std::move(*json);
        catalogue.entries_.push_back(Entry{kind, name, file, std::move(*body)});
    }
    if (catalogue.entries_.empty()) return "index.txt lists nothing";
    return catalogue;
}

std::filesystem::path ReplyCatalogue::folder() { return pf::AppHome::resources() / "replies"; }

const ReplyCatalogue& ReplyCatalogue::shared() {
    // Built on first use, and once even when several threads call. fail does not return, so the
    // variant holds a catalogue at the return.
    static const ReplyCatalogue catalogue = [] {
        auto loaded = load(folder());
        if (auto* error = std::get_if<std::string>(&loaded)) fail(folder().string() + ": " + *error);
        return std::get<ReplyCatalogue>(std::move(loaded));
    }();
    return catalogue;
}

const std::string* ReplyCatalogue::soap(const std::string& method) const {
    auto it = soap_.find(method);
    return it == soap_.end() ? nullptr : &entries_[it->second].body;
}

const ReplyCatalogue::Entry* ReplyCatalogue::jsonFor(const std::string& requestPath) const {
    return jsonForTrimmed(OperatorStub::trimmedPath(requestPath));
}

const ReplyCatalogue::Entry* ReplyCatalogue::jsonForTrimmed(const std::string& p) const {
    if (p.empty()) return nullptr;
    // The slash makes a match start at a whole path segment: x/api/News answers to api/News,
    // xapi/News does not. If News were listed before api/News, it would take x/api/News as well.
    for (const Entry& e : entries_)
        if (e.kind == Kind::Json && (p == e.name || p.ends_with("/" + e.name))) return &e;
    return nullptr;
}

const std::string& ReplyCatalogue::part(const std::string& name) const {
    auto it = parts_.find(name);
    if (it == parts_.end()) fail("no part " + name + " in index.txt");
    return entries_[it->second].body;
}

const pf::Value& ReplyCatalogue::partJson(const std::string& name) const {
    // Called for its check alone: an unlisted name ends the process here, so parts_.at below finds
    // its entry.
    part(name);
    auto it = partJson_.find(name);
    if (it == partJson_.end()) fail("part " + name + " is not JSON: " + entries_[parts_.at(name)].file);
    return it->second;
}

// Matches the bare tag, so an element with attributes is passed over, and an element nested in one
// of its own name ends at the inner closing tag.
std::vector<std::string> ReplyCatalogue::elements(const std::string& body, const std::string& name) {
    std::vector<std::string> out;
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    for (std::size_t at = body.find(open); at != std::string::npos; at = body.find(open, at)) {
        const std::size_t end = body.find(close, at);
        if (end == std::string::npos) break;
        out.push_back(body.substr(at, end + close.size() - at));
        at = end + close.size();
    }
    return out;
}

std::string ReplyCatalogue::withText(std::string body, const std::string& name, const std::string& text) {
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    const std::size_t at = body.find(open);
    // A missing opening tag carries npos into end, so the one test below covers both tags.
    const std::size_t end = at == std::string::npos ? at : body.find(close, at);
    if (end == std::string::npos) fail("no element " + name + " to override");
    // The text goes in as given, so markup characters in it must be escaped already. The tags
    // themselves stay in place.
    return body.replace(at + open.size(), end - at - open.size(), text);
}

}  // namespace pf::test
