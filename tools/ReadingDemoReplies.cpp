#include "tools/ReadingDemoReplies.h"

#include <map>

#include "foundation/Configuration.h"
#include "tools/OperatorReplies.h"

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

pf::test::LoopbackAnswer json(std::string body) { return {200, "application/json", std::move(body), {}, 0}; }

std::string item(const char* no, const char* name, const char* result, const char* unit, const char* range,
                 const char* mark = "") {
    return std::string("{\"XMBH\":\"") + no + "\",\"XMMC\":\"" + name + "\",\"JCJG\":\"" + result + "\",\"JLDW\":\"" +
           unit + "\",\"CKFW\":\"" + range + "\",\"YCBZ\":\"" + mark + "\"}";
}

std::string department(const char* name, const char* doctor, const char* summary, const std::string& items) {
    return std::string("{\"KSMC\":\"") + name + "\",\"JCYS\":\"" + doctor + "\",\"KSXJ\":\"" + summary +
           "\",\"XMList\":[" + items + "]}";
}

// The 2016 report of 张伟: raised blood pressure and blood lipids; its links open the
// interpretations the demo's own API host serves.
std::string report2016() {
    const std::string api = Configuration::shared().string(ConfigKey::kApiHost);
    return "{\"success\":true,\"data\":{\"XM\":\"张伟\",\"XB\":\"男\",\"NL\":\"35\",\"TJRQ\":\"2016-05-03\","
           "\"YYMC\":\"浙江省人民医院体检中心\",\"ZJYS\":\"王医生\",\"YYWZ\":\"http://www.zjsrmyy.example/\","
           "\"ZJJL\":\"<p>1. <a href=\\\"" + api + "api/Sick/SickDetail?YYBH=85&JBBH=7055\\\">血压偏高</a>："
           "收缩压146mmHg，舒张压92mmHg。</p><p>2. <a href=\\\"" + api + "api/Sick/SickDetail?YYBH=85&JBBH=3012\\\">"
           "血脂异常</a>：总胆固醇6.21mmol/L，甘油三酯2.38mmol/L。</p><p>3. 其余项目未见明显异常。</p>\","
           "\"JKJY\":\"<p>低盐低脂饮食，每日食盐不超过5克；每周运动不少于150分钟，控制体重；1个月后复测血压，3个月后复查血脂。</p>\","
           "\"KSList\":[" +
           department("一般检查", "王芳", "血压偏高，体重指数偏高。",
                      item("1001", "身高", "172", "cm", "") + "," + item("1002", "体重", "79.0", "kg", "") + "," +
                          item("1003", "体重指数", "26.7", "kg/m²", "18.5-23.9") + "," +
                          item("1004", "收缩压", "146", "mmHg", "90-139", "↑") + "," +
                          item("1005", "舒张压", "92", "mmHg", "60-89", "↑") + "," +
                          item("1006", "脉搏", "74", "次/分", "60-100")) +
           "," +
           department("血生化", "赵强", "血脂异常。",
                      item("2031", "总胆固醇", "6.21", "mmol/L", "2.80-5.20", "↑") + "," +
                          item("2032", "甘油三酯", "2.38", "mmol/L", "0.56-1.70", "↑") + "," +
                          item("2033", "高密度脂蛋白", "1.10", "mmol/L", "1.04-1.55") + "," +
                          item("2034", "空腹血糖", "5.3", "mmol/L", "3.9-6.1") + "," +
                          item("2035", "谷丙转氨酶", "28", "U/L", "0-40")) +
           "," +
           department("尿常规", "赵强", "未见异常。",
                      item("3001", "尿蛋白", "阴性", "", "阴性") + "," + item("3002", "尿糖", "阴性", "", "阴性")) +
           "," + department("心电图", "孙丽", "窦性心律，正常心电图。", item("4001", "心电图", "窦性心律", "", "")) +
           "]}}";
}

// The 2015 report: everything in range but a slightly raised blood pressure.
std::string report2015() {
    return "{\"success\":true,\"data\":{\"XM\":\"张伟\",\"XB\":\"男\",\"NL\":\"34\",\"TJRQ\":\"2015-05-11\","
           "\"YYMC\":\"浙江省人民医院体检中心\",\"ZJYS\":\"李医生\","
           "\"ZJJL\":\"<p>收缩压临界偏高（140mmHg），建议定期监测血压。其余项目未见明显异常。</p>\","
           "\"KSList\":[" +
           department("一般检查", "王芳", "血压临界偏高。",
                      item("1004", "收缩压", "140", "mmHg", "90-139", "↑") + "," +
                          item("1005", "舒张压", "86", "mmHg", "60-89")) +
           "," +
           department("血生化", "赵强", "未见异常。",
                      item("2031", "总胆固醇", "5.02", "mmol/L", "2.80-5.20") + "," +
                          item("2034", "空腹血糖", "5.0", "mmol/L", "3.9-6.1")) +
           "]}}";
}

