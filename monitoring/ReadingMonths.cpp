#include "monitoring/ReadingMonths.h"

#include "platform/core/Text.h"

std::string ReadingCalendar::chartLabel() const { return pf::format("%02d/%02d\n%02d:%02d", month, day, hour, minute); }
