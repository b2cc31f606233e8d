#include "tools/EntryDemoReplies.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "platform/core/XmlDictionary.h"
#include "services/SoapEnvelope.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string el(const char* name, const std::string& value) { return XmlFragment::element(name, value).str(); }

struct Item {
    const char* category;
    const char* number;
    const char* name;
    const char* unit;
    const char* low;
    const char* high;
    const char* kind;
    const char* choices;
};

// Common reference ranges of an adult; kinds N number, C text, S two choices, D list.
constexpr Item kItems[] = {
    {"01", "101", "身高", "cm", "", "", "N", ""},
    {"01", "102", "体重", "kg", "", "", "N", ""},
    {"01", "103", "收缩压", "mmHg", "90", "140", "N", ""},
    {"01", "104", "舒张压", "mmHg", "60", "90", "N", ""},
    {"01", "105", "心率", "次/分", "60", "100", "N", ""},
    {"02", "201", "白细胞计数", "10^9/L", "3.5", "9.5", "N", ""},
    {"02", "202", "红细胞计数", "10^12/L", "4.3", "5.8", "N", ""},
    {"02", "203", "血红蛋白", "g/L", "130", "175", "N", ""},
    {"02", "204", "血小板计数", "10^9/L", "125", "350", "N", ""},
    {"02", "205", "血型", "", "", "", "D", "A型|B型|AB型|O型"},
    {"03", "301", "尿蛋白", "", "", "", "S", "阴性|阳性"},
    {"03", "302", "尿糖", "", "", "", "S", "阴性|阳性"},
    {"03", "303", "尿潜血", "", "", "", "S", "阴性|阳性"},
    {"03", "304", "尿比重", "", "1.003", "1.030", "N", ""},
    {"03", "305", "尿液颜色", "", "", "", "D", "淡黄色|黄色|深黄色|红色"},
    {"04", "401", "丙氨酸氨基转移酶", "U/L", "9", "50", "N", ""},
    {"04", "402", "天门冬氨酸氨基转移酶", "U/L", "15", "40", "N", ""},
    {"04", "403", "总胆红素", "μmol/L", "3.4", "20.5", "N", ""},
    {"04", "404", "白蛋白", "g/L", "40", "55", "N", ""},
    {"05", "501", "总胆固醇", "mmol/L", "2.86", "5.98", "N", ""},
    {"05", "502", "甘油三酯", "mmol/L", "0.56", "1.70", "N", ""},
    {"05", "503", "高密度脂蛋白胆固醇", "mmol/L", "1.04", "1.55", "N", ""},
    {"05", "504", "低密度脂蛋白胆固醇", "mmol/L", "", "3.37", "N", ""},
    {"06", "601", "空腹血糖", "mmol/L", "3.9", "6.1", "N", ""},
    {"06", "602", "糖化血红蛋白", "%", "4.0", "6.0", "N", ""},
    {"07", "701", "胸部X线", "", "", "", "C", ""},
    {"07", "702", "腹部B超", "", "", "", "C", ""},
};
constexpr std::pair<const char*, const char*> kCategories[] = {
    {"01", "一般检查"}, {"02", "血常规"}, {"03", "尿常规"}, {"04", "肝功能"},
    {"05", "血脂"},     {"06", "血糖"},   {"07", "影像检查"}};

std::string categoryOf(const std::string& number) {
    for (const Item& item : kItems)
        if (number == item.number)
            for (const auto& [code, name] : kCategories)
                if (std::string(code) == item.category) return name;
    return "一般检查";
}

