/*
 * Checks how fonts, plain text measures and attributed strings fit together. Expected sizes come
 * mostly from the font's own line height or from a second measure, so few numbers depend on the
 * installed font. sizeWithFont gives whole units while boundingRect keeps fractions, which is why
 * heights from the latter are compared with a tolerance. Attributed strings are addressed in
 * UTF-16 units over UTF-8 text, and the fonts set on their ranges feed back into the measured
 * size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/TextMeasure.h"

using namespace pf;

TEST(Font, MetricsAndNames) {
    Font f = Font::systemFont(17);
    EXPECT_GT(f.ascender(), 0);
    EXPECT_LT(f.descender(), 0);
    // The descender is negative, so subtracting it adds the depth below the baseline.
    EXPECT_DOUBLE_EQ(f.lineHeight(), f.ascender() - f.descender());
    EXPECT_GT(f.lineHeight(), 17);
    EXPECT_LT(f.lineHeight(), 17 * 2);
    EXPECT_NEAR(Font::systemFont(34).lineHeight(), 2 * f.lineHeight(), 0.1);
    // A font made without arguments equals the system font at 17.
    EXPECT_EQ(Font(), f);
    EXPECT_NE(Font::boldSystemFont(17), f);

    struct Case {
        const char* name;
        bool bold;
    } cases[] = {{"Helvetica", false}, {"HelveticaNeue-Bold", true}, {"Arial-BoldMT", true},
                 {"PingFangSC-Semibold", true}, {"Helvetica-Light", false}};
    // A semibold name counts as bold, a light one as regular.
    for (const auto& c : cases) EXPECT_EQ(Font::fontWithName(c.name, 12).isBold(), c.bold) << c.name;
}

TEST(TextMeasure, SingleLineGrowsAndRoundsUp) {
    Font f = Font::systemFont(15);
    Size a = TextMeasure::sizeWithFont("abc", f), b = TextMeasure::sizeWithFont("abcabc", f);
    EXPECT_GT(b.width, a.width);
    EXPECT_EQ(a.width, std::ceil(a.width));
    // Taking off 1e-9 before rounding up keeps floating-point noise from adding a unit:
    // 18.0000000001 must give 18, not 19.
    EXPECT_EQ(a.height, std::ceil(f.lineHeight() - 1e-9));
    // An empty text still takes one line's height.
    EXPECT_EQ(TextMeasure::sizeWithFont("", f).width, 0);
    EXPECT_EQ(TextMeasure::sizeWithFont("", f).height, a.height);
    // Chinese characters are wider than Latin letters of the same count.
    EXPECT_GT(TextMeasure::sizeWithFont("中文字符", f).width, TextMeasure::sizeWithFont("abcd", f).width * 1.3);
    // Bold ideographs may be exactly as wide as regular ones, so the factors let equal widths
    // pass: 30 against 30 compares 29.97 with 29.7.
    EXPECT_GT(TextMeasure::sizeWithFont("中文", Font::boldSystemFont(15)).width * 0.999,
              TextMeasure::sizeWithFont("中文", f).width * 0.99);
    EXPECT_GT(TextMeasure::sizeWithFont("MMMM", Font::boldSystemFont(15)).width,
              TextMeasure::sizeWithFont("MMMM", f).width);
}

TEST(TextMeasure, WrapsWithinWidth) {
    Font f = Font::systemFont(14);
    std::string text = "健康档案记录了您每一次体检的报告和数据，方便随时查看与对比。";
    Size wide = TextMeasure::boundingRect(text, f, {1000, 1000});
    Size narrow = TextMeasure::boundingRect(text, f, {100, 1000});
    Size narrower = TextMeasure::boundingRect(text, f, {60, 1000});
    EXPECT_NEAR(wide.height, f.lineHeight(), 0.01);
    EXPECT_LE(narrow.width, 100);
    EXPECT_LE(narrower.width, 60);
    EXPECT_GT(narrow.height, wide.height);
    EXPECT_GT(narrower.height, narrow.height);
    // Whole lines: heights are multiples of the line height.
    double lines = narrow.height / f.lineHeight();
    EXPECT_NEAR(lines, std::round(lines), 0.01);
    EXPECT_EQ(TextMeasure::lineCount(text, f, 100), int(std::round(lines)));
    // Latin words break between words.
    EXPECT_EQ(TextMeasure::lineCount("hello world", f, TextMeasure::sizeWithFont("hello w", f).width), 2);
    // Without line-fragment origins the text is one line.
    EXPECT_NEAR(TextMeasure::boundingRect(text, f, {100, 1000}, LineBreakMode::WordWrap, false).height,
                f.lineHeight(), 0.01);
    // Explicit line breaks start new lines.
    EXPECT_NEAR(TextMeasure::boundingRect("a\nb\nc", f, {1000, 1000}).height, 3 * f.lineHeight(), 0.01);
}

TEST(TextMeasure, HeightLimitAndTruncation) {
    Font f = Font::systemFont(14);
    std::string text = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    // A limit of two and a half lines gives two lines; a limit below one line gives one.
    EXPECT_NEAR(TextMeasure::boundingRect(text, f, {60, f.lineHeight() * 2.5}).height, 2 * f.lineHeight(), 0.01);
    // A line is never dropped for want of height: even 3 units give one full line.
    EXPECT_NEAR(TextMeasure::boundingRect(text, f, {60, 3}).height, f.lineHeight(), 0.01);
    // Tail truncation keeps to one line although the height would allow many more.
    Size tail = TextMeasure::boundingRect(text, f, {60, 1000}, LineBreakMode::TruncateTail);
    EXPECT_NEAR(tail.height, f.lineHeight(), 0.01);
    EXPECT_LE(tail.width, 60);
    Size cut = TextMeasure::boundingRect(text, f, {60, f.lineHeight() * 2}, LineBreakMode::WordWrap, true, true);
    EXPECT_NEAR(cut.height, 2 * f.lineHeight(), 0.01);
}

TEST(AttributedString, LengthAndRunsInUtf16Units) {
    AttributedString s("a中😀b");  // 1 + 1 + 2 + 1 units
    EXPECT_EQ(s.length(), 5u);
    EXPECT_EQ(s.byteOffset(0), 0u);
    // One byte for the letter and three for the ideograph; the emoji's four then lead to offset 8.
    EXPECT_EQ(s.byteOffset(2), 4u);    // after "a中"
    EXPECT_EQ(s.byteOffset(3), 8u);    // inside the surrogate pair: the next character
    EXPECT_EQ(s.byteOffset(4), 8u);
    // An index past the end is held to the text's size in bytes.
    EXPECT_EQ(s.byteOffset(99), s.string().size());

    EXPECT_TRUE(s.addForegroundColor(Color::red(), {1, 3}));
    EXPECT_TRUE(s.addUnderline({2, 10}));  // cut at the end
    // Unit 6 lies beyond the 5 units of the text, so the range is refused and adds no run.
    EXPECT_FALSE(s.addFont(Font::boldSystemFont(20), {6, 1}));
    auto runs = s.runs();
    // Colour covers units 1 to 3 and underline 2 to 4, so the text is cut before units 1, 2 and 4.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].range, (TextRange{0, 1}));
    EXPECT_EQ(runs[1].range, (TextRange{1, 1}));
    EXPECT_EQ(runs[2].range, (TextRange{2, 2}));
    EXPECT_EQ(runs[3].range, (TextRange{4, 1}));
    EXPECT_TRUE(runs[2].attributes.underline);
    EXPECT_EQ(runs[2].attributes.foregroundColor, Color::red());
    EXPECT_FALSE(runs[3].attributes.foregroundColor.has_value());
    // Clearing the underline merges the runs back.
    s.addUnderline({0, 5}, false);
    // Only the colour's edges at 1 and 4 still divide the text.
    EXPECT_EQ(s.runs().size(), 3u);

    AttributedString t("x");
    TextAttributes red;
    red.foregroundColor = Color::red();
    t.append("中", red);
    EXPECT_EQ(t.length(), 2u);
    EXPECT_EQ(t.attributesAt(1).foregroundColor, Color::red());
    EXPECT_FALSE(t.attributesAt(0).foregroundColor.has_value());
}

TEST(TextMeasure, AttributedFontRunsChangeTheSize) {
    Font f = Font::systemFont(12);
    AttributedString s("价格：128元");
    Size plain = TextMeasure::boundingRect(s, f, {1000, 1000});
    // The first three characters are one unit each, so this range is the number 128. The plain
    // size has to be taken before it, as the string itself changes.
    s.addFont(Font::boldSystemFont(24), {3, 3});
    Size big = TextMeasure::boundingRect(s, f, {1000, 1000});
    EXPECT_GT(big.width, plain.width);
    EXPECT_GT(big.height, plain.height);
    // sizeWithAttributes is the unlimited bounding width rounded up.
    EXPECT_EQ(TextMeasure::sizeWithAttributes(s, f).width, std::ceil(big.width - 1e-9));
}
