/*
 * Pins how dates become text, how text becomes dates and how dates split into calendar fields,
 * under different zones and locales. The fixture's clock reads 10:00 on 15 June 2016 in Shanghai,
 * and many expected texts are worked out from that moment. The beijing helper builds other moments
 * through the calendar, so formatter results are checked by a second route. The last test compares
 * both routes over thousands of moments in four zones.
 */
#include "platform/core/DateFormatter.h"

#include <cstdio>
#include <vector>

#include "tests/support/AppTest.h"

using namespace pf;

class DateFormatterTest : public pf::test::AppTest {
protected:
    // A Beijing wall-clock moment.
    static Date beijing(int y, int mo, int d, int h, int mi, int s, double frac = 0) {
        DateComponents c;
        c.year = y, c.month = mo, c.day = d, c.hour = h, c.minute = mi, c.second = s;
        // The zone is named here, not taken from the default, so the helper does not depend on a
        // default zone that a test may change.
        Date base = Calendar::gregorian(TimeZone::named("Asia/Shanghai")).dateFromComponents(c);
        return base.dateByAddingTimeInterval(frac);
    }
};

TEST_F(DateFormatterTest, FormatsAndReadsBackInTheDeviceZone) {
    Date now = Date::now();
    struct Case { const char* format; const char* text; };
    for (const Case& c : {Case{"yyyy-MM-dd'T'HH:mm:ss", "2016-06-15T10:00:00"},
                          Case{"yyyy年MM月dd日 HH:mm", "2016年06月15日 10:00"},
                          Case{"yyyyMMddHHmmss", "20160615100000"}}) {
        DateFormatter f(c.format);
        EXPECT_EQ(f.stringFromDate(now), c.text) << c.format;
        EXPECT_EQ(f.dateFromString(c.text), std::optional<Date>(now)) << c.format;
    }
    // Fields the pattern lacks count as zero, so a date alone reads as midnight.
    EXPECT_EQ(DateFormatter("yyyy年MM月dd日").dateFromString("2016年06月15日"),
              std::optional<Date>(beijing(2016, 6, 15, 0, 0, 0)));
}

TEST_F(DateFormatterTest, ReadingIsStrict) {
    DateFormatter f("yyyy-MM-dd HH:mm:ss");
    EXPECT_TRUE(f.dateFromString("2016-06-15 10:00:00"));
    // Values out of range must fail rather than roll over (30 February does not become 1 March),
    // and text that stops early or runs on past the pattern fails too.
    for (const char* bad : {"2016-13-01 10:00:00", "2016-02-30 10:00:00", "2016-06-15 10:00", "2016-06-15 10:00:00x",
                            "2016-06-15", "", "2016-06-15 25:00:00", "garbage"}) {
        EXPECT_FALSE(f.dateFromString(bad)) << bad;
    }
}

TEST_F(DateFormatterTest, WeekYearAndTwelveHourFields) {
    DateFormatter f("YYYYMMddhhmmssSSS");
    EXPECT_EQ(f.stringFromDate(beijing(2016, 6, 15, 15, 4, 5, 0.678)), "20160615030405678");
    // The hh field has no zero hour: half past midnight prints as 12, just as half past noon
    // would.
    EXPECT_EQ(f.stringFromDate(beijing(2016, 6, 15, 0, 30, 0)), "20160615123000000");
    // 31 December 2015 (a Thursday) lies in the week that holds 1 January 2016.
    EXPECT_EQ(f.stringFromDate(beijing(2015, 12, 31, 9, 0, 0)), "20161231090000000");
    // The zh_CN week starts on Monday: 26 December 2016 opens the first week of 2017.
    EXPECT_EQ(f.stringFromDate(beijing(2016, 12, 31, 9, 0, 0)), "20171231090000000");
    // 25 December 2016 is a Sunday, the last day of its Monday-based week, so the week year is
    // still 2016.
    EXPECT_EQ(f.stringFromDate(beijing(2016, 12, 25, 9, 0, 0)), "20161225090000000");
}

