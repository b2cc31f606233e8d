#pragma once
// The operator's replies as data: one file per web method or API path below
// resources/replies/, listed in resources/replies/index.txt, one line each:
//
//     soap  GetMyAccount          consultant/GetMyAccount.xml       a web method, by name
//     json  api/News/Category     api/api/News/Category.json        an API resource, by path
//     part  holder-reports        parts/GetReportList-holder.xml    a fragment a computed reply is made of
//
// The runner's demo service, the tests' operator stub (`OperatorStub::answerFromCatalogue`)
// and the benchmarks read the same files. A reply is found through the index only: a name
// from a request is looked up there, never joined into a path. Each file holds the body as
// it is sent, byte for byte; a file that is missing, empty or not well-formed (XML for
// soap, JSON for json; a part in XML may be elements in a row) makes the whole catalogue
// fail with its name. A part may be the shape of a reply, "{name}" marking what the
// request or the run fills in (tools/DemoData.h).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Value.h"

namespace pf::test {

class ReplyCatalogue {
public:
    enum class Kind { Soap, Json, Part };
    struct Entry {
        Kind kind;
        std::string name;  // the web method, the API path (without its end slashes) or the part's name
        std::string file;  // below the catalogue's folder, as the index names it
        std::string body;
    };

    // Reads the index of folder and every file it lists; the error names the line or file.
    static std::variant<ReplyCatalogue, std::string> load(const std::filesystem::path& folder);
    // The application's catalogue (resources/replies), read once. A missing or malformed
    // file ends the process with its error: a catalogue that cannot be read never answers
    // with an empty reply.
    static const ReplyCatalogue& shared();
    static std::filesystem::path folder();

    // A web method's reply, by its name.
    const std::string* soap(const std::string& method) const;
    // The JSON resource for a request path: the entry whose path is the request's path
    // (without its end slashes) or ends it after a "/"; the first listed wins.
    const Entry* jsonFor(const std::string& requestPath) const;
    // The same for a path already without its end slashes (`OperatorStub::trimmedPath`).
    const Entry* jsonForTrimmed(const std::string& path) const;
    // A part (a fragment a computed reply is made of), which must be there (the process ends otherwise).
    const std::string& part(const std::string& name) const;
    // A JSON part read (the records a computed reply is made of), which must be there.
    const pf::Value& partJson(const std::string& name) const;

    const std::vector<Entry>& entries() const { return entries_; }

    // The elements of that name in a reply or part, each as written, in order (the records
    // a paged reply is cut from).
    static std::vector<std::string> elements(const std::string& body, const std::string& name);
    // The reply with the text of the first element of that name replaced (a fixture's
    // override of one field); the process ends, naming it, when the reply has no such element.
    static std::string withText(std::string body, const std::string& name, const std::string& text);

private:
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t> soap_;
    std::map<std::string, std::size_t> parts_;
    std::map<std::string, pf::Value> partJson_;  // the JSON parts, read
};

}  // namespace pf::test
