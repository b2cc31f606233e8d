#include <gtest/gtest.h>

#include "foundation/NSData_Encryption.h"

namespace {
pf::Bytes bytes(const std::string& s) { return pf::Bytes(s.begin(), s.end()); }
}  // namespace

TEST(NSData_Encryption, OneBlockOfPaddingPerMessage) {
    struct Case { std::size_t in, out; };
    for (auto c : {Case{0, 16}, Case{15, 16}, Case{16, 32}, Case{31, 32}, Case{33, 48}}) {
        pf::Bytes plain(c.in, 0x5A);
        auto sealed = NSData_Encryption::AES256EncryptWithKey(plain, "68610301854E6840");
        ASSERT_TRUE(sealed);
        EXPECT_EQ(sealed->size(), c.out) << c.in;
        EXPECT_EQ(NSData_Encryption::AES256DecryptWithKey(*sealed, "68610301854E6840"), plain);
    }
}

TEST(NSData_Encryption, KeyTextIsCutOrZeroPaddedToSixteenBytes) {
    // Enciphered with the command-line tool under the key "shortkey" + 8 zero bytes.
    auto sealed = NSData_Encryption::AES256EncryptWithKey(bytes("0123456789abcdef"), "shortkey");
    ASSERT_TRUE(sealed);
    EXPECT_EQ(NSData_Encryption::newStringInBase64FromData(*sealed),
              "VhlhvgH/+BtzmR4SRKmQfQnCJvYz4aR7pfXJVODzN1k");

    // A 32-digit digest as key text enciphers under its first 16 characters only.
    const std::string longKey = "900150983CD24FB0D6963F7D28E17F72";
    EXPECT_EQ(NSData_Encryption::AES256EncryptWithKey(bytes("payload"), longKey),
              NSData_Encryption::AES256EncryptWithKey(bytes("payload"), longKey.substr(0, 16)));
    EXPECT_NE(NSData_Encryption::AES256EncryptWithKey(bytes("payload"), longKey),
              NSData_Encryption::AES256EncryptWithKey(bytes("payload"), longKey.substr(16)));
}

TEST(NSData_Encryption, DecipherFailuresGiveNothing) {
    EXPECT_FALSE(NSData_Encryption::AES256DecryptWithKey(pf::Bytes(17, 1), "k"));
    EXPECT_FALSE(NSData_Encryption::AES256DecryptWithKey(pf::Bytes(15, 1), "k"));
    EXPECT_FALSE(NSData_Encryption::AES256DecryptWithKey(pf::Bytes{}, "k"));
    // Garbage whose deciphered last byte is no valid pad length under this key: a
    // 16-byte message's first block alone deciphers to the message, ending in 0x00.
    auto sealed = NSData_Encryption::AES256EncryptWithKey(pf::Bytes(16, 0), "k");
    ASSERT_TRUE(sealed);
    EXPECT_FALSE(NSData_Encryption::AES256DecryptWithKey(pf::Bytes(sealed->begin(), sealed->begin() + 16), "k"));
}

TEST(NSData_Encryption, Base64PaddedForTextsUnpaddedForData) {
    EXPECT_EQ(NSData_Encryption::base64encode("a"), "YQ==");
    EXPECT_EQ(NSData_Encryption::base64encode("ab"), "YWI=");
    EXPECT_EQ(NSData_Encryption::base64encode(""), "");
    EXPECT_EQ(NSData_Encryption::base64encode("中"), "5Lit");
    EXPECT_EQ(NSData_Encryption::newStringInBase64FromData(bytes("a")), "YQ");
    EXPECT_EQ(NSData_Encryption::newStringInBase64FromData(bytes("ab")), "YWI");
    EXPECT_EQ(NSData_Encryption::newStringInBase64FromData(bytes("abc")), "YWJj");
    EXPECT_EQ(NSData_Encryption::newStringInBase64FromData({}), "");
}
