/*
 * Answers the clinical services of the demo: outpatient visits, prescriptions, lab sheets, gene
 * reports and a partner's medical records. For the SOAP services the path's ending selects the
 * service and the method's tag in the body selects the reply, while the partner's records are
 * asked for by query items and go out as JSON. Replies are catalogue shapes filled from a
 * catalogue record, the holder's name and number, and a few computed marks such as his age on the
 * day concerned. Nothing is stored between requests.
 */
#include "tools/ClinicalDemoReplies.h"

#include "monitoring/DemoReadings.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "tools/DemoData.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace {

// The visits, lab sheets and partner visits are the reply catalogue's part "clinical"; the
// prescription's medicines, the partner's medicines and the gene report are parts of their own.
const pf::Value& data() { return demo_data::part("clinical"); }
std::string text(const pf::Value& record, const char* key) { return demo_data::text(record, key); }

// Three years of 张伟's outpatient visits (no real person).
const pf::Array& visits() { return demo_data::list(data(), "visits"); }

// The wording shown to the user stays in the catalogue; the code here picks it by key.
std::string message(const char* which) { return text(demo_data::member(data(), "messages"), which); }

// A record's fields with the holder's name and member number, which his records give.
pf::Value holderFields(const pf::Value& record) {
    // Works on a copy, so the catalogue's record stays as it is. A record that is no dictionary
    // yields just the two holder fields, and fields of the same name in the record are replaced.
    pf::Dict fields = record.dict() ? *record.dict() : pf::Dict{};
    fields.set("holderName", pf::Value(text(data(), "holderName")));
    fields.set("holderMember", pf::Value(text(data(), "holderMember")));
    return pf::Value(std::move(fields));
}

// A reply of the holder's records: the shape filled from the record, his name and number, then the marks.
std::string holderReply(const char* shape, const pf::Value& record,
                        std::initializer_list<std::pair<const char*, std::string>> marks) {
    return demo_data::reply(shape, holderFields(record), marks);
}

std::string record(const pf::Value& v, const std::string& account, const std::string& password) {
    // The age is taken on the visit's date, so visits from different years can show different
    // ages. The account and password of the request are echoed into the row.
    return holderReply("clinical-visit", v,
                            {{"account", account}, {"password", password}, {"age", ops::holderAgeOn(text(v, "date"))}});
}

std::string records(const std::string& account, const std::string& password) {
    // An unknown account is answered with status 0 and a message, as a search that found nothing;
    // items() uses status 1 for a visit number that doesn't exist.
    if (account != clinical_demo::kDemoRecordAccount && account != "MZ778812")
        return ops::soap("QueryDZBLByPWD", ops::status(0, message("noRecords")));
    std::string list;
    for (const pf::Value& v : visits()) list += record(v, account, password);
    return ops::soap("QueryDZBLByPWD", ops::status(0, message("found")) + demo_data::reply("clinical-visits", {{"rows", list}}));
}

std::string items(const std::string& jzbh) {
    for (const pf::Value& v : visits()) {
        if (jzbh != text(v, "JZBH")) continue;
        // The visit's own items, then those every visit has.
        pf::Dict fields = v.dict() ? *v.dict() : pf::Dict{};
        if (const pf::Dict* common = demo_data::member(data(), "visitItems").dict())
            for (const auto& [key, value] : *common) fields.set(key, value);
        return ops::soap("QueryDZBLItems", demo_data::reply("clinical-visit-items", pf::Value(std::move(fields))));
    }
    return ops::soap("QueryDZBLItems", ops::status(1, message("noVisit")));
}

// The prescription list, the report rows and medicines() share this number, so that a number taken
// from a list leads to its medicines.
constexpr const char* kPrescription = "CF2016020101";
constexpr const char* kPrescriptionDay = "2016-02-01";
constexpr const char* kDemoPrescriptionAccount = "DD614828424439656357";

// The medicines of the holder's prescription for his bronchitis (common generic medicines).
std::string medicines(const std::string& cfbh) {
    // An unknown number gets a prepared reply of its own, still wrapped as an answer of the same
    // method.
    if (cfbh != kPrescription) return ops::soap("GetCFDetail", ops::catalogue().part("prescription-none"));
    return ops::catalogue().part("prescription");
}

// ---- lab sheets ("YHJK_JYD.asmx") ----

constexpr const char* kDemoSheet = "SFJY20160322";

// The holder's sheets and the demo sheet: a 血常规 of 20 items, a few out of range, and a
// 血脂四项 (no real person).
const pf::Array& sheets() { return demo_data::list(data(), "sheets"); }

std::string sheetRecord(const pf::Value& s) {
    // The digits after a prefix of six characters are a mark of their own: "ABCDEF123" gives
    // "123". Taking the smaller of 6 and the length matters because substr throws when it starts
    // past the end; a shorter number gives empty text.
    const std::string jyh = text(s, "JYH");
    return holderReply("lab-sheet", s,
                            {{"age", ops::holderAgeOn(text(s, "date"))},
                             {"sheetDigits", jyh.substr(std::min<std::size_t>(6, jyh.size()))}});
}

