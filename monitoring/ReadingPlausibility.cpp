#include "monitoring/ReadingPlausibility.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/ui/QRBTools.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Log.h"
#include "services/records/ServerRecordText.h"

namespace {

constexpr int kFirstYear = 1900, kLastYear = 2100;
constexpr double kMaxSugar = 100, kMaxPressure = 400, kMaxHeartRate = 400;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one decimal point and at least one digit, an optional sign first.
bool isPlainDecimal(const std::string& s) {
    std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            digits = true;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

std::optional<std::string> timeFault(const std::optional<std::string>& checkTime,
                                     const std::optional<std::string>& createTime) {
    if (!ReadingPlausibility::isServerTime(checkTime)) return "check time " + checkTime.value_or("");
    if (createTime && *createTime != server_record::kAbsent && !ReadingPlausibility::isServerTime(createTime)) {
        return "change time " + *createTime;
    }
    return std::nullopt;
}

// The formatter of the server's times, kept while the device's locale stays: making one
// builds the calendar's formatters anew, which costs far more than the check itself over a
// list of readings (a formatter takes its own lock while in use). `asciiDigits`: whether it
// writes the digits as the server does, which the locale's numbering decides.
struct ServerTimeFormatter {
    std::shared_ptr<pf::DateFormatter> formatter;
    bool asciiDigits = false;
};

ServerTimeFormatter serverTimeFormatter() {
    static std::mutex mutex;
    static ServerTimeFormatter kept;
    static std::string keptLocale;
    const std::string locale = pf::Locale::current().identifier();
    std::lock_guard lock(mutex);
    if (!kept.formatter || keptLocale != locale) {
        kept.formatter = QRBTools::setDateFormatter();
        const auto sample = kept.formatter->dateFromString("2001-02-03T04:05:06");
        kept.asciiDigits = sample && kept.formatter->stringFromDate(*sample) == "2001-02-03T04:05:06";
        keptLocale = locale;
    }
    return kept;
}

// The number written by the digits at text[at, at + n).
int digitsAt(const std::string& text, std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
    return v;
}

}  // namespace

// A time of the server's is what its formatter writes (yyyy-MM-dd'T'HH:mm:ss on Beijing's
// clock) of what it reads from the same text. With the server's digits that is: the text
// written in that shape, fields in range, and a moment the zone's clock showed, found by
// making the fields a moment and reading it back (a 31st the month lacks, or an hour the
// clocks skipped, comes back otherwise), at a small part of the formatter's cost.
bool ReadingPlausibility::isServerTime(const std::optional<std::string>& text) {
    static constexpr char kShape[] = "dddd-dd-ddTdd:dd:dd";
    if (!text || text->size() != sizeof kShape - 1) return false;
    const std::string& t = *text;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (kShape[i] == 'd' ? !isDigit(t[i]) : t[i] != kShape[i]) return false;
    pf::DateComponents c;
    c.year = digitsAt(t, 0, 4);
    if (c.year < kFirstYear || c.year > kLastYear) return false;
    const auto server = serverTimeFormatter();
    if (!server.asciiDigits) {
        const auto date = server.formatter->dateFromString(t);
        return date && server.formatter->stringFromDate(*date) == t;
    }
    c.month = digitsAt(t, 5, 2);
    c.day = digitsAt(t, 8, 2);
    c.hour = digitsAt(t, 11, 2);
    c.minute = digitsAt(t, 14, 2);
    c.second = digitsAt(t, 17, 2);
    if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31 || c.hour > 23 || c.minute > 59 || c.second > 59)
        return false;
    const pf::Calendar beijing = pf::Calendar::gregorian(pf::TimeZone::named("Asia/Shanghai"));
    const pf::DateComponents back = beijing.components(beijing.dateFromComponents(c));
    return back.year == c.year && back.month == c.month && back.day == c.day && back.hour == c.hour &&
           back.minute == c.minute && back.second == c.second;
}

std::optional<double> ReadingPlausibility::number(const std::optional<std::string>& text, double low, double high,
                                                  bool withLow) {
    if (!text || !isPlainDecimal(*text)) return std::nullopt;
    const double value = std::strtod(text->c_str(), nullptr);
    if (!std::isfinite(value) || value > high || value < low || (!withLow && value == low)) return std::nullopt;
    return value;
}

std::optional<std::string> ReadingPlausibility::fault(const BloodSugarModel& r) {
    if (auto t = timeFault(r.checkTime(), r.createTime())) return t;
    if (!number(r.measure(), 0, kMaxSugar, true)) return "blood sugar " + r.measure().value_or("");
    return std::nullopt;
}

std::optional<std::string> ReadingPlausibility::fault(const BloodpressureModel& r) {
    if (auto t = timeFault(r.checkTime(), r.createTime())) return t;
    if (!number(r.systolic(), 0, kMaxPressure, false)) return "systolic " + r.systolic().value_or("");
    if (!number(r.diastolic(), 0, kMaxPressure, false)) return "diastolic " + r.diastolic().value_or("");
    // A device may send no heart rate; one that is sent must be possible.
    if (r.heartrate() != server_record::kAbsent && !number(r.heartrate(), 0, kMaxHeartRate, false)) {
        return "heart rate " + r.heartrate().value_or("");
    }
    return std::nullopt;
}

template <class Model>
std::size_t ReadingPlausibility::dropImpossible(ReadingListReply<Model>& list) {
    const bool emptyFirst = !list.records.empty() && !list.firstHasContent;
    std::vector<Model> kept;
    kept.reserve(list.records.size());
    for (std::size_t i = 0; i < list.records.size(); ++i) {
        auto& r = list.records[i];
        if (server_record::carriesNothing(r)) {
            kept.push_back(std::move(r));
            continue;
        }
        if (auto why = fault(r)) {
            pf::Log::write("skipped an impossible reading of the list (id " + r.keyID().value_or("") + "): " + *why);
            continue;
        }
        kept.push_back(std::move(r));
    }
    const std::size_t dropped = list.records.size() - kept.size();
    list.records = std::move(kept);
    if (!emptyFirst) list.firstHasContent = !list.records.empty() && !server_record::carriesNothing(list.records[0]);
    return dropped;
}

template std::size_t ReadingPlausibility::dropImpossible(ReadingListReply<BloodSugarModel>&);
template std::size_t ReadingPlausibility::dropImpossible(ReadingListReply<BloodpressureModel>&);
