#pragma once
// What a member reads of one hospital exam report, taken from the report service's
// GetPhysicalInfo reply (or from the copy of that reply cached in the report row).
//
// The reply is a JSON object {"success": true, "data": {...}}; a reply whose "success" is
// not true (missing included) is a failure whose "error" text, when there is one, is shown.
// "data" holds the head of the report and its departments:
//   XM name, XB sex, NL age, TJRQ exam date, YYMC hospital, ZJYS chief examining doctor,
//   YYWZ hospital home page, ZJJL overall conclusion (HTML), JKJY health advice (HTML),
//   KSList departments, each with KSMC name, JCYS doctor, KSXJ the department's summary
//   and XMList items, each with XMBH number, XMMC name, JCJG result, JLDW unit, CKFW
//   reference range ("3.9-6.1", "3.9~6.1", "<5.2", ">1.04", or a text such as "阴性") and
//   YCBZ the hospital's abnormality mark ("↑"/"H"/"偏高", "↓"/"L"/"偏低", "阳性"/"异常"/"+"/"*").
// A list of one may arrive as a single object; numbers may arrive as numbers.
//
// An item is abnormal when the hospital marked it; an unmarked item with a numeric result
// and a numeric range is judged against the range (a value on a bound is normal).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"

enum class ExamItemFlag { Normal, High, Low, Abnormal };

class ExamItem {
public:
    std::string XMBH, XMMC, JCJG, JLDW, CKFW;
    ExamItemFlag flag = ExamItemFlag::Normal;
    // The department the item belongs to (its KSMC).
    std::string department;

    bool isAbnormal() const { return flag != ExamItemFlag::Normal; }
    // "↑", "↓", "异常" or "".
    std::string flagText() const;
    // The result with its unit ("148 mmHg").
    std::string resultText() const;

    // The flag of a result: the hospital's mark when it gives one, else the result read
    // against the reference range.
    static ExamItemFlag flagOf(const std::string& mark, const std::string& result, const std::string& range);
};

class ExamDepartment {
public:
    std::string KSMC, JCYS, KSXJ;
    // Abnormal items first, each group in the report's order.
    std::vector<ExamItem> items;

    std::size_t abnormalCount() const;
};

class HospitalReportDetail {
public:
    std::string XM, XB, NL, TJRQ, YYMC, ZJYS, YYWZ, ZJJL, JKJY;
    std::vector<ExamDepartment> departments;

    // The detail of a reply, or nothing for a failed reply, one without "data" or one whose
    // health advice the HTML reader refuses.
    static std::optional<HospitalReportDetail> fromReply(const pf::Value& reply);
    // The error text of a failed reply, when it gives one.
    static std::optional<std::string> errorOf(const pf::Value& reply);

    // Every abnormal item of the report, department by department.
    std::vector<ExamItem> abnormalItems() const;
    std::size_t itemCount() const;
};
