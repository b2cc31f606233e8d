#include "monitoring/ReadingPlausibility.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/ui/QRBTools.h"
#include "platform/core/DateFormatter.h"

namespace {

// What the server's formatter says of a text: a time of its own when it writes again what
// it read (within the years readings are taken in).
bool formatterTakes(const std::string& text) {
    if (text.size() < 4 || text.compare(0, 4, "1900") < 0 || text.compare(0, 4, "2100") > 0) return false;
    const auto formatter = QRBTools::setDateFormatter();
    const auto date = formatter->dateFromString(text);
    return date && formatter->stringFromDate(*date) == text;
}

// The check of the server's times answers as the server's formatter does, at the edges of
// the fields, the months' lengths and leap years, and the hours Beijing's clocks skipped or
// showed twice (summer time from 1986 to 1991).
TEST(ReadingPlausibilityTest, ServerTimesAreThoseTheServersFormatterWritesBack) {
    const char* cases[] = {
        "2016-06-14T08:00:00", "2016-06-14T23:59:59", "2016-06-14T00:00:00", "2016-06-14T24:00:00",
        "2016-06-14T08:60:00", "2016-06-14T08:00:60", "2016-13-01T08:00:00", "2016-00-01T08:00:00",
        "2016-06-00T08:00:00", "2016-06-31T08:00:00", "2016-02-29T08:00:00", "2015-02-29T08:00:00",
        "2000-02-29T08:00:00", "1900-02-29T08:00:00", "1900-01-01T00:00:00", "2100-12-31T23:59:59",
        "1899-12-31T23:59:59", "2101-01-01T00:00:00", "1986-05-04T02:30:00", "1986-05-04T01:59:59",
        "1986-05-04T03:00:00", "1986-09-14T01:30:00", "1991-04-14T02:00:00", "2016-06-14 08:00:00",
        "2016-6-14T08:00:00",  "2016-06-14T08:00:0",  "+016-06-14T08:00:00", "2016-06-14T08:00:00Z",
        "２０16-06-14T08:00:00", "2016/06/14T08:00:00", "",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadingPlausibility::isServerTime(std::string(text)), formatterTakes(text));
    }
    EXPECT_TRUE(ReadingPlausibility::isServerTime(std::string("2016-02-29T08:00:00")));
    EXPECT_FALSE(ReadingPlausibility::isServerTime(std::string("1986-05-04T02:30:00"))) << "skipped by the clocks";
    EXPECT_FALSE(ReadingPlausibility::isServerTime(std::nullopt));
}

}  // namespace
