/*
 * Plays the server's side of typed-in reports: it saves, replaces and deletes them, lists their
 * items and adds their heads to the member's report list. A save turns the request's XML into a
 * Saved record, with the head already rendered and the items still raw, in a map under savedMutex.
 * Each save or deletion writes the whole map and the next number to the home's state, and
 * restore() reads them back at the start. The fixed-item report comes from the catalogue and is
 * never in that map.
 */
#include "tools/EntryDemoReplies.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "monitoring/DemoReadings.h"
#include "platform/core/XmlDictionary.h"
#include "tests/support/OperatorStub.h"
#include "tools/DemoData.h"
#include "tools/DemoState.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace {

using demo_data::xmlText;

// The holder's fixed-item report, the category of an item the template does not know and the
// service's words are the reply catalogue's part "typed-in".
const pf::Value& data() { return demo_data::part("typed-in"); }
std::string message(const char* which) { return demo_data::text(demo_data::member(data(), "messages"), which); }

// The category of an item of the entry template (the catalogue's GetReportRecdTemplete reply:
// common reference ranges of an adult), by the item's number.
std::string categoryOf(const std::string& number) {
    // Built once from two passes over the template reply: the first maps category numbers to
    // names, the second maps each item to the name of its category. The catalogue has to hold this
    // reply, as it is dereferenced directly.
    static const std::map<std::string, std::string> byItem = [] {
        const std::string& reply = *ops::catalogue().soap("GetReportRecdTemplete");
        const auto value = [](const std::string& record, const std::string& name) { return DemoReadings::requestField(record, name); };
        std::map<std::string, std::string> categories, out;
        for (const std::string& c : pf::test::ReplyCatalogue::elements(reply, "TJ_TJBG_LR_XMFL"))
            categories.emplace(value(c, "FLBH"), value(c, "FLMC"));
        // An item whose category number the template does not list is left out, and so gets the
        // part's general category like an unknown item.
        for (const std::string& item : pf::test::ReplyCatalogue::elements(reply, "TJ_TJBG_LR_XMBZ"))
            if (auto c = categories.find(value(item, "FLBH")); c != categories.end()) out.emplace(value(item, "XMBH"), c->second);
        return out;
    }();
    auto it = byItem.find(number);
    return it == byItem.end() ? demo_data::text(data(), "category") : it->second;
}

// A report the member saved, kept in the home's demo state with the number the next one takes.
constexpr const char* kTypedReportsState = "typedReports";
// The lowest number handed out; with its prefix, the first report in a fresh home is
// "NL202612150001".
constexpr long long kFirstNumber = 202612150001;

// The head is stored as finished XML and the items as the values the application sent. A change to
// the head's shape in the catalogue therefore reaches only reports saved afterwards, while items
// take a new shape at the next request.
struct Saved {
    std::string member, head;  // the TJ_TJBG_LR head as the report list carries it
    std::vector<pf::Value> items;
};
std::mutex savedMutex;
// Keyed by the full report number with its "NL" prefix; callers hold savedMutex for as long as
// they use the reference or an iterator.
std::map<std::string, Saved>& saved() {
    static std::map<std::string, Saved> reports;
    return reports;
}
// Atomic because operateReport takes a number before it locks savedMutex.
std::atomic<long long> nextReport{kFirstNumber};

// Writes the saved reports and the next number into the home's demo state (savedMutex held).
void keepTypedReports() {
    pf::Array reports;
    for (const auto& [number, report] : saved())
        reports.push_back(pf::Value(pf::Dict{{"TJPH", pf::Value(number)},
                                             {"member", pf::Value(report.member)},
                                             {"head", pf::Value(report.head)},
                                             {"items", pf::Value(pf::Array(report.items.begin(), report.items.end()))}}));
    // The next number is stored beside the reports, because it could not be worked out from them
    // once the newest report is deleted.
    demo_state::save(kTypedReportsState, pf::Value(pf::Dict{{"next", pf::Value(std::int64_t(nextReport.load()))},
                                                    {"reports", pf::Value(std::move(reports))}}));
}

