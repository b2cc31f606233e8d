#pragma once
// The month and day grouping of a member's readings in the histories. The readings come
// newest first (by check time); their calendar fields are the digits written in checkTime.
//   - months: one entry per calendar month that has readings, in the order the months first
//     appear (newest first): the checkTime of the month's first reading, and all the
//     month's readings in their order;
//   - fillMonth(i): the readings of month i (dataArray), the day numbers that have
//     readings in the order they first appear (dayNumbers), and each day's readings
//     (everyDayDataArray).
// Grouping is one pass: each reading's day is read once, in load(), and kept beside it.
// The groups hold the reading objects themselves, so a change written into a reading shows
// in the list and the charts without regrouping.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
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

// The calendar day a reading is filed under. A check time written "yyyy-MM-ddTHH:mm:ss"
// with a real date and time gives its digits; any other text goes through the date parser
// as ReadingCalendar does (nothing it can read gives year, month and day 0).
struct ReadingDay {
    int year = 0, month = 0, day = 0;
    static ReadingDay of(const std::optional<std::string>& checkTime);
    std::int64_t monthKey() const { return std::int64_t(year) * 100 + month; }
};

template <class Model>
class ReadingMonths {
public:
    using Reading = std::shared_ptr<Model>;

    void load(std::vector<Reading> all) {
        allDataArray = std::move(all);
        monthSeparatedArray.clear();
        everyMonthArray.clear();
        days_.clear();
        monthDays_.clear();
        days_.reserve(allDataArray.size());
        std::unordered_map<std::int64_t, std::size_t> slotOfMonth;
        std::int64_t previousKey = 0;
        std::size_t slot = 0;
        for (std::size_t i = 0; i < allDataArray.size(); ++i) {
            const auto& r = allDataArray[i];
            const ReadingDay d = ReadingDay::of(r->checkTime());
            days_.push_back(d);
            const std::int64_t key = d.monthKey();
            if (i == 0 || key != previousKey) {
                auto [at, added] = slotOfMonth.try_emplace(key, everyMonthArray.size());
                if (added) {
                    monthSeparatedArray.push_back(r->checkTime().value_or(""));
                    everyMonthArray.emplace_back();
                    monthDays_.emplace_back();
                }
                slot = at->second;
                previousKey = key;
            }
            everyMonthArray[slot].push_back(r);
            monthDays_[slot].push_back(d.day);
        }
    }

    void fillMonth(std::size_t index) {
        dataArray.clear();
        dayNumbers.clear();
        everyDayDataArray.clear();
        dataDays_.clear();
        if (index >= everyMonthArray.size()) return;
        dataArray = everyMonthArray[index];
        dataDays_ = monthDays_[index];
        // Days are 0 (no date) to 31.
        std::array<int, 32> slotOfDay;
        slotOfDay.fill(-1);
        for (std::size_t i = 0; i < dataArray.size(); ++i) {
            const int day = dataDays_[i] >= 0 && dataDays_[i] < 32 ? dataDays_[i] : 0;
            if (slotOfDay[std::size_t(day)] < 0) {
                slotOfDay[std::size_t(day)] = int(dayNumbers.size());
                dayNumbers.push_back(day);
                everyDayDataArray.emplace_back();
            }
            everyDayDataArray[std::size_t(slotOfDay[std::size_t(day)])].push_back(dataArray[i]);
        }
    }

    // The readings of allDataArray in the calendar month of the check time, in their order.
    std::vector<Reading> pickUpAllDataWithMonth(const std::string& checkTime) const {
        const std::int64_t want = ReadingDay::of(checkTime).monthKey();
        std::vector<Reading> out;
        for (std::size_t i = 0; i < allDataArray.size(); ++i)
            if (days_[i].monthKey() == want) out.push_back(allDataArray[i]);
        return out;
    }

    // The readings of dataArray on the day, in their order.
    std::vector<Reading> pickUpAllDataWithDay(int day) const {
        std::vector<Reading> out;
        for (std::size_t i = 0; i < dataArray.size(); ++i)
            if (dataDays_[i] == day) out.push_back(dataArray[i]);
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
    // The day of each reading of allDataArray, of each month's readings, and of dataArray.
    std::vector<ReadingDay> days_;
    std::vector<std::vector<int>> monthDays_;
    std::vector<int> dataDays_;
};
