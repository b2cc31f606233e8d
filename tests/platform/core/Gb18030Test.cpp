/*
 * Converts between GB18030 bytes and UTF-8 text in both directions, with most byte input given as
 * hex digits so the exact bytes stay visible. Both calls return an optional, which keeps empty
 * input (a result without characters) distinct from refused input (no result).
 */
#include <gtest/gtest.h>

#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"

using namespace pf;

namespace {
std::string hexBytes(std::string_view hex) {
    std::string out;
    // Takes two digits at a time; an odd digit at the end is dropped.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}
}  // namespace

TEST(Gb18030, DecodesOneTwoAndFourByteSequences) {
    struct Case {
        const char* hex;
        const char* text;
    } cases[] = {
        {"", ""},
        {"414243", "ABC"},
        {"d6d0cec4", "中文"},
        {"d3c6bae2bcd2d4b0", "悠衡家园"},
        {"a8a6", "é"},
        {"95328236", "\xF0\xA0\x80\x80"},  // U+20000, beyond the two-byte range
    };
    for (const auto& c : cases) {
        auto text = Gb18030::decode(hexBytes(c.hex));
        ASSERT_TRUE(text) << c.hex;
        EXPECT_EQ(*text, c.text) << c.hex;
    }
}

TEST(Gb18030, InvalidBytesGiveNoText) {
    // A lead byte without its partner fails, as in 81 or d6d0ce, and one bad byte discards the
    // valid text around it (41ff42).
    for (const char* hex : {"81", "d6d0ce", "8120", "ff", "41ff42"})
        EXPECT_FALSE(Gb18030::decode(hexBytes(hex))) << hex;
}

TEST(Gb18030, ServerReplyDecodesToJson) {
    Bytes body;
    for (char c : hexBytes("7b226e69636b4e616d65223a22d0a1c3f7227d")) body.push_back(static_cast<std::uint8_t>(c));
    auto text = Gb18030::decode(body);
    ASSERT_TRUE(text);
    auto json = Json::parse(*text);
    ASSERT_TRUE(json);
    EXPECT_EQ(json->text("nickName"), "小明");
}

TEST(Gb18030, EncodesWhatItDecodes) {
    EXPECT_EQ(Gb18030::encode("中文"), "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(Gb18030::encode(""), "");
    for (const std::string text : {"{\"m\":\"体检季 ok\"}", "\U0001F60A"}) EXPECT_EQ(Gb18030::decode(*Gb18030::encode(text)), text);
    EXPECT_FALSE(Gb18030::encode("\xFF\xFE"));
}
