#pragma once
// The member pages' calls of the community server, each reply read into its records here
// (see community_calls for the rules shared with the circles' calls).
//
// Lists are judged by the community server's contract (reply_contracts::kCommunity): only
// a reply whose "result" is "success" lists its rows; one without a result, or with another,
// is refused whatever rows it holds (its words only when they are text). A post's flags are
// set only for "1".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "community/circles/CommunityArticleModel.h"
#include "community/circles/CommunityCalls.h"
#include "community/members/MessageModel.h"
#include "community/members/RQM_PCUserInfoModel.h"
#include "records/CommunityCirclModel.h"

namespace member_calls {

using Posts = std::vector<CommunityArticleModel>;

// A member's community centre or home page: the member, his topics and his replies; on a
// home page the follow state besides.
struct MemberCentre {
    CommunityArticleModel member;
    bool followed = false;
    Posts topics, replies;
};

// The profile editor's page: the profile, the nickname when the reply gives one (a null
// gives none), and whether the reply held a profile at all.
struct MemberProfile {
    RQM_PCUserInfoModel model;
    std::optional<std::string> name;
    bool loaded = false;
};

// One row of the points page: a score earned (its rule, date and score) or a rule (its
// rule, how often it counts and its score).
struct PointsRow {
    std::string integralrule, date, score, count;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("integralrule", integralrule);
        fill("date", date);
        fill("score", score);
        fill("count", count);
    }
};
// The points page: the scores earned with the total, and the rules; a list the reply gives
// as no list is absent.
struct MemberPoints {
    std::optional<std::vector<PointsRow>> scores, rules;
    std::string totalScore;
};

struct Level {
    std::string level_image, level_name, level_score;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("level_image", level_image);
        fill("level_name", level_name);
        fill("level_score", level_score);
    }
};

// One message of a private conversation as the server keeps it.
struct PrivateMessage {
    std::string message, sendTime, logo, userId;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("message", message);
        fill("sendTime", sendTime);
        fill("logo", logo);
        fill("userId", userId);
    }
    // The message as the conversation shows it: the text unescaped, the time up to its first
    // ".", one's own when the sender is myId.
    MessageModel model(const std::string& myId) const;
};
// The reply to a message sent: the server's word and the conversation as it keeps it.
struct SentMessage {
    std::string message;
    std::vector<PrivateMessage> pravateInfo;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("message", message);
        fill("pravateInfo", pravateInfo);
    }
};

// The follow state of a home page's "type": a non-zero number; a text that, after leading
// blanks and zeros, starts with a digit 1 to 9 or with Y, y, T or t. Anything else no.
bool followState(const pf::Value* type);

// The readers, apart from their requests for the stored replies of the benchmarks.
ServiceResult<Posts> readPosts(const pf::Value& reply);
ServiceResult<Posts> readFans(const pf::Value& reply);
// The centre's member and lists (no verdict asked of the reply).
MemberCentre readCentre(const pf::Value& reply);
// The member's profile; none (not loaded) without the server's verdict beside it.
MemberProfile readProfile(const pf::Value& reply);

// The signed-in member's community sign-in for that member number; the value says whether
// it was kept (RQM_Get_Login::anylysisGetLoginData).
void signIn(const std::optional<std::string>& member, ServiceCallback<bool> done);
// Type "1": the member's topics; any other: his replies.
void posts(const std::string& userID, std::int64_t page, const std::string& type, ServiceCallback<Posts> done);
void followsOrFans(const std::string& userID, std::int64_t page, bool follows, ServiceCallback<Posts> done);
// The signed-in member's centre; refused without a member in the reply, or without the
// server's verdict ("result" "success") beside him.
void centre(ServiceCallback<MemberCentre> done);
// Another member's home page as the signed-in member sees it; refused as the centre is.
void home(const std::string& postUserId, ServiceCallback<MemberCentre> done);
void profile(ServiceCallback<MemberProfile> done);
// Refused when the reply holds neither list.
void points(ServiceCallback<MemberPoints> done);
// Refused without a list of levels.
void levels(ServiceCallback<std::vector<Level>> done);
// The circles a member joined; a verdict other than "success" is refused with it as the
// message.
void joinedCircles(const std::string& userID, ServiceCallback<std::vector<CommunityCirclModel>> done);
void conversation(const std::string& receiverId, ServiceCallback<std::vector<PrivateMessage>> done);
void sendMessage(const std::string& receiverId, const std::string& content, ServiceCallback<SentMessage> done);

}  // namespace member_calls