// The holder's two sheets (the demo sheet is not his).
std::string sheetList(const std::string& method, bool found) {
    // The method's name is passed in because two queries, by mobile and by account, share this
    // reply and each must get its own name back in the envelope.
    if (!found) return ops::soap(method, ops::status(0, message("noSheets")));
    // Relies on the catalogue's order: the holder's two sheets must stand first, with at least two
    // in the list.
    return ops::soap(method, ops::status(0, message("found")) +
                                 demo_data::reply("lab-sheets", {{"rows", sheetRecord(sheets()[0]) + sheetRecord(sheets()[1])}}));
}

std::string sheetDetail(const std::string& jyh) {
    for (const pf::Value& s : sheets()) {
        if (jyh != text(s, "JYH")) continue;
        std::string items;
        // The sheet names its list of items by key, so sheets can share one list. An item is a
        // plain array read by position: name, result, range, unit.
        for (const pf::Value& item : demo_data::list(demo_data::member(data(), "labItems"), text(s, "items").c_str())) {
            const auto at = [&](std::size_t i) { return demo_data::textAt(item, i); };
            items += demo_data::reply("lab-sheet-item", {{"name", at(0)}, {"result", at(1)}, {"range", at(2)}, {"unit", at(3)}});
        }
        const pf::Value& demo = demo_data::member(data(), "demoPatient");
        // The demo sheet belongs to another patient, whose name and age stand in the catalogue as
        // they are; for the holder's sheets the age is worked out from the sheet's date.
        const bool isDemo = jyh == kDemoSheet;
        return ops::soap("QueryJYDDetail",
                         ops::status(0, message("ok")) +
                             demo_data::reply("lab-sheet-detail", s,
                                              {{"patient", isDemo ? text(demo, "name") : text(data(), "holderName")},
                                               {"age", isDemo ? text(demo, "age") : ops::holderAgeOn(text(s, "date"))},
                                               {"items", items}}));
    }
    return ops::soap("QueryJYDDetail", ops::status(1, message("noSheet")));
}

// ---- the partner medical-record system (JSON over GET) ----

constexpr const char* kPartnerInstitution = "QL0571";
// This number and the institution's are handed out with each row of the visit list and expected
// back by partnerVisit(), so both sides must use the same constants.
constexpr const char* kPartnerPatient = "HZ88012";
const pf::Array& partnerVisitList() { return demo_data::list(data(), "partnerVisits"); }

std::string partnerVisits(const std::string& name) {
    // The name alone decides here; the institution and patient numbers matter from the next
    // request on.
    if (name != text(data(), "holderName")) return ops::soap("QueryBLList", ops::status(0, message("noPartnerVisits")));
    std::string items;
    for (const pf::Value& v : partnerVisitList())
        items += demo_data::reply("partner-visit", v, {{"institution", kPartnerInstitution}, {"patient", kPartnerPatient}});
    return ops::soap("QueryBLList", ops::status(0, message("found")) + demo_data::reply("partner-visits", {{"rows", items}}));
}

const pf::Value* partnerVisit(const pf::test::RecordedRequest& r) {
    // A missing query item equals no text, so a request lacking any of the three numbers finds
    // nothing and gets null.
    if (r.queryItem("ZHID") != kPartnerInstitution || r.queryItem("HZBH") != kPartnerPatient) return nullptr;
    for (const pf::Value& v : partnerVisitList())
        if (r.queryItem("MZBH") == text(v, "BLLSH")) return &v;
    return nullptr;
}

// The visit's number after its "BL" prefix.
std::string visitDigits(const pf::Value& v) { return text(v, "BLLSH").substr(2); }

// The partner's system speaks JSON, so a miss is a JSON record here and not a SOAP status.
std::string partnerNotFound() { return pf::Json::write(demo_data::part("partner-not-found")); }

// The partner's record of that shape for the visit asked for.
std::string partnerReply(const pf::test::RecordedRequest& r, const char* shape) {
    const pf::Value* found = partnerVisit(r);
    if (!found) return partnerNotFound();
    // The dictionary can be dereferenced without a test because holderFields() always returns one.
    // It is copied within this statement, before the temporary value holding it is gone.
    pf::Dict fields = *holderFields(*found).dict();
    fields.set("age", pf::Value(ops::holderAgeOn(text(*found, "date"))));
    // Needs a visit number of at least two characters, as visitDigits() cuts at position 2:
    // "BL123" gives "123".
    fields.set("digits", pf::Value(visitDigits(*found)));
    return pf::Json::write(demo_data::replyValue(shape, pf::Value(std::move(fields))));
}

std::string partnerMedicines(const pf::test::RecordedRequest& r) {
    // Just the institution is compared; the same list of medicines serves whichever visit is asked
    // about.
    if (r.queryItem("ZHID") != kPartnerInstitution) return partnerNotFound();
    return ops::catalogue().part("partner-medicines");
}

// ---- prescriptions by account ("DA_YHJK_CFCX.asmx") and gene reports ("YHJK_JYBG.asmx") ----