// Renders one saved item. A missing field becomes empty, except SJLX, which falls back to "N"; the
// category comes from the template by the item's number, not from the request.
std::string itemXml(const std::string& TJPH, const pf::Value& item) {
    auto text = [&](const char* key) { return item.text(key).value_or(""); };
    const std::string number = text("XMBH");
    return demo_data::reply("typed-in-item", {{"TJPH", xmlText(TJPH)},
                                              {"XMBH", xmlText(number)},
                                              {"XMMC", xmlText(text("XMMC"))},
                                              {"JGZ", xmlText(text("JGZ"))},
                                              {"JLDW", xmlText(text("JLDW"))},
                                              {"CKXX", xmlText(text("CKXX"))},
                                              {"CKSX", xmlText(text("CKSX"))},
                                              {"SJLX", xmlText(text("SJLX").empty() ? "N" : text("SJLX"))},
                                              {"FLMC", xmlText(categoryOf(number))}});
}

// The 13 fixed items and their values, numbered from 1, all of the part's category.
std::string fixedItems() {
    std::string out;
    const pf::Array& items = demo_data::list(data(), "fixedItems");
    // The number is the item's position, so the order in the catalogue decides it: index 0 is item
    // "1".
    for (std::size_t i = 0; i < items.size(); ++i)
        out += demo_data::reply("typed-in-item", {{"TJPH", xmlText(entry_demo::kFixedReportId)},
                                                  {"XMBH", std::to_string(i + 1)},
                                                  {"XMMC", xmlText(demo_data::text(items[i], "XMMC"))},
                                                  {"JGZ", xmlText(demo_data::text(items[i], "JGZ"))},
                                                  {"JLDW", xmlText(demo_data::text(items[i], "JLDW"))},
                                                  {"CKXX", xmlText(demo_data::text(items[i], "CKXX"))},
                                                  {"CKSX", xmlText(demo_data::text(items[i], "CKSX"))},
                                                  {"SJLX", "N"},
                                                  {"FLMC", xmlText(demo_data::text(data(), "category"))}});
    return out;
}

// A report head of the member's list; the kind only when there is one.
std::string head(const std::string& number, const pf::Value& record, const std::string& member, const std::string& kind) {
    // A value the application left out comes as "(null)": the service keeps nothing for it.
    const auto given = [&](const char* key) {
        const std::string value = demo_data::text(record, key);
        return xmlText(value == "(null)" ? std::string() : value);
    };
    return demo_data::reply("typed-in-head", {{"TJPH", xmlText(number)},
                                              {"TJRQ", given("TJRQ")},
                                              {"TJYY", given("TJYY")},
                                              {"TJNL", given("TJNL")},
                                              {"CYBH", xmlText(member)},
                                              {"kind", kind.empty() ? "" : demo_data::reply("report-kind", {{"BGLX", xmlText(kind)}})}});
}

// Walks envelope, body, method and param, and gives null as soon as one step is missing. The
// result points into doc, which has to outlive it.
const pf::Value* paramOf(const pf::Value& doc, const char* method) {
    const pf::Value* v = doc.get("soap:Envelope");
    for (const char* step : {"soap:Body", method, "param"}) v = v ? v->get(step) : nullptr;
    return v;
}

// Handles three cases by the request's type. "Delete" removes the given report; "Add", or any
// other save without a number, takes a new number; the rest store under the given number and
// replace what was there, head and items together.
std::string operateReport(const pf::test::RecordedRequest& r) {
    const auto doc = pf::XmlDictionary::dictionaryFromXml(r.bodyText());
    const pf::Value* param = doc ? paramOf(*doc, "OperateReport") : nullptr;
    if (!param) return ops::refused("OperateReport", message("refused"));
    const std::string kind = param->text("type").value_or("");
    const pf::Value* model = param->get("model");
    const std::string given = model ? model->text("TJPH").value_or("") : "";
    if (kind == "Delete") {
        std::lock_guard<std::mutex> lock(savedMutex);
        // Erasing an unknown number does nothing, and the reply still says deleted.
        saved().erase(given);
        keepTypedReports();
        return ops::done("OperateReport", message("deleted"), given);
    }
    std::string member = model ? model->text("CYBH").value_or("") : "";
    // Must come before the head is made, since both the head and the list filter in
    // withTypedReports use this member.
    if (member.empty() || member == "0") member = "1001";  // the holder's number on the server
    // An "Add" ignores a number sent along. A change that sends "NL202612150001" keeps that number
    // and does not advance the counter.
    const std::string number = kind == "Add" || given.empty() ? "NL" + std::to_string(nextReport++) : given;
    Saved report;
    report.member = member;
    const pf::Value none;
    // A request without a model is still saved; the empty value stands in for its record.
    report.head = head(number, model ? *model : none, member, model ? model->text("BGLX").value_or("") : "");
    if (const pf::Value* list = param->get("modelList"); list && list->get("TJ_TJBG_LR_XM")) {
        const pf::Value* records = list->get("TJ_TJBG_LR_XM");
        // The XML dictionary gives a single record as a dictionary and several as an array, so
        // both shapes have to be taken or a report with one item would lose it.
        if (records->isDict()) report.items.push_back(*records);
        if (const pf::Array* all = records->array()) report.items.assign(all->begin(), all->end());
    }
    {
        std::lock_guard<std::mutex> lock(savedMutex);
        // Assignment, not insertion: a changed report has to replace the one stored under its
        // number.
        saved()[number] = std::move(report);
        keepTypedReports();
    }
    return ops::soap("OperateReport", demo_data::reply("typed-in-saved", {{"message", xmlText(message("saved"))},
                                                                          {"status", ops::status(0, message("saved"))},
                                                                          {"TJPH", xmlText(number)},
                                                                          {"CYBH", xmlText(member)}}));
}

