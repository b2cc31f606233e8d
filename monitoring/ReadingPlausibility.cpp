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
#include "platform/core/Text.h"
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
// list of readings (a formatter takes its own lock while in use).
std::shared_ptr<pf::DateFormatter> serverTimeFormatter() {
    static std::mutex mutex;
    static std::shared_ptr<pf::DateFormatter> kept;
    static std::string keptLocale;
    const std::string locale = pf::Locale::current().identifier();
    std::lock_guard lock(mutex);
    if (!kept || keptLocale != locale) {
        kept = QRBTools::setDateFormatter();
        keptLocale = locale;
    }
    return kept;
}

}  // namespace

bool ReadingPlausibility::isServerTime(const std::optional<std::string>& text) {
    if (!text || text->size() != 19) return false;
    const int year = int(pf::Text::integerValue(text->substr(0, 4)));
    if (!isDigit((*text)[0]) || year < kFirstYear || year > kLastYear) return false;
    const auto formatter = serverTimeFormatter();
    const auto date = formatter->dateFromString(*text);
    return date && formatter->stringFromDate(*date) == *text;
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
