// The signed-in member read from the stored sign-in reply by its one field table, and saved
// back into it without touching the rest of the reply.
#include <gtest/gtest.h>

#include "foundation/SignedInAccount.h"
#include "foundation/SignedInMember.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/AppTest.h"

namespace {

class SignedInMemberTest : public pf::test::AppTest {
protected:
    static void storeReply(const char* json) { SignedInAccount::setSignInReply(*pf::Json::parse(json)); }
};

TEST_F(SignedInMemberTest, ReadsEachFieldFromItsKeyNumbersAsText) {
    using O = std::optional<std::string>;
    const struct {
        const char* json;
        O memberNumber, name, portrait, mobile, sex, birthday;
    } cases[] = {
        {R"({"HYBH":"HY1","XM":"张三","ZPURL":"http://p/1.jpg","SJHM":"13800000000","XB":"女","CSRQ":"1980-02-03 00:00:00"})",
         "HY1", "张三", "http://p/1.jpg", "13800000000", "女", "1980-02-03 00:00:00"},
        // Numbers as the service sometimes sends them read as the texts would.
        {R"({"HYBH":20160001,"SJHM":13800000000,"XM":"李"})", "20160001", "李", {}, "13800000000", {}, {}},
        // Missing keys, nulls and values of another kind leave the field unset; "" stays "".
        {R"({"HYBH":null,"XM":{"a":1},"ZPURL":["x"],"SJHM":true,"XB":""})", {}, {}, {}, {}, "", {}},
        // Keys are spelt exactly.
        {R"({"hybh":"HY1","Xm":"张三"})", {}, {}, {}, {}, {}, {}},
        // A stored reply that is no object tells nothing.
        {R"(["HYBH","HY1"])", {}, {}, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        storeReply(c.json);
        const SignedInMember m = SignedInMember::stored();
        EXPECT_EQ(m.memberNumber, c.memberNumber) << c.json;
        EXPECT_EQ(m.name, c.name) << c.json;
        EXPECT_EQ(m.portrait, c.portrait) << c.json;
        EXPECT_EQ(m.mobile, c.mobile) << c.json;
        EXPECT_EQ(m.sex, c.sex) << c.json;
        EXPECT_EQ(m.birthday, c.birthday) << c.json;
    }
    SignedInAccount::removeSignInReply();
    EXPECT_EQ(SignedInMember::stored(), SignedInMember{});
}

TEST_F(SignedInMemberTest, TheTableReadsEveryFieldFromItsKey) {
    storeReply(R"({"HYBH":"1","XM":"2","NC":"3","ZPURL":"4","SJHM":"5","XB":"6","CSRQ":"7","SSDQ":"8","YZBM":"9"})");
    const SignedInMember m = SignedInMember::stored();
    EXPECT_EQ(m, (SignedInMember{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

TEST_F(SignedInMemberTest, SavingWritesOnlyWhatChangedAndKeepsTheRestOfTheReply) {
    storeReply(R"({"HYBH":20160001,"XM":"张三","ZPURL":"http://p/1.jpg","DZYX":"a@b.c","TSBQ":[1,2]})");
    SignedInMember m = SignedInMember::stored();
    m.name = "李四";
    m.portrait.reset();  // an unset field removes nothing
    ASSERT_TRUE(SignedInMember::save(m));

    const pf::Value stored = *SignedInAccount::signInReply();
    EXPECT_EQ(stored.text("XM"), "李四");
    EXPECT_EQ(stored.text("ZPURL"), "http://p/1.jpg");
    // The member number read as text but unchanged stays the number it was stored as.
    ASSERT_NE(stored.get("HYBH"), nullptr);
    EXPECT_TRUE(stored.get("HYBH")->isNumber());
    EXPECT_EQ(stored.text("DZYX"), "a@b.c");
    ASSERT_NE(stored.get("TSBQ"), nullptr);
    EXPECT_TRUE(stored.get("TSBQ")->isArray());
    // The keys keep their stored order, the changed one in its place.
    std::vector<std::string> keys;
    for (const auto& [key, value] : *stored.dict()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"HYBH", "XM", "ZPURL", "DZYX", "TSBQ"}));
}

TEST_F(SignedInMemberTest, SavingWithNoStoredReplyStoresTheSetFields) {
    SignedInAccount::removeSignInReply();
    SignedInMember m;
    m.memberNumber = "HY9";
    m.sex = "男";
    ASSERT_TRUE(SignedInMember::save(m));
    const pf::Value stored = *SignedInAccount::signInReply();
    ASSERT_NE(stored.dict(), nullptr);
    EXPECT_EQ(stored.dict()->size(), 2u);
    EXPECT_EQ(stored.text("HYBH"), "HY9");
    EXPECT_EQ(stored.text("XB"), "男");
}

}  // namespace