// The holder's fixed-item report: the 13 fixed items and their values.
struct Fixed {
    const char* name;
    const char* unit;
    const char* low;
    const char* high;
    const char* value;
};
constexpr Fixed kFixed[13] = {
    {"身高", "cm", "", "", "172"},          {"体重", "kg", "", "", "76.5"},
    {"血压收缩压", "mmHg", "90", "140", "138"}, {"血压舒张压", "mmHg", "60", "90", "88"},
    {"心率", "次/分钟", "60", "100", "72"},    {"甘油三酯", "mmol/L", "0.22", "1.21", "1.65"},
    {"总胆固醇", "mmol/L", "2.86", "5.98", "5.2"}, {"红细胞计数", "10^12/L", "4", "5.5", "4.9"},
    {"血红蛋白浓度", "g/L", "120", "160", "148"}, {"尿酸", "mg/dL", "4.5", "8.2", "6.1"},
    {"总胆红素", "umol/L", "0", "6.48", "5.1"}, {"丙氨酸氨基转移酶", "U/L", "2", "40", "26"},
    {"空腹血糖", "mmol/L", "3.6", "6.1", "5.4"}};

// A report saved in this run.
struct Saved {
    std::string member, head;  // the TJ_TJBG_LR head as the report list carries it
    std::vector<pf::Value> items;
};
std::mutex savedMutex;
std::map<std::string, Saved>& saved() {
    static std::map<std::string, Saved> reports;
    return reports;
}
std::atomic<long long> nextReport{202612150001};

std::string itemXml(const std::string& TJPH, const pf::Value& item) {
    auto text = [&](const char* key) { return item.text(key).value_or(""); };
    const std::string number = text("XMBH");
    return "<TJ_TJBG_LR_XM>" + el("TJPH", TJPH) + el("XMBH", number) + el("XMMC", text("XMMC")) +
           el("JGZ", text("JGZ")) + el("JLDW", text("JLDW")) + el("CKXX", text("CKXX")) + el("CKSX", text("CKSX")) +
           el("TS", "") + el("SJLX", text("SJLX").empty() ? "N" : text("SJLX")) + el("FLMC", categoryOf(number)) +
           "</TJ_TJBG_LR_XM>";
}

std::string fixedItems() {
    std::string out;
    for (std::size_t i = 0; i < 13; ++i) {
        const Fixed& f = kFixed[i];
        out += "<TJ_TJBG_LR_XM>" + el("TJPH", entry_demo::kFixedReportId) + el("XMBH", std::to_string(i + 1)) +
               el("XMMC", f.name) + el("JGZ", f.value) + el("JLDW", f.unit) + el("CKXX", f.low) + el("CKSX", f.high) +
               el("TS", "") + el("SJLX", "N") + el("FLMC", "一般检查") + "</TJ_TJBG_LR_XM>";
    }
    return out;
}

const pf::Value* paramOf(const pf::Value& doc, const char* method) {
    const pf::Value* v = doc.get("soap:Envelope");
    for (const char* step : {"soap:Body", method, "param"}) v = v ? v->get(step) : nullptr;
    return v;
}

std::string operateReport(const pf::test::RecordedRequest& r) {
    const auto doc = pf::XmlDictionary::dictionaryFromXml(r.bodyText());
    const pf::Value* param = doc ? paramOf(*doc, "OperateReport") : nullptr;
    if (!param) return ops::refused("OperateReport", "请求有误");
    const std::string kind = param->text("type").value_or("");
    const pf::Value* model = param->get("model");
    const std::string given = model ? model->text("TJPH").value_or("") : "";
    if (kind == "Delete") {
        std::lock_guard<std::mutex> lock(savedMutex);
        saved().erase(given);
        return ops::done("OperateReport", "删除成功", given);
    }
    std::string member = model ? model->text("CYBH").value_or("") : "";
    if (member.empty() || member == "0") member = "1001";  // the holder's number on the server
    const std::string number = kind == "Add" || given.empty() ? "NL" + std::to_string(nextReport++) : given;
    Saved report;
    report.member = member;
    auto text = [&](const char* key) { return model ? model->text(key).value_or("") : ""; };
    report.head = "<TJ_TJBG_LR>" + el("TJPH", number) + el("TJRQ", text("TJRQ")) + el("TJYY", text("TJYY")) +
                  el("TJNL", text("TJNL")) + el("CYBH", member) + el("LB", "录入") + el("SM", "") +
                  (text("BGLX").empty() ? "" : el("BGLX", text("BGLX"))) + "</TJ_TJBG_LR>";
    if (const pf::Value* list = param->get("modelList"); list && list->get("TJ_TJBG_LR_XM")) {
        const pf::Value* records = list->get("TJ_TJBG_LR_XM");
        if (records->isDict()) report.items.push_back(*records);
        if (const pf::Array* all = records->array()) report.items.assign(all->begin(), all->end());
    }
    {
        std::lock_guard<std::mutex> lock(savedMutex);
        saved()[number] = std::move(report);
    }
    return ops::soap("OperateReport", "<ReturnSuccess>0</ReturnSuccess><ReturnMsg>保存成功</ReturnMsg>" +
                                          ops::status(0, "保存成功") + el("TJPH", number) + el("CYBH", member));
}

