/*
 * Exercises the topic demo by passing hand-built requests straight to topic_demo::answer. The page
 * checks and the report check decode the reply with CommunityNetWork's own reader, so wording,
 * encoding and list layout are tested together. Replies and nicknames change state held by
 * topic_demo, which the fixture resets before each test.
 */
#include "tools/TopicDemoReplies.h"

#include <gtest/gtest.h>

#include "doors/CommunityDoors.h"
#include "platform/core/Text.h"
#include "community/circles/CommunityNetWork.h"

namespace {

// A body alone decides the method: with one the request becomes a POST whose boundary B must match
// the delimiters multipart() writes, without one it stays a GET carrying only its query.
pf::test::RecordedRequest topicRequest(const std::string& endpoint, const std::vector<std::pair<std::string, std::string>>& query,
                                       const std::string& body = "") {
    pf::test::RecordedRequest r;
    r.method = body.empty() ? "GET" : "POST";
    r.path = "/yhHomeServer/zero/" + endpoint;
    r.target = r.path;
    r.queryItems = query;
    r.headers.push_back({"Host", "127.0.0.1:8080"});
    if (!body.empty()) {
        r.headers.push_back({"Content-Type", "multipart/form-data; boundary=B"});
        r.body = pf::Bytes(body.begin(), body.end());
    }
    return r;
}

// Each field becomes a part opened by "--B", with a blank line between its header and value. Names
// and values go in unescaped, so they must not contain a quote or the delimiter.
std::string multipart(const std::vector<std::pair<std::string, std::string>>& texts) {
    std::string body;
    for (const auto& [name, value] : texts)
        body += "--B\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    return body + "--B--\r\n";
}

// The floors of one page as the application reads them.
pf::Array floorsOf(const std::string& topic, int sort, int page) {
    auto answer = topic_demo::answer(topicRequest(
        "getTieZiXiangQing_Posts.do",
        {{"id", topic}, {"sort", std::to_string(sort)}, {"pageNo", std::to_string(page)}, {"pageSize", "10"}}));
    EXPECT_TRUE(answer);
    const pf::Bytes bytes(answer->body.begin(), answer->body.end());
    const pf::Value reply = CommunityNetWork::readReply(bytes, CommunityNetWork::ReplyText::Gb18030UrlDecoded);
    // A missing list is a failure, while a present but empty one is a valid page past the end. The
    // fallback to an empty array lets the caller go on after the failure is recorded.
    const pf::Array* floors = CommunityNetWork::listOf(*reply.get("data"), "replay");
    EXPECT_TRUE(floors) << "a page carries its list, empty or not";
    return floors ? *floors : pf::Array();
}

class TopicDemoRepliesTest : public ::testing::Test {
protected:
    void SetUp() override { topic_demo::reset(); }
};

TEST_F(TopicDemoRepliesTest, EveryTopicHasTwentyThreeFloorsOnThreePagesServedByTheFilterCode) {
    // With ten floors a page, 23 floors split into 10, 10 and 3, which leaves page 4 empty.
    EXPECT_EQ(floorsOf("2000", 1, 1).size(), 10u);
    EXPECT_EQ(floorsOf("2000", 1, 3).size(), 3u);
    EXPECT_TRUE(floorsOf("2000", 1, 4).empty());
    EXPECT_EQ(floorsOf("2000", 3, 1)[0].get("squence")->intValue(), 23) << "newest first";
    for (const pf::Value& f : floorsOf("2001", 2, 1)) EXPECT_EQ(f.get("one_userId")->description(), "10231");
    for (const pf::Value& f : floorsOf("1002", 4, 1))
        EXPECT_TRUE(pf::Text::contains(*f.get("one_imageUrl")->string(), "http://"));
    // Sort 1 runs from the oldest floor, so index 3 is floor 4 and index 0 is floor 1, which
    // answers nobody.
    const pf::Array first = floorsOf("2002", 1, 1);
    EXPECT_EQ(*first[3].get("two_squence")->string(), "2") << "floor 4 answers floor 2";
    EXPECT_EQ(*first[0].get("two_userName")->string(), "");
}

TEST_F(TopicDemoRepliesTest, RepliesWaitForANicknameAndThenBecomeNewFloors) {
    const std::string reply =
        multipart({{"content", "同意 [微笑]"}, {"cricleId", "2"}, {"postId", "2000"}, {"type", "1"}, {"replyId", "5003"},
                   {"userId", "10086"}});
    auto first = topic_demo::answer(topicRequest("addHuaTiHuiFu_Posts.do", {}, reply));
    ASSERT_TRUE(first);
    EXPECT_TRUE(pf::Text::contains(first->body, "请先设置用户昵称"));
    auto named = topic_demo::answer(topicRequest("modifyUserDetail_User.do", {},
                                                 multipart({{"name", "阿伟"}, {"sex", "1"}, {"userId", "10086"}})));
    ASSERT_TRUE(named);
    // The same body that was refused above now succeeds, so the nickname is the only thing that
    // changed.
    auto second = topic_demo::answer(topicRequest("addHuaTiHuiFu_Posts.do", {}, reply));
    ASSERT_TRUE(second);
    EXPECT_TRUE(pf::Text::contains(second->body, "回复成功"));
    // The new floor is number 24, so page 3 grows from three floors to four and the reply stands
    // at index 3.
    const pf::Array last = floorsOf("2000", 1, 3);
    ASSERT_EQ(last.size(), 4u);
    EXPECT_EQ(*last[3].get("one_content")->string(), "同意 [微笑]");
    EXPECT_EQ(*last[3].get("one_userName")->string(), "阿伟");
    EXPECT_EQ(*last[3].get("two_squence")->string(), "3");
    EXPECT_EQ(floorsOf("2001", 1, 3).size(), 3u) << "another topic keeps its floors";

    auto report = topic_demo::answer(topicRequest("addJuBaoHuaTi_Posts.do", {{"postsId", "2000"}}));
    ASSERT_TRUE(report);
    const pf::Bytes bytes(report->body.begin(), report->body.end());
    const pf::Value read = CommunityNetWork::readReply(bytes, CommunityNetWork::ReplyText::Gb18030UrlDecoded);
    EXPECT_EQ(*read.get("message")->string(), "举报成功，我们会尽快处理");
}

}  // namespace
