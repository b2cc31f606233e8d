/*
 * Checks the text helpers with tables of input and expected output: relative times, URL decoding,
 * containment, trimming, regular-expression extraction, date parsing and text measuring. The
 * helpers are called as static functions, so what the tests rest on is the test clock, the
 * device's zone and, in one test, the log capture. Where a helper can fail, the tests keep an
 * empty result apart from no result at all (nullopt), and a change to a helper must keep that
 * difference.
 */
#include <gtest/gtest.h>

#include "foundation/AppendString.h"
#include "foundation/NSString_containsString.h"
#include "foundation/NSString_time.h"
#include "foundation/ui/NSString_Extension.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Log.h"
#include "tests/support/AppTest.h"

namespace {

class StringHelpersTest : public pf::test::AppTest {};

TEST_F(StringHelpersTest, RelativeTimeOfPosts) {
    // The clock stands at 2016-06-15 10:00:00 in the device's zone.
    const std::pair<const char*, const char*> cases[] = {
        {"2016-06-15 09:59:30", "1分钟前"},         {"2016-06-15 10:00:00", "1分钟前"},
        {"2016-06-15 10:05:00", "1分钟前"},         {"2016-06-15 09:58:30", "1分钟前"},
        {"2016-06-15 09:00:01", "59分钟前"},        {"2016-06-15 07:30:00", "2小时前"},
        {"2016-06-12 08:05:00", "3天前 08:05"},     {"2016-06-03 10:00:00", "2016-06-03"},
        {"2016-06-15 09:00:00", "2016-06-15"},      {"2016-06-14 10:00:00", "2016-06-14"},
        {"not a time at all", "not"},               {"2016/06/15", "2016/06/15"},
    };
    // Units are cut, not rounded: 09:00:01 lies 3599 seconds back and gives 59 minutes, 07:30
    // gives 2 hours. Future moments read as one minute. Text that is no time comes back up to its
    // first space.
    for (auto [input, expected] : cases) EXPECT_EQ(NSString_time::intervalSinceNow(input), expected) << input;
}

TEST_F(StringHelpersTest, DecodingContainmentTrimAndPassThrough) {
    EXPECT_EQ(NSString_time::URLDecoding("a+b%20c"), "a b c");
    EXPECT_EQ(NSString_time::URLDecoding("%E4%B8%AD%E6%96%87"), "中文");
    // A lone FF byte is not valid UTF-8, and a percent sign without two hex digits is no escape;
    // both give nullopt instead of a partly decoded text.
    EXPECT_EQ(NSString_time::URLDecoding("%FF"), std::nullopt);
    EXPECT_EQ(NSString_time::URLDecoding("100%"), std::nullopt);

    EXPECT_TRUE(NSString_Extension::contains("健康档案", "档案"));
    // An empty needle counts as not contained, unlike std::string::find, which would find it at
    // position 0.
    EXPECT_FALSE(NSString_Extension::contains("abc", ""));
    EXPECT_FALSE(NSString_Extension::contains("abc", "abcd"));
    EXPECT_TRUE(NSString_containsString::myContainsString("hello world", "o w"));
    EXPECT_FALSE(NSString_containsString::myContainsString("hello", ""));
    EXPECT_EQ(NSString_Extension::trim(" \n\t 悠衡 \r\n"), "悠衡");

    // The text comes back byte for byte: nothing is escaped, and an existing %20 is not decoded.
    for (const char* text : {"a b&c=d", "张三 & 李四", "", "%20"})
        EXPECT_EQ(AppendString::appendStringEncodeURLWithString(text), text);
}

TEST_F(StringHelpersTest, PatternExtraction) {
    const std::string text = "Tel: 010-1234, tel: 021-5678";
    // Matching ignores case, so the lower-case pattern also finds "Tel"; group 2 picks the digits
    // after the dash.
    EXPECT_EQ(NSString_Extension::itemsForPattern(text, "tel: (\\d+)-(\\d+)", 2),
              (std::vector<std::string>{"1234", "5678"}));
    EXPECT_EQ(NSString_Extension::itemsForPattern(text, "TEL"), (std::vector<std::string>{"Tel", "tel"}));
    EXPECT_EQ(NSString_Extension::itemForPattern(text, "tel: (\\d+)", 1), "010");
    EXPECT_EQ(NSString_Extension::itemForPatter("xABCx", "abc"), "ABC");
    // A valid pattern without a match gives an empty result; an absent or invalid pattern gives
    // nullopt.
    EXPECT_EQ(NSString_Extension::itemForPattern(text, "fax", 0), "");
    EXPECT_EQ(NSString_Extension::itemsForPattern(text, "fax", 0), std::vector<std::string>{});
    EXPECT_EQ(NSString_Extension::itemsForPattern(text, std::nullopt), std::nullopt);
    EXPECT_EQ(NSString_Extension::itemForPattern(text, std::nullopt, 0), std::nullopt);

    pf::Log::startCapture();
    EXPECT_EQ(NSString_Extension::itemsForPattern(text, "(unclosed"), std::nullopt);
    EXPECT_EQ(NSString_Extension::itemForPatter(text, "[z-a]"), std::nullopt);
    auto lines = pf::Log::stopCapture();
    ASSERT_EQ(lines.size(), 2u);
    // rfind with position 0 tests for a prefix, so the wording after "Error: " stays free.
    EXPECT_EQ(lines[0].rfind("Error for create regular expression:\nString: " + text + "\nPattern (unclosed\nError: ", 0),
              0u);
}

TEST_F(StringHelpersTest, DateTextsToSeconds) {
    // 2016-06-15 10:00:00 in the device's zone (Asia/Shanghai) is the test clock's moment.
    EXPECT_DOUBLE_EQ(NSString_Extension::timeIntervalFromString("", "2016-06-15 10:00:00", "yyyy-MM-dd HH:mm:ss"),
                     pf::test::kTestNow);
    EXPECT_DOUBLE_EQ(NSString_Extension::timeIntervalFromString("", "15/06/2016", "yyyy-MM-dd"), 0);
    EXPECT_DOUBLE_EQ(
        NSString_Extension::localTimeIntervalFromString("", "2016-06-15 10:00:00", "yyyy-MM-dd HH:mm:ss"),
        pf::test::kTestNow + 28800);
    // The 28800 seconds (8 hours, Shanghai's offset) are added even to the 0 of a failed parse.
    EXPECT_DOUBLE_EQ(NSString_Extension::localTimeIntervalFromString("", "bad", "yyyy"), 28800);
}

TEST_F(StringHelpersTest, MeasuredBubbleWrapsWithinTheMaximumWidth) {
    const pf::Font font = pf::Font::systemFont(15);
    const std::string text = "这是一条很长很长的咨询消息，需要在气泡里折成几行显示出来才可以";
    pf::Size one = NSString_Extension::sizeWithFont("短", font, {200, 1000});
    pf::Size many = NSString_Extension::sizeWithFont(text, font, {200, 1000});
    EXPECT_GT(one.width, 0);
    EXPECT_LE(many.width, 200);
    EXPECT_GT(many.height, 2 * one.height);
}

}  // namespace
