#include "foundation/NSDate_Utils.h"

#include "platform/core/DateFormatter.h"
#include "tests/support/AppTest.h"

using pf::Date;

// "Now" is Wednesday 2016-06-15 10:00:00 in Beijing.
class NSDate_UtilsTest : public pf::test::AppTest {
protected:
    static Date at(int y, int mo, int d, int h, int mi, int s) { return NSDate_Utils::dateWithYear(y, mo, d, h, mi, s); }
};

TEST_F(NSDate_UtilsTest, RelativeDayTexts) {
    struct Case { Date date; const char* text; };
    const Case cases[] = {
        {at(2016, 6, 14, 0, 0, 0), "昨天"},   {at(2016, 6, 14, 23, 59, 59), "昨天"},
        {at(2016, 6, 15, 0, 0, 0), "今天"},   {at(2016, 6, 15, 23, 59, 59), "今天"},
        {at(2016, 6, 16, 0, 0, 0), "明天"},   {at(2016, 6, 17, 8, 0, 0), "2016-06-17"},
        {at(2016, 6, 13, 23, 0, 0), "2016-06-13"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NSDate_Utils::stringYearMonthDayCompareToday(c.date), c.text) << NSDate_Utils::string(c.date);

    // The texts follow the virtual clock: a day later, today's date reads as yesterday.
    advance(86400);
    EXPECT_EQ(NSDate_Utils::stringYearMonthDayCompareToday(at(2016, 6, 15, 9, 0, 0)), "昨天");
    EXPECT_EQ(NSDate_Utils::daysBetweenCurrentDateAndDate(at(2016, 6, 20, 1, 0, 0)), 4);
}

TEST_F(NSDate_UtilsTest, MorningAndAfternoonMarks) {
    struct Case { int h, mi; bool prefix, suffix; const char* text; };
    const Case cases[] = {
        {12, 5, true, false, "上午12:05"}, {13, 0, true, false, "下午13:00"}, {0, 30, true, false, "上午00:30"},
        {8, 30, true, true, "am上午08:30"}, {23, 10, false, true, "pm23:10"},  {9, 0, false, false, "09:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NSDate_Utils::timeHourMinuteWithPrefix(at(2016, 6, 15, c.h, c.mi, 0), c.prefix, c.suffix), c.text);
    EXPECT_EQ(NSDate_Utils::timeHourMinuteWithPrefix(at(2016, 6, 15, 12, 5, 0)), "上午12:05");
    EXPECT_EQ(NSDate_Utils::timeHourMinuteWithSuffix(at(2016, 6, 15, 13, 0, 0)), "pm13:00");
}

TEST_F(NSDate_UtilsTest, ComponentsWeekdaysAndTexts) {
    Date now = Date::now();
    EXPECT_EQ(NSDate_Utils::year(now), 2016);
    EXPECT_EQ(NSDate_Utils::month(now), 6);
    EXPECT_EQ(NSDate_Utils::day(now), 15);
    EXPECT_EQ(NSDate_Utils::hour(now), 10);
    EXPECT_EQ(NSDate_Utils::weekday(at(2016, 6, 12, 9, 0, 0)), "星期日");
    EXPECT_EQ(NSDate_Utils::weekday(now), "星期三");
    EXPECT_EQ(NSDate_Utils::weekday(at(2016, 6, 18, 9, 0, 0)), "星期六");
    EXPECT_EQ(NSDate_Utils::string(now), "2016-06-15 10:00:00");
    EXPECT_EQ(NSDate_Utils::stringCutSeconds(now), "2016-06-15 10:00");
    EXPECT_EQ(NSDate_Utils::stringMonthDay(now), "06月15日");
    EXPECT_EQ(NSDate_Utils::dateMonthDayWithDate(std::nullopt), "06月15日");
    EXPECT_EQ(NSDate_Utils::stringYearMonthDayWithDate(std::nullopt), "2016-06-15");
    EXPECT_EQ(NSDate_Utils::stringLoacalDate(), "2016-06-15 10:00:00");
    EXPECT_EQ(NSDate_Utils::dateWithHour(8, 30), at(2016, 6, 15, 8, 30, 0));
    EXPECT_EQ(NSDate_Utils::dateStandardFormatTimeZeroWithDate(std::nullopt), std::optional<Date>(at(2016, 6, 15, 0, 0, 0)));
    EXPECT_TRUE(NSDate_Utils::isEqualToDateIgnoringTime(now, at(2016, 6, 15, 23, 59, 59)));
    EXPECT_FALSE(NSDate_Utils::isEqualToDateIgnoringTime(now, at(2016, 6, 16, 0, 0, 0)));
    EXPECT_EQ(NSDate_Utils::dateYesterday(), at(2016, 6, 14, 10, 0, 0));
    EXPECT_EQ(NSDate_Utils::dateWithMinutesBeforeNow(90), at(2016, 6, 15, 8, 30, 0));
}

TEST_F(NSDate_UtilsTest, DayArithmeticIsInWholeSecondsAndCalendarDays) {
    ASSERT_TRUE(pf::TimeZone::setDefault("America/New_York"));
    // Clocks went forward on 13 March 2016: one added day shows an hour later.
    Date before = at(2016, 3, 12, 12, 0, 0);
    EXPECT_EQ(NSDate_Utils::hour(NSDate_Utils::dateByAddingDays(before, 1)), 13);
    EXPECT_EQ(NSDate_Utils::dateBySubtractingDays(NSDate_Utils::dateByAddingDays(before, 3), 3), before);
    ASSERT_TRUE(pf::TimeZone::setDefault("Asia/Shanghai"));

    EXPECT_EQ(NSDate_Utils::daysOffsetBetweenStartDate(at(2016, 6, 15, 23, 0, 0), at(2016, 6, 16, 1, 0, 0)), 0);
    EXPECT_EQ(NSDate_Utils::daysOffsetBetweenStartDate(at(2016, 6, 15, 8, 0, 0), at(2016, 6, 13, 8, 0, 0)), -2);
}

TEST_F(NSDate_UtilsTest, ParsingIsStrict) {
    EXPECT_EQ(NSDate_Utils::dateFromString(std::string("2016-06-15 10:00:00")), std::optional<Date>(Date::now()));
    for (const char* bad : {"2016-13-15 10:00:00", "2016-06-15 10:00", "2016-06-15"})
        EXPECT_FALSE(NSDate_Utils::dateFromString(std::string(bad))) << bad;
    EXPECT_FALSE(NSDate_Utils::dateFromString(std::nullopt));
    EXPECT_EQ(NSDate_Utils::dateFromString(std::string("2016-06-15 10:00"), NSDate_Utils::timestampFormatStringSubSeconds()),
              std::optional<Date>(Date::now()));
}
