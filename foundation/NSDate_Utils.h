#pragma once
// Date operations used across the application: calendar components, the fixed text
// formats, relative day texts, day arithmetic and parsing. Every formatting or parsing
// operation uses a new formatter with the device's locale and time zone.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Date.h"

class NSDate_Utils {
public:
    // Format texts.
    static std::string dateFormatString();                // "yyyy-MM-dd"
    static std::string timeFormatString();                // "HH:mm:ss"
    static std::string timestampFormatString();           // "yyyy-MM-dd HH:mm:ss"
    static std::string timestampFormatStringSubSeconds(); // "yyyy-MM-dd HH:mm"
    static std::string dbFormatString();                  // timestampFormatString()

    // Components in the device's calendar and zone.
    static int year(const pf::Date& date);
    static int month(const pf::Date& date);
    static int day(const pf::Date& date);
    static int hour(const pf::Date& date);
    static int minute(const pf::Date& date);
    static int second(const pf::Date& date);
    // "星期日" ... "星期六".
    static std::string weekday(const pf::Date& date);

    static std::string timeHourMinute(const pf::Date& date);            // "HH:mm"
    static std::string timeHourMinuteWithPrefix(const pf::Date& date);  // "上午08:30"
    static std::string timeHourMinuteWithSuffix(const pf::Date& date);  // "am08:30"
    // Hours 0 to 12 are morning, 13 to 23 afternoon; with both, "am上午08:30".
    static std::string timeHourMinuteWithPrefix(const pf::Date& date, bool prefix, bool suffix);
    static std::string stringTime(const pf::Date& date);
    static std::string stringMonthDay(const pf::Date& date);
    static std::string stringYearMonthDay(const pf::Date& date);
    static std::string stringYearMonthDayHourMinuteSecond(const pf::Date& date);
    // "昨天", "今天", "明天", else "yyyy-MM-dd".
    static std::string stringYearMonthDayCompareToday(const pf::Date& date);
    static std::string string(const pf::Date& date);
    static std::string stringCutSeconds(const pf::Date& date);
    static std::string stringWithFormat(const pf::Date& date, const std::string& format);

    // Whole 86,400-second days, whatever the wall clock does.
    static pf::Date dateByAddingDays(const pf::Date& date, std::int64_t days);
    static pf::Date dateBySubtractingDays(const pf::Date& date, std::int64_t days);
    static bool isEqualToDateIgnoringTime(const pf::Date& date, const pf::Date& other);
    // Days from today's midnight to the midnight of the date's day.
    static std::int64_t daysBetweenCurrentDateAndDate(const pf::Date& date);

    static pf::Date dateWithYear(int year, int month, int day, int hour, int minute, int second);
    static std::int64_t daysOffsetBetweenStartDate(const pf::Date& start, const pf::Date& end);
    static pf::Date dateWithHour(int hour, int minute);
    // The present local wall-clock time as "yyyy-MM-dd HH:mm:ss".
    static std::string stringLoacalDate();
    static std::string stringYearMonthDayWithDate(const std::optional<pf::Date>& date);
    static std::string dateMonthDayWithDate(const std::optional<pf::Date>& date);
    static pf::Date dateWithDaysFromNow(std::int64_t days);
    static pf::Date dateWithDaysBeforeNow(std::int64_t days);
    static pf::Date dateTomorrow();
    static pf::Date dateYesterday();
    static pf::Date dateWithHoursFromNow(std::int64_t hours);
    static pf::Date dateWithHoursBeforeNow(std::int64_t hours);
    static pf::Date dateWithMinutesFromNow(std::int64_t minutes);
    static pf::Date dateWithMinutesBeforeNow(std::int64_t minutes);
    // Midnight at the start of the date's day (today's when none is given).
    static std::optional<pf::Date> dateStandardFormatTimeZeroWithDate(const std::optional<pf::Date>& date);
    static std::optional<pf::Date> dateFromString(const std::optional<std::string>& text);
    static std::optional<pf::Date> dateFromString(const std::optional<std::string>& text, const std::string& format);
};
