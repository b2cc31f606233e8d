#include "tools/EncyclopediaDemoReplies.h"

#include <gtest/gtest.h>

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "platform/core/Text.h"

namespace {

pf::test::RecordedRequest symptomListRequest(const std::string& GXSJ) {
    pf::test::RecordedRequest r;
    r.method = "POST";
    r.target = r.path = "/InterFace/WebService/BK_XXCX.asmx";
    r.headers.push_back({"SOAPAction", "\"http://ws.example-operator.cn/GetZZBKList\""});
    const std::string body = "<soap:Envelope><soap:Body><GetZZBKList><param><SearchString>" +
                             BaiKeNetworkService::searchString(GXSJ, "GetZZBKList") +
                             "</SearchString></param></GetZZBKList></soap:Body></soap:Envelope>";
    r.body = pf::Bytes(body.begin(), body.end());
    return r;
}

TEST(EncyclopediaDemoRepliesTest, PinyinComesFromTheNames) {
    const auto p = encyclopedia_demo::pinyinOf("高血压");
    EXPECT_EQ(p.JP, "gxy");
    EXPECT_EQ(p.QP, "gaoxueya");
}

TEST(EncyclopediaDemoRepliesTest, TheSymptomListIsWholeFirstAndThenOnlyItsChanges) {
    auto whole = encyclopedia_demo::answer(symptomListRequest(""));
    ASSERT_TRUE(whole);
    EXPECT_TRUE(pf::Text::contains(whole->body, "<MC>发热</MC><QP>fare</QP><JP>fr</JP>"));
    EXPECT_TRUE(pf::Text::contains(whole->body, std::string("<GXSJ>") + encyclopedia_demo::kSymptomUpdateTime));
    EXPECT_FALSE(pf::Text::contains(whole->body, "眼睛发红"));

    auto since = encyclopedia_demo::answer(symptomListRequest(encyclopedia_demo::kSymptomUpdateTime));
    ASSERT_TRUE(since);
    EXPECT_TRUE(pf::Text::contains(since->body, "<ZZBH>ZZ9001</ZZBH><MC>眼睛发红</MC>"));
    EXPECT_TRUE(pf::Text::contains(since->body, "<ZZBH>ZZ0004</ZZBH><MC>胸部闷胀</MC>"));
    EXPECT_FALSE(pf::Text::contains(since->body, "<MC>发热</MC>"));
}

}  // namespace
