#include "foundation/NSDate_Utils.h"

#include <cmath>

#include "platform/core/DateFormatter.h"

namespace {

pf::DateComponents parts(const pf::Date& d) { return pf::Calendar::current().components(d); }

}  // namespace

std::string NSDate_Utils::dateFormatString() { return "yyyy-MM-dd"; }
std::string NSDate_Utils::timeFormatString() { return "HH:mm:ss"; }
std::string NSDate_Utils::timestampFormatString() { return "yyyy-MM-dd HH:mm:ss"; }
std::string NSDate_Utils::timestampFormatStringSubSeconds() { return "yyyy-MM-dd HH:mm"; }
std::string NSDate_Utils::dbFormatString() { return timestampFormatString(); }

int NSDate_Utils::year(const pf::Date& date) { return parts(date).year; }
int NSDate_Utils::month(const pf::Date& date) { return parts(date).month; }
int NSDate_Utils::day(const pf::Date& date) { return parts(date).day; }
int NSDate_Utils::hour(const pf::Date& date) { return parts(date).hour; }
int NSDate_Utils::minute(const pf::Date& date) { return parts(date).minute; }
int NSDate_Utils::second(const pf::Date& date) { return parts(date).second; }

std::string NSDate_Utils::weekday(const pf::Date& date) {
    static const char* names[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    int w = parts(date).weekday;
    return (w >= 1 && w <= 7) ? names[w - 1] : "";
}

std::string NSDate_Utils::timeHourMinute(const pf::Date& date) { return stringWithFormat(date, "HH:mm"); }

std::string NSDate_Utils::timeHourMinuteWithPrefix(const pf::Date& date) {
    return timeHourMinuteWithPrefix(date, true, false);
}

std::string NSDate_Utils::timeHourMinuteWithSuffix(const pf::Date& date) {
    return timeHourMinuteWithPrefix(date, false, true);
}

std::string NSDate_Utils::timeHourMinuteWithPrefix(const pf::Date& date, bool prefix, bool suffix) {
    std::string t = timeHourMinute(date);
    bool afternoon = hour(date) > 12;
    if (prefix) t = (afternoon ? "下午" : "上午") + t;
    if (suffix) t = (afternoon ? "pm" : "am") + t;
    return t;
}

std::string NSDate_Utils::stringTime(const pf::Date& date) { return stringWithFormat(date, "HH:mm"); }
std::string NSDate_Utils::stringMonthDay(const pf::Date& date) { return dateMonthDayWithDate(date); }
std::string NSDate_Utils::stringYearMonthDay(const pf::Date& date) { return stringYearMonthDayWithDate(date); }

std::string NSDate_Utils::stringYearMonthDayHourMinuteSecond(const pf::Date& date) {
    return stringWithFormat(date, "yyyy-MM-dd HH:mm:ss");
}

std::string NSDate_Utils::stringYearMonthDayCompareToday(const pf::Date& date) {
    switch (daysBetweenCurrentDateAndDate(date)) {
        case -1: return "昨天";
        case 0: return "今天";
        case 1: return "明天";
        default: return stringYearMonthDay(date);
    }
}

std::string NSDate_Utils::string(const pf::Date& date) { return stringWithFormat(date, dbFormatString()); }

std::string NSDate_Utils::stringCutSeconds(const pf::Date& date) {
    return stringWithFormat(date, timestampFormatStringSubSeconds());
}

std::string NSDate_Utils::stringWithFormat(const pf::Date& date, const std::string& format) {
    return pf::DateFormatter::formatDate(date, format);
}

pf::Date NSDate_Utils::dateByAddingDays(const pf::Date& date, std::int64_t days) {
    return date.dateByAddingTimeInterval(86400.0 * static_cast<double>(days));
}

pf::Date NSDate_Utils::dateBySubtractingDays(const pf::Date& date, std::int64_t days) {
    return dateByAddingDays(date, -days);
}

bool NSDate_Utils::isEqualToDateIgnoringTime(const pf::Date& date, const pf::Date& other) {
    pf::DateComponents a = parts(date), b = parts(other);
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

namespace {

// Midnight of a day as the text round trip gives it; should that local time not exist in
// the zone, the calendar's start of the day stands in rather than the start of 1970.
pf::Date midnightOf(const pf::Date& date) {
    if (auto m = NSDate_Utils::dateStandardFormatTimeZeroWithDate(date)) return *m;
    pf::DateComponents c = pf::Calendar::current().components(date);
    c.hour = c.minute = c.second = c.nanosecond = 0;
    return pf::Calendar::current().dateFromComponents(c);
}

}  // namespace

std::int64_t NSDate_Utils::daysBetweenCurrentDateAndDate(const pf::Date& date) {
    double diff = midnightOf(date).timeIntervalSince1970() - midnightOf(pf::Date::now()).timeIntervalSince1970();
    return static_cast<std::int64_t>(std::trunc(diff / 86400.0));
}

pf::Date NSDate_Utils::dateWithYear(int year, int month, int day, int hour, int minute, int second) {
    pf::DateComponents c;
    c.year = year, c.month = month, c.day = day, c.hour = hour, c.minute = minute, c.second = second;
    return pf::Calendar::gregorian(pf::TimeZone::systemTimeZone()).dateFromComponents(c);
}

std::int64_t NSDate_Utils::daysOffsetBetweenStartDate(const pf::Date& start, const pf::Date& end) {
    return pf::Calendar::gregorian().daysBetween(start, end);
}

pf::Date NSDate_Utils::dateWithHour(int hour, int minute) {
    pf::Calendar cal = pf::Calendar::gregorian();
    pf::DateComponents c = cal.components(pf::Date::now());
    c.hour = hour, c.minute = minute, c.second = 0, c.nanosecond = 0;
    return cal.dateFromComponents(c);
}

std::string NSDate_Utils::stringLoacalDate() {
    pf::DateFormatter f("yyyy-MM-dd HH:mm:ss");
    f.setTimeZone(pf::TimeZone::named("UTC"));
    pf::Date now = pf::Date::now();
    int offset = pf::TimeZone::systemTimeZone().secondsFromGMT(now);
    return f.stringFromDate(now.dateByAddingTimeInterval(offset));
}

std::string NSDate_Utils::stringYearMonthDayWithDate(const std::optional<pf::Date>& date) {
    return stringWithFormat(date.value_or(pf::Date::now()), "yyyy-MM-dd");
}

std::string NSDate_Utils::dateMonthDayWithDate(const std::optional<pf::Date>& date) {
    return stringWithFormat(date.value_or(pf::Date::now()), "MM月dd日");
}

pf::Date NSDate_Utils::dateWithDaysFromNow(std::int64_t days) { return dateByAddingDays(pf::Date::now(), days); }
pf::Date NSDate_Utils::dateWithDaysBeforeNow(std::int64_t days) { return dateBySubtractingDays(pf::Date::now(), days); }
pf::Date NSDate_Utils::dateTomorrow() { return dateWithDaysFromNow(1); }
pf::Date NSDate_Utils::dateYesterday() { return dateWithDaysBeforeNow(1); }

pf::Date NSDate_Utils::dateWithHoursFromNow(std::int64_t hours) {
    return pf::Date::now().dateByAddingTimeInterval(3600.0 * static_cast<double>(hours));
}

pf::Date NSDate_Utils::dateWithHoursBeforeNow(std::int64_t hours) {
    return pf::Date::now().dateByAddingTimeInterval(-3600.0 * static_cast<double>(hours));
}

pf::Date NSDate_Utils::dateWithMinutesFromNow(std::int64_t minutes) {
    return pf::Date::now().dateByAddingTimeInterval(60.0 * static_cast<double>(minutes));
}

pf::Date NSDate_Utils::dateWithMinutesBeforeNow(std::int64_t minutes) {
    return pf::Date::now().dateByAddingTimeInterval(-60.0 * static_cast<double>(minutes));
}

std::optional<pf::Date> NSDate_Utils::dateStandardFormatTimeZeroWithDate(const std::optional<pf::Date>& date) {
    std::string text = stringYearMonthDayWithDate(date) + " 00:00:00";
    return dateFromString(text);
}

std::optional<pf::Date> NSDate_Utils::dateFromString(const std::optional<std::string>& text) {
    return dateFromString(text, dbFormatString());
}

std::optional<pf::Date> NSDate_Utils::dateFromString(const std::optional<std::string>& text, const std::string& format) {
    if (!text) return std::nullopt;
    return pf::DateFormatter::parseDate(*text, format);
}
