#include "tools/ClinicalDemoReplies.h"

#include "monitoring/DemoReadings.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct Visit {
    const char* JZBH;
    long long seconds;  // noon of the day, UTC+8
    const char* date;
    const char* department;
    const char* doctor;
    const char* type;
    const char* complaint;
    // The entries of the visit: 现病史, 初步诊断, 处理意见.
    const char* history;
    const char* diagnosis;
    const char* advice;
};

// Three years of 张伟's outpatient visits (no real person).
constexpr Visit kVisits[] = {
    {"JZ55120", 1454299200, "2016-02-01", "呼吸内科", "赵医生", "门诊病历", "咳嗽、咳痰五天",
     "五天前受凉后出现咳嗽，咳白色黏痰，无发热，无胸痛。", "急性支气管炎", "多饮水，注意休息；口服止咳化痰药物，一周后复诊。"},
    {"JZ51876", 1442203200, "2015-09-14", "神经内科", "孙医生", "复诊病历", "头痛两周",
     "两周来间断头部胀痛，劳累后加重，休息可缓解，无恶心呕吐。", "紧张性头痛", "规律作息，避免熬夜；必要时口服布洛芬。"},
    {"JZ48231", 1425787200, "2015-03-08", "消化内科", "钱医生", "门诊病历", "上腹部隐痛一月",
     "一月来进食后上腹部隐痛，伴反酸嗳气，无黑便。", "慢性胃炎", "清淡饮食，少食多餐；口服奥美拉唑四周。"},
    {"JZ40177", 1384920000, "2013-11-20", "皮肤科", "李医生", "门诊病历", "双手皮疹伴瘙痒一周",
     "一周前接触洗涤剂后双手出现红色丘疹，瘙痒明显。", "接触性皮炎", "避免接触刺激物；外用炉甘石洗剂。"},
};

std::string el(const std::string& name, const std::string& value) { return "<" + name + ">" + value + "</" + name + ">"; }

std::string record(const Visit& v, const std::string& account, const std::string& password) {
    return "<DZBLInfo>" + el("BLRQ_TS", std::to_string(v.seconds)) + el("BLRQ", v.date) + el("YYBH", "1") +
           el("YYMC", "浙江省人民医院") + el("MZBH", account) + el("JZBH", v.JZBH) + el("CXMM", password) +
           el("YS", v.doctor) + el("KSMC", v.department) + el("XM", "张伟") + el("XB", "男") + el("NL", "35") +
           el("YYDH", "0571-85893000") + el("FMIF", "") + el("SCSJ", std::string(v.date) + " 11:00:00") +
           el("YYJKDZ", "") + el("BGZSF", "N") + el("CYBH", "1001") + el("BLLX", v.type) + el("ZS", v.complaint) +
           "</DZBLInfo>";
}

std::string records(const std::string& account, const std::string& password) {
    if (account != clinical_demo::kDemoRecordAccount && account != "MZ778812")
        return ops::soap("QueryDZBLByPWD", ops::status(0, "没有查到病历"));
    std::string list;
    for (const Visit& v : kVisits) list += record(v, account, password);
    return ops::soap("QueryDZBLByPWD", ops::status(0, "查询成功") + "<modelList>" + list + "</modelList>");
}

std::string items(const std::string& jzbh) {
    for (const Visit& v : kVisits) {
        if (jzbh != v.JZBH) continue;
        auto item = [](const std::string& title, const std::string& text) {
            return "<DZBLItemInfo>" + el("MXMC", title) + el("MXJG", text) + "</DZBLItemInfo>";
        };
        return ops::soap("QueryDZBLItems",
                         el("YS", v.doctor) + el("JZSJ", v.date) + ops::status(0, "成功") + "<Items>" +
                             item("主诉", v.complaint) + item("现病史", v.history) +
                             item("既往史", "既往体健，否认高血压、糖尿病史。") + item("过敏史", "否认药物过敏史。") +
                             item("体格检查", "神志清，精神可，心肺听诊未见明显异常。") + item("初步诊断", v.diagnosis) +
                             item("处理意见", v.advice) + "</Items>");
    }
    return ops::soap("QueryDZBLItems", ops::status(1, "没有找到这次就诊的病历"));
}

