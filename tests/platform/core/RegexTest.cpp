/*
 * Checks matching, capture groups and replacement, with positions counted in UTF-16 units, and
 * that a bad pattern leaves a usable object that matches nothing.
 */
#include <gtest/gtest.h>

#include "platform/core/Regex.h"

using pf::Regex;
using pf::TextRange;

TEST(RegexTest, CaptureGroupsGiveUtf16RangesAndTexts) {
    Regex re("(\\d{4})-(\\d{2})(-(\\d{2}))?");
    ASSERT_TRUE(re.isValid());
    auto m = re.firstMatch("日期😀2016-06 止");
    ASSERT_TRUE(m);
    // The two characters before the emoji take one unit each and the emoji takes two, so the year
    // starts at 4.
    EXPECT_EQ(m->range, (TextRange{4, 7}));
    EXPECT_EQ(m->text, "2016-06");
    // Four pairs of parentheses, plus the whole match at index 0.
    ASSERT_EQ(m->groups.size(), 5u);
    EXPECT_EQ(m->groups[1].range, (TextRange{4, 4}));
    EXPECT_EQ(m->group(2), "06");
    EXPECT_FALSE(m->groups[3].matched);
    EXPECT_EQ(m->group(4), "");
    // An index past the last group gives empty text too, so only the matched flag shows that a
    // group took no part.
    EXPECT_EQ(m->group(9), "");
}

TEST(RegexTest, MatchesIsWholeTextAndHonoursCaseOption) {
    EXPECT_TRUE(Regex("^1[3-8]\\d{9}$").matches("13812345678"));
    EXPECT_FALSE(Regex("\\d+").matches("123a"));
    EXPECT_TRUE(Regex("\\d+").firstMatch("123a"));
    EXPECT_FALSE(Regex("[a-z]+@yh\\.com").matches("Tom@YH.com"));
    EXPECT_TRUE(Regex("[a-z]+@yh\\.com", Regex::CaseInsensitive).matches("Tom@YH.com"));
    EXPECT_TRUE(Regex("[\\u4e00-\\u9fa5]{2,4}").matches("张三丰"));
}

TEST(RegexTest, AllMatchesAndReplace) {
    auto all = Regex("\\d+").allMatches("😀1😀22");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].range, (TextRange{2, 1}));
    EXPECT_EQ(all[1].range, (TextRange{5, 2}));
    EXPECT_EQ(Regex("(\\w+)@(\\w+)").replace("a@b c@d", "$2#$1"), "b#a d#c");
    EXPECT_EQ(Regex("\\s+").replace(" 去 空格 ", ""), "去空格");
}

TEST(RegexTest, BadPatternIsInvalidAndMatchesNothing) {
    Regex re("(abc");
    EXPECT_FALSE(re.isValid());
    EXPECT_FALSE(re.error().empty());
    EXPECT_FALSE(re.matches("abc"));
    EXPECT_FALSE(re.firstMatch("(abc"));
    EXPECT_TRUE(re.allMatches("abc").empty());
    // With a bad pattern the input comes back unchanged.
    EXPECT_EQ(re.replace("abc", "x"), "abc");
}
