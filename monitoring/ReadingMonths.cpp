/*
 * Turns check times into chart labels and calendar days. ReadingDay::of reads well-formed text
 * directly and leaves everything else to ReadingCalendar::of.
 */
#include "monitoring/ReadingMonths.h"

#include "platform/core/Text.h"

// Two lines, zero-padded: 3 May, 9:07 gives 05/03 over 09:07.
std::string ReadingCalendar::chartLabel() const { return pf::format("%02d/%02d\n%02d:%02d", month, day, hour, minute); }

namespace {
// 2000 is a leap year, 1900 isn't.
bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

// The value of the count digits at from; -1 when one of them is no digit.
int digits(const std::string& s, std::size_t from, std::size_t count) {
    int v = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}
}  // namespace

ReadingDay ReadingDay::of(const std::optional<std::string>& checkTime) {
    // "yyyy-MM-ddTHH:mm:ss"
    if (checkTime && checkTime->size() == 19) {
        const std::string& s = *checkTime;
        if (s[4] == '-' && s[7] == '-' && s[10] == 'T' && s[13] == ':' && s[16] == ':') {
            const int y = digits(s, 0, 4), m = digits(s, 5, 2), d = digits(s, 8, 2);
            const int h = digits(s, 11, 2), min = digits(s, 14, 2), sec = digits(s, 17, 2);
            // The month is checked before daysInMonth uses it as an array index. A -1 from digits
            // fails these tests, and so does 2023-02-29, since that February has 28 days.
            if (y > 0 && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m) && h >= 0 && h < 24 && min >= 0 &&
                min < 60 && sec >= 0 && sec < 60)
                return {y, m, d};
        }
    }
    const ReadingCalendar c = ReadingCalendar::of(checkTime);
    return {c.year, c.month, c.day};
}
