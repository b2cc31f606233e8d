#include <gtest/gtest.h>

#include <set>

#include "platform/core/Crypto.h"

using namespace pf;

TEST(Crypto, Md5KnownVectorsAndIncrementalPiecesAgree) {
    EXPECT_EQ(Crypto::hex(Crypto::md5(""), false), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Crypto::hex(Crypto::md5("abc"), true), "900150983CD24FB0D6963F7D28E17F72");

    std::string text(1000, 'q');
    Md5 m;
    for (std::size_t i = 0; i < text.size(); i += 256) m.update(text.data() + i, std::min<std::size_t>(256, text.size() - i));
    EXPECT_EQ(m.finish(), Crypto::md5(text));
    // A finished digest starts over.
    m.update("abc", 3);
    EXPECT_EQ(Crypto::hex(m.finish(), false), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Crypto, AesEcbRoundTripAndBlockCounts) {
    Bytes key(16, 0x2A);
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 100u}) {
        Bytes plain(n, 0x41);
        auto sealed = Crypto::aes128EcbEncrypt(plain, key);
        ASSERT_TRUE(sealed);
        EXPECT_EQ(sealed->size(), 16 * (n / 16 + 1)) << n;
        auto opened = Crypto::aes128EcbDecrypt(*sealed, key);
        ASSERT_TRUE(opened);
        EXPECT_EQ(*opened, plain);
    }
}

TEST(Crypto, AesRefusesWrongKeysLengthsAndPadding) {
    Bytes key(16, 1);
    EXPECT_FALSE(Crypto::aes128EcbEncrypt(Bytes{1}, Bytes(15, 1)));
    EXPECT_FALSE(Crypto::aes128EcbDecrypt(Bytes(17, 0), key));
    EXPECT_FALSE(Crypto::aes128EcbDecrypt(Bytes{}, key));
    // The first block of a 16-byte message, alone, deciphers to the message itself; so
    // its last byte poses as the padding: 0x00 and 0x11 are impossible pad lengths, and
    // 0x02 needs the byte before it to be 0x02 as well.
    for (std::uint8_t last : {0x00, 0x11, 0x02}) {
        Bytes plain(16, 0x07);
        plain.back() = last;
        auto sealed = Crypto::aes128EcbEncrypt(plain, key);
        ASSERT_TRUE(sealed);
        Bytes firstBlock(sealed->begin(), sealed->begin() + 16);
        EXPECT_FALSE(Crypto::aes128EcbDecrypt(firstBlock, key)) << int(last);
    }
    Bytes plain(16, 0x07);
    plain[15] = 0x01;
    auto sealed = Crypto::aes128EcbEncrypt(plain, key);
    ASSERT_TRUE(sealed);
    Bytes firstBlock(sealed->begin(), sealed->begin() + 16);
    EXPECT_EQ(Crypto::aes128EcbDecrypt(firstBlock, key), Bytes(15, 0x07));
}

TEST(Crypto, Base64FormsAndStrictDecoding) {
    struct Case { std::string in, padded, unpadded; };
    for (const auto& c : {Case{"", "", ""}, Case{"f", "Zg==", "Zg"}, Case{"fo", "Zm8=", "Zm8"},
                          Case{"foo", "Zm9v", "Zm9v"}, Case{"\xfb\xff", "+/8=", "+/8"}}) {
        EXPECT_EQ(Crypto::base64Encode(bytesOf(c.in)), c.padded);
        EXPECT_EQ(Crypto::base64Encode(bytesOf(c.in), false), c.unpadded);
        Bytes raw(c.in.begin(), c.in.end());
        EXPECT_EQ(Crypto::base64Decode(c.padded), raw) << c.padded;
        EXPECT_EQ(Crypto::base64Decode(c.unpadded), raw) << c.unpadded;
    }
    std::string long57(57, 'x');
    EXPECT_EQ(Crypto::base64Encode(bytesOf(long57)).find('\n'), std::string::npos);
    for (const char* bad : {"Z", "Zg=", "Zm9v\n", "Zm 9v", "Zg==Zg==", "Z===", "Zm9-"})
        EXPECT_FALSE(Crypto::base64Decode(bad)) << bad;
}

TEST(Crypto, RandomNumbersVary) {
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 8; ++i) seen.insert(Crypto::randomUInt32());
    EXPECT_GT(seen.size(), 1u);
}
