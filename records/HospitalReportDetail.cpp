/*
 * Turns a report service reply into the departments and items a member reads, and decides which
 * results count as abnormal. Parsing does the work once: it flags each item, drops unnamed ones
 * and sorts the abnormal ones to the front of their department. The later queries only walk that
 * result, so they rely on the flags and order set there.
 */
#include "records/HospitalReportDetail.h"

#include <algorithm>
#include <cctype>

#include "platform/core/HtmlText.h"
#include "platform/core/Text.h"
#include "records/ExamItemRange.h"
#include "records/ReplyFields.h"

using reading::replyList;
using reading::replyText;

std::string ExamItem::flagText() const {
    switch (flag) {
        case ExamItemFlag::High: return "↑";
        case ExamItemFlag::Low: return "↓";
        case ExamItemFlag::Abnormal: return "异常";
        case ExamItemFlag::Normal: break;
    }
    return "";
}

// An item without a unit gives the bare result, with no trailing space.
std::string ExamItem::resultText() const { return JLDW.empty() ? JCJG : JCJG + " " + JLDW; }

// The mark is trimmed and uppercased first, so " h " reads as "H". A known mark wins over the
// range: "H" with result 5.0 and range 3.9-6.1 is still High. An empty or unknown mark falls
// through to the range.
ExamItemFlag ExamItem::flagOf(const std::string& mark, const std::string& result, const std::string& range) {
    const std::string m = pf::Text::uppercase(pf::Text::trim(mark));
    if (m == "↑" || m == "H" || m == "高" || m == "偏高" || m == "HIGH") return ExamItemFlag::High;
    if (m == "↓" || m == "L" || m == "低" || m == "偏低" || m == "LOW") return ExamItemFlag::Low;
    if (m == "阳性" || m == "异常" || m == "+" || m == "*" || m == "Y" || m == "1") return ExamItemFlag::Abnormal;
    return ExamItemRange::fromText(range).judge(result);
}

// After fromReply this is also the index of the first normal item, as abnormal ones come first.
std::size_t ExamDepartment::abnormalCount() const {
    return std::size_t(std::count_if(items.begin(), items.end(), [](const ExamItem& i) { return i.isAbnormal(); }));
}

// Does not look at "success", so ask it only about a reply already known to have failed. "error"
// is preferred, and "message" is used when that is empty.
std::optional<std::string> HospitalReportDetail::errorOf(const pf::Value& reply) {
    const std::string error = replyText(reply, "error");
    if (!error.empty()) return error;
    const std::string message = replyText(reply, "message");
    if (!message.empty()) return message;
    return std::nullopt;
}

std::optional<HospitalReportDetail> HospitalReportDetail::fromReply(const pf::Value& reply) {
    if (!reading::replySucceeded(reply)) return std::nullopt;
    const pf::Value* data = reply.get("data");
    if (!data || !data->isDict()) return std::nullopt;
    HospitalReportDetail d;
    d.XM = replyText(*data, "XM");
    d.XB = replyText(*data, "XB");
    d.NL = replyText(*data, "NL");
    d.TJRQ = replyText(*data, "TJRQ");
    // Keeps the date alone: "2023-05-06T08:30:00" becomes "2023-05-06", and a text without "T"
    // stays whole.
    if (auto t = pf::Text::utf16IndexOf(d.TJRQ, "T")) d.TJRQ = pf::Text::utf16SubstringTo(d.TJRQ, *t);
    d.YYMC = replyText(*data, "YYMC");
    d.ZJYS = replyText(*data, "ZJYS");
    d.YYWZ = replyText(*data, "YYWZ");
    d.ZJJL = replyText(*data, "ZJJL");
    d.JKJY = replyText(*data, "JKJY");
    // The advice is shown as styled text: one the HTML reader refuses (too large, too deep)
    // makes the detail unreadable rather than shown as markup.
    if (!d.JKJY.empty() && !pf::HtmlText::parse(d.JKJY)) return std::nullopt;
    for (const pf::Value* k : replyList(data->get("KSList"))) {
        ExamDepartment dep;
        dep.KSMC = replyText(*k, "KSMC");
        dep.JCYS = replyText(*k, "JCYS");
        dep.KSXJ = replyText(*k, "KSXJ");
        // Normal items wait here while abnormal ones go straight into the department. Items A
        // normal, B high, C normal, D low end up as B, D, A, C.
        std::vector<ExamItem> normal;
        for (const pf::Value* x : replyList(k->get("XMList"))) {
            ExamItem item;
            item.XMBH = replyText(*x, "XMBH");
            item.XMMC = replyText(*x, "XMMC");
            item.JCJG = replyText(*x, "JCJG");
            item.JLDW = replyText(*x, "JLDW");
            item.CKFW = replyText(*x, "CKFW");
            // Copied into the item so that it still names its department once abnormalItems has
            // taken it out.
            item.department = dep.KSMC;
            item.flag = ExamItem::flagOf(replyText(*x, "YCBZ"), item.JCJG, item.CKFW);
            // An item without a name is dropped even when marked abnormal, so no count includes
            // it.
            if (item.XMMC.empty()) continue;
            (item.isAbnormal() ? dep.items : normal).push_back(std::move(item));
        }
        dep.items.insert(dep.items.end(), std::make_move_iterator(normal.begin()),
                         std::make_move_iterator(normal.end()));
        // A department without items is kept too, with its doctor and summary.
        d.departments.push_back(std::move(dep));
    }
    return d;
}

// Returns copies, which stay valid after the detail is gone.
std::vector<ExamItem> HospitalReportDetail::abnormalItems() const {
    std::vector<ExamItem> out;
    for (const ExamDepartment& dep : departments)
        for (const ExamItem& item : dep.items)
            if (item.isAbnormal()) out.push_back(item);
    return out;
}

std::size_t HospitalReportDetail::itemCount() const {
    std::size_t n = 0;
    for (const ExamDepartment& dep : departments) n += dep.items.size();
    return n;
}
