#pragma once
// The community screens' calls: each CommunityNetWork operation a screen uses, with its
// reply read here into the record the screen shows, through one typed callback. A failed
// exchange stays a transport error; a reply that does not read, or whose reader refuses it,
// is a refusal (with the server's message where the reader keeps one), so that a screen
// tells every failure with ServiceResult::failureText. Every reply is judged by the community
// server's contract (judgedSuccess): a list, a page or a profile is read only from a reply
// whose "result" is "success".
//
// Texts of a new record are read by KeyValueFiller (a text unchanged, a number in decimal,
// a missing key or a null ""); the circle and topic models keep their own readers
// (CommunityRecordText), which the community tab and the fuzz entry rely on.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "community/circles/CommunityArticleModel.h"
#include "community/circles/CommunityNetWork.h"
#include "community/circles/CommunityPostModel.h"
#include "community/members/RQM_PCUserInfoModel.h"
#include "foundation/KeyValueFiller.h"
#include "records/CommunityCirclModel.h"
#include "services/ReplyContracts.h"
#include "services/ServiceResult.h"

namespace community_calls {

// Whether a read reply's verdict is "success" under the community server's contract
// (reply_contracts::kCommunity): a reply without it, or with another, is no answer, whatever
// rows or page it holds. listIn: the list under key of such a reply, as the value it is; null
// otherwise.
inline bool judgedSuccess(const pf::Value& reply) {
    return CommunityNetWork::verdictOf(reply).kind == ReplyVerdict::Kind::Success;
}
inline const pf::Value* listIn(const pf::Value& reply, std::string_view key = "data") {
    if (!judgedSuccess(reply)) return nullptr;
    return CommunityNetWork::listOf(reply, key) ? reply.get(key) : nullptr;
}

// What an action's reply says: its verdict ("success" and the like) and its message, each
// only when it is text (reply_contracts::wordsOf: a number or a blank is no words, "").
struct Answer {
    std::string result, message;
    static Answer read(const pf::Value& reply) {
        Answer answer;
        if (auto said = reply_contracts::wordsOf(reply.get("result"))) answer.result = std::move(*said);
        if (auto words = reply_contracts::wordsOf(reply.get("message"))) answer.message = std::move(*words);
        return answer;
    }
};

// The refusal a reply that is no success makes under the community server's contract
// (reply_contracts::kCommunity): a "result" other than "success" refuses, with the reply's
// "message" as its words when they are text; a reply without a result has no verdict.
ServiceRefusal refusalOf(const pf::Value& reply);

// A request's callback that reads its reply as an Answer.
inline CommunityNetWork::Done answering(ServiceCallback<Answer> done) {
    return readingInto(std::move(done), &Answer::read);
}

// An action's reply: done only when its "result" says "success"; refused otherwise (with the
// reply's message when it gives one).
ServiceResult<Answer> readAction(const pf::Value& reply);

using Topics = std::vector<std::shared_ptr<CommunityArticleModel>>;
using Circles = std::vector<std::shared_ptr<CommunityCirclModel>>;

// The community tab's lists ("data"); a reply without its list, or without a result of
// "success", is refused, the banners and circles with the reply's message when it is text
// (the topics list has its own words).
ServiceResult<Topics> readBanners(const pf::Value& reply);
ServiceResult<Topics> readTopics(const pf::Value& reply);
void banners(ServiceCallback<Topics> done);
void topics(const std::string& pageSize, int page, ServiceCallback<Topics> done);
// The member's circles (marked joined) and the recommended ones (marked not joined).
void myCircles(const pf::Dict& query, ServiceCallback<Circles> done);
void recommendedCircles(const pf::Dict& query, ServiceCallback<Circles> done);

// A page of a circle's topics ("data"."posts") with what the page says of the circle: the
// number of topics today, its picture and whether the member is in it (isAdd other than 0;
// absent when the reply does not say).
struct CirclePage {
    std::string number, imageUrl;
    std::optional<std::string> isAdd;
    Topics topics;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("number", number);
        fill("imageUrl", imageUrl);
        fill("isAdd", isAdd);
    }
};
ServiceResult<CirclePage> readCirclePage(const pf::Value& reply, const std::string& circleID);
void circlePage(const std::string& circleID, const std::string& sort, std::int64_t page, const std::string& pageSize,
                ServiceCallback<CirclePage> done);
// Joins ("1") or quits ("0") a circle for the signed-in member; done only on its success.
void joinOrQuit(const std::string& circleID, const std::string& type, ServiceCallback<Answer> done);

// The circle categories and a category's circles (marked by their status); refused without
// their list.
void categories(ServiceCallback<Circles> done);
void categoryCircles(const std::string& categoryID, ServiceCallback<Circles> done);
// The circles to vote for, and a vote.
void voteCircles(ServiceCallback<Circles> done);
void vote(const std::string& circleID, ServiceCallback<Answer> done);

// A circle's profile ("data"): the circle with its rule, its owner (the first of "quanzhu")
// and its manager; refused without a profile.
struct CircleProfile {
    CommunityCirclModel circle;
    RQM_PCUserInfoModel owner, administrator;
};
void circleProfile(const std::string& circleID, ServiceCallback<CircleProfile> done);

// A page of a topic ("data"): the topic's head (its author, time, reply count, text and
// picture) and the page's floors ("replay"); refused without its floors.
struct TopicHead {
    std::string imageUrl, name, date, number, content, contentImageUrl, louzhuId;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("imageUrl", imageUrl);
        fill("name", name);
        fill("date", date);
        fill("number", number);
        fill("content", content);
        fill("contentImageUrl", contentImageUrl);
        fill("louzhuId", louzhuId);
    }
};
struct TopicPage {
    TopicHead head;
    std::vector<CommunityPostModel> floors;
};
ServiceResult<TopicPage> readTopicPage(const pf::Value& reply);
void topicPage(const std::string& articleID, std::int64_t sort, std::int64_t page, const std::string& pageSize,
               ServiceCallback<TopicPage> done);

// The community sign-in's reply: the community user id (none unless a text or a number) and
// the nickname, as the sign-in keeps them.
struct SignInReply {
    std::optional<std::string> userId;
    std::string nickName;
};
void signIn(const std::optional<std::string>& member, ServiceCallback<SignInReply> done);

}  // namespace community_calls
