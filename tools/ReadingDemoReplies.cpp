/*
 * Picks a canned answer by the tail of the request's path, then by a form field, query item or
 * body text. The data comes from the reply catalogue and goes out as JSON, or as SOAP for the
 * typed-in report. The checks run in order and the first that yields an answer returns it.
 */
#include "tools/ReadingDemoReplies.h"

#include "foundation/Configuration.h"
#include "platform/core/Json.h"
#include "tests/support/ReplyCatalogue.h"
#include "tools/DemoData.h"
#include "tools/OperatorReplies.h"

namespace {

// The reports' details, the items' interpretations and their related news are the reply
// catalogue's part "reading"; the typed-in report's items its part "typed-in-report".
const pf::Value& data() { return demo_data::part("reading"); }

// The size check must come first: for a 5-character path and a 23-character tail the unsigned
// subtraction would wrap round and compare would throw.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

pf::test::LoopbackAnswer json(const pf::Value& value) {
    return {200, "application/json", pf::Json::write(value), {}, 0};
}

// A report's detail; its conclusion's links open the interpretations the demo's own API host
// serves (written "{api}" in the part).
pf::Value report(const pf::Value& detail) {
    // Works on a copy, so the catalogue keeps its "{api}" mark and each answer is filled with the
    // host configured at that moment.
    pf::Dict fields = detail.dict() ? *detail.dict() : pf::Dict{};
    if (const pf::Value* conclusion = fields.find("ZJJL"); conclusion && conclusion->string())
        fields.set("ZJJL", pf::Value(demo_data::filled(*conclusion->string(), "{api}",
                                              Configuration::shared().string(ConfigKey::kApiHost))));
    return pf::Value(pf::Dict{{"success", pf::Value(true)}, {"data", pf::Value(std::move(fields))}});
}

std::string typedInReport() {
    return operator_replies::soap("GetReportDetial", operator_replies::status(0, demo_data::text(data(), "listed")) +
                                                         pf::test::ReplyCatalogue::shared().part("typed-in-report"));
}

}  // namespace

std::optional<pf::test::LoopbackAnswer> reading_demo::answer(const pf::test::RecordedRequest& r) {
    if (endsWith(r.path, "/Report/GetPhysicalInfo")) {
        std::string number;
        // No break here: if the field is repeated the last value wins, and if it is missing the
        // number stays empty.
        for (const auto& [name, value] : r.formItems())
            if (name == "user.PublishID") number = value;
        if (const pf::Value* detail = demo_data::member(data(), "reports").get(number)) return json(report(*detail));
        return json(demo_data::part("reading-not-found"));
    }
    if (endsWith(r.path, "/apiGene/Sick/TJXMDetail")) {
        const auto name = r.queryItem("XMMC").value_or("");
        // An unknown item name falls through to the nullopt at the end.
        if (const pf::Value* found = demo_data::member(data(), "interpretations").get(name)) return json(*found);
    }
    if (endsWith(r.path, "/apiGene/News/List/") && r.queryItem("ShowLocation") == "JD")
        return json(demo_data::member(data(), "itemNews"));
    // The path names only the service, so the body must show which method is called; leaving the
    // tag unclosed lets it match with attributes too.
    if (endsWith(r.path, "YHJK_BGLR.asmx") && r.bodyText().find("<GetReportDetial") != std::string::npos) {
        return pf::test::LoopbackAnswer{200, "text/xml; charset=utf-8", typedInReport(), {}, 0};
    }
    return std::nullopt;
}
