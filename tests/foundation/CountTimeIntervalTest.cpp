#include "foundation/CountTimeInterval.h"

#include "foundation/NSDate_Utils.h"
#include "tests/support/AppTest.h"

class CountTimeIntervalTest : public pf::test::AppTest {};

TEST_F(CountTimeIntervalTest, MoreThanADayIsExpired) {
    struct Case { std::optional<std::string> stored; bool expired; };
    const Case cases[] = {
        {"2016-06-14 10:00:00", false},  // exactly one day old
        {"2016-06-14 09:59:59", true},   // one day and a second
        {"2016-06-15 09:00:00", false},
        {"2016-06-16 10:00:00", false},  // in the future
        {std::nullopt, true},
        {"", true},
        {"2016-06-14 09:59", true},      // unreadable counts as 1970
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountTimeInterval::countTimeInterValUseLastTime(c.stored), c.expired) << c.stored.value_or("<none>");
}

TEST_F(CountTimeIntervalTest, FollowsTheClock) {
    std::string stored = NSDate_Utils::string(pf::Date::now());
    advance(86400);
    EXPECT_FALSE(CountTimeInterval::countTimeInterValUseLastTime(stored));
    advance(1);
    EXPECT_TRUE(CountTimeInterval::countTimeInterValUseLastTime(stored));
}
