#pragma once
// A parsed GetReportList reply of n reports for the report benchmarks. The reply mixes the
// kinds as an account's archive does: of every 20 reports, 13 hospital exam reports, 1 gene
// report, 2 lab sheets, 1 medical record, 1 prescription and 2 typed-in or photographed
// reports, all of one member (1001 unless named) of account HY20160001.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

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

// A parsed reply with n reports of the member in the six lists.
inline pf::Value reply(int n, const std::string& member = "1001") {
    pf::Array exam, gene, lab, record, prescription, typed;
    for (int i = 0; i < n; ++i) {
        const std::string id = std::to_string(100000 + i);
        switch (i % 20) {
            case 13:
                gene.push_back(pf::Value(dict({{"HYBH", kAccount}, {"YYBH", "G001"}, {"BGBH", "JY" + id}, {"YYMC", "华因基因检测实验室"},
                                              {"TJRQ", date(i)}, {"XM", "张伟"}, {"XB", "男"}, {"NL", "35"},
                                              {"YYLOGO", date(i) + " 10:00:00"}, {"BGZSF", "N"}, {"CYBH", member}})));
                break;
            case 14:
            case 15:
                lab.push_back(pf::Value(dict({{"YYBH", "H0571"}, {"JYH", "JYD" + id}, {"YYMC", "浙江省人民医院"}, {"JYSJ", date(i)},
                                             {"JYYS", "陈检验师"}, {"SJKS", "内分泌科"}, {"XM", "张伟"}, {"XB", "男"}, {"NL", "35"},
                                             {"SCSJ", date(i) + " 15:20:00"}, {"BGZSF", "N"}, {"JYDH", "D" + id}, {"CYBH", member}})));
                break;
            case 16:
                record.push_back(pf::Value(dict({{"YYBH", "H0571"}, {"MZBH", "MZ" + id}, {"YYMC", "浙江省人民医院"}, {"BLRQ", date(i)},
                                                {"YS", "赵医生"}, {"KSMC", "呼吸内科"}, {"XM", "张伟"}, {"XB", "男"}, {"NL", "35"},
                                                {"SCSJ", date(i) + " 11:00:00"}, {"BGZSF", "N"}, {"JZBH", "JZ" + id}, {"CYBH", member}})));
                break;
            case 17:
                prescription.push_back(pf::Value(dict({{"YYBH", "H0571"}, {"CFBH", "CF" + id}, {"YYMC", "浙江省人民医院"},
                                                      {"CFRQ", date(i)}, {"YS", "赵医生"}, {"KB", "呼吸内科门诊"}, {"XM", "张伟"},
                                                      {"XB", "男"}, {"NL", "35"}, {"ZD", "急性支气管炎"}, {"SCSJ", date(i) + " 11:30:00"},
                                                      {"BGZSF", "N"}, {"JZBH", "JZ" + id}, {"CYBH", member}})));
                break;
            case 18:
            case 19:
                typed.push_back(pf::Value(dict({{"TJPH", "NL" + id}, {"TJRQ", date(i)}, {"TJYY", "社区卫生服务中心"}, {"TJNL", "35"},
                                               {"CYBH", member}, {"LB", i % 20 == 18 ? "录入" : "图片"}, {"SM", ""},
                                               {"BGLX", i % 20 == 18 ? "" : "体检报告"}})));
                break;
            default:
                exam.push_back(pf::Value(dict({{"HYBH", kAccount}, {"YYBH", "H0571"}, {"BGBH", "TJ" + id}, {"YYMC", "浙江省人民医院体检中心"},
                                              {"TJRQ", date(i)}, {"JCYS", "王医生"}, {"CXMM", "839201"}, {"TJDW", "杭州悠衡科技有限公司"},
                                              {"XM", "张伟"}, {"XB", "男"}, {"NL", "35"}, {"YYDH", "0571-85893000"},
                                              {"FMIF", "http://img.example.cn/cover/TJ" + id + ".jpg"},
                                              {"YYLOGO", date(i) + " 09:12:33"}, {"BGZSF", "N"}, {"DABH", "DA" + id},
                                              {"CYBH", member}})));
        }
    }
    auto list = [](const char* record, pf::Array records) {
        pf::Dict d;
        d.set(record, pf::Value(std::move(records)));
        return pf::Value(std::move(d));
    };
    pf::Dict r;
    r.set("Status", pf::Value(dict({{"ReturnSuccess", "0"}, {"ReturnMsg", "成功"}})));
    r.set("ListRepTJ", list("RepInfo", std::move(exam)));
    r.set("ListRepJYBG", list("RepInfo", std::move(gene)));
    r.set("ListJYD", list("JYDInfo", std::move(lab)));
    r.set("ListDZBL", list("DZBLInfo", std::move(record)));
    r.set("ListCF", list("DA_CF_CFXX", std::move(prescription)));
    r.set("modelList", list("TJ_TJBG_LR", std::move(typed)));
    return pf::Value(std::move(r));
}

// The reply as the operator sends it: the SOAP envelope around the lists' elements.
inline std::string replyXml(int n, const std::string& member = "1001") {
    std::string out;
    auto write = [&out](auto& self, const std::string& name, const pf::Value& v) -> void {
        if (const pf::Array* items = v.array()) {
            for (const pf::Value& item : *items) self(self, name, item);
            return;
        }
        out += "<" + name + ">";
        if (const pf::Dict* d = v.dict())
            for (const auto& [key, value] : *d) self(self, key, value);
        else if (const std::string* text = v.string())
            out += *text;
        out += "</" + name + ">";
    };
    const pf::Value r = reply(n, member);
    for (const auto& [key, value] : *r.dict()) write(write, key, value);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body><GetReportListResponse "
           "xmlns=\"http://ws.example-operator.cn/\"><GetReportListResult>" +
           out + "</GetReportListResult></GetReportListResponse></soap:Body></soap:Envelope>";
}

}  // namespace bench