std::optional<std::string> reportItems(const std::string& number) {
    if (number == entry_demo::kFixedReportId)
        return ops::soap("GetReportDetial", ops::status(0, "成功") + "<modelList>" + fixedItems() + "</modelList>");
    std::lock_guard<std::mutex> lock(savedMutex);
    auto it = saved().find(number);
    if (it == saved().end()) return std::nullopt;
    std::string items;
    for (const pf::Value& item : it->second.items) items += itemXml(number, item);
    return ops::soap("GetReportDetial", ops::status(0, "成功") + "<modelList>" + items + "</modelList>");
}

}  // namespace

namespace entry_demo {

std::string templateReply() {
    std::string categories, items;
    for (const auto& [code, name] : kCategories)
        categories += "<TJ_TJBG_LR_XMFL>" + el("FLBH", code) + el("FLMC", name) + "</TJ_TJBG_LR_XMFL>";
    for (const Item& i : kItems) {
        items += "<TJ_TJBG_LR_XMBZ>" + el("FLBH", i.category) + el("XMBH", i.number) + el("XMMC", i.name) +
                 el("JLDW", i.unit) + el("CKXX", i.low) + el("CKSX", i.high) + el("SJLX", i.kind) +
                 el("SJSZX", i.choices) + "</TJ_TJBG_LR_XMBZ>";
    }
    return ops::soap("GetReportRecdTemplete", ops::status(0, "成功") + "<FLList>" + categories + "</FLList><modelList>" +
                                                  items + "</modelList>");
}

std::string withTypedReports(const std::string& member, std::string reply) {
    std::string heads;
    if (member == "1001")
        heads += "<TJ_TJBG_LR>" + el("TJPH", kFixedReportId) + el("TJRQ", "2016-04-15") +
                 el("TJYY", "杭州市西湖区社区卫生服务中心") + el("TJNL", "35") + el("CYBH", "1001") + el("LB", "录入") +
                 el("SM", "") + "</TJ_TJBG_LR>";
    {
        std::lock_guard<std::mutex> lock(savedMutex);
        for (const auto& [number, report] : saved())
            if (report.member == member) heads += report.head;
    }
    if (heads.empty()) return reply;
    const std::string close = "</GetReportListResult>";
    const auto at = reply.rfind(close);
    if (at == std::string::npos) return reply;
    reply.insert(at, "<modelList>" + heads + "</modelList>");
    return reply;
}

void reset() {
    std::lock_guard<std::mutex> lock(savedMutex);
    saved().clear();
}

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    if (!endsWith(r.path, "YHJK_BGLR.asmx")) return std::nullopt;
    const std::string body = r.bodyText();
    auto xml = [](std::string text) { return pf::test::LoopbackAnswer{200, "text/xml; charset=utf-8", std::move(text), {}, 0}; };
    if (body.find("<GetReportRecdTemplete") != std::string::npos) return xml(templateReply());
    if (body.find("<OperateReport ") != std::string::npos || body.find("<OperateReport>") != std::string::npos)
        return xml(operateReport(r));
    if (body.find("<GetReportDetial") != std::string::npos) {
        const auto doc = pf::XmlDictionary::dictionaryFromXml(body);
        const pf::Value* param = doc ? paramOf(*doc, "GetReportDetial") : nullptr;
        if (auto items = reportItems(param ? param->text("TJPH").value_or("") : "")) return xml(*items);
    }
    return std::nullopt;
}

}  // namespace entry_demo