constexpr const char* kPrescription = "CF2016020101";
constexpr const char* kDemoPrescriptionAccount = "DD614828424439656357";
constexpr const char* kGeneReport = "GR2016052001";

// The medicines of the holder's prescription for his bronchitis (common generic medicines).
std::string medicines(const std::string& cfbh) {
    if (cfbh != kPrescription) return ops::soap("GetCFDetail", "<YPXXList></YPXXList>");
    auto medicine = [](const char* number, const char* name, const char* strength, const char* sl, const char* dj,
                       const char* je, const char* yl) {
        return "<DA_CF_YPXX>" + el("YPBH", number) + el("YPPH", "B20160112") + el("YPMC", name) +
               el("YPGG", strength) +
               el("SL", sl) + el("DW", "盒") + el("DJ", dj) + el("JE", je) + el("YF", "口服") + el("YL", yl) +
               "</DA_CF_YPXX>";
    };
    return ops::soap("GetCFDetail", "<YPXXList>" +
                                        medicine("YP0102", "阿莫西林胶囊", "0.25g*24粒", "2", "12.5", "25",
                                                 "一次2粒，一日3次") +
                                        medicine("YP0417", "复方甘草片", "100片", "1", "6.8", "6.8",
                                                 "一次3片，一日3次") +
                                        medicine("YP0733", "盐酸氨溴索片", "30mg*20片", "1", "15.6", "15.6",
                                                 "一次1片，一日3次") +
                                        "</YPXXList>");
}

// ---- lab sheets ("YHJK_JYD.asmx") ----

struct LabItem {
    const char* name;
    const char* result;
    const char* range;
    const char* unit;
};

// A 血常规 of 20 items, a few out of range (no real person).
constexpr LabItem kBloodRoutine[] = {
    {"白细胞计数", "10.8", "3.5-9.5", "10^9/L"},       {"中性粒细胞百分比", "78.2", "40-75", "%"},
    {"淋巴细胞百分比", "16.1", "20-50", "%"},          {"单核细胞百分比", "4.6", "3-10", "%"},
    {"嗜酸性粒细胞百分比", "0.8", "0.4-8", "%"},       {"嗜碱性粒细胞百分比", "0.3", "0-1", "%"},
    {"中性粒细胞计数", "8.45", "1.8-6.3", "10^9/L"},   {"淋巴细胞计数", "1.74", "1.1-3.2", "10^9/L"},
    {"单核细胞计数", "0.50", "0.1-0.6", "10^9/L"},     {"嗜酸性粒细胞计数", "0.09", "0.02-0.52", "10^9/L"},
    {"嗜碱性粒细胞计数", "0.03", "0-0.06", "10^9/L"},  {"红细胞计数", "4.92", "4.3-5.8", "10^12/L"},
    {"血红蛋白", "148", "130-175", "g/L"},              {"红细胞压积", "44.1", "40-50", "%"},
    {"平均红细胞体积", "89.6", "82-100", "fL"},         {"平均红细胞血红蛋白量", "30.1", "27-34", "pg"},
    {"平均红细胞血红蛋白浓度", "336", "316-354", "g/L"}, {"红细胞分布宽度", "12.8", "11.5-14.5", "%"},
    {"血小板计数", "231", "125-350", "10^9/L"},         {"平均血小板体积", "10.2", "7.4-12.5", "fL"},
};

constexpr LabItem kLipids[] = {
    {"总胆固醇", "5.92", "2.8-5.7", "mmol/L"},
    {"甘油三酯", "1.46", "0.56-1.7", "mmol/L"},
    {"高密度脂蛋白胆固醇", "1.21", "0.9-1.55", "mmol/L"},
    {"低密度脂蛋白胆固醇", "3.86", "0-3.4", "mmol/L"},
};

struct Sheet {
    const char* JYH;
    const char* date;
    const char* kind;
    const char* department;
    const LabItem* items;
    std::size_t count;
};

