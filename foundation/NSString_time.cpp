#include "foundation/NSString_time.h"

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Text.h"

namespace {

// The whole part of a quotient as the screens have always shown it: written with six
// decimals, then cut at the decimal point.
std::string wholePart(double quotient) {
    std::string text = pf::format("%f", quotient);
    return text.substr(0, text.find('.'));
}

}  // namespace

std::string NSString_time::intervalSinceNow(const std::string& time) {
    const pf::Date then = pf::DateFormatter::parseDate(time, "yyyy-MM-dd HH:mm:ss").value_or(pf::Date(0));
    const double d = pf::Date::now().timeIntervalSinceDate(then);
    const double h = d / 3600, day = d / 86400, ten = d / 864000;
    if (h < 1) return pf::format("%@分钟前", d / 60 < 1 ? std::string("1") : wholePart(d / 60));
    if (h > 1 && day < 1) return pf::format("%@小时前", wholePart(h));
    if (day > 1 && ten < 1) {
        std::string days = pf::format("%@天前", wholePart(day));
        auto parts = pf::Text::split(time, " ");
        if (parts.size() == 2) {
            auto clock = pf::Text::split(parts[1], ":");
            if (clock.size() >= 2) days = pf::format("%@ %@", days, pf::format("%@:%@", clock[0], clock[1]));
        }
        return days;
    }
    return time.substr(0, time.find(' '));
}

std::optional<std::string> NSString_time::URLDecoding(const std::string& text) {
    return pf::Text::percentUnescape(pf::Text::replaceAll(text, "+", " "));
}
