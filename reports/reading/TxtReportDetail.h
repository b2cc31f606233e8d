#pragma once
// The items of a typed-in report as its reading screen shows them, from the result record
// of the GetReportDetial reply (read by TxtReportNetService), whose Status › ReturnSuccess is 0 on
// success and whose modelList holds one TJ_TJBG_LR_XM
// record per saved item (TJPH, XMBH, XMMC, JGZ result, JLDW unit, CKXX and CKSX bounds, TS,
// SJLX kind, FLBH and FLMC its category). The result record is what the report row caches
// (as JSON text), so a cached copy reads exactly like a reply.
//
// Items are grouped by category in the order the categories first appear (items without
// one under "其他项目"); inside a category the out-of-range items come first.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "records/HospitalReportDetail.h"

class TxtReportItem {
public:
    pf::Value record;  // the TJ_TJBG_LR_XM record as received
    std::string XMBH, XMMC, JGZ, JLDW, SJLX, FLMC;
    std::string range;  // "参考范围:3.9~6.1" or ""
    ExamItemFlag flag = ExamItemFlag::Normal;

    bool isAbnormal() const { return flag != ExamItemFlag::Normal; }
};

class TxtReportCategory {
public:
    std::string FLMC;
    std::vector<TxtReportItem> items;
};

class TxtReportDetail {
public:
    static constexpr const char* kOtherCategory = "其他项目";

    std::vector<TxtReportCategory> categories;

    static TxtReportDetail fromResult(const pf::Value& result);

    std::size_t itemCount() const;
    std::size_t abnormalCount() const;
    // The saved items that hold a result, keyed by item number text, each the record as
    // received (JGZ and FLMC among its fields): what the report's editor starts from.
    pf::Dict savedItemsWithResult() const;
};
