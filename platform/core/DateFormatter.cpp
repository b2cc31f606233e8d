/*
 * Turns moments into text, calendar fields and day counts, and back again, on top of ICU. The
 * device's zone and locale are two process-wide names behind one mutex; callers copy them out
 * under the lock and work on the copies. Zones, shared formatters and ICU calendars are costly to
 * make, so each thread keeps small tables of them keyed by those names, and a changed default
 * simply leads to another key. A DateFormatter object instead compiles its pattern on first use
 * under its own mutex, and its setters throw the compiled form away.
 */
#include "platform/core/DateFormatter.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <unordered_map>

namespace pf {

namespace {

constexpr const char* kDefaultZone = "Asia/Shanghai";
constexpr const char* kDefaultLocale = "zh_CN";

std::mutex gMutex;
std::string gZone = kDefaultZone;
std::string gLocale = kDefaultLocale;

icu::UnicodeString toUnicode(const std::string& s) { return icu::UnicodeString::fromUTF8(s); }

std::string toUtf8(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

// Rounds down rather than towards zero, so moments before 1970 behave like later ones: -0.0005 s
// is -0.5 ms and becomes -1, not 0.
UDate toUDate(const Date& d) { return std::floor(d.timeIntervalSince1970() * 1000.0); }

// Builds a GregorianCalendar directly, so a locale that prefers another calendar still gets this
// one. Null when ICU reports a failure.
std::unique_ptr<icu::Calendar> makeCalendar(const icu::TimeZone& zone, const std::string& locale) {
    UErrorCode st = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> cal(new icu::GregorianCalendar(zone, icu::Locale(locale.c_str()), st));
    if (U_FAILURE(st)) return nullptr;
    return cal;
}

}  // namespace

// ---- TimeZone ----

TimeZone TimeZone::named(const std::string& name) {
    // A zone is read from ICU's data once per thread and name (a bounded table): a zone
    // never changes once made, so the copies handed out share it.
    thread_local std::unordered_map<std::string, TimeZone> known;
    if (auto it = known.find(name); it != known.end()) return it->second;
    TimeZone z;
    // ICU gives the caller ownership of the zone. For a name it does not know it returns its
    // "unknown" zone rather than null, which is why the identifier is compared below.
    std::shared_ptr<icu::TimeZone> icuZone(icu::TimeZone::createTimeZone(toUnicode(name)));
    icu::UnicodeString id;
    icuZone->getID(id);
    if (id == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID)) {
        z.valid_ = false;
        z.name_ = "GMT";
        icuZone.reset(icu::TimeZone::createTimeZone("GMT"));
    } else {
        z.name_ = name;
    }
    z.zone_ = std::move(icuZone);
    // Dropping the whole table is harmless to zones already handed out: they are copies that share
    // ownership of the ICU zone.
    if (known.size() >= 32) known.clear();
    known.emplace(name, z);
    return z;
}

TimeZone TimeZone::defaultTimeZone() {
    std::string name;
    {
        // The name is copied and the lock released before named(), which may have to read zone
        // data.
        std::lock_guard lock(gMutex);
        name = gZone;
    }
    return named(name);
}

TimeZone TimeZone::systemTimeZone() { return defaultTimeZone(); }

bool TimeZone::setDefault(const std::string& name) {
    // Checked before the lock is taken, so an unknown name leaves the old default in place.
    // Formatters and calendars made earlier keep the zone they were made with.
    if (!named(name).isValid()) return false;
    std::lock_guard lock(gMutex);
    gZone = name;
    return true;
}

void TimeZone::resetForTesting() {
    std::lock_guard lock(gMutex);
    gZone = kDefaultZone;
}

int TimeZone::secondsFromGMT(const Date& date) const {
    if (!zone_) return 0;
    int32_t raw = 0, dst = 0;
    UErrorCode st = U_ZERO_ERROR;
    // The false says that the moment is given in UTC, not in local time. Both offsets come back in
    // milliseconds: 28800000 for eight hours ahead, returned as 28800.
    zone_->getOffset(toUDate(date), false, raw, dst, st);
    if (U_FAILURE(st)) return 0;
    return (raw + dst) / 1000;
}

// ---- Locale ----

Locale Locale::current() {
    std::lock_guard lock(gMutex);
    return Locale(gLocale);
}

void Locale::setCurrent(const std::string& identifier) {
    std::lock_guard lock(gMutex);
    gLocale = identifier;
}

void Locale::resetForTesting() {
    std::lock_guard lock(gMutex);
    gLocale = kDefaultLocale;
}

// ---- DateFormatter ----

DateFormatter::DateFormatter() : zone_(TimeZone::defaultTimeZone()), locale_(Locale::current()) {}

// The pattern is only stored here; a bad one shows at the first formatting or reading.
DateFormatter::DateFormatter(std::string format)
    : format_(std::move(format)), zone_(TimeZone::defaultTimeZone()), locale_(Locale::current()) {}

// Defined here because the header only declares icu::SimpleDateFormat, and the unique_ptr needs
// the full type to delete it.
DateFormatter::~DateFormatter() = default;

void DateFormatter::setDateFormat(std::string format) {
    std::lock_guard lock(mutex_);
    format_ = std::move(format);
    // The compiled form belongs to the old pattern. Clearing broken_ as well lets a good pattern
    // work after a bad one.
    fmt_.reset();
    broken_ = false;
}

void DateFormatter::setTimeZone(TimeZone zone) {
    std::lock_guard lock(mutex_);
    zone_ = std::move(zone);
    fmt_.reset();
    broken_ = false;
}

void DateFormatter::setLocale(Locale locale) {
    std::lock_guard lock(mutex_);
    locale_ = std::move(locale);
    fmt_.reset();
    broken_ = false;
}

// The caller must hold mutex_ and keep it while using the pointer, since a setter on another
// thread would destroy the formatter. A pattern that failed is remembered in broken_ and not
// compiled again until a setter runs.
icu::SimpleDateFormat* DateFormatter::formatterLocked() const {
    if (fmt_) return fmt_.get();
    if (broken_) return nullptr;
    UErrorCode st = U_ZERO_ERROR;
    auto f = std::make_unique<icu::SimpleDateFormat>(toUnicode(format_), icu::Locale(locale_.identifier().c_str()), st);
    if (U_FAILURE(st)) {
        broken_ = true;
        return nullptr;
    }
    // The calendar is always Gregorian, in the formatter's zone.
    if (auto cal = makeCalendar(*zone_.zone_, locale_.identifier())) f->adoptCalendar(cal.release());
    f->setTimeZone(*zone_.zone_);
    // Strict reading: no out-of-range fields, no partial texts, no fuzzy separators.
    f->setLenient(false);
    fmt_ = std::move(f);
    return fmt_.get();
}

std::string DateFormatter::stringFromDate(const Date& date) const {
    std::lock_guard lock(mutex_);
    icu::SimpleDateFormat* f = formatterLocked();
    if (!f) return {};
    icu::UnicodeString out;
    f->format(toUDate(date), out);
    return toUtf8(out);
}

std::optional<Date> DateFormatter::dateFromString(const std::string& text) const {
    std::lock_guard lock(mutex_);
    icu::SimpleDateFormat* f = formatterLocked();
    if (!f || text.empty()) return std::nullopt;
    icu::UnicodeString input = toUnicode(text);
    icu::ParsePosition pos(0);
    UDate d = f->parse(input, pos);
    // A parse that stops early is refused too: with "yyyy-MM-dd", "2024-01-02x" ends at index 10
    // of 11 and gives nothing.
    if (pos.getErrorIndex() >= 0 || pos.getIndex() != input.length()) return std::nullopt;
    return Date(d / 1000.0);
}

namespace {

// This thread's formatter for the pattern in the device's current zone and locale. A
// formatter is used by one thread only, so formatting never waits on another thread.
const DateFormatter& reusedFormatter(const std::string& pattern) {
    std::string zone, locale;
    {
        std::lock_guard lock(gMutex);
        zone = gZone;
        locale = gLocale;
    }
    // The zero bytes keep the parts apart, so "ab" with "c" and "a" with "bc" make different keys.
    std::string key = pattern;
    key += '\0';
    key += zone;
    key += '\0';
    key += locale;
    thread_local std::unordered_map<std::string, std::unique_ptr<DateFormatter>> formatters;
    auto it = formatters.find(key);
    if (it != formatters.end()) return *it->second;
    // Clearing destroys the formatters, so a returned reference is good only until this thread's
    // next call; both callers use it at once.
    if (formatters.size() >= 64) formatters.clear();  // patterns built at run time stay bounded
    auto formatter = std::make_unique<DateFormatter>(pattern);
    // Set from the copies that made the key: the constructor reads the defaults again, and another
    // thread may have changed them since.
    formatter->setTimeZone(TimeZone::named(zone));
    formatter->setLocale(Locale(locale));
    return *formatters.emplace(std::move(key), std::move(formatter)).first->second;
}

}  // namespace

std::string DateFormatter::formatDate(const Date& date, const std::string& pattern) {
    return reusedFormatter(pattern).stringFromDate(date);
}

std::optional<Date> DateFormatter::parseDate(const std::string& text, const std::string& pattern) {
    return reusedFormatter(pattern).dateFromString(text);
}

// ---- Calendar ----

Calendar Calendar::gregorian() { return Calendar(TimeZone::defaultTimeZone()); }
Calendar Calendar::gregorian(const TimeZone& zone) { return Calendar(zone); }
Calendar Calendar::current() { return Calendar(TimeZone::defaultTimeZone()); }

namespace {

// This thread's Gregorian calendar for a zone and the device's locale, made once (a
// calendar is costly to make: it reads the locale's week data) and set afresh by each use.
icu::Calendar* reusedCalendar(const TimeZone& zone, const std::shared_ptr<const icu::TimeZone>& icuZone) {
    // The returned calendar stays owned by the table and still holds the fields of its last use,
    // so callers must set or clear it first and must not keep the pointer.
    const std::string locale = Locale::current().identifier();
    std::string key = zone.name();
    key += '\0';
    key += locale;
    thread_local std::unordered_map<std::string, std::unique_ptr<icu::Calendar>> calendars;
    if (auto it = calendars.find(key); it != calendars.end()) return it->second.get();
    auto cal = makeCalendar(*icuZone, locale);
    if (!cal) return nullptr;
    if (calendars.size() >= 32) calendars.clear();
    return calendars.emplace(std::move(key), std::move(cal)).first->second.get();
}

// Days since 1970-01-01 as a proleptic Gregorian year, month and day.
void civilFromDays(std::int64_t days, int& year, int& month, int& day) {
    // Counts from 0000-03-01 instead, so that a leap day falls at the end of its year. Day 0
    // becomes 719468: era 4, day 135080 of the era, year 369 of the era, day 306 of a year that
    // starts in March, which comes out as 1 January 1970.
    days += 719468;
    // An era is 400 years, or 146097 days. The shift for negative values makes the division round
    // down, so day -1 lies in era -1.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365: one in 4 years, less one in 100, plus the
    // one that closes the era.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0, and each five of them from there span 153 days; 10 and 11 are
    // January and February, which belong to the next civil year.
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Division that rounds down: -1 by 86400000 gives -1 where plain division gives 0, so one
// millisecond before 1970 falls on the day before.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The calendar is Gregorian from 1582-10-15 on (Julian before); the arithmetic below
// serves the moments from a little after that to the year 9999.
constexpr UDate kArithmeticFrom = -12000000000000.0;  // 1589
constexpr UDate kArithmeticTo = 253402300800000.0;    // 10000-01-01

}  // namespace

DateComponents Calendar::components(const Date& date) const {
    DateComponents c;
    if (!zone_.zone_) return c;
    const UDate ms = toUDate(date);
    double t = date.timeIntervalSince1970();
    double frac = t - std::floor(t);
    // Rounding can reach a full second, as 0.9999999996 does, so the value is capped to stay below
    // it.
    c.nanosecond = static_cast<int>(std::min(999999999.0, std::round(frac * 1e9)));
    int32_t raw = 0, dst = 0;
    UErrorCode st = U_ZERO_ERROR;
    const bool arithmetic = ms >= kArithmeticFrom && ms < kArithmeticTo;
    if (arithmetic) zone_.zone_->getOffset(ms, false, raw, dst, st);
    if (arithmetic && U_SUCCESS(st)) {
        // The wall clock is the moment moved by the zone's offset then; its fields follow
        // from whole days and the milliseconds into the day.
        constexpr std::int64_t kDay = 86400000;
        // Eight hours ahead of UTC, moment 0 becomes 28800000: day 0, hour 8.
        const std::int64_t local = static_cast<std::int64_t>(ms) + raw + dst;
        const std::int64_t days = floorDiv(local, kDay);
        const std::int64_t intoDay = local - days * kDay;
        civilFromDays(days, c.year, c.month, c.day);
        c.hour = int(intoDay / 3600000);
        c.minute = int(intoDay / 60000 % 60);
        c.second = int(intoDay / 1000 % 60);
        // The added 7 keeps the remainder from going negative: day -1 gives 3, then 4, a
        // Wednesday.
        c.weekday = int((days % 7 + 7 + 4) % 7) + 1;  // 1970-01-01 was a Thursday (5)
        return c;
    }
    // Reached for moments outside the arithmetic range, or when the zone offset could not be read.
    // The nanoseconds are already filled in.
    icu::Calendar* cal = reusedCalendar(zone_, zone_.zone_);
    if (!cal) return c;
    st = U_ZERO_ERROR;
    cal->setTime(ms, st);
    // The extended year runs on through zero, so 1 BC is 0 and 2 BC is -1.
    c.year = cal->get(UCAL_EXTENDED_YEAR, st);
    c.month = cal->get(UCAL_MONTH, st) + 1;
    c.day = cal->get(UCAL_DATE, st);
    c.hour = cal->get(UCAL_HOUR_OF_DAY, st);
    c.minute = cal->get(UCAL_MINUTE, st);
    c.second = cal->get(UCAL_SECOND, st);
    c.weekday = cal->get(UCAL_DAY_OF_WEEK, st);
    return c;
}

Date Calendar::dateFromComponents(const DateComponents& c) const {
    icu::Calendar* cal = zone_.zone_ ? reusedCalendar(zone_, zone_.zone_) : nullptr;
    if (!cal) return Date();
    // Removes whatever the last use left behind; an old field could otherwise compete with the
    // ones set here.
    cal->clear();
    cal->set(UCAL_EXTENDED_YEAR, c.year);
    // ICU counts months from 0, so month 13 is passed as 12 and rolls into the next January.
    cal->set(UCAL_MONTH, c.month - 1);
    cal->set(UCAL_DATE, c.day);
    cal->set(UCAL_HOUR_OF_DAY, c.hour);
    cal->set(UCAL_MINUTE, c.minute);
    cal->set(UCAL_SECOND, c.second);
    cal->set(UCAL_MILLISECOND, 0);
    UErrorCode st = U_ZERO_ERROR;
    UDate ms = cal->getTime(st);
    if (U_FAILURE(st)) return Date();
    // ICU supplies whole seconds here and the fraction is added afterwards: 500000000 ns adds 0.5.
    return Date(ms / 1000.0 + c.nanosecond / 1e9);
}

std::int64_t Calendar::daysBetween(const Date& start, const Date& end) const {
    icu::Calendar* cal = zone_.zone_ ? reusedCalendar(zone_, zone_.zone_) : nullptr;
    if (!cal) return 0;
    UErrorCode st = U_ZERO_ERROR;
    cal->setTime(toUDate(start), st);
    // fieldDifference also moves the calendar towards the end date, which does no harm because
    // each use sets it afresh. A failure gives 0, the same answer as for less than a day.
    int32_t days = cal->fieldDifference(toUDate(end), UCAL_DATE, st);
    if (U_FAILURE(st)) return 0;
    return days;
}

}  // namespace pf
