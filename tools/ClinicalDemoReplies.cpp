#include "tools/ClinicalDemoReplies.h"

#include "monitoring/DemoReadings.h"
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

// The medicines of the holder's prescription for his bronchitis (common generic medicines).
std::string medicines(const std::string& cfbh) {
    if (cfbh != kPrescription) return ops::soap("GetCFDetail", "");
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

}  // namespace

namespace clinical_demo {

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    const std::string body = r.bodyText();
    auto field = [&](const char* name) { return DemoReadings::requestField(body, name); };
    auto xml = [](std::string text) { return pf::test::LoopbackAnswer{200, "text/xml; charset=utf-8", std::move(text), {}, 0}; };
    if (endsWith(r.path, "DA_YHJK_CFCX.asmx") && body.find("<GetCFDetail") != std::string::npos)
        return xml(medicines(field("CFBH")));
    if (!endsWith(r.path, "YHJK_MZBL.ASMX")) return std::nullopt;
    if (body.find("<QueryDZBLByPWD") != std::string::npos) return xml(records(field("CXZH"), field("CXMM")));
    if (body.find("<QueryDZBLItems") != std::string::npos) return xml(items(field("JZBH")));
    return std::nullopt;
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
                         el("CYBH", "1001") + "</DA_CF_CFXX></ListCF>");
    return reply;
}

}  // namespace clinical_demo