constexpr const char* kHolderSheet = "JY0001923";
constexpr const char* kDemoSheet = "SFJY20160322";
const Sheet kSheets[] = {
    {kHolderSheet, "2016-03-18", "血常规", "内分泌科", kBloodRoutine, std::size(kBloodRoutine)},
    {"JY0002011", "2016-04-06", "血脂四项", "心血管内科", kLipids, std::size(kLipids)},
    {kDemoSheet, "2016-03-22", "血常规", "内分泌科", kBloodRoutine, std::size(kBloodRoutine)},
};

std::string sheetRecord(const Sheet& s) {
    return "<JYDInfo>" + el("HYBH", ops::kAccount) + el("YYBH", "H0571") + el("JYH", s.JYH) +
           el("YYMC", "浙江省人民医院") + el("JYSJ", s.date) + el("JYYS", "陈检验师") + el("CXMM", "") +
           el("SJKS", s.department) + el("XM", "张伟") + el("XB", "男") + el("NL", "35") +
           el("YYDH", "0571-85893000") + el("FMIF", "") + el("SCSJ", std::string(s.date) + " 15:20:00") +
           el("YYJKDZ", "") + el("BGZSF", "N") + el("JYDH", std::string("D") + (s.JYH + 6)) + el("CYBH", "1001") +
           "</JYDInfo>";
}

// The holder's two sheets (the demo sheet is not his).
std::string sheetList(const std::string& method, bool found) {
    if (!found) return ops::soap(method, ops::status(0, "没有查到化验单"));
    return ops::soap(method, ops::status(0, "查询成功") + "<ModelList>" + sheetRecord(kSheets[0]) +
                                 sheetRecord(kSheets[1]) + "</ModelList>");
}

std::string sheetDetail(const std::string& jyh) {
    for (const Sheet& s : kSheets) {
        if (jyh != s.JYH) continue;
        std::string items;
        for (std::size_t i = 0; i < s.count; ++i)
            items += "<JYDDetailInfo>" + el("XMMC", s.items[i].name) + el("JYJG", s.items[i].result) +
                     el("CKFW", s.items[i].range) + el("JLDW", s.items[i].unit) + "</JYDDetailInfo>";
        const bool demo = jyh == kDemoSheet;
        return ops::soap("QueryJYDDetail", ops::status(0, "成功") + "<JYDBase>" + el("BRXB", "男") +
                                               el("BRXM", demo ? "示范用户" : "张伟") + el("JYYS", "陈检验师") +
                                               el("NL", demo ? "36" : "35") +
                                               el("SJSJ", std::string(s.date) + "T08:30:00") + el("YBLX", s.kind) +
                                               "</JYDBase><JYDdetail>" + items + "</JYDdetail>");
    }
    return ops::soap("QueryJYDDetail", ops::status(1, "没有找到这张化验单"));
}

// ---- the partner medical-record system (JSON over GET) ----

struct PartnerVisit {
    const char* BLLSH;
    const char* date;
    const char* department;
    const char* doctor;
    const char* complaint;
    const char* history;
    const char* diagnosis;
};

constexpr const char* kPartnerInstitution = "QL0571";
constexpr const char* kPartnerPatient = "HZ88012";
constexpr PartnerVisit kPartnerVisits[] = {
    {"BL2016030101", "2016-03-01", "耳鼻喉科", "吴医生", "咽痛三天", "三天前受凉后咽部疼痛，吞咽时加重，伴低热。", "急性咽炎"},
    {"BL2016041203", "2016-04-12", "骨科", "郑医生", "右膝关节疼痛一周", "一周前登山后右膝酸痛，上下楼梯时明显。", "右膝关节劳损"},
};

std::string partnerVisits(const std::string& name) {
    if (name != "张伟") return ops::soap("QueryBLList", ops::status(0, "没有查到就诊记录"));
    std::string items;
    for (const PartnerVisit& v : kPartnerVisits)
        items += "<DZBLLSHInfo>" + el("JGBH", kPartnerInstitution) + el("BLLSH", v.BLLSH) +
                 el("HZBH", kPartnerPatient) + "</DZBLLSHInfo>";
    return ops::soap("QueryBLList", ops::status(0, "查询成功") + "<Items>" + items + "</Items>");
}

