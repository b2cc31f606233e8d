#pragma once
// Time zones, locales, calendars and date formatters with the platform's (ICU) rules.
// The device's default zone and locale are process-wide and settable; tests start from
// "Asia/Shanghai" and "zh_CN".
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Date.h"

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class TimeZone;
class SimpleDateFormat;
U_NAMESPACE_END

namespace pf {

class TimeZone {
public:
    // The device's zone. systemTimeZone() and defaultTimeZone() are the same zone here.
    static TimeZone systemTimeZone();
    static TimeZone defaultTimeZone();
    // Changes the device's zone; false (and no change) for an unknown name.
    static bool setDefault(const std::string& name);
    // A zone by name ("UTC", "Asia/Shanghai", "GMT+08:00"); an unknown name gives GMT
    // with isValid() false. Each name is read from the zone data once per thread.
    static TimeZone named(const std::string& name);
    static void resetForTesting();

    const std::string& name() const { return name_; }
    bool isValid() const { return valid_; }
    // Offset from GMT at a moment, daylight saving included.
    int secondsFromGMT(const Date& date) const;
    int secondsFromGMT() const { return secondsFromGMT(Date::now()); }

    bool operator==(const TimeZone& o) const { return name_ == o.name_; }

private:
    TimeZone() = default;
    std::string name_ = "GMT";
    bool valid_ = true;
    std::shared_ptr<const icu::TimeZone> zone_;
    friend class DateFormatter;
    friend class Calendar;
};

class Locale {
public:
    explicit Locale(std::string identifier) : id_(std::move(identifier)) {}
    // The device's locale ("zh_CN" unless changed).
    static Locale current();
    static void setCurrent(const std::string& identifier);
    static void resetForTesting();
    const std::string& identifier() const { return id_; }
    bool operator==(const Locale&) const = default;

private:
    std::string id_;
};

class DateFormatter {
public:
    // Zone and locale are the device's defaults at construction.
    DateFormatter();
    explicit DateFormatter(std::string format);
    ~DateFormatter();
    DateFormatter(const DateFormatter&) = delete;
    DateFormatter& operator=(const DateFormatter&) = delete;

    const std::string& dateFormat() const { return format_; }
    void setDateFormat(std::string format);
    const TimeZone& timeZone() const { return zone_; }
    void setTimeZone(TimeZone zone);
    const Locale& locale() const { return locale_; }
    void setLocale(Locale locale);

    // The date as a text of the pattern in the device's current zone and locale (empty when
    // the pattern does not compile), and a text read back strictly with it. The formatter
    // of each pattern, zone and locale is built once per thread and then reused.
    static std::string formatDate(const Date& date, const std::string& pattern);
    static std::optional<Date> parseDate(const std::string& text, const std::string& pattern);

    // Empty when the format does not compile.
    std::string stringFromDate(const Date& date) const;
    // Strict: every field of the format must be present and in range, and the whole text
    // must be consumed. Nothing otherwise.
    std::optional<Date> dateFromString(const std::string& text) const;

private:
    icu::SimpleDateFormat* formatterLocked() const;
    std::string format_;
    TimeZone zone_;
    Locale locale_;
    mutable std::mutex mutex_;
    mutable std::unique_ptr<icu::SimpleDateFormat> fmt_;
    mutable bool broken_ = false;
};

struct DateComponents {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;     // 1 = Sunday ... 7 = Saturday; ignored when making a date
    int nanosecond = 0;
};

class Calendar {
public:
    // A Gregorian calendar in the given zone (the device's when none is given).
    static Calendar gregorian();
    static Calendar gregorian(const TimeZone& zone);
    // The device's calendar in the device's zone.
    static Calendar current();

    const TimeZone& timeZone() const { return zone_; }
    // The fields of a moment on the zone's wall clock. From the late sixteenth century to
    // the year 9999 they are worked out from the zone's offset at that moment; otherwise
    // (and for making dates and counting days) this thread's calendar for the zone and
    // locale, made once, does the work.
    DateComponents components(const Date& date) const;
    // Out-of-range components roll over (month 13 is January of the next year).
    Date dateFromComponents(const DateComponents& c) const;
    // Whole days from start to end (negative when end is earlier), as the calendar counts
    // a difference of days: 23:00 to 01:00 the next morning is 0.
    std::int64_t daysBetween(const Date& start, const Date& end) const;

private:
    explicit Calendar(TimeZone zone) : zone_(std::move(zone)) {}
    TimeZone zone_;
};

}  // namespace pf