TEST_F(DateFormatterTest, ZonesAndLocales) {
    EXPECT_EQ(TimeZone::defaultTimeZone().name(), "Asia/Shanghai");
    EXPECT_EQ(Locale::current().identifier(), "zh_CN");
    EXPECT_EQ(TimeZone::systemTimeZone().secondsFromGMT(Date::now()), 8 * 3600);
    EXPECT_EQ(TimeZone::named("America/New_York").secondsFromGMT(Date::now()), -4 * 3600);  // summer time
    EXPECT_FALSE(TimeZone::named("Nowhere/City").isValid());
    EXPECT_FALSE(TimeZone::setDefault("Nowhere/City"));

    DateFormatter tokyo("HH:mm");
    tokyo.setTimeZone(TimeZone::named("Asia/Tokyo"));
    EXPECT_EQ(tokyo.stringFromDate(Date::now()), "11:00");

    ASSERT_TRUE(TimeZone::setDefault("UTC"));
    EXPECT_EQ(DateFormatter("HH:mm").stringFromDate(Date::now()), "02:00");

    DateFormatter names("EEEE");
    EXPECT_EQ(names.stringFromDate(Date::now()), "星期三");
    names.setLocale(Locale("en_US"));
    EXPECT_EQ(names.stringFromDate(Date::now()), "Wednesday");
}

TEST_F(DateFormatterTest, CalendarComponentsAndDayDifference) {
    Calendar cal = Calendar::current();
    // Half a second is exact in binary, so the nanosecond field can be compared for equality while
    // second stays 0.
    DateComponents c = cal.components(Date::now().dateByAddingTimeInterval(0.5));
    EXPECT_EQ(c.year, 2016);
    EXPECT_EQ(c.month, 6);
    EXPECT_EQ(c.day, 15);
    EXPECT_EQ(c.hour, 10);
    EXPECT_EQ(c.minute, 0);
    EXPECT_EQ(c.second, 0);
    EXPECT_EQ(c.weekday, 4);  // Wednesday; Sunday is 1
    EXPECT_EQ(c.nanosecond, 500000000);

    DateComponents overflow;
    overflow.year = 2016, overflow.month = 13, overflow.day = 1;
    // Components roll over where the text reader refuses: month 13 of 2016 is January 2017.
    EXPECT_EQ(cal.dateFromComponents(overflow), beijing(2017, 1, 1, 0, 0, 0));

    EXPECT_EQ(Calendar::gregorian(TimeZone::named("UTC")).components(Date::now()).hour, 2);

    // Full days elapsed are counted, not changes of date: 23:00 to 01:00 crosses midnight but
    // gives 0, and a span of 47:59:59 gives 1. An earlier second argument makes the result
    // negative.
    EXPECT_EQ(cal.daysBetween(beijing(2016, 6, 15, 23, 0, 0), beijing(2016, 6, 16, 1, 0, 0)), 0);
    EXPECT_EQ(cal.daysBetween(beijing(2016, 6, 15, 10, 0, 0), beijing(2016, 6, 17, 9, 59, 59)), 1);
    EXPECT_EQ(cal.daysBetween(beijing(2016, 6, 17, 10, 0, 0), beijing(2016, 6, 15, 10, 0, 0)), -2);
}

TEST_F(DateFormatterTest, ComponentsAgreeWithTheFormatterAcrossZoneChangesAndCenturies) {
    // Moments about seven hours apart over two years of summer-time changes (and some far
    // from now) read as components and as the formatter's text in the same zone.
    const char* const zones[] = {"America/New_York", "Australia/Lord_Howe", "Asia/Shanghai", "UTC"};
    const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::vector<double> moments;
    // The step is 25980.25 seconds, so the time of day and the fraction both shift from sample to
    // sample, giving about 2400 of them.
    for (double t = 1451606400; t < 1451606400 + 2 * 366 * 86400.0; t += 7 * 3600 + 13 * 60 + 0.25) moments.push_back(t);
    // -1.5 is negative with a fraction, where truncating and rounding down give different seconds.
    for (double t : {-62135596800.0, -11000000000.0, -1.5, 0.0, 951782400.0, 4102444799.999, 253402300799.0})
        moments.push_back(t);
    for (const char* name : zones) {
        const TimeZone zone = TimeZone::named(name);
        DateFormatter text("yyyy-MM-dd HH:mm:ss EEE");
        text.setTimeZone(zone);
        text.setLocale(Locale("en_US"));
        const Calendar calendar = Calendar::gregorian(zone);
        for (double t : moments) {
            const DateComponents c = calendar.components(Date(t));
            char made[64];
            // Weekday starts at 1 for Sunday, hence the minus one. A value outside 1 to 7 prints
            // as ? and fails the comparison instead of reading beyond the array.
            std::snprintf(made, sizeof made, "%04d-%02d-%02d %02d:%02d:%02d %s", c.year, c.month, c.day, c.hour, c.minute,
                          c.second, c.weekday >= 1 && c.weekday <= 7 ? weekdays[c.weekday - 1] : "?");
            ASSERT_EQ(made, text.stringFromDate(Date(t))) << name << " at " << t;
        }
    }
}