std::string prescriptionRecord(const std::string& account) {
    // The row borrows its fields from the first visit, so the catalogue needs at least one; the
    // marks then supply the prescription's own number and day, and the age on that day.
    return holderReply("prescription-row", visits()[0],
                            {{"account", account},
                             {"CFBH", kPrescription},
                             {"day", kPrescriptionDay},
                             {"age", ops::holderAgeOn(kPrescriptionDay)}});
}

std::string prescriptions(const std::string& queryAccount, const std::string& account) {
    // The query account decides whether there is a prescription, while the member's account is
    // just echoed into the row. Without a match the reply keeps its frame, with no rows in it.
    if (queryAccount != kDemoPrescriptionAccount && queryAccount != "CF778812")
        return ops::soap("GetCFListByCXZH", ops::status(0, message("noPrescriptions")) + demo_data::reply("prescription-rows"));
    return ops::soap("GetCFListByCXZH",
                     ops::status(0, message("found")) + demo_data::reply("prescription-rows", {{"rows", prescriptionRecord(account)}}));
}

std::string geneRecord() { return ops::catalogue().part("gene-report"); }

std::string geneReports(const std::string& method, bool found) {
    // Finding nothing is no error here: the status and message are the same, and the list is
    // empty.
    return ops::soap(method, ops::status(0, message("ok")) + demo_data::reply("gene-reports", {{"rows", found ? geneRecord() : ""}}));
}

}  // namespace

namespace clinical_demo {

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    const std::string body = r.bodyText();
    auto field = [&](const char* name) { return DemoReadings::requestField(body, name); };
    auto xml = [](std::string text) { return pf::test::LoopbackAnswer{200, "text/xml; charset=utf-8", std::move(text), {}, 0}; };
    // Looks for the start of the tag, so attributes may follow the name. A method whose name
    // begins with another method's whole name would have to be tested before the shorter one.
    auto has = [&](const char* method) { return body.find(std::string("<") + method) != std::string::npos; };
    // The ending is compared with its case, which is why the visits' service below is spelt in
    // capitals. A known service with an unknown method gives nothing, just as an unknown path
    // does.
    if (r.path.ends_with("DA_YHJK_CFCX.asmx")) {
        if (has("GetCFDetail")) return xml(medicines(field("CFBH")));
        if (has("GetCFListByCXZH")) return xml(prescriptions(field("CXZH"), field("HYBH")));
        return std::nullopt;
    }
    if (r.path.ends_with("YHJK_JYD.asmx")) {
        // The holder's sheets: by his name with his mobile number, or by his query account.
        if (has("QueryJYDByMobile"))
            return xml(sheetList("QueryJYDByMobile", field("Param2") == text(data(), "holderName") && field("Param1") == "13800138000"));
        if (has("QueryJYDByPWD")) return xml(sheetList("QueryJYDByPWD", field("Param2") == "JY778812"));
        if (has("QueryJYDDetail")) return xml(sheetDetail(field("Param2")));
        return std::nullopt;
    }
    if (r.path.ends_with("YHJK_JYBG.asmx")) {
        if (has("QueryRepByMobile")) return xml(geneReports("QueryRepByMobile", field("Param2") == text(data(), "holderName")));
        if (has("QueryRepByPWD")) return xml(geneReports("QueryRepByPWD", field("Param2") == "GT778812"));
        return std::nullopt;
    }
    // Past this point the request is for the visits, which share one service with the partner's
    // visit list.
    if (!r.path.ends_with("YHJK_MZBL.ASMX")) return std::nullopt;
    if (has("QueryBLList")) return xml(partnerVisits(field("XM")));
    if (body.find("<QueryDZBLByPWD") != std::string::npos) return xml(records(field("CXZH"), field("CXMM")));
    if (body.find("<QueryDZBLItems") != std::string::npos) return xml(items(field("JZBH")));
    return std::nullopt;
}

std::string partner(const pf::test::RecordedRequest& r, const std::string& resource) {
    if (resource == "DZBLInfo") return partnerReply(r, "partner-record");
    if (resource == "DA_CF_CFXX") return partnerReply(r, "partner-prescription");
    // Any resource other than the two above is taken as a request for the medicines.
    return partnerMedicines(r);
}

std::string withClinicalRows(std::string reply) {
    const std::string close = "</GetReportListResult>";
    // Searches from the end, so the rows go behind those already in the list and before its
    // closing tag. A reply without that tag, such as one for another method, comes back unchanged.
    const auto at = reply.rfind(close);
    if (at == std::string::npos) return reply;
    const pf::Value& v = visits()[0];
    // One insertion adds the holder's visit, prescription and gene report. The visit and the
    // prescription have separate ages because each is reckoned on its own day.
    reply.insert(at, holderReply("clinical-report-rows", v,
                                      {{"age", ops::holderAgeOn(text(v, "date"))},
                                       {"CFBH", kPrescription},
                                       {"day", kPrescriptionDay},
                                       {"prescriptionAge", ops::holderAgeOn(kPrescriptionDay)},
                                       {"gene", geneRecord()}}));
    return reply;
}

}  // namespace clinical_demo