const std::map<std::string, std::string>& interpretations() {
    static const std::map<std::string, std::string> all = {
        {"总胆固醇",
         R"J({"XMMC":"总胆固醇","XMBH":"2031","DZS":128,"data":[{"name":"项目简介","description":"<p>总胆固醇(TC)是指血液中各种脂蛋白所含胆固醇的总和，是评估血脂水平、预测动脉粥样硬化风险的常用指标。</p>"},{"name":"临床意义","description":"<p><b>偏高：</b>见于高脂血症、动脉粥样硬化、糖尿病、肾病综合征、甲状腺功能减退等。</p><p><b>偏低：</b>见于严重肝病、营养不良、甲状腺功能亢进等。</p>"},{"name":"健康建议","description":"<p>少吃动物内脏、肥肉和油炸食品，多吃蔬菜、全谷物；每周进行150分钟中等强度运动；戒烟限酒，3～6个月后复查血脂。</p>"}]})J"},
        {"收缩压",
         R"J({"XMMC":"收缩压","XMBH":"1004","DZS":96,"data":[{"name":"项目简介","description":"<p>收缩压是心脏收缩时血液对血管壁的最高压力，俗称“高压”，正常成人为90～139mmHg。</p>"},{"name":"临床意义","description":"<p>多次测量收缩压≥140mmHg可诊断为高血压；偶尔偏高可能与紧张、饮酒、睡眠不足有关。</p>"},{"name":"健康建议","description":"<p>限制食盐，控制体重，规律作息；在家每天早晚各测一次血压并记录，持续偏高请到心内科就诊。</p>"}]})J"},
    };
    return all;
}

std::string typedInReport() {
    auto row = [](const char* no, const char* name, const char* value, const char* unit, const char* lo,
                  const char* hi, const char* kind, const char* category) {
        return std::string("<TJ_TJBG_LR_XM><TJPH>NL201605200001</TJPH><XMBH>") + no + "</XMBH><XMMC>" + name +
               "</XMMC><JGZ>" + value + "</JGZ><JLDW>" + unit + "</JLDW><CKXX>" + lo + "</CKXX><CKSX>" + hi +
               "</CKSX><TS></TS><SJLX>" + kind + "</SJLX><FLMC>" + category + "</FLMC></TJ_TJBG_LR_XM>";
    };
    return operator_replies::soap(
        "GetReportDetial",
        operator_replies::status(0, "成功") + "<modelList>" + row("11", "身高", "172", "cm", "", "", "N", "一般检查") +
            row("12", "体重", "78", "kg", "", "", "N", "一般检查") +
            row("13", "收缩压", "138", "mmHg", "90", "139", "N", "一般检查") +
            row("21", "空腹血糖", "6.5", "mmol/L", "3.9", "6.1", "N", "血生化") +
            row("22", "总胆固醇", "5.6", "mmol/L", "2.8", "5.2", "N", "血生化") +
            row("31", "尿蛋白", "阴性", "", "", "", "S", "尿常规") + "</modelList>");
}

}  // namespace

std::optional<pf::test::LoopbackAnswer> reading_demo::answer(const pf::test::RecordedRequest& r) {
    if (endsWith(r.path, "/Report/GetPhysicalInfo")) {
        std::string report;
        for (const auto& [name, value] : r.formItems())
            if (name == "user.PublishID") report = value;
        if (report == "TJ2016050301") return json(report2016());
        if (report == "TJ2015051102") return json(report2015());
        return json(R"J({"success":false,"error":"未找到该报告"})J");
    }
    if (endsWith(r.path, "/apiGene/Sick/TJXMDetail")) {
        const auto name = r.queryItem("XMMC").value_or("");
        const auto found = interpretations().find(name);
        if (found != interpretations().end()) return json(found->second);
    }
    if (endsWith(r.path, "/apiGene/News/List/") && r.queryItem("ShowLocation") == "JD") {
        return json(R"J({"data":[{"ID":"501","Title":"体检报告上的箭头，哪些需要重视？","Time":"2016-05-10 09:00:00","Url":""},{"ID":"502","Title":"血脂偏高，饮食上要注意这几点","Time":"2016-04-28 15:20:00","Url":""}]})J");
    }
    if (endsWith(r.path, "YHJK_BGLR.asmx") && r.bodyText().find("<GetReportDetial") != std::string::npos) {
        return pf::test::LoopbackAnswer{200, "text/xml; charset=utf-8", typedInReport(), {}, 0};
    }
    return std::nullopt;
}