// Gives the items of the fixed report or of a saved one; for any other number it returns nothing,
// and the request then goes unanswered here. A saved report without items still gets a reply, with
// an empty list.
std::optional<std::string> reportItems(const std::string& number) {
    const auto items = [](const std::string& rows) {
        return ops::soap("GetReportDetial", ops::status(0, message("listed")) + demo_data::reply("model-list", {{"rows", rows}}));
    };
    if (number == entry_demo::kFixedReportId) return items(fixedItems());
    std::lock_guard<std::mutex> lock(savedMutex);
    auto it = saved().find(number);
    if (it == saved().end()) return std::nullopt;
    std::string rows;
    for (const pf::Value& item : it->second.items) rows += itemXml(number, item);
    return items(rows);
}

}  // namespace

namespace entry_demo {

// Adds the fixed report's head first and then the member's saved ones in the order of their
// numbers. The reply comes back unchanged when there are no heads or when it has no
// GetReportListResult end tag to insert at.
std::string withTypedReports(const std::string& member, std::string reply) {
    std::string heads;
    const pf::Value& fixed = demo_data::member(data(), "fixedReport");
    if (member == demo_data::text(fixed, "CYBH")) heads += head(kFixedReportId, fixed, member, "");
    {
        std::lock_guard<std::mutex> lock(savedMutex);
        for (const auto& [number, report] : saved())
            if (report.member == member) heads += report.head;
    }
    if (heads.empty()) return reply;
    const auto at = demo_data::endTagAt(reply, "GetReportListResult");
    if (at == std::string::npos) return reply;
    reply.insert(at, demo_data::reply("model-list", {{"rows", heads}}));
    return reply;
}

// Replaces everything in memory with the kept state, under the lock throughout. Without kept
// state, the map is empty and numbering starts at kFirstNumber.
void restore() {
    std::lock_guard<std::mutex> lock(savedMutex);
    saved().clear();
    nextReport = kFirstNumber;
    const pf::Value state = demo_state::load(kTypedReportsState);
    // The larger of the two is taken, so a kept number below the first one cannot pull the counter
    // back under it.
    if (const pf::Value* next = state.get("next")) nextReport = std::max<long long>(kFirstNumber, next->intValue());
    const pf::Value* reports = state.get("reports");
    if (!reports || !reports->array()) return;
    for (const pf::Value& kept : *reports->array()) {
        const std::string number = kept.text("TJPH").value_or("");
        // A record without a number is skipped, as no request could name it.
        if (number.empty()) continue;
        Saved report{kept.text("member").value_or(""), kept.text("head").value_or(""), {}};
        if (const pf::Value* items = kept.get("items"); items && items->array())
            report.items.assign(items->array()->begin(), items->array()->end());
        saved()[number] = std::move(report);
    }
}

// Takes only paths that end in the typed-in service's name. Another method, or the items of an
// unknown report, yields nothing, which leaves the request to whoever asked.
std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    if (!r.path.ends_with("YHJK_BGLR.asmx")) return std::nullopt;
    const std::string method = pf::test::OperatorStub::methodOf(r);
    auto xml = [](std::string text) { return pf::test::LoopbackAnswer{200, "text/xml; charset=utf-8", std::move(text), {}, 0}; };
    if (method == "OperateReport") return xml(operateReport(r));
    if (method == "GetReportDetial") {
        const auto doc = pf::XmlDictionary::dictionaryFromXml(r.bodyText());
        const pf::Value* param = doc ? paramOf(*doc, "GetReportDetial") : nullptr;
        if (auto items = reportItems(param ? param->text("TJPH").value_or("") : "")) return xml(*items);
    }
    return std::nullopt;
}

}  // namespace entry_demo
