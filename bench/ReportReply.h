#pragma once
// A GetReportList reply of n reports for the report benchmarks, made of the records of the
// demo holder's report list (the reply catalogue's "report-list-1001", which holds every
// kind), numbered and dated in code. The reply mixes the kinds as an account's archive
// does: of every 20 reports, 13 hospital exam reports, 1 gene report, 2 lab sheets, 1
// medical record, 1 prescription and 2 typed-in or photographed reports, all of one member
// (1001 unless named) of account HY20160001.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/CatalogueReplies.h"
#include "platform/core/Value.h"

namespace bench {

inline const std::string kAccount = "HY20160001";

inline std::string date(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "20%02d-%02d-%02d", 10 + i % 7, 1 + i % 12, 1 + i % 28);
    return text;
}

// The six lists' elements and their record elements, in the reply's order.
inline constexpr std::pair<const char*, const char*> kLists[] = {
    {"ListRepTJ", "RepInfo"}, {"ListRepJYBG", "RepInfo"}, {"ListJYD", "JYDInfo"},
    {"ListDZBL", "DZBLInfo"}, {"ListCF", "DA_CF_CFXX"},  {"modelList", "TJ_TJBG_LR"}};

// The demo holder's report list, and the records of each of its six lists.
inline const std::string& sampleReportList() { return cataloguePart("report-list-1001"); }
inline const std::vector<std::string>& sampleRecords(int list) {
    static const std::vector<std::vector<std::string>> records = [] {
        std::vector<std::vector<std::string>> out;
        for (const auto& [name, record] : kLists) out.push_back(recordsOf(recordsOf(sampleReportList(), name)[0], record));
        return out;
    }();
    return records[std::size_t(list)];
}

// Report i of the member in list `list` (0..5): a sample record of that list with the
// report's own number, dates and member.
inline std::string numberedReport(int list, int i, const std::string& member) {
    const std::string id = std::to_string(100000 + i);
    const auto& samples = sampleRecords(list);
    std::string r = samples[std::size_t(i) % samples.size()];
    const auto set = [&r](const char* field, const std::string& text) { r = withField(std::move(r), field, text); };
    switch (list) {
        case 0:
            set("BGBH", "TJ" + id), set("TJRQ", date(i)), set("YYLOGO", date(i) + " 09:12:33"), set("DABH", "DA" + id);
            break;
        case 1: set("BGBH", "JY" + id), set("TJRQ", date(i)), set("YYLOGO", date(i) + " 10:00:00"); break;
        case 2:
            set("JYH", "JYD" + id), set("JYSJ", date(i)), set("SCSJ", date(i) + " 15:20:00"), set("JYDH", "D" + id);
            break;
        case 3:
            set("MZBH", "MZ" + id), set("BLRQ", date(i)), set("SCSJ", date(i) + " 11:00:00"), set("JZBH", "JZ" + id);
            break;
        case 4:
            set("CFBH", "CF" + id), set("CFRQ", date(i)), set("SCSJ", date(i) + " 11:30:00"), set("JZBH", "JZ" + id);
            break;
        default: set("TJPH", "NL" + id), set("TJRQ", date(i));
    }
    set("CYBH", member);
    return r;
}

// Calls visit(list, record) for each of n reports of the member, the record as the reply
// carries it; list 0..5 is the place of the report's list in the reply.
template <class Visit>
void eachReport(int n, const std::string& member, Visit&& visit) {
    for (int i = 0; i < n; ++i) {
        const int at = i % 20;
        const int list = at == 13 ? 1 : at == 14 || at == 15 ? 2 : at == 16 ? 3 : at == 17 ? 4 : at >= 18 ? 5 : 0;
        visit(list, numberedReport(list, i, member));
    }
}

// The n reports' records of each list, in the reply's order.
inline std::vector<std::vector<std::string>> reportsByList(int n, const std::string& member) {
    std::vector<std::vector<std::string>> lists(6);
    eachReport(n, member, [&](int list, std::string record) { lists[std::size_t(list)].push_back(std::move(record)); });
    return lists;
}

// A parsed reply with n reports of the member in the six lists.
inline pf::Value reply(int n, const std::string& member = "1001") {
    const auto lists = reportsByList(n, member);
    pf::Dict r;
    r.set("Status", pf::Value(recordFields(recordsOf(sampleReportList(), "Status")[0])));
    for (int i = 0; i < 6; ++i) {
        pf::Array records;
        for (const std::string& record : lists[std::size_t(i)]) records.push_back(pf::Value(recordFields(record)));
        pf::Dict d;
        d.set(kLists[i].second, pf::Value(std::move(records)));
        r.set(kLists[i].first, pf::Value(std::move(d)));
    }
    return pf::Value(std::move(r));
}

// The reply as the operator sends it: the sample's envelope and status around the six
// lists of the n reports.
inline std::string replyXml(int n, const std::string& member = "1001") {
    const std::string& sample = sampleReportList();
    const std::string status = "</Status>", result = "</GetReportListResult>";
    const std::size_t lists = sample.find(status) + status.size(), end = sample.rfind(result);
    std::string out = sample.substr(0, lists);
    const auto records = reportsByList(n, member);
    for (int i = 0; i < 6; ++i) {
        out += std::string("<") + kLists[i].first + ">";
        for (const std::string& record : records[std::size_t(i)]) out += record;
        out += std::string("</") + kLists[i].first + ">";
    }
    return out + sample.substr(end);
}

}  // namespace bench
