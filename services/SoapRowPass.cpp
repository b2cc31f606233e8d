/*
 * Walks a SOAP reply as parser events and reports the rows of one list to the caller's Rows,
 * holding only the open field's text. RowEvents tracks how deep the parser is and how much of the
 * wanted path the open elements match; read() drives it and returns the outcome. Rows reach the
 * caller while parsing is still under way, so those already reported must be dropped if parsed
 * comes back false.
 */
#include "services/SoapRowPass.h"

#include <string>

#include "platform/core/Text.h"
#include "platform/core/XmlParser.h"

namespace {

struct RowEvents final : pf::XmlEventSink {
    std::string response, result;
    std::string_view list, rowName;
    SoapRowPass::Rows& rows;
    // depth counts the open elements; matched counts how many of them, from the root, lie on the
    // path. With a row open both are 6; inside one of its fields depth is 7 and matched stays 6.
    int depth = 0, matched = 0;
    bool resultSeen = false;
    // The field open at the row's level: its name, its text so far, whether it holds elements.
    std::string fieldName, text;
    bool inField = false, nested = false;

    RowEvents(std::string_view method, std::string_view l, std::string_view r, SoapRowPass::Rows& out)
        : response(std::string(method) + "Response"), result(std::string(method) + "Result"), list(l), rowName(r),
          rows(out) {}

    bool matches(int level, std::string_view name) const {
        switch (level) {
            case 0: return true;
            case 1: return name == "soap:Body";
            case 2: return name == response;
            case 3: return name == result;
            case 4: return name == list;
            case 5: return name == rowName;
            default: return false;
        }
    }
    void startElement(std::string_view name, const char* const*) override {
        // Only a child of a fully matched chain can extend it: inside a soap:Header depth is 2
        // while matched is still 1, so nothing there counts.
        if (matched == depth && depth <= 5 && matches(depth, name)) {
            matched = depth + 1;
            if (depth == 3) resultSeen = true;
            if (depth == 5) rows.row();
        } else if (matched == 6 && depth == 6) {
            fieldName.assign(name);
            text.clear();
            inField = true;
            nested = false;
        } else if (matched == 6 && depth > 6) {
            nested = true;
        }
        ++depth;
    }
    void characters(std::string_view s) override {
        if (matched == 6 && depth == 7 && inField) text.append(s);
    }
    void endElement(std::string_view) override {
        --depth;
        if (matched == 6 && depth == 6 && inField) {
            if (!nested) rows.field(fieldName, pf::Text::trimmedView(text));
            inField = false;
        }
        // Closing the last matched element steps back by one: a row's end takes matched from 6 to
        // 5, so the next sibling row matches again.
        if (matched == depth + 1) matched = depth;
    }
};

}  // namespace

SoapRowPass::Outcome SoapRowPass::read(const pf::Bytes& data, std::string_view method, std::string_view list,
                                       std::string_view row, Rows& rows) {
    RowEvents events(method, list, row, rows);
    pf::XmlParser parser;
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    Outcome outcome;
    outcome.parsed = parser.parse(bytes, events);
    outcome.resultSeen = events.resultSeen;
    return outcome;
}
