/*
 * Answers the list and save requests for blood sugar and blood pressure with made-up SOAP replies.
 * For a list, answer reads the wanted size from the request, and the record builders run from
 * today backwards, newest first, and cut the result to that size. A save only returns row ids and
 * does not change later lists. The values depend on the day's distance from today and the time
 * slot, so they repeat on every run while the dates move along.
 */
#include "monitoring/DemoReadings.h"

#include <atomic>
#include <cmath>
#include <vector>

#include "foundation/ui/QRBTools.h"
#include "records/BloodLevelRules.h"
#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "services/SoapReply.h"

namespace {

constexpr const char* kNamespace = "http://ws.example-operator.cn/";
constexpr int kDays = 30;

std::string soap(const std::string& method, const std::string& inner) {
    return SoapReply::envelope(method, kNamespace, inner);
}

// The whole days before the present day, at a clock time, as server time.
std::string daysAgo(int days, int hour, int minute) {
    const pf::Date now = pf::Date::now();
    auto fmt = QRBTools::setDateFormatter();
    const std::string today = fmt->stringFromDate(pf::Date(now.timeIntervalSince1970() - days * 86400.0));
    // The first 11 characters must be the date and its separator, as in "2016-03-05 "; the wanted
    // clock time replaces the rest.
    return today.substr(0, 11) + pf::format("%02d:%02d:00", hour, minute);
}

// A steady wobble, the same for every run.
double wobble(int i, double amplitude) { return amplitude * std::sin(i * 1.7) * std::cos(i * 0.6); }

// New ids start above those of the generated rows, which stay below 20060 and 30060, so they do
// not collide. The counter is atomic so that two simultaneous saves cannot get the same id.
std::atomic<int> nextId{90000};

}  // namespace

// Returns the text of the first element with exactly this tag, without attributes:
// "<Size>9</Size>" gives "9". A missing opening or closing tag gives an empty string.
std::string DemoReadings::requestField(const std::string& body, const std::string& name) {
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    const auto a = body.find(open);
    if (a == std::string::npos) return {};
    const auto b = body.find(close, a + open.size());
    return b == std::string::npos ? std::string() : body.substr(a + open.size(), b - a - open.size());
}

std::string DemoReadings::sugarRecords(std::size_t limit) {
    std::vector<std::string> records;
    for (int d = 0; d < kDays; ++d) {
        // The morning's fasting reading, then one two hours after lunch.
        const struct { int kind, hour, minute; double base; } times[] = {{2, 14, 10 + d % 20, 7.0}, {0, 7, 5 + d % 25, 5.3}};
        for (const auto& t : times) {
            // Each reading gets its own number, used for both its value and its row id: day 2 has
            // 4 after the meal and 5 fasting, so rows 20004 and 20005.
            const int i = d * 2 + (t.kind == 0);
            const std::string checked = daysAgo(d, t.hour, t.minute);
            // Today's readings that still lie ahead are left out: at 10:00 the one of 14:10 is
            // skipped and the one of 07:05 stays. Comparing as text works because the largest unit
            // comes first and the digits are padded.
            if (d == 0 && checked > QRBTools::setDateFormatter()->stringFromDate(pf::Date::now())) continue;
            // The wobble stays within its amplitude, so fasting values lie between 4.4 and 6.2 and
            // the others between 5.4 and 8.6. Today's fasting reading has i = 1: 5.3 + 0.74 rounds
            // to 6.0. The level is judged from the rounded value, so it fits the number in the
            // record.
            const double value = std::round((t.base + wobble(i, t.kind ? 1.6 : 0.9)) * 10) / 10;
            const std::string level = BloodLevelRules::judgeBloodSugarStateWithMeasureTime(t.kind, value);
            // Days 0, 4, 8 and so on carry a device id and "S", the other days "0" and "L".
            records.push_back("<WLW_SBCL_XT><CYID>0</CYID><SBID>" + std::string(d % 4 ? "0" : "GPRS-XT-0816") +
                              "</SBID><CJSJ>" + checked + "</CJSJ><XTPID>" + std::to_string(20000 + i) +
                              "</XTPID><JCSJ>" + checked + "</JCSJ><XTZ>" + pf::format("%.2f", value) +
                              "</XTZ><JGTS>" + level + "</JGTS><XTZLX>" + std::to_string(t.kind) +
                              "</XTZLX><YXBZ>Y</YXBZ><LRBZ>" + (d % 4 ? "L" : "S") + "</LRBZ><XGSJ>" + checked +
                              "</XGSJ></WLW_SBCL_XT>");
        }
    }
    std::string out;
    // The limit counts records after the skipped ones are gone. Zero gives an empty list, and a
    // limit beyond the end gives everything.
    for (std::size_t i = 0; i < records.size() && i < limit; ++i) out += records[i];
    return out;
}

