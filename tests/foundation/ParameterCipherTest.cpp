#include <gtest/gtest.h>

#include "foundation/MyMD5.h"
#include "foundation/NSData_Encryption.h"
#include "foundation/ParameterCipher.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"

TEST(ParameterCipher, MatchesIndependentlyComputedVector) {
    // Computed with the command-line tool: key = the ASCII of the middle 16 digits of the
    // key name's MD5, AES-128-ECB with PKCS#7, standard Base64.
    std::string params = pf::Json::write(pf::Value(pf::Dict{{"KeyWord", "感冒"}, {"PageIndex", 1}}));
    ASSERT_EQ(params, R"({"KeyWord":"感冒","PageIndex":1})");
    EXPECT_EQ(ParameterCipher::encipher(params, "DemoKeyName"),
              "1xQUjpSOwVK5ZtIdK6HVVWl7bIYQpbetYaG3uykiBozD7qz/iQ7J0F4V5UFJitE6");
}

TEST(ParameterCipher, RoundTripsUnderTheDerivedKey) {
    for (std::string params : {std::string(), std::string(R"({"a":"\/x"})"), std::string(300, 'z')}) {
        std::string sealed = ParameterCipher::encipher(params, "SearchKey");
        EXPECT_EQ(sealed.size() % 4, 0u);
        EXPECT_EQ(sealed.find_first_of("\r\n"), std::string::npos);
        auto raw = pf::Crypto::base64Decode(sealed);
        ASSERT_TRUE(raw);
        auto opened = NSData_Encryption::AES256DecryptWithKey(*raw, MyMD5::md5("SearchKey"));
        ASSERT_TRUE(opened);
        EXPECT_EQ(std::string(opened->begin(), opened->end()), params);
    }
    EXPECT_NE(ParameterCipher::encipher("{}", "KeyA"), ParameterCipher::encipher("{}", "KeyB"));
}
