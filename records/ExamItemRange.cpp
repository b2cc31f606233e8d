/*
 * Turns the texts of bounds and results into numbers and places a result against its range. Both
 * factories and judge read through numberOf, so a bound and a result follow the same parsing
 * rules. Whatever cannot be read stays an absent bound, and judge skips the test for an absent
 * bound.
 */
#include "records/ExamItemRange.h"

#include <cstdlib>

#include "platform/core/Text.h"
#include "records/HospitalReportDetail.h"

// Scans the longest plain decimal prefix and hands only that to strtod, so exponents, hex and
// "inf" are not read: "5.2 mmol" gives 5.2, "1e5" gives 1, "-" gives nothing.
std::optional<double> ExamItemRange::numberOf(const std::string& text) {
    const std::string t = pf::Text::trim(text);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool digits = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, digits = true;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, digits = true;
    }
    if (!digits) return std::nullopt;
    return std::strtod(t.substr(0, i).c_str(), nullptr);
}

ExamItemRange ExamItemRange::fromBounds(const std::optional<std::string>& CKXX,
                                        const std::optional<std::string>& CKSX) {
    ExamItemRange r;
    if (CKXX) r.lower = numberOf(*CKXX);
    if (CKSX) r.upper = numberOf(*CKSX);
    return r;
}

ExamItemRange ExamItemRange::fromText(const std::string& range) {
    ExamItemRange r;
    std::string t = pf::Text::trim(range);
    for (const char* le : {"≤", "<"}) {
        if (pf::Text::hasPrefix(t, le)) {
            r.upper = numberOf(t.substr(std::string(le).size()));
            return r;
        }
    }
    for (const char* ge : {"≥", ">"}) {
        if (pf::Text::hasPrefix(t, ge)) {
            r.lower = numberOf(t.substr(std::string(ge).size()));
            return r;
        }
    }
    // "a<sep>b": the separator is looked for after the first character, so that a
    // negative lower bound keeps its sign.
    for (const char* sep : {"~", "～", "—", "-"}) {
        const std::size_t at = t.find(sep, 1);
        if (at == std::string::npos) continue;
        auto lo = numberOf(t.substr(0, at));
        auto hi = numberOf(t.substr(at + std::string(sep).size()));
        if (lo && hi) {
            r.lower = lo;
            r.upper = hi;
        }
        // The first separator found settles it, and a half-readable pair such as "3.9~" leaves
        // both bounds unset.
        return r;
    }
    return r;
}

ExamItemFlag ExamItemRange::judge(const std::string& result) const {
    const auto value = numberOf(result);
    if (!value) return ExamItemFlag::Normal;
    ExamItemFlag flag = ExamItemFlag::Normal;
    if (upper && *value > *upper) flag = ExamItemFlag::High;
    // Tested last so that it overrides High: with lower 6 and upper 4, a result of 5 ends as Low.
    if (lower && *value < *lower) flag = ExamItemFlag::Low;
    return flag;
}

std::string ExamItemRange::rangeCaption(const std::optional<std::string>& CKXX,
                                        const std::optional<std::string>& CKSX) {
    if (CKXX.value_or("").empty() && CKSX.value_or("").empty()) return "";
    return "参考范围:" + CKXX.value_or("") + "~" + CKSX.value_or("");
}
