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

std::string el(const char* name, const std::string& value) { return XmlFragment::element(name, value).str(); }

// The category of an item of the entry template (the catalogue's GetReportRecdTemplete reply:
// common reference ranges of an adult), by the item's number.
std::string categoryOf(const std::string& number) {
    static const std::map<std::string, std::string> byItem = [] {
        const std::string& reply = *ops::catalogue().soap("GetReportRecdTemplete");
        const auto value = [](const std::string& record, const std::string& name) {
            const auto from = record.find("<" + name + ">"), to = record.find("</" + name + ">");
            return from == std::string::npos || to == std::string::npos ? std::string()
                                                                        : record.substr(from + name.size() + 2, to - from - name.size() - 2);
        };
        std::map<std::string, std::string> categories, out;
        for (const std::string& c : pf::test::ReplyCatalogue::elements(reply, "TJ_TJBG_LR_XMFL"))
            categories.emplace(value(c, "FLBH"), value(c, "FLMC"));
        for (const std::string& item : pf::test::ReplyCatalogue::elements(reply, "TJ_TJBG_LR_XMBZ"))
            if (auto c = categories.find(value(item, "FLBH")); c != categories.end()) out.emplace(value(item, "XMBH"), c->second);
        return out;
    }();
    auto it = byItem.find(number);
    return it == byItem.end() ? "一般检查" : it->second;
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
    if (!r.path.ends_with("YHJK_BGLR.asmx")) return std::nullopt;
    const std::string body = r.bodyText();
    auto xml = [](std::string text) { return pf::test::LoopbackAnswer{200, "text/xml; charset=utf-8", std::move(text), {}, 0}; };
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
