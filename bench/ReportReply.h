#pragma once
// A parsed GetReportList reply of n reports for the report benchmarks. The reply mixes the
// kinds as an account's archive does: of every 20 reports, 13 hospital exam reports, 1 gene
// report, 2 lab sheets, 1 medical record, 1 prescription and 2 typed-in or photographed
// reports, all of one member (1001 unless named) of account HY20160001.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace bench {

inline const std::string kAccount = "HY20160001";

inline pf::Dict dict(std::initializer_list<std::pair<const char*, std::string>> entries) {
    pf::Dict d;
    for (const auto& [k, v] : entries) d.set(k, pf::Value(v));
    return d;
}

inline std::string date(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "20%02d-%02d-%02d", 10 + i % 7, 1 + i % 12, 1 + i % 28);
    return text;
}

// Calls visit(list, record, fields) for each of n reports of the member; list 0..5 is the
// place of the report's list in the reply.
template <class Visit>
void eachReport(int n, const std::string& member, Visit&& visit) {
    for (int i = 0; i < n; ++i) {
        const std::string id = std::to_string(100000 + i);
        switch (i % 20) {
            case 13:
                visit(1, {{"HYBH", kAccount}, {"YYBH", "G001"}, {"BGBH", "JY" + id}, {"YYMC", "华因基因检测实验室"},
                          {"TJRQ", date(i)}, {"XM", "张伟"}, {"XB", "男"}, {"NL", "35"},
                          {"YYLOGO", date(i) + " 10:00:00"}, {"BGZSF", "N"}, {"CYBH", member}});
                break;
            case 14:
            case 15:
                visit(2, {{"YYBH", "H0571"}, {"JYH", "JYD" + id}, {"YYMC", "浙江省人民医院"}, {"JYSJ", date(i)},
                          {"JYYS", "陈检验师"}, {"SJKS", "内分泌科"}, {"XM", "张伟"}, {"XB", "男"}, {"NL", "35"},
                          {"SCSJ", date(i) + " 15:20:00"}, {"BGZSF", "N"}, {"JYDH", "D" + id}, {"CYBH", member}});
                break;
            case 16:
                visit(3, {{"YYBH", "H0571"}, {"MZBH", "MZ" + id}, {"YYMC", "浙江省人民医院"}, {"BLRQ", date(i)},
                          {"YS", "赵医生"}, {"KSMC", "呼吸内科"}, {"XM", "张伟"}, {"XB", "男"}, {"NL", "35"},
                          {"SCSJ", date(i) + " 11:00:00"}, {"BGZSF", "N"}, {"JZBH", "JZ" + id}, {"CYBH", member}});
                break;
            case 17:
                visit(4, {{"YYBH", "H0571"}, {"CFBH", "CF" + id}, {"YYMC", "浙江省人民医院"}, {"CFRQ", date(i)},
                          {"YS", "赵医生"}, {"KB", "呼吸内科门诊"}, {"XM", "张伟"}, {"XB", "男"}, {"NL", "35"},
                          {"ZD", "急性支气管炎"}, {"SCSJ", date(i) + " 11:30:00"}, {"BGZSF", "N"}, {"JZBH", "JZ" + id},
                          {"CYBH", member}});
                break;
            case 18:
            case 19:
                visit(5, {{"TJPH", "NL" + id}, {"TJRQ", date(i)}, {"TJYY", "社区卫生服务中心"}, {"TJNL", "35"},
                          {"CYBH", member}, {"LB", i % 20 == 18 ? "录入" : "图片"}, {"SM", ""},
                          {"BGLX", i % 20 == 18 ? "" : "体检报告"}});
                break;
            default:
                visit(0, {{"HYBH", kAccount}, {"YYBH", "H0571"}, {"BGBH", "TJ" + id}, {"YYMC", "浙江省人民医院体检中心"},
                          {"TJRQ", date(i)}, {"JCYS", "王医生"}, {"CXMM", "839201"}, {"TJDW", "杭州悠衡科技有限公司"},
                          {"XM", "张伟"}, {"XB", "男"}, {"NL", "35"}, {"YYDH", "0571-85893000"},
                          {"FMIF", "http://img.example.cn/cover/TJ" + id + ".jpg"},
                          {"YYLOGO", date(i) + " 09:12:33"}, {"BGZSF", "N"}, {"DABH", "DA" + id}, {"CYBH", member}});
        }
    }
}

using Fields = std::initializer_list<std::pair<const char*, std::string>>;

// The six lists' elements and their record elements, in the reply's order.
inline constexpr std::pair<const char*, const char*> kLists[] = {
    {"ListRepTJ", "RepInfo"}, {"ListRepJYBG", "RepInfo"}, {"ListJYD", "JYDInfo"},
    {"ListDZBL", "DZBLInfo"}, {"ListCF", "DA_CF_CFXX"},  {"modelList", "TJ_TJBG_LR"}};

// A parsed reply with n reports of the member in the six lists.
inline pf::Value reply(int n, const std::string& member = "1001") {
    pf::Array lists[6];
    eachReport(n, member, [&](int list, Fields fields) { lists[list].push_back(pf::Value(dict(fields))); });
    pf::Dict r;
    r.set("Status", pf::Value(dict({{"ReturnSuccess", "0"}, {"ReturnMsg", "成功"}})));
    for (int i = 0; i < 6; ++i) {
        pf::Dict d;
        d.set(kLists[i].second, pf::Value(std::move(lists[i])));
        r.set(kLists[i].first, pf::Value(std::move(d)));
    }
    return pf::Value(std::move(r));
}

// The reply as the operator sends it: the SOAP envelope around the lists' elements. Written
// list by list straight from the records, so that making it holds no more than its text.
inline std::string replyXml(int n, const std::string& member = "1001") {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body><GetReportListResponse "
        "xmlns=\"http://ws.example-operator.cn/\"><GetReportListResult>"
        "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status>";
    auto element = [&out](const char* name, const std::string& text) {
        out += '<';
        out += name;
        out += '>';
        out += text;
        out += "</";
        out += name;
        out += '>';
    };
    for (int i = 0; i < 6; ++i) {
        const char* list = kLists[i].first;
        const char* record = kLists[i].second;
        out += std::string("<") + list + ">";
        eachReport(n, member, [&](int at, Fields fields) {
            if (at != i) return;
            out += std::string("<") + record + ">";
            for (const auto& [key, value] : fields) element(key, value);
            out += std::string("</") + record + ">";
        });
        out += std::string("</") + list + ">";
    }
    return out + "</GetReportListResult></GetReportListResponse></soap:Body></soap:Envelope>";
}

}  // namespace bench
