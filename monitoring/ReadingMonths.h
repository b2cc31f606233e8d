#pragma once
// The month and day grouping of a member's readings in the histories. The readings come
// newest first (by check time); their calendar fields are the digits written in checkTime.
//   - months: one entry per calendar month that has readings, newest first: the checkTime
//     of the month's newest reading, and the month's readings in their order;
//   - fillMonth(i): the readings of month i (dataArray), the day numbers that have
//     readings, newest day first (dayNumbers), and each day's readings (everyDayDataArray).
// The groups hold the reading objects themselves, so a change written into a reading shows
// in the list and the charts without regrouping.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/NSDate_Utils.h"
#include "foundation/ui/QRBTools.h"

struct ReadingCalendar {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    static ReadingCalendar of(const std::optional<std::string>& checkTime) {
        ReadingCalendar c;
        if (auto d = QRBTools::changeChineseDateWithDate(checkTime)) {
            c = {NSDate_Utils::year(*d), NSDate_Utils::month(*d), NSDate_Utils::day(*d), NSDate_Utils::hour(*d),
                 NSDate_Utils::minute(*d)};
        }
        return c;
    }
    // "%02d/%02d\n%02d:%02d": the chart's label of a reading.
    std::string chartLabel() const;
};

template <class Model>
class ReadingMonths {
public:
    using Reading = std::shared_ptr<Model>;

    void load(std::vector<Reading> all) {
        allDataArray = std::move(all);
        monthSeparatedArray.clear();
        everyMonthArray.clear();
        for (std::size_t i = 0; i < allDataArray.size(); ++i) {
            const auto c = ReadingCalendar::of(allDataArray[i]->checkTime());
            if (i == 0 || !sameMonth(c, ReadingCalendar::of(allDataArray[i - 1]->checkTime()))) {
                monthSeparatedArray.push_back(allDataArray[i]->checkTime().value_or(""));
            }
        }
        for (const auto& entry : monthSeparatedArray) everyMonthArray.push_back(pickUpAllDataWithMonth(entry));
    }

    void fillMonth(std::size_t index) {
        dataArray.clear();
        dayNumbers.clear();
        everyDayDataArray.clear();
        if (index >= everyMonthArray.size()) return;
        int previous = -1;
        for (const auto& r : everyMonthArray[index]) {
            dataArray.push_back(r);
            const int day = ReadingCalendar::of(r->checkTime()).day;
            if (dataArray.size() == 1 || day != previous) dayNumbers.push_back(day);
            previous = day;
        }
        for (int day : dayNumbers) everyDayDataArray.push_back(pickUpAllDataWithDay(day));
    }

    std::vector<Reading> pickUpAllDataWithMonth(const std::string& checkTime) const {
        const auto want = ReadingCalendar::of(checkTime);
        std::vector<Reading> out;
        for (const auto& r : allDataArray) {
            if (sameMonth(ReadingCalendar::of(r->checkTime()), want)) out.push_back(r);
        }
        return out;
    }

    std::vector<Reading> pickUpAllDataWithDay(int day) const {
        std::vector<Reading> out;
        for (const auto& r : dataArray) {
            if (ReadingCalendar::of(r->checkTime()).day == day) out.push_back(r);
        }
        return out;
    }

    // The valid readings of the month shown, oldest first, that pass the filter.
    template <class Filter>
    std::vector<Reading> validOldestFirst(Filter keep) const {
        std::vector<Reading> out;
        for (auto it = dataArray.rbegin(); it != dataArray.rend(); ++it) {
            const auto& valid = (*it)->iseffective();
            if (valid && *valid == "Y" && keep(**it)) out.push_back(*it);
        }
        return out;
    }

    std::size_t monthCount() const { return monthSeparatedArray.size(); }

    std::vector<Reading> allDataArray;
    std::vector<std::string> monthSeparatedArray;
    std::vector<std::vector<Reading>> everyMonthArray;
    std::vector<Reading> dataArray;
    std::vector<int> dayNumbers;
    std::vector<std::vector<Reading>> everyDayDataArray;

private:
    static bool sameMonth(const ReadingCalendar& a, const ReadingCalendar& b) {
        return a.year == b.year && a.month == b.month;
    }
};
