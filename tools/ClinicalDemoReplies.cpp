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

std::string el(const std::string& name, const std::string& value) { return "<" + name + ">" + value + "</" + name + ">"; }

std::string record(const pf::Value& v, const std::string& account, const std::string& password) {
    return "<DZBLInfo>" + el("BLRQ_TS", text(v, "seconds")) + el("BLRQ", text(v, "date")) + el("YYBH", "1") +
           el("YYMC", "浙江省人民医院") + el("MZBH", account) + el("JZBH", text(v, "JZBH")) + el("CXMM", password) +
           el("YS", text(v, "doctor")) + el("KSMC", text(v, "department")) + el("XM", "张伟") + el("XB", "男") +
           el("NL", ops::holderAgeOn(text(v, "date"))) + el("YYDH", "0571-85893000") + el("FMIF", "") + el("SCSJ", text(v, "date") + " 11:00:00") +
           el("YYJKDZ", "") + el("BGZSF", "N") + el("CYBH", "1001") + el("BLLX", text(v, "type")) +
           el("ZS", text(v, "complaint")) + "</DZBLInfo>";
}

std::string records(const std::string& account, const std::string& password) {
    if (account != clinical_demo::kDemoRecordAccount && account != "MZ778812")
        return ops::soap("QueryDZBLByPWD", ops::status(0, "没有查到病历"));
    std::string list;
    for (const pf::Value& v : visits()) list += record(v, account, password);
    return ops::soap("QueryDZBLByPWD", ops::status(0, "查询成功") + "<modelList>" + list + "</modelList>");
}

std::string items(const std::string& jzbh) {
    for (const pf::Value& v : visits()) {
        if (jzbh != text(v, "JZBH")) continue;
        auto item = [](const std::string& title, const std::string& text) {
            return "<DZBLItemInfo>" + el("MXMC", title) + el("MXJG", text) + "</DZBLItemInfo>";
        };
        const pf::Value& common = demo_data::member(data(), "visitItems");
        return ops::soap("QueryDZBLItems",
                         el("YS", text(v, "doctor")) + el("JZSJ", text(v, "date")) + ops::status(0, "成功") + "<Items>" +
                             item("主诉", text(v, "complaint")) + item("现病史", text(v, "history")) +
                             item("既往史", text(common, "既往史")) + item("过敏史", text(common, "过敏史")) +
                             item("体格检查", text(common, "体格检查")) + item("初步诊断", text(v, "diagnosis")) +
                             item("处理意见", text(v, "advice")) + "</Items>");
    }
    return ops::soap("QueryDZBLItems", ops::status(1, "没有找到这次就诊的病历"));
}

constexpr const char* kPrescription = "CF2016020101";
constexpr const char* kPrescriptionDay = "2016-02-01";
constexpr const char* kDemoPrescriptionAccount = "DD614828424439656357";

// The medicines of the holder's prescription for his bronchitis (common generic medicines).
std::string medicines(const std::string& cfbh) {
    if (cfbh != kPrescription) return ops::soap("GetCFDetail", "<YPXXList></YPXXList>");
    return ops::catalogue().part("prescription");
}

// ---- lab sheets ("YHJK_JYD.asmx") ----

constexpr const char* kDemoSheet = "SFJY20160322";

// The holder's sheets and the demo sheet: a 血常规 of 20 items, a few out of range, and a
// 血脂四项 (no real person).
const pf::Array& sheets() { return demo_data::list(data(), "sheets"); }

std::string sheetRecord(const pf::Value& s) {
    const std::string jyh = text(s, "JYH"), date = text(s, "date");
    return "<JYDInfo>" + el("HYBH", ops::kAccount) + el("YYBH", "H0571") + el("JYH", jyh) +
           el("YYMC", "浙江省人民医院") + el("JYSJ", date) + el("JYYS", "陈检验师") + el("CXMM", "") +
           el("SJKS", text(s, "department")) + el("XM", "张伟") + el("XB", "男") + el("NL", ops::holderAgeOn(date)) +
           el("YYDH", "0571-85893000") + el("FMIF", "") + el("SCSJ", date + " 15:20:00") +
           el("YYJKDZ", "") + el("BGZSF", "N") + el("JYDH", "D" + jyh.substr(std::min<std::size_t>(6, jyh.size()))) +
           el("CYBH", "1001") + "</JYDInfo>";
}

