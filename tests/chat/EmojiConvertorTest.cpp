/*
 * Checks the two-way conversion between private-use emoji, one code point each, and their standard
 * Unicode forms. Fixed samples cover text mixed with emoji, characters that have no pair, and
 * absent input. A walk over the whole table then proves it ordered, free of duplicates and
 * reversible, and a last test asks for the shared instance from two threads.
 */
#include "chat/EmojiConvertor.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "platform/core/Text.h"

namespace {

std::string cp(char32_t c) {
    std::string s;
    pf::Text::appendUtf8(s, c);
    return s;
}

const EmojiConvertor& convertor() { return EmojiConvertor::sharedInstance(); }

TEST(EmojiConvertorTest, PrivateUseEmojiBecomeUnicodeEmoji) {
    struct Case {
        std::string in, out;
        // Lengths in UTF-16 units, which a conversion can change: in the fifth case two Chinese
        // characters, an emoji, a comma and an emoji make 2+1+1+1 = 5 units before and 2+2+1+2 = 7
        // after.
        std::size_t utf16In, utf16Out;
    };
    const std::string heart = cp(0x2764);
    const Case cases[] = {
        {cp(0xE022) + cp(0xE022) + cp(0xE022), heart + heart + heart, 3, 3},  // every occurrence
        {cp(0xE001), cp(0x1F466), 1, 2},                                      // one unit becomes two
        {cp(0xE50B), cp(0x1F1EF) + cp(0x1F1F5), 1, 4},                        // the flag of Japan
        {cp(0xE513), cp(0x1F1E8) + cp(0x1F1F3), 1, 4},                        // the flag of China
        {"您好" + cp(0xE415) + "，" + cp(0xE44B), "您好" + cp(0x1F604) + "，" + cp(0x1F303), 5, 7},
        {cp(0xE211), cp(0x27BF), 1, 1},
        // Characters without a pair stay: E50A, the tile, the keycaps, the signs, any other.
        {cp(0xE50A) + cp(0xE12D) + cp(0xE210) + cp(0xE21C) + cp(0xE225) + cp(0xE24E) + cp(0xE537) + cp(0xF000),
         cp(0xE50A) + cp(0xE12D) + cp(0xE210) + cp(0xE21C) + cp(0xE225) + cp(0xE24E) + cp(0xE537) + cp(0xF000), 8, 8},
        {"血压 120/80 " + heart + cp(0x1F604), "血压 120/80 " + heart + cp(0x1F604), 13, 13},  // already standard
        {"", "", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convertor().convertEmojiSoftbankToUnicode(c.in), c.out) << c.in;
        EXPECT_EQ(pf::Text::utf16Length(c.in), c.utf16In);
        EXPECT_EQ(pf::Text::utf16Length(c.out), c.utf16Out) << c.out;
    }
    // Absent text stays absent in both directions and does not become an empty string.
    EXPECT_EQ(convertor().convertEmojiSoftbankToUnicode(std::nullopt), std::nullopt);
    EXPECT_EQ(convertor().convertEmojiUnicodeToSoftbank(std::nullopt), std::nullopt);
    EXPECT_EQ(convertor().convertEmojiUnicodeToSoftbank("早" + cp(0x1F1EF) + cp(0x1F1F5) + heart),
              "早" + cp(0xE50B) + cp(0xE022));
}

TEST(EmojiConvertorTest, TheTableHoldsEachCodeOnceInUnicodeOrder) {
    const auto& map = convertor().emojiMap();
    ASSERT_EQ(map.size(), 455u);
    EXPECT_EQ(map.front(), EmojiConvertor::Pair(cp(0x2196), cp(0xE237)));
    EXPECT_EQ(map.back(), EmojiConvertor::Pair(cp(0x1F6C0), cp(0xE13F)));
    const auto softbank = convertor().getEmojisOfSoftbank();
    const auto unicode = convertor().getEmojisOfUnicode();
    // A set drops duplicates, so a size of 455 shows that no code repeats on this side. A repeated
    // code would make the conversion back ambiguous.
    EXPECT_EQ(std::set<std::string>(softbank.begin(), softbank.end()).size(), 455u);
    EXPECT_EQ(std::set<std::string>(unicode.begin(), unicode.end()).size(), 455u);
    int belowCjk = 0;
    for (std::size_t i = 0; i < map.size(); ++i) {
        EXPECT_EQ(unicode[i], map[i].first);
        if (i > 0) {
            EXPECT_LT(map[i - 1].first, map[i].first);  // UTF-8 byte order is code point order
        }
        // Counts standard forms that fit one UTF-16 unit, such as U+2764. The other 386 of the 455
        // grow when converted.
        if (pf::Text::utf16Length(map[i].first) == 1) ++belowCjk;
        // Every pair converts both ways.
        EXPECT_EQ(convertor().convertEmojiSoftbankToUnicode(map[i].second), map[i].first);
        EXPECT_EQ(convertor().convertEmojiUnicodeToSoftbank(map[i].first), map[i].second);
    }
    EXPECT_EQ(belowCjk, 69);
}

TEST(EmojiConvertorTest, TwoThreadsShareOneTable) {
    // Each thread writes its own slot, and the slots are read after both joins, so no lock is
    // needed.
    const EmojiConvertor* seen[2] = {};
    std::thread a([&] { seen[0] = &EmojiConvertor::sharedInstance(); });
    std::thread b([&] { seen[1] = &EmojiConvertor::sharedInstance(); });
    a.join();
    b.join();
    EXPECT_EQ(seen[0], seen[1]);
}

}  // namespace
