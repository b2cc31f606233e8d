/*
 * Pins down the text helpers with tables of inputs and expected results: UTF-16 positions over
 * UTF-8 strings, lenient number reads, trimming and splitting, percent escapes, formatting, and
 * the cleaning of text for XML and for display. The calls keep no state between them, so cases can
 * be added in any order. Much of the weight lies on odd input, such as cut surrogate pairs, broken
 * bytes and missing arguments, which must give a defined result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "platform/core/Text.h"

using pf::Text;

TEST(TextTest, CountsUtf16UnitsOfChineseAndEmoji) {
    struct Case { const char* text; std::size_t units; };
    // A character outside the basic plane takes two units, so "a😀b中" counts 1 + 2 + 1 + 1 = 5,
    // though it is 9 bytes long.
    for (const Case& c : {Case{"", 0}, Case{"abc", 3}, Case{"中文", 2}, Case{"😀", 2}, Case{"a😀b中", 5}}) {
        EXPECT_EQ(Text::utf16Length(c.text), c.units) << c.text;
    }
}

TEST(TextTest, SubstringsByUtf16PositionNeverSplitAPair) {
    EXPECT_EQ(Text::utf16Substring("中文测试", 1, 2), "文测");
    EXPECT_EQ(Text::utf16SubstringTo("a😀b", 3), "a😀");
    // Position 2 lies inside the emoji's pair: the cut moves back to before the pair.
    EXPECT_EQ(Text::utf16SubstringTo("a😀b", 2), "a");
    // A start inside the pair also moves back, from 2 to 1, so the emoji is kept whole. With
    // length 1 the end stays at 3, which gives just the emoji.
    EXPECT_EQ(Text::utf16SubstringFrom("a😀b", 2), "😀b");
    EXPECT_EQ(Text::utf16Substring("a😀b", 2, 1), "😀");
    EXPECT_TRUE(Text::isValidUtf8(Text::utf16Substring("😀😀😀", 1, 3)));
    // Out of range positions clamp rather than fail.
    EXPECT_EQ(Text::utf16SubstringFrom("中文", 9), "");
    EXPECT_EQ(Text::utf16Substring("中文", 1, 100), "文");

    // The position is in UTF-16 units, not bytes: two for 你好 and two for the emoji put "wor" at 4.
    EXPECT_EQ(Text::utf16IndexOf("你好😀world", "wor"), std::optional<std::size_t>(4));
    EXPECT_EQ(Text::utf16IndexOf("abc", "x"), std::nullopt);
    // An empty needle counts as not found, unlike std::string::find, which would answer 0.
    // hasPrefix and contains keep the same rule.
    EXPECT_EQ(Text::utf16IndexOf("abc", ""), std::nullopt);
}

TEST(TextTest, NumberReadsFollowThePlatformTextRules) {
    struct Case { const char* text; std::int32_t i; std::int64_t l; };
    // Leading white space is skipped and reading stops at the first character that does not fit,
    // so "-7x" gives -7. Values out of range clamp to each type's own limit: "99999999999" is
    // INT32_MAX as 32 bits but exact as 64.
    const Case cases[] = {
        {"1.5", 1, 1},          {" 42", 42, 42},       {"-7x", -7, -7},
        {"abc", 0, 0},          {"", 0, 0},            {"\n\t+3", 3, 3},
        {"99999999999", INT32_MAX, 99999999999LL},     {"-99999999999", INT32_MIN, -99999999999LL},
        {"123456789012345678901", INT32_MAX, INT64_MAX}, {"-9223372036854775808", INT32_MIN, INT64_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text::intValue(c.text), c.i) << c.text;
        EXPECT_EQ(Text::integerValue(c.text), c.l) << c.text;
    }
    EXPECT_DOUBLE_EQ(Text::doubleValue(" -2.5kg"), -2.5);
    EXPECT_DOUBLE_EQ(Text::doubleValue("1.5e2x"), 150.0);
    EXPECT_DOUBLE_EQ(Text::doubleValue(".5"), 0.5);
    // Unlike strtod, the read knows neither hexadecimal nor "inf": "0x10" stops after its 0. An
    // exponent without digits is left out, so "12e" is 12.
    EXPECT_DOUBLE_EQ(Text::doubleValue("0x10"), 0.0);
    EXPECT_DOUBLE_EQ(Text::doubleValue("inf"), 0.0);
    EXPECT_DOUBLE_EQ(Text::doubleValue("12e"), 12.0);
    EXPECT_EQ(Text::floatValue("8.1.2"), 8.1f);

    struct B { const char* text; bool value; };
    // Leading zeros decide nothing: "007" is true because of its 7, while " 000" runs out of
    // digits and is false.
    for (const B& b : {B{"YES", true}, B{"yes", true}, B{"true", true}, B{"007", true}, B{"-1", true},
                       B{"0", false}, B{"no", false}, B{"", false}, B{" 000", false}}) {
        EXPECT_EQ(Text::boolValue(b.text), b.value) << b.text;
    }
}

TEST(TextTest, TrimCaseSplitAndReplace) {
    // The ideographic space U+3000 is trimmed like the ASCII ones, but only at the ends; the space
    // between the characters stays.
    EXPECT_EQ(Text::trim("\u3000 \t中 文\n\r "), "中 文");
    EXPECT_EQ(Text::trim(" \n "), "");
    EXPECT_EQ(Text::lowercase("ÄBC Def"), "äbc def");
    // Upper case can be longer than its source, as ß becomes SS, so the result cannot be written
    // over the input in place.
    EXPECT_EQ(Text::uppercase("straße"), "STRASSE");
    EXPECT_EQ(Text::split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Text::split("", ","), (std::vector<std::string>{""}));
    // Replaced text is not searched again, or "-" to "--" would never end.
    EXPECT_EQ(Text::replaceAll("a-b-c", "-", "--"), "a--b--c");
    EXPECT_TRUE(Text::hasPrefix("报告单", "报告"));
    EXPECT_FALSE(Text::hasPrefix("abc", ""));
    EXPECT_TRUE(Text::hasSuffix("a.jpg", ".jpg"));
    EXPECT_FALSE(Text::contains("abc", ""));
}

TEST(TextTest, PercentEscapesKeepTheLegalUrlCharacters) {
    EXPECT_EQ(Text::percentEscape("a b&c=中/?!*'();:@+$,-_.~"), "a%20b&c=%E4%B8%AD/?!*'();:@+$,-_.~");
    EXPECT_EQ(Text::percentEscape("100%#[x]{y}|\"<>^`\\"), "100%25%23%5Bx%5D%7By%7D%7C%22%3C%3E%5E%60%5C");
    EXPECT_EQ(Text::percentUnescape("a%20b%E4%B8%AD"), std::optional<std::string>("a b中"));
    // One bad escape refuses the whole text; no partly decoded result is handed back.
    EXPECT_EQ(Text::percentUnescape("%zz"), std::nullopt);
    EXPECT_EQ(Text::percentUnescape("abc%2"), std::nullopt);
    EXPECT_EQ(Text::percentUnescape("%FF"), std::nullopt);  // not UTF-8
}

TEST(TextTest, FormatWritesTextsNumbersAndNull) {
    std::optional<std::string> absent;
    EXPECT_EQ(pf::format("YHNL,IOS,%@,%@,%@,App Store,%@", std::string("3.7"), "iPhone7,2", "8.1.2", absent),
              "YHNL,IOS,3.7,iPhone7,2,8.1.2,App Store,(null)");
    // A null Value prints like an absent optional, and %@ takes plain numbers as well as texts.
    EXPECT_EQ(pf::format("%@|%@|%@|%@", pf::Value(), pf::Value(1.5), pf::Value("x"), 5), "(null)|1.5|x|5");
    EXPECT_EQ(pf::format("%d %i %ld %lld %u", 1, -2, 3L, static_cast<long long>(-4), 5u), "1 -2 3 -4 5");
    EXPECT_EQ(pf::format("%02X%x %o", 10, 255, 8), "0Aff 10");
    // 2.25 is exact in binary, so the tie rounds to the even digit and gives 2.2; the width of 5
    // then pads it with two spaces.
    EXPECT_EQ(pf::format("%.2f %f %5.1f", 3.14159, 1.0, 2.25), "3.14 1.000000   2.2");
    EXPECT_EQ(pf::format("[%5s][%-4s][%.1s]", "ab", "c", "xyz"), "[   ab][c   ][x]");
    // %c takes a UTF-16 unit and writes it as UTF-8, so 0x4E2D comes out as three bytes.
    EXPECT_EQ(pf::format("%c%c 100%%", 'A', 0x4E2D), "A中 100%");
    EXPECT_EQ(pf::format("%*d", 4, 7), "   7");
    // Wrong or missing arguments never crash.
    EXPECT_EQ(pf::format("%d|%@|%s|%f", "12x"), "12x|(null)|(null)|0.000000");
    EXPECT_EQ(pf::format("%.1f", 2), "2.0");
    // An argument of the wrong kind is converted to what the specifier asks for: 2.9 is cut to 2,
    // not rounded.
    EXPECT_EQ(pf::format("%d", 2.9), "2");
    EXPECT_EQ(pf::format("trailing %"), "trailing %");
    EXPECT_EQ(pf::format("%k"), "%k");
}

TEST(TextTest, XmlSafetyRefusesControlsNonCharactersAndBrokenBytes) {
    struct Case {
        std::string text;
        bool safe;
        std::string stripped;
    };
    // The literal after \x01 is split because a hex escape would otherwise swallow the digits that
    // follow. The text with a zero byte is given its length of 3, or it would end at "a".
    const Case cases[] = {
        {"张三 tab\there\r\n", true, "张三 tab\there\r\n"},
        {"😀\xEE\x80\x80", true, "😀\xEE\x80\x80"},  // U+E000 starts the legal range again
        {"138\x01" "0013", false, "1380013"},
        {"a\x1b[31mb", false, "a[31mb"},
        {std::string("a\0b", 3), false, "ab"},
        {"x\xEF\xBF\xBEy\xEF\xBF\xBF", false, "xy"},  // U+FFFE, U+FFFF
        {"ok\xFF\xC3", false, "ok"},                  // not UTF-8
        {"\xED\xA0\x80z", false, "z"},                // a surrogate written as UTF-8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text::isXmlSafe(c.text), c.safe) << c.text;
        EXPECT_EQ(Text::removingXmlIllegal(c.text), c.stripped) << c.text;
        EXPECT_TRUE(Text::isXmlSafe(Text::removingXmlIllegal(c.text))) << c.text;
    }
}

TEST(TextTest, BidiControlsLeaveANameAsItIsRead) {
    EXPECT_EQ(Text::removingBidiControls("\u202e明小张"), "明小张");
    EXPECT_EQ(Text::removingBidiControls("\u200e\u200f\u061c\u202a\u202b\u202c\u202d\u2066\u2067\u2068\u2069李四"),
              "李四");
    // Joiners and other format characters stay: emoji sequences are made of them.
    EXPECT_EQ(Text::removingBidiControls("👨\u200d👩"), "👨\u200d👩");
    EXPECT_EQ(Text::removingBidiControls("a\xFF"), "a\xFF");
    // Broken sequences on both sides of a control never join into a character.
    const std::string joins[] = {"\xE2\x80\u202E\x8E", "\xE2\u202E\x80\x8E", "\xE2\u2066\x80\u202C\x8E",
                                 "\xD8\u061C\x9C名"};
    // In the first text, plain removal of U+202E would leave E2 80 8E, the bytes of U+200E; in the
    // last, D8 9C would become U+061C. A second pass must therefore find nothing more to do.
    for (const std::string& text : joins) {
        const std::string shown = Text::removingBidiControls(text);
        EXPECT_EQ(Text::removingBidiControls(shown), shown) << text;
        EXPECT_EQ(shown.find("\u200E"), std::string::npos) << text;
        EXPECT_EQ(shown.find("\u061C"), std::string::npos) << text;
    }
}

TEST(TextTest, CharacterCountIsWhatAPersonSees) {
    struct Case { const char* text; std::size_t count; };
    // A skin tone, the two letters of a flag, joined emoji and a combining accent all belong to
    // one visible character. A byte that is not UTF-8 counts as one of its own, so "a\xFF" is 2.
    for (const Case& c : {Case{"", 0}, Case{"张三", 2}, Case{"😀😀😀😀😀😀😀😀😀", 9}, Case{"👍🏽", 1},
                          Case{"🇨🇳", 1}, Case{"👨\u200d👩\u200d👧", 1}, Case{"e\u0301", 1}, Case{"a\xFF", 2}}) {
        EXPECT_EQ(Text::characterCount(c.text), c.count) << c.text;
    }
}