// The holder's two sheets (the demo sheet is not his).
std::string sheetList(const std::string& method, bool found) {
    if (!found) return ops::soap(method, ops::status(0, "没有查到化验单"));
    return ops::soap(method, ops::status(0, "查询成功") + "<ModelList>" + sheetRecord(sheets()[0]) +
                                 sheetRecord(sheets()[1]) + "</ModelList>");
}

std::string sheetDetail(const std::string& jyh) {
    for (const pf::Value& s : sheets()) {
        if (jyh != text(s, "JYH")) continue;
        std::string items;
        for (const pf::Value& item : demo_data::list(demo_data::member(data(), "labItems"), text(s, "items").c_str())) {
            const auto at = [&](std::size_t i) { return demo_data::textAt(item, i); };
            items += "<JYDDetailInfo>" + el("XMMC", at(0)) + el("JYJG", at(1)) + el("CKFW", at(2)) + el("JLDW", at(3)) +
                     "</JYDDetailInfo>";
        }
        const bool demo = jyh == kDemoSheet;
        return ops::soap("QueryJYDDetail", ops::status(0, "成功") + "<JYDBase>" + el("BRXB", "男") +
                                               el("BRXM", demo ? "示范用户" : "张伟") + el("JYYS", "陈检验师") +
                                               el("NL", demo ? "36" : ops::holderAgeOn(text(s, "date"))) +
                                               el("SJSJ", text(s, "date") + "T08:30:00") + el("YBLX", text(s, "kind")) +
                                               "</JYDBase><JYDdetail>" + items + "</JYDdetail>");
    }
    return ops::soap("QueryJYDDetail", ops::status(1, "没有找到这张化验单"));
}

// ---- the partner medical-record system (JSON over GET) ----

constexpr const char* kPartnerInstitution = "QL0571";
constexpr const char* kPartnerPatient = "HZ88012";
const pf::Array& partnerVisitList() { return demo_data::list(data(), "partnerVisits"); }

std::string partnerVisits(const std::string& name) {
    if (name != "张伟") return ops::soap("QueryBLList", ops::status(0, "没有查到就诊记录"));
    std::string items;
    for (const pf::Value& v : partnerVisitList())
        items += "<DZBLLSHInfo>" + el("JGBH", kPartnerInstitution) + el("BLLSH", text(v, "BLLSH")) +
                 el("HZBH", kPartnerPatient) + "</DZBLLSHInfo>";
    return ops::soap("QueryBLList", ops::status(0, "查询成功") + "<Items>" + items + "</Items>");
}

const pf::Value* partnerVisit(const pf::test::RecordedRequest& r) {
    if (r.queryItem("ZHID") != kPartnerInstitution || r.queryItem("HZBH") != kPartnerPatient) return nullptr;
    for (const pf::Value& v : partnerVisitList())
        if (r.queryItem("MZBH") == text(v, "BLLSH")) return &v;
    return nullptr;
}

// The visit's number after its "BL" prefix.
std::string visitDigits(const pf::Value& v) { return text(v, "BLLSH").substr(2); }

std::string partnerReply(pf::Dict record) {
    pf::Array data;
    data.push_back(pf::Value(std::move(record)));
    return pf::Json::write(pf::Value(pf::Dict{{"Status", pf::Value(std::int64_t(200))}, {"Data", pf::Value(std::move(data))}}));
}

std::string partnerNotFound() {
    return pf::Json::write(pf::Value(pf::Dict{{"Status", pf::Value(std::int64_t(404))}, {"Data", pf::Value(pf::Array{})}}));
}

pf::Dict texts(std::initializer_list<std::pair<const char*, std::string>> fields) {
    pf::Dict d;
    for (const auto& [k, v] : fields) d.set(k, pf::Value(v));
    return d;
}

