/*
 * Checks and converts profile values as plain strings and numbers, with no view or store involved.
 * The wheels start from the stored text through one strict parse, or from the current date when
 * that parse gives nothing, and their rows are offsets from 1900, month 1 and day 1. The parse
 * accepts day 31 in any month; whether a month has the chosen day is a separate check for the
 * caller to make.
 */
#include "account/PersonalInfoRules.h"

#include <cstdio>

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Regex.h"
#include "platform/core/Text.h"

namespace personalinfo {

std::optional<std::string> nameRefusal(const std::string& typed) {
    // Length is tested before the pattern, so a single letter is refused for its length. A
    // character outside the basic plane counts as two.
    const std::size_t length = pf::Text::utf16Length(typed);
    if (length >= 17) return "用户名长度不能超过16位";
    if (length <= 1) return "用户名长度不能少于2位";
    static const pf::Regex pattern("[a-zA-Z\u4e00-\u9fa5][a-zA-Z0-9\u4e00-\u9fa5]+");
    if (!pattern.matches(typed)) return "昵称只能由中文、字母或数字组成";
    return std::nullopt;
}

std::string birthdayText(const std::optional<std::string>& stored) {
    // No stored birthday is shown as none: never a date the member did not give.
    if (!stored || stored->empty()) return "";
    return pf::Text::utf16Length(*stored) > 10 ? pf::Text::utf16SubstringTo(*stored, 10) : *stored;
}

namespace {

// The padding keeps a date built from the wheels at 10 characters, "1990-05-06"; parse() turns
// away anything shorter, such as "1990-5-6".
std::string twoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Year, month and day of a stored birthday, when it has them within range.
std::optional<pf::DateComponents> parse(const std::optional<std::string>& stored) {
    if (!stored || pf::Text::utf16Length(*stored) < 10) return std::nullopt;
    auto parts = pf::Text::split(pf::Text::utf16SubstringTo(*stored, 10), "-");
    if (parts.size() != 3) return std::nullopt;
    pf::DateComponents c;
    c.year = pf::Text::intValue(parts[0]);
    c.month = pf::Text::intValue(parts[1]);
    c.day = pf::Text::intValue(parts[2]);
    // The limits also keep the starting rows inside the wheels: a year below 1900 would give a
    // negative row.
    if (c.year < 1900 || c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31) return std::nullopt;
    return c;
}

}  // namespace

BirthdayWheels birthdayWheels(const std::optional<std::string>& stored) {
    auto base = parse(stored);
    if (!base) base = pf::Calendar::current().components(pf::Date::now());
    BirthdayWheels w;
    // A base year of 1990 gives "1900" to "2290", and its row is 90.
    for (int y = 1900; y <= base->year + 300; ++y) w.years.push_back(std::to_string(y));
    for (int m = 1; m <= 12; ++m) w.months.push_back(twoDigits(m));
    for (int d = 1; d <= 31; ++d) w.days.push_back(twoDigits(d));
    w.yearRow = base->year - 1900;
    w.monthRow = base->month - 1;
    w.dayRow = base->day - 1;
    return w;
}

bool isRealDate(int year, int month, int day) {
    if (month == 2) {
        // So 2000 is a leap year and 1900 is not.
        bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return day <= (leap ? 29 : 28);
    }
    if (month == 4 || month == 6 || month == 9 || month == 11) return day <= 30;
    return day <= 31;
}

}  // namespace personalinfo
