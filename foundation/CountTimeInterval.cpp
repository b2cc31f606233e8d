#include "foundation/CountTimeInterval.h"

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"

bool CountTimeInterval::countTimeInterValUseLastTime(const std::optional<std::string>& lastTime) {
    double last = 0;
    if (lastTime) {
        if (auto d = pf::DateFormatter::parseDate(*lastTime, "yyyy-MM-dd HH:mm:ss")) last = d->timeIntervalSince1970();
    }
    double now = pf::Date::now().timeIntervalSince1970();
    return (now - last) / 86400.0 > 1.0;
}