std::string partnerRecord(const pf::test::RecordedRequest& r) {
    const pf::Value* found = partnerVisit(r);
    if (!found) return partnerNotFound();
    const pf::Value& v = *found;
    const std::string date = text(v, "date");
    return partnerReply(texts({{"MZBH", text(v, "BLLSH")}, {"YYMC", "杭州市第一人民医院"}, {"BLRQ", date},
                               {"JZSJ", date}, {"YS", text(v, "doctor")}, {"CXMM", ""}, {"KSMC", text(v, "department")},
                               {"XM", "张伟"}, {"XB", "男"}, {"NL", ops::holderAgeOn(date)}, {"YYDH", "0571-56006600"},
                               {"FMIF", ""}, {"SCSJ", date + " 12:00:00"}, {"BGZSF", "N"},
                               {"JZBH", "JZ" + visitDigits(v)}, {"BLLX", "门诊病历"},
                               {"ZS", text(v, "complaint")}, {"XBS", text(v, "history")}, {"CBZD", text(v, "diagnosis")},
                               {"BLJWS", "既往体健。"}, {"JWGRJZS", "否认家族遗传病史。"},
                               {"YWGMS", "否认药物过敏史。"}}));
}

std::string partnerPrescription(const pf::test::RecordedRequest& r) {
    const pf::Value* found = partnerVisit(r);
    if (!found) return partnerNotFound();
    const pf::Value& v = *found;
    const std::string date = text(v, "date");
    return partnerReply(texts({{"CFBH", "CF" + visitDigits(v)}, {"YYMC", "杭州市第一人民医院"},
                               {"CFRQ", date + " 10:40:00"}, {"YS", text(v, "doctor")}, {"CXMM", ""},
                               {"KB", text(v, "department") + "门诊"}, {"XM", "张伟"}, {"XB", "男"},
                               {"NL", ops::holderAgeOn(date)}, {"ZD", text(v, "diagnosis")}, {"FMIF", ""},
                               {"SCSJ", date + " 12:10:00"}, {"BGZSF", "N"},
                               {"JZBH", "JZ" + visitDigits(v)}}));
}

std::string partnerMedicines(const pf::test::RecordedRequest& r) {
    if (r.queryItem("ZHID") != kPartnerInstitution) return partnerNotFound();
    return ops::catalogue().part("partner-medicines");
}

// ---- prescriptions by account ("DA_YHJK_CFCX.asmx") and gene reports ("YHJK_JYBG.asmx") ----

std::string prescriptionRecord(const std::string& account) {
    const pf::Value& v = visits()[0];
    return "<DA_CF_CFXX>" + el("HYBH", account) + el("YYBH", "1") + el("CFBH", kPrescription) +
           el("YYMC", "浙江省人民医院") + el("CFRQ", std::string(kPrescriptionDay) + " 10:20:00") + el("YS", text(v, "doctor")) +
           el("KB", "呼吸内科门诊") + el("XM", "张伟") + el("XB", "男") + el("NL", ops::holderAgeOn(kPrescriptionDay)) + el("ZD", text(v, "diagnosis")) +
           el("CXMM", "") + el("FMIF", "") + el("SCSJ", "2016-02-01 11:30:00") + el("YYJKDZ", "") +
           el("BGZSF", "N") + el("JZBH", text(v, "JZBH")) + el("CYBH", "1001") + "</DA_CF_CFXX>";
}

std::string prescriptions(const std::string& queryAccount, const std::string& account) {
    if (queryAccount != kDemoPrescriptionAccount && queryAccount != "CF778812")
        return ops::soap("GetCFListByCXZH", ops::status(0, "没有查到处方") + "<CFXXList></CFXXList>");
    return ops::soap("GetCFListByCXZH",
                     ops::status(0, "查询成功") + "<CFXXList>" + prescriptionRecord(account) + "</CFXXList>");
}

std::string geneRecord() { return ops::catalogue().part("gene-report"); }

std::string geneReports(const std::string& method, bool found) {
    return ops::soap(method, ops::status(0, "成功") + "<RepList>" + (found ? geneRecord() : std::string()) +
                                 "</RepList>");
}

}  // namespace

