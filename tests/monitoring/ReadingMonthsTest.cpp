// The histories' month and day grouping against a plain reading of what it must give: every
// month once in the order it first appears, each with all its readings in their order, and
// the same for the days of each month.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "monitoring/ReadingMonths.h"
#include "platform/core/Text.h"
#include "services/records/BloodSugarModel.h"

namespace {

using Reading = std::shared_ptr<BloodSugarModel>;

Reading reading(std::optional<std::string> checkTime) {
    auto r = std::make_shared<BloodSugarModel>();
    r->setCheckTime(std::move(checkTime));
    return r;
}

// The keys in the order they first appear, each with the items under it in their order.
template <class Key>
std::vector<std::pair<Key, std::vector<Reading>>> grouped(const std::vector<Reading>& all,
                                                          const std::vector<Key>& keys) {
    std::vector<std::pair<Key, std::vector<Reading>>> out;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (std::any_of(out.begin(), out.end(), [&](const auto& g) { return g.first == keys[i]; })) continue;
        std::vector<Reading> members;
        for (std::size_t j = 0; j < all.size(); ++j)
            if (keys[j] == keys[i]) members.push_back(all[j]);
        out.emplace_back(keys[i], std::move(members));
    }
    return out;
}

TEST(ReadingMonthsTest, ThousandsOfReadingsInAnyOrderGroupEachMonthAndDayOnce) {
    std::mt19937 random(7);
    std::vector<Reading> all;
    // Three years of readings, a few a day on random days, then shuffled.
    for (int i = 0; i < 4000; ++i) {
        const int year = 2014 + int(random() % 3), month = 1 + int(random() % 12), day = 1 + int(random() % 28);
        all.push_back(reading(pf::format("%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, int(random() % 24),
                                         int(random() % 60), int(random() % 60))));
    }
    // The last days of months, and texts the digits alone do not give: no time, a day the
    // month lacks, another shape, digits out of range.
    for (const char* text : {"2016-02-29T23:59:59", "2015-12-31T00:00:00", "2014-04-30T12:00:00",
                             "2015-02-29T08:00:00", "2016-04-31T08:00:00", "2016-06-15 10:00:00",
                             "2016-6-5T08:00:00", "2016-13-01T08:00:00", "2016-06-15T24:00:00", "", "later"})
        all.push_back(reading(std::string(text)));
    all.push_back(reading(std::nullopt));
    std::shuffle(all.begin(), all.end(), random);

    // The plain reading: the date parser's calendar of every reading.
    std::vector<std::pair<int, int>> monthOf;
    std::vector<int> dayOf;
    for (const auto& r : all) {
        const auto c = ReadingCalendar::of(r->checkTime());
        monthOf.emplace_back(c.year, c.month);
        dayOf.push_back(c.day);
    }
    const auto months = grouped(all, monthOf);
    ASSERT_GT(months.size(), 30u);

    ReadingMonths<BloodSugarModel> grouping;
    grouping.load(all);
    ASSERT_EQ(grouping.monthCount(), months.size());
    ASSERT_EQ(grouping.everyMonthArray.size(), months.size());
    for (std::size_t m = 0; m < months.size(); ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(grouping.everyMonthArray[m], months[m].second);
        // The month's entry is the check time of its first reading, and names that month.
        EXPECT_EQ(grouping.monthSeparatedArray[m], months[m].second.front()->checkTime().value_or(""));
        EXPECT_EQ(grouping.pickUpAllDataWithMonth(grouping.monthSeparatedArray[m]), months[m].second);

        std::vector<int> days;
        for (const auto& r : months[m].second)
            days.push_back(dayOf[std::size_t(std::find(all.begin(), all.end(), r) - all.begin())]);
        const auto byDay = grouped(months[m].second, days);
        grouping.fillMonth(m);
        EXPECT_EQ(grouping.dataArray, months[m].second);
        ASSERT_EQ(grouping.dayNumbers.size(), byDay.size());
        for (std::size_t d = 0; d < byDay.size(); ++d) {
            EXPECT_EQ(grouping.dayNumbers[d], byDay[d].first);
            EXPECT_EQ(grouping.everyDayDataArray[d], byDay[d].second);
            EXPECT_EQ(grouping.pickUpAllDataWithDay(byDay[d].first), byDay[d].second);
        }
    }
}

}  // namespace
