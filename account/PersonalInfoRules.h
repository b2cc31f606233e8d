#pragma once
// The rules of the personal-information screen that need no view: which names are
// accepted, what the birthday row shows, where the three birthday wheels start and
// which chosen dates are refused.
#include <optional>
#include <string>
#include <vector>

namespace personalinfo {

// The toast that refuses a typed name, or nothing when it is accepted: 2 to 16
// characters (UTF-16 units), a Latin letter or a Chinese character first, then Latin
// letters, digits or Chinese characters only (a space anywhere refuses it).
std::optional<std::string> nameRefusal(const std::string& typed);

// The birthday row's text: the first 10 characters of a stored birthday, nothing when there
// is none.
std::string birthdayText(const std::optional<std::string>& stored);

// The three wheels: years "1900" through the base year + 300, months "01".."12", days
// "01".."31", and the rows chosen at the start.
struct BirthdayWheels {
    std::vector<std::string> years, months, days;
    int yearRow = 0, monthRow = 0, dayRow = 0;
    std::string yearText() const { return years.at(std::size_t(yearRow)); }
    std::string monthText() const { return months.at(std::size_t(monthRow)); }
    std::string dayText() const { return days.at(std::size_t(dayRow)); }
};
// Starts at the stored birthday when its first 10 characters split at "-" into a year of
// at least 1900, a month 1 to 12 and a day 1 to 31; at today's date otherwise.
BirthdayWheels birthdayWheels(const std::optional<std::string>& stored);

// A day that the month has: February up to the 28th (the 29th in leap years), April,
// June, September and November up to the 30th.
bool isRealDate(int year, int month, int day);

}  // namespace personalinfo
