#include <gtest/gtest.h>

#include <string>

#include "platform/core/TextSet.h"

// Thousands of keys, each asked again after the table has grown many times over: every one
// is still found at the place it went in, and texts never put in are not (the empty text,
// and texts differing in one character or by a shared prefix, included).
TEST(TextSetTest, KeepsEveryTextAtItsPlaceThroughGrowth) {
    pf::TextSet set;
    constexpr int kTexts = 5000;
    for (int i = 0; i < kTexts; ++i) {
        const auto [place, added] = set.insert("FK" + std::to_string(i));
        ASSERT_TRUE(added) << i;
        ASSERT_EQ(place, std::size_t(i));
    }
    EXPECT_EQ(set.size(), std::size_t(kTexts));
    for (int i = 0; i < kTexts; ++i) {
        const auto [place, added] = set.insert("FK" + std::to_string(i));
        EXPECT_FALSE(added) << i;
        EXPECT_EQ(place, std::size_t(i));
    }
    EXPECT_EQ(set.size(), std::size_t(kTexts));
    for (const char* absent : {"", "FK", "FK5000", "fk1", "FK1 ", "K1"}) EXPECT_FALSE(set.contains(absent)) << absent;
    EXPECT_TRUE(set.contains("FK4999"));

    // Emptied, it holds nothing and counts places from 0 again.
    set.clear();
    EXPECT_TRUE(set.empty());
    EXPECT_FALSE(set.contains("FK1"));
    EXPECT_EQ(set.insert("FK1"), std::make_pair(std::size_t(0), true));
    EXPECT_EQ(set.insert(""), std::make_pair(std::size_t(1), true));
    EXPECT_EQ(set.insert(""), std::make_pair(std::size_t(1), false));
}
