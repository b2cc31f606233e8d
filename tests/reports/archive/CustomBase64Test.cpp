/*
 * Checks the scrambling by its visible properties rather than by fixed output strings: decoding
 * gives back the bytes that were encoded, encoding the same text twice gives the same result, and
 * scrambled values sort as their plain texts do. Input that is absent, or that the encoder could
 * not have produced, must decode to an empty string.
 */
#include "records/CustomBase64.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(CustomBase64Test, RoundTripsAnyTextAndNeverEmitsAQuote) {
    // The text with a zero byte is given its length, since building it from the literal alone
    // would stop at that first byte.
    const std::vector<std::string> texts = {"abc", "浙江省人民医院", "仁爱医院';DROP TABLE HRSql3;--", "2016-05-03",
                                            std::string("\0\x01\xff", 3), " "};
    for (const auto& text : texts) {
        const std::string scrambled = CustomBase64::customEncodeWithString(text);
        EXPECT_EQ(CustomBase64::customDecodeWithString(scrambled), text);
        EXPECT_NE(scrambled, text);
        EXPECT_EQ(CustomBase64::customEncodeWithString(text), scrambled);  // deterministic
    }
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
    const std::string scrambled = CustomBase64::customEncodeWithString(everyByte);
    EXPECT_EQ(scrambled.find_first_of("'\";- \\"), std::string::npos);
    EXPECT_EQ(CustomBase64::customDecodeWithString(scrambled), everyByte);
}

TEST(CustomBase64Test, MissingAndNullAndEmptyAllReadBackEmpty) {
    // A missing value is scrambled as the text "(null)", and that text decodes to nothing, so the
    // two cannot be told apart afterwards.
    EXPECT_EQ(CustomBase64::customEncodeWithString(std::nullopt), CustomBase64::customEncodeWithString("(null)"));
    EXPECT_EQ(CustomBase64::customDecodeWithString(std::nullopt), "");
    EXPECT_EQ(CustomBase64::customDecodeWithString(""), "");
    EXPECT_EQ(CustomBase64::customDecodeWithString(CustomBase64::customEncodeWithString(std::nullopt)), "");
    // Text that the scrambling cannot have made reads as nothing rather than as garbage.
    EXPECT_EQ(CustomBase64::customDecodeWithString("abc"), "");
    EXPECT_EQ(CustomBase64::customDecodeWithString("AB'C"), "");
}

TEST(CustomBase64Test, ScrambledDatesSortLikeTheDates) {
    std::vector<std::string> dates = {"2016-05-03", "2009-12-31", "2016-05-21", "2015-11-09", "2016-10-01",
                                      "2016-05-2",  "2016-05-20"};
    std::vector<std::string> scrambled;
    for (const auto& d : dates) scrambled.push_back(CustomBase64::customEncodeWithString(d));
    std::sort(dates.begin(), dates.end());
    std::sort(scrambled.begin(), scrambled.end());
    // The two lists were sorted independently, so a match at each position shows that the order
    // survives. "2016-05-2" must stay ahead of "2016-05-20", its own extension.
    for (std::size_t i = 0; i < dates.size(); ++i) EXPECT_EQ(CustomBase64::customDecodeWithString(scrambled[i]), dates[i]);
}

}  // namespace
