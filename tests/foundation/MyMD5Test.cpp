#include <gtest/gtest.h>

#include "foundation/HashObject.h"
#include "foundation/MyMD5.h"

using namespace std::string_literals;

TEST(MyMD5, FullAndMiddleFormsInUpperCase) {
    struct Case { std::string text, full; };
    for (const auto& c : {Case{"", "D41D8CD98F00B204E9800998ECF8427E"},
                          Case{"abc", "900150983CD24FB0D6963F7D28E17F72"},
                          // Only the bytes before the first NUL count.
                          Case{"abc\0def"s, "900150983CD24FB0D6963F7D28E17F72"},
                          Case{"\0abc"s, "D41D8CD98F00B204E9800998ECF8427E"}}) {
        EXPECT_EQ(MyMD5::md5for32(c.text), c.full);
        EXPECT_EQ(MyMD5::md5(c.text), c.full.substr(8, 16));
    }
    // UTF-8 bytes of Chinese text (checked with a command-line digest).
    EXPECT_EQ(MyMD5::md5for32("感冒"), "68448A045CCD7E636C87F5FABF30C765");
}

TEST(HashObject, EmptyOrAbsentGivesEmptyTextOtherwiseFullUpperDigest) {
    EXPECT_EQ(HashObject::returnMD5Hash(std::nullopt), "");
    EXPECT_EQ(HashObject::returnMD5Hash(""), "");
    EXPECT_EQ(HashObject::returnMD5Hash("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(HashObject::returnMD5Hash("abc\0x"s), "900150983CD24FB0D6963F7D28E17F72");
}