const PartnerVisit* partnerVisit(const pf::test::RecordedRequest& r) {
    if (r.queryItem("ZHID") != kPartnerInstitution || r.queryItem("HZBH") != kPartnerPatient) return nullptr;
    for (const PartnerVisit& v : kPartnerVisits)
        if (r.queryItem("MZBH") == v.BLLSH) return &v;
    return nullptr;
}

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
    const PartnerVisit* v = partnerVisit(r);
    if (!v) return partnerNotFound();
    return partnerReply(texts({{"MZBH", v->BLLSH}, {"YYMC", "杭州市第一人民医院"}, {"BLRQ", v->date},
                               {"JZSJ", v->date}, {"YS", v->doctor}, {"CXMM", ""}, {"KSMC", v->department},
                               {"XM", "张伟"}, {"XB", "男"}, {"NL", "35"}, {"YYDH", "0571-56006600"},
                               {"FMIF", ""}, {"SCSJ", std::string(v->date) + " 12:00:00"}, {"BGZSF", "N"},
                               {"JZBH", std::string("JZ") + (v->BLLSH + 2)}, {"BLLX", "门诊病历"},
                               {"ZS", v->complaint}, {"XBS", v->history}, {"CBZD", v->diagnosis},
                               {"BLJWS", "既往体健。"}, {"JWGRJZS", "否认家族遗传病史。"},
                               {"YWGMS", "否认药物过敏史。"}}));
}

std::string partnerPrescriptionNumber(const PartnerVisit& v) { return std::string("CF") + (v.BLLSH + 2); }

std::string partnerPrescription(const pf::test::RecordedRequest& r) {
    const PartnerVisit* v = partnerVisit(r);
    if (!v) return partnerNotFound();
    return partnerReply(texts({{"CFBH", partnerPrescriptionNumber(*v)}, {"YYMC", "杭州市第一人民医院"},
                               {"CFRQ", std::string(v->date) + " 10:40:00"}, {"YS", v->doctor}, {"CXMM", ""},
                               {"KB", std::string(v->department) + "门诊"}, {"XM", "张伟"}, {"XB", "男"},
                               {"NL", "35"}, {"ZD", v->diagnosis}, {"FMIF", ""},
                               {"SCSJ", std::string(v->date) + " 12:10:00"}, {"BGZSF", "N"},
                               {"JZBH", std::string("JZ") + (v->BLLSH + 2)}}));
}

std::string partnerMedicines(const pf::test::RecordedRequest& r) {
    if (r.queryItem("ZHID") != kPartnerInstitution) return partnerNotFound();
    pf::Array data;
    auto medicine = [&](const char* number, const char* name, const char* strength, const char* sl, const char* dj,
                        const char* je, const char* yl) {
        data.push_back(pf::Value(texts({{"YPBH", number}, {"YPPH", "B20160215"}, {"YPMC", name},
                                        {"YPGG", strength}, {"SL", sl}, {"DW", "盒"}, {"DJ", dj}, {"JE", je},
                                        {"YF", "口服"}, {"YL", yl}})));
    };
    medicine("YP0221", "蓝芩口服液", "10ml*6支", "2", "19.8", "39.6", "一次10ml，一日3次");
    medicine("YP0315", "布洛芬缓释胶囊", "0.3g*20粒", "1", "14.5", "14.5", "一次1粒，一日2次");
    return pf::Json::write(pf::Value(pf::Dict{{"Status", pf::Value(std::int64_t(200))}, {"Data", pf::Value(std::move(data))}}));
}

// ---- prescriptions by account ("DA_YHJK_CFCX.asmx") and gene reports ("YHJK_JYBG.asmx") ----

std::string prescriptionRecord(const std::string& account) {
    const Visit& v = kVisits[0];
    return "<DA_CF_CFXX>" + el("HYBH", account) + el("YYBH", "1") + el("CFBH", kPrescription) +
           el("YYMC", "浙江省人民医院") + el("CFRQ", "2016-02-01 10:20:00") + el("YS", v.doctor) +
           el("KB", "呼吸内科门诊") + el("XM", "张伟") + el("XB", "男") + el("NL", "35") + el("ZD", v.diagnosis) +
           el("CXMM", "") + el("FMIF", "") + el("SCSJ", "2016-02-01 11:30:00") + el("YYJKDZ", "") +
           el("BGZSF", "N") + el("JZBH", v.JZBH) + el("CYBH", "1001") + "</DA_CF_CFXX>";
}

