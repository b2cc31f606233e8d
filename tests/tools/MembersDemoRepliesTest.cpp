// The demo community's member pages keep the run's follows and messages: 陈老师's 23 fans in
// pages of 10, a follow that changes the page's state and his fans, and a sent message
// stored escaped and echoed at the end of the conversation. The records these replies and
// the centre's are made of name only members and circles the community has.
#include "tools/MembersDemoReplies.h"

#include <gtest/gtest.h>

#include <string_view>

#include "doors/CommunityDoors.h"
#include "community/circles/CommunityNetWork.h"
#include "tools/CommunityDemoReplies.h"
#include "tools/DemoData.h"

namespace {

// Builds the request in memory and hands it straight to the replies, so no server or socket takes
// part. The query travels only as decoded pairs in queryItems; the target stays without it. An
// endpoint that gets no answer fails the test here and gives back a null value.
pf::Value membersAnswer(const std::string& endpoint, const std::vector<std::pair<std::string, std::string>>& query) {
    pf::test::RecordedRequest r;
    r.method = "GET";
    r.path = "/yhHomeServer/zero/" + endpoint;
    r.target = r.path;
    r.queryItems = query;
    r.headers.push_back({"Host", "127.0.0.1:8080"});
    auto answer = members_demo::answer(r);
    EXPECT_TRUE(answer) << endpoint;
    if (!answer) return pf::Value();
    return CommunityNetWork::readReply(pf::Bytes(answer->body.begin(), answer->body.end()));
}

// The list a reply carries, empty or not (a reply without it fails the test).
std::size_t sizeOf(const pf::Value& reply, std::string_view key) {
    // A null pointer means the key has no list, which is a failure, while an empty list is a valid
    // answer of size 0.
    const pf::Array* list = CommunityNetWork::listOf(reply, key);
    EXPECT_TRUE(list) << key;
    return list ? list->size() : 0;
}

// Pages count from 1. The size is that of the one page asked for, not of all the fans.
std::size_t fansOn(const std::string& id, int page) {
    return sizeOf(membersAnswer("getFansUser_PersonalIndex.do", {{"userId", id}, {"pageNo", std::to_string(page)}}),
                  "userInfo");
}

// The viewer goes in as userId and the viewed member as postsUserId; swapping them asks about the
// opposite follow. The answer is "1" when the viewer follows the member and "0" when not.
std::string followState(const std::string& viewer, const std::string& viewed) {
    const pf::Value page = membersAnswer("getPersonIndexInfo_PersonalIndex.do", {{"userId", viewer}, {"postsUserId", viewed}});
    return page.get("userInfo")->get("type")->description();
}

class MembersDemoRepliesTest : public ::testing::Test {
protected:
    // Follows and messages outlive a single request, so each test starts by putting them back;
    // otherwise the counts below would depend on which test ran first.
    void SetUp() override { members_demo::reset(); }
};

TEST_F(MembersDemoRepliesTest, FollowsChangeThePagesAndTheFans) {
    // With pages of ten the sum is 10 + 10 + 3.
    EXPECT_EQ(fansOn("10089", 1) + fansOn("10089", 2) + fansOn("10089", 3), 23u);
    // A page past the end still carries its userInfo list, only empty; a reply without the list
    // would fail in sizeOf.
    EXPECT_EQ(fansOn("10089", 4), 0u);
    EXPECT_EQ(followState("10086", "10089"), "1") << "阿伟 follows 陈老师 at the start";
    EXPECT_EQ(followState("10086", "10088"), "0");
    // Read rather than written down, so the test holds for another number of fans in the records,
    // as long as one more still fits on the first page.
    const std::size_t before = fansOn("10088", 1);
    const pf::Value done = membersAnswer("attentionOrCancleUser_PersonalIndex.do",
                                         {{"userId", "10086"}, {"attentionUserId", "10088"}, {"type", "1"}});
    EXPECT_EQ(done.get("result")->description(), "success");
    EXPECT_EQ(followState("10086", "10088"), "1");
    EXPECT_EQ(fansOn("10088", 1), before + 1);
    // Type "0" takes back the follow that type "1" made, which returns the pair to the state
    // checked at the start.
    membersAnswer("attentionOrCancleUser_PersonalIndex.do", {{"userId", "10086"}, {"attentionUserId", "10088"}, {"type", "0"}});
    EXPECT_EQ(followState("10086", "10088"), "0");
}

TEST_F(MembersDemoRepliesTest, ASentMessageIsStoredAsItCameAndEchoedLast) {
    const auto conversation = [] {
        return sizeOf(
            membersAnswer("getPravateInfo_PersonalIndex.do", {{"userId", "10086"}, {"receiverId", "10089"}}), "pravateInfo");
    };
    ASSERT_EQ(conversation(), 12u);
    // The text is sent percent-encoded and must come back with the same escapes: "%20" does not
    // turn into a space, nor "%E4%B8%AD" into a character.
    const pf::Value sent = membersAnswer("sendPravateInfo_PersonalIndex.do",
                                         {{"userId", "10086"}, {"receiverId", "10089"}, {"message", "a%20b%E4%B8%AD"}});
    EXPECT_EQ(sent.get("message")->description(), "Send success");
    const pf::Array* list = CommunityNetWork::listOf(sent, "pravateInfo");
    ASSERT_TRUE(list);
    const pf::Array& echoed = *list;
    ASSERT_EQ(echoed.size(), 13u);
    EXPECT_EQ(echoed.back().get("message")->description(), "a%20b%E4%B8%AD");
    EXPECT_EQ(echoed.back().get("userId")->description(), "10086");
    // Asking for the conversation afresh shows that the message was stored, not merely added to
    // the reply of the send.
    EXPECT_EQ(conversation(), 13u);
    const pf::Value empty = membersAnswer("sendPravateInfo_PersonalIndex.do",
                                          {{"userId", "10086"}, {"receiverId", "10089"}, {"message", ""}});
    EXPECT_NE(empty.get("message")->description(), "Send success");
}

TEST(CommunityDemoRecords, EveryMemberAndCircleNamedIsOneOfTheCommunitys) {
    using demo_data::part;
    using demo_data::text;
    const pf::Value& community = community_demo::records();
    // A list the replies read, which must be there.
    const auto list = [](const pf::Value& record, const char* key) -> const pf::Array& {
        // An empty list is reported but does not stop the test; the loops over it then simply do
        // nothing.
        EXPECT_FALSE(demo_data::list(record, key).empty()) << key;
        return demo_data::list(record, key);
    };
    // The ids are gathered first and looked up together afterwards, beginning with the centre's
    // own user.
    std::vector<std::string> members{text(part("centre"), "userId")}, circles;
    for (const pf::Value& id : list(community, "topicAuthors")) members.push_back(id.description());
    // A follow is a pair of ids, and both ends must be known members.
    for (const pf::Value& pair : list(part("member-pages"), "follows"))
        for (std::size_t i = 0; i < 2; ++i) members.push_back(demo_data::textAt(pair, i));
    for (const std::string& id : members) EXPECT_FALSE(community_demo::memberRecord(id).isNull()) << "member " << id;

    // These two lists hold bare ids, while the banners, topics and replies below are records that
    // name their circle in circleId.
    for (const char* key : {"myCircles", "recommendedCircles"})
        for (const pf::Value& id : list(community, key)) circles.push_back(id.description());
    for (const char* key : {"banners", "topics"})
        for (const pf::Value& r : list(community, key)) circles.push_back(text(r, "circleId"));
    for (const char* key : {"topics", "replies"})
        for (const pf::Value& r : list(part("centre"), key)) circles.push_back(text(r, "circleId"));
    for (const std::string& id : circles) EXPECT_FALSE(community_demo::circleRecord(id).isNull()) << "circle " << id;
}

}  // namespace