namespace clinical_demo {

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    const std::string body = r.bodyText();
    auto field = [&](const char* name) { return DemoReadings::requestField(body, name); };
    auto xml = [](std::string text) { return pf::test::LoopbackAnswer{200, "text/xml; charset=utf-8", std::move(text), {}, 0}; };
    auto has = [&](const char* method) { return body.find(std::string("<") + method) != std::string::npos; };
    if (r.path.ends_with("DA_YHJK_CFCX.asmx")) {
        if (has("GetCFDetail")) return xml(medicines(field("CFBH")));
        if (has("GetCFListByCXZH")) return xml(prescriptions(field("CXZH"), field("HYBH")));
        return std::nullopt;
    }
    if (r.path.ends_with("YHJK_JYD.asmx")) {
        // The holder's sheets: by his name with his mobile number, or by his query account.
        if (has("QueryJYDByMobile"))
            return xml(sheetList("QueryJYDByMobile", field("Param2") == "张伟" && field("Param1") == "13800138000"));
        if (has("QueryJYDByPWD")) return xml(sheetList("QueryJYDByPWD", field("Param2") == "JY778812"));
        if (has("QueryJYDDetail")) return xml(sheetDetail(field("Param2")));
        return std::nullopt;
    }
    if (r.path.ends_with("YHJK_JYBG.asmx")) {
        if (has("QueryRepByMobile")) return xml(geneReports("QueryRepByMobile", field("Param2") == "张伟"));
        if (has("QueryRepByPWD")) return xml(geneReports("QueryRepByPWD", field("Param2") == "GT778812"));
        return std::nullopt;
    }
    if (!r.path.ends_with("YHJK_MZBL.ASMX")) return std::nullopt;
    if (has("QueryBLList")) return xml(partnerVisits(field("XM")));
    if (body.find("<QueryDZBLByPWD") != std::string::npos) return xml(records(field("CXZH"), field("CXMM")));
    if (body.find("<QueryDZBLItems") != std::string::npos) return xml(items(field("JZBH")));
    return std::nullopt;
}

std::string partner(const pf::test::RecordedRequest& r, const std::string& resource) {
    if (resource == "DZBLInfo") return partnerRecord(r);
    if (resource == "DA_CF_CFXX") return partnerPrescription(r);
    return partnerMedicines(r);
}

std::string withClinicalRows(std::string reply) {
    const std::string close = "</GetReportListResult>";
    const auto at = reply.rfind(close);
    if (at == std::string::npos) return reply;
    const pf::Value& v = visits()[0];
    reply.insert(at, "<ListDZBL><DZBLInfo>" + el("HYBH", ops::kAccount) + el("YYBH", "1") + el("MZBH", "MZ778812") +
                         el("YYMC", "浙江省人民医院") + el("BLRQ", text(v, "date")) + el("YS", text(v, "doctor")) +
                         el("KSMC", text(v, "department")) + el("XM", "张伟") + el("XB", "男") + el("NL", ops::holderAgeOn(text(v, "date"))) +
                         el("CXMM", "") + el("SCSJ", text(v, "date") + " 11:00:00") + el("BGZSF", "N") +
                         el("JZBH", text(v, "JZBH")) + el("CYBH", "1001") + "</DZBLInfo></ListDZBL>" +
                         "<ListCF><DA_CF_CFXX>" + el("HYBH", ops::kAccount) + el("YYBH", "1") +
                         el("CFBH", kPrescription) + el("YYMC", "浙江省人民医院") + el("CFRQ", std::string(kPrescriptionDay) + " 10:20:00") +
                         el("YS", text(v, "doctor")) + el("KB", "呼吸内科门诊") + el("XM", "张伟") + el("XB", "男") +
                         el("NL", ops::holderAgeOn(kPrescriptionDay)) + el("ZD", text(v, "diagnosis")) + el("CXMM", "") +
                         el("SCSJ", "2016-02-01 11:30:00") + el("BGZSF", "N") + el("JZBH", text(v, "JZBH")) +
                         el("CYBH", "1001") + "</DA_CF_CFXX></ListCF>" + "<ListRepJYBG>" + geneRecord() +
                         "</ListRepJYBG>");
    return reply;
}

}  // namespace clinical_demo
