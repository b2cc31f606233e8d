/*
 * Checks the demo's encyclopedia lists and the pinyin made from their names. Requests pass through
 * BaiKeNetworkService::searchString, as the application's do, and the update time inside them
 * decides the reply: an empty one brings the whole list, a given one leaves out rows that have not
 * changed since.
 */
#include "tools/EncyclopediaDemoReplies.h"

#include <gtest/gtest.h>

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "platform/core/Text.h"
#include "tests/support/SoapReplies.h"

namespace {

// The method name is used twice, as the SOAP action and as an argument of searchString, so both
// must come from the same value.
pf::test::RecordedRequest request(const std::string& method, const std::string& plain) {
    return pf::test::soapRequest(
        "BK_XXCX.asmx", method,
        "<param><SearchString>" + BaiKeNetworkService::searchString(plain, method) + "</SearchString></param>");
}

// The symptom list takes the bare update time as its plain text, whereas the other lists take GXSJ
// and Type pairs joined by plainText.
pf::test::RecordedRequest symptomListRequest(const std::string& GXSJ) { return request("GetZZBKList", GXSJ); }

TEST(EncyclopediaDemoRepliesTest, PinyinComesFromTheNames) {
    const auto p = encyclopedia_demo::pinyinOf("高血压");
    EXPECT_EQ(p.JP, "GXY");
    EXPECT_EQ(p.QP, "gaoxueya");
}

TEST(EncyclopediaDemoRepliesTest, TheSymptomListIsWholeFirstAndThenOnlyItsChanges) {
    auto whole = encyclopedia_demo::answer(symptomListRequest(""));
    ASSERT_TRUE(whole);
    EXPECT_TRUE(pf::Text::contains(whole->body, "<MC>发热</MC><QP>fare</QP><JP>FR</JP>"));
    EXPECT_TRUE(pf::Text::contains(whole->body, std::string("<GXSJ>") + encyclopedia_demo::kSymptomUpdateTime));
    EXPECT_FALSE(pf::Text::contains(whole->body, "眼睛发红"));

    // Sends back the time that the whole list gave out, as a client would on its next visit. The
    // reply then holds ZZ9001, absent before, and ZZ0004, but not the unchanged 发热.
    auto since = encyclopedia_demo::answer(symptomListRequest(encyclopedia_demo::kSymptomUpdateTime));
    ASSERT_TRUE(since);
    EXPECT_TRUE(pf::Text::contains(since->body, "<ZZBH>ZZ9001</ZZBH><MC>眼睛发红</MC>"));
    EXPECT_TRUE(pf::Text::contains(since->body, "<ZZBH>ZZ0004</ZZBH><MC>胸部闷胀</MC>"));
    EXPECT_FALSE(pf::Text::contains(since->body, "<MC>发热</MC>"));
}

TEST(EncyclopediaDemoRepliesTest, TheOtherListsAreWholeOnlyWhenAskedWithoutAnUpdateTime) {
    struct Case {
        const char* method;
        const char* type;
        const char* row;
    };
    for (const Case c : {Case{"GetJBBKList", "", "<JBMC>感冒</JBMC><JP>GM</JP>"},
                         Case{"GetYPBKList", "YPXX", "<YPMC>维生素C片</YPMC>"},
                         Case{"GetJYBKList", "JYJB", "<JYJBMC>地中海贫血</JYJBMC>"}}) {
        SCOPED_TRACE(c.method);
        auto whole = encyclopedia_demo::answer(
            request(c.method, BaiKeNetworkService::plainText({{"GXSJ", ""}, {"Type", c.type}})));
        ASSERT_TRUE(whole);
        EXPECT_TRUE(pf::Text::contains(whole->body, c.row));
        auto since = encyclopedia_demo::answer(
            request(c.method, BaiKeNetworkService::plainText({{"GXSJ", "2016-06-01 08:00:00"}, {"Type", c.type}})));
        ASSERT_TRUE(since);
        EXPECT_FALSE(pf::Text::contains(since->body, c.row));
        // Even a reply without the row carries an update time, so the client has one to send next.
        EXPECT_TRUE(pf::Text::contains(since->body, "<GXSJ>"));
    }
}

}  // namespace