std::string prescriptions(const std::string& queryAccount, const std::string& account) {
    if (queryAccount != kDemoPrescriptionAccount && queryAccount != "CF778812")
        return ops::soap("GetCFListByCXZH", ops::status(0, "没有查到处方") + "<CFXXList></CFXXList>");
    return ops::soap("GetCFListByCXZH",
                     ops::status(0, "查询成功") + "<CFXXList>" + prescriptionRecord(account) + "</CFXXList>");
}

std::string geneRecord() {
    return "<RepInfo>" + el("HYBH", ops::kAccount) + el("YYBH", "625") + el("BGBH", kGeneReport) +
           el("YYMC", "国家人类基因组南方研究中心") + el("TJRQ", "2016-03-18") + el("JCYS", "林博士") +
           el("CXMM", "837521") + el("TJDW", "基因检测中心") + el("XM", "张伟") + el("XB", "男") + el("NL", "35") +
           el("YYDH", "021-50801888") + el("FMIF", "") + el("YYLOGO", "2016-03-25 10:00:00") + el("YYJKDZ", "") +
           el("BGZSF", "N") + el("DABH", "JY625001") + el("CYBH", "1001") + "</RepInfo>";
}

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
    if (endsWith(r.path, "DA_YHJK_CFCX.asmx")) {
        if (has("GetCFDetail")) return xml(medicines(field("CFBH")));
        if (has("GetCFListByCXZH")) return xml(prescriptions(field("CXZH"), field("HYBH")));
        return std::nullopt;
    }
    if (endsWith(r.path, "YHJK_JYD.asmx")) {
        // The holder's sheets: by his name with his mobile number, or by his query account.
        if (has("QueryJYDByMobile"))
            return xml(sheetList("QueryJYDByMobile", field("Param2") == "张伟" && field("Param1") == "13800138000"));
        if (has("QueryJYDByPWD")) return xml(sheetList("QueryJYDByPWD", field("Param2") == "JY778812"));
        if (has("QueryJYDDetail")) return xml(sheetDetail(field("Param2")));
        return std::nullopt;
    }
    if (endsWith(r.path, "YHJK_JYBG.asmx")) {
        if (has("QueryRepByMobile")) return xml(geneReports("QueryRepByMobile", field("Param2") == "张伟"));
        if (has("QueryRepByPWD")) return xml(geneReports("QueryRepByPWD", field("Param2") == "GT778812"));
        return std::nullopt;
    }
    if (!endsWith(r.path, "YHJK_MZBL.ASMX")) return std::nullopt;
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
    const Visit& v = kVisits[0];
    reply.insert(at, "<ListDZBL><DZBLInfo>" + el("HYBH", ops::kAccount) + el("YYBH", "1") + el("MZBH", "MZ778812") +
                         el("YYMC", "浙江省人民医院") + el("BLRQ", v.date) + el("YS", v.doctor) +
                         el("KSMC", v.department) + el("XM", "张伟") + el("XB", "男") + el("NL", "35") +
                         el("CXMM", "") + el("SCSJ", std::string(v.date) + " 11:00:00") + el("BGZSF", "N") +
                         el("JZBH", v.JZBH) + el("CYBH", "1001") + "</DZBLInfo></ListDZBL>" +
                         "<ListCF><DA_CF_CFXX>" + el("HYBH", ops::kAccount) + el("YYBH", "1") +
                         el("CFBH", kPrescription) + el("YYMC", "浙江省人民医院") + el("CFRQ", "2016-02-01 10:20:00") +
                         el("YS", v.doctor) + el("KB", "呼吸内科门诊") + el("XM", "张伟") + el("XB", "男") +
                         el("NL", "35") + el("ZD", v.diagnosis) + el("CXMM", "") +
                         el("SCSJ", "2016-02-01 11:30:00") + el("BGZSF", "N") + el("JZBH", v.JZBH) +
                         el("CYBH", "1001") + "</DA_CF_CFXX></ListCF>" + "<ListRepJYBG>" + geneRecord() +
                         "</ListRepJYBG>");
    return reply;
}

}  // namespace clinical_demo