std::string DemoReadings::pressureRecords(std::size_t limit) {
    std::vector<std::string> records;
    for (int d = 0; d < kDays; ++d) {
        const struct { int hour, minute; double systolic, diastolic; } times[] = {{21, 5 + d % 30, 128, 82},
                                                                                  {7, 40 + d % 15, 122, 78}};
        for (int k = 0; k < 2; ++k) {
            const auto& t = times[k];
            const int i = d * 2 + k;
            const std::string checked = daysAgo(d, t.hour, t.minute);
            if (d == 0 && checked > QRBTools::setDateFormatter()->stringFromDate(pf::Date::now())) continue;
            const long systolic = std::lround(t.systolic + wobble(i, 16));
            // Shifting the index by 3 keeps the two pressures from moving in step: for i = 0 they
            // are 128 and 84. The amplitudes keep the systolic value within 106 to 144 and the
            // diastolic within 69 to 91, so they cannot cross.
            const long diastolic = std::lround(t.diastolic + wobble(i + 3, 9));
            const long grade = long(BloodLevelRules::judgeBloodPressureStateWithSystolic(systolic, diastolic));
            // ML runs from 68 to 82; i = 3 gives 68 + 21 % 15 = 74.
            records.push_back("<WLW_SBCL_XY><CYID>0</CYID><SBID>" + std::string(d % 3 ? "0" : "GPRS-XY-0921") +
                              "</SBID><CJSJ>" + checked + "</CJSJ><XYPID>" + std::to_string(30000 + i) +
                              "</XYPID><JCSJ>" + checked + "</JCSJ><SSY>" + std::to_string(systolic) + "</SSY><SZY>" +
                              std::to_string(diastolic) + "</SZY><ML>" + std::to_string(68 + (i * 7) % 15) +
                              "</ML><XYDJID>" + std::to_string(grade) + "</XYDJID><YXBZ>Y</YXBZ><LRBZ>" +
                              (d % 3 ? "L" : "S") + "</LRBZ><XGSJ>" + checked + "</XGSJ></WLW_SBCL_XY>");
        }
    }
    std::string out;
    for (std::size_t i = 0; i < records.size() && i < limit; ++i) out += records[i];
    return out;
}

std::optional<std::string> DemoReadings::answer(const std::string& method, const std::string& body) {
    const std::string ok = "<ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg>";
    if (method == "XT_GetList" || method == "XY_GetList") {
        // A negative size is raised to 0 before the cast; as an unsigned number, -1 would become a
        // huge limit and return every record.
        const auto size = std::size_t(std::max<std::int64_t>(0, pf::Text::integerValue(requestField(body, "Size"))));
        const std::string list = method == "XT_GetList" ? sugarRecords(size) : pressureRecords(size);
        return soap(method, "<Status>" + ok + "</Status><LS>" + list + "</LS>");
    }
    if (method == "XT_AddOrUpdate" || method == "XY_AddOrUpdate") {
        const std::string idTag = method == "XT_AddOrUpdate" ? "XTPID" : "XYPID";
        std::string ids;
        // Each pass handles one id element, and searching from at + 1 moves on to the next. An
        // empty or "0" id gets a new number and any other is returned as it came, in request
        // order: 0 and 20003 give "90000,20003" on first use.
        for (std::size_t at = body.find("<" + idTag + ">"); at != std::string::npos;
             at = body.find("<" + idTag + ">", at + 1)) {
            const std::string known = requestField(body.substr(at), idTag);
            ids += (ids.empty() ? "" : ",") + (known.empty() || known == "0" ? std::to_string(nextId++) : known);
        }
        return soap(method, ok + "<ReturnValue>" + ids + "</ReturnValue>");
    }
    // An empty result tells the caller that this method has no demo answer.
    return std::nullopt;
}
