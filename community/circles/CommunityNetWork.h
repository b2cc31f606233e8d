#pragma once
// The one client of the community server (circles, topics, replies, votes, member pages,
// follows and private messages). Each operation builds its request below
// "<community host>yhHomeServer/zero/", starts it and returns at once. Each answers through
// one callback: the reply decoded as its endpoint writes its replies (see ReplyText) and
// parsed, as the value, which the community's calls (community_calls, member_calls) read
// into the screens' records; a reply that does not decode or parse is a refusal without a
// verdict; a failed exchange (no reply, or a status outside 200 to 299) a transport error.
// The value is no verdict of the server: the reader that needs the server's success reads
// it in the value.
//
// Request forms: dictionary GETs send their pairs in ascending key order, each value
// escaped on its own; the two hand-built queries (uuid alone; the circle topics) escape
// each value on its own too, in their fixed order. The publishing operations are
// multipart POSTs whose text parts come in ascending key order and whose picture part the
// caller's body step adds (none without a picture). A value the caller lacks is sent as "".
//
// Callers hold their screens weakly in the callbacks: a reply for a closed screen changes
// nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/net/HttpRequestManager.h"
#include "services/ReplyContracts.h"
#include "services/ServiceResult.h"

// Pairs keys with values: key i gets value i; a missing or absent value is "", extra
// values are ignored.
class RQMURL {
public:
    static pf::Dict makeURLWithLeft(const std::vector<std::string>& keys,
                                    const std::vector<std::optional<std::string>>& values);
};

// The picture part of a multipart request, added by the caller's body step.
class CommunityFormData {
public:
    void appendPartWithFileData(pf::Bytes data, std::string name, std::string fileName, std::string mimeType);
    bool hasFile() const { return !name_.empty(); }
    const pf::Bytes& data() const { return data_; }
    const std::string& name() const { return name_; }
    const std::string& fileName() const { return fileName_; }
    const std::string& mimeType() const { return mimeType_; }

private:
    pf::Bytes data_;
    std::string name_, fileName_, mimeType_;
};

class CommunityNetWork {
public:
    using BodyBlock = std::function<void(CommunityFormData& form)>;

    // How a reply's bytes become text: GB 18030 (most endpoints), UTF-8 (the two
    // publishing endpoints), or GB 18030 URL-decoded first, the undecoded text when that
    // does not parse (topic detail, report, circle topics, join or quit, personal info).
    enum class ReplyText { Gb18030, Utf8, Gb18030UrlDecoded };
    // The parsed reply; null when the bytes do not decode or parse.
    static pf::Value readReply(const pf::Bytes& reply, ReplyText kind = ReplyText::Gb18030);
    // The verdict of a read reply under the community server's contract
    // (reply_contracts::kCommunity): "result" the text "success", the refusal's words in
    // "message" when they are text.
    static constexpr const char* kSuccess = "success";
    static ReplyVerdict verdictOf(const pf::Value& reply);
    // Whether a read reply says a "result" other than "success": a refusal, whatever else
    // it holds (a reply without a result says nothing either way).
    static bool saysRefused(const pf::Value& reply);
    // The list under that key of a read value; null when it carries none (missing or not a
    // list) or says a "result" other than "success" (a refusal, whatever rows it holds): a
    // failed reply, never an empty list. A reader of a whole reply takes its list through
    // community_calls::listIn, which asks for the verdict itself.
    static const pf::Array* listOf(const pf::Value& reply, std::string_view key = "data");
    // The list lives in the reply: a reply about to go cannot lend one.
    static const pf::Array* listOf(const pf::Value&& reply, std::string_view key = "data") = delete;

    // The one callback of a request: the reply read as its endpoint writes it.
    using Done = ServiceCallback<pf::Value>;

    static CommunityNetWork& shareCommunityNetWork();
    const std::shared_ptr<pf::HttpRequestManager>& manager() const { return manager_; }
    void setManager(std::shared_ptr<pf::HttpRequestManager> m) { manager_ = std::move(m); }
    // "<community host>yhHomeServer/zero/<endpoint>"
    static std::string address(const std::string& endpoint);

    // Each reply is read as GB 18030 unless its operation says otherwise.
    // User
    void getUUIDWithNewDict(const pf::Dict& dict, Done done);
    void getLoginLoginDataHYBH(const std::optional<std::string>& HYBH, Done done);
    void postPesonalPointsModifiedUserId(const std::string& userId, const std::string& age, const std::string& remark,
                                         const std::string& telephone, const std::string& gender,
                                         const std::string& name, const std::optional<pf::Bytes>& iconJpeg, Done done);
    // Posts
    void getAdvisePicturesSuccess(Done done);
    void getTopicWithPageSize(const std::string& pageSize, const std::string& pageNumber, Done done);
    // Read: URL-decoded GB 18030.
    void getArticleDetailWithUserID(const std::string& userID, const std::string& articleID, std::int64_t sort,
                                    std::int64_t pageNumber, const std::string& pageSize, Done done);
    // The three publishing operations read UTF-8.
    void publishNewPostWithCircleID(const std::string& circleID, const std::string& userID, const std::string& title,
                                    const std::string& content, BodyBlock body, Done done);
    void publishNewPostWithPostID(const std::string& postID, const std::string& userID, const std::string& circleID,
                                  const std::string& content, const std::string& type, BodyBlock body, Done done);
    void publishPostWithOtherPersonWithPostID(const std::string& postID, const std::string& userID,
                                              const std::string& circleID, const std::string& content,
                                              const std::string& type, const std::string& replyID, BodyBlock body,
                                              Done done);
    // Read: URL-decoded GB 18030.
    void accusationPostWithUserID(const std::string& userID, const std::string& articleID, Done done);
    // Cricle
    void getMyCircleWithDict(const pf::Dict& dict, Done done);
    void getRecommandCircleWithDict(const pf::Dict& dict, Done done);
    // Read: URL-decoded GB 18030.
    void getCircleDataWithUserID(const std::string& userID, const std::string& circleID, const std::string& sort,
                                 std::int64_t pageNumber, const std::string& pageSize, Done done);
    void signMeInUserId(const std::string& userId, const std::string& circleId, Done done);
    // Read: URL-decoded GB 18030.
    void addOrQuitCircleWithUserId(const std::string& userId, const std::string& circleID, const std::string& type,
                                   Done done);
    void voteCircleDataSuccess(Done done);
    void voteBuildCircleWithUserID(const std::string& userID, const std::string& circleID, Done done);
    void circleDetailWithCircleID(const std::string& circleID, Done done);
    // CricleType
    void getCircleCategoryWithPageSize(const std::string& pageSize, const std::string& pageNum, Done done);
    void cirecleCategoryDetailWithCircleID(const std::string& circleID, Done done);
    // PersonalCenter
    // Read: URL-decoded GB 18030.
    void getPesonalPointssuccess(Done done);
    void getPesonalInformationUserId(const std::string& userId, Done done);
    void myPointWithUserID(const std::string& userID, Done done);
    void coinRuleSuccess(Done done);
    // PersonalIndex
    void getOtherPersonHomeInfwithUserId(const std::string& userId, const std::string& postUserId, Done done);
    void attentionOrCancelwithUserId(const std::string& userId, const std::string& attentionUserId,
                                     const std::string& type, Done done);
    // Type 0: the fans list; any other: the followed list. Type itself is not sent.
    void AttentionOrFansWithUserID(const std::string& userID, std::int64_t pageNo, std::int64_t type, Done done);
    void getAddCircleWithUserID(const std::string& userID, std::int64_t pageNo, Done done);
    void allTopicsOrReplyWithUserID(const std::string& userID, std::int64_t pageNo, const std::string& type,
                                    Done done);
    void getPrivateMessageWithCaredPerson(const std::string& caredPerson, const std::string& receiverId, Done done);
    void sendPrivateMessageWithCaredPerson(const std::string& caredPerson, const std::string& receiverId,
                                           const std::string& content, Done done);

private:
    CommunityNetWork();
    // The manager's two callbacks of a request joined into done, the reply read as kind.
    struct Reading {
        pf::HttpRequestManager::Success success;
        pf::HttpRequestManager::Failure failure;
    };
    static Reading reading(ReplyText kind, Done done);
    void get(const std::string& endpoint, const pf::Dict& params, ReplyText kind, Done done);
    void getPairs(const std::string& endpoint, const std::vector<std::string>& keys,
                  const std::vector<std::optional<std::string>>& values, Done done,
                  ReplyText kind = ReplyText::Gb18030);
    void getHandBuilt(const std::string& endpointAndQuery, ReplyText kind, Done done);
    void postForm(const std::string& endpoint, const pf::Dict& params, const BodyBlock& body, ReplyText kind,
                  Done done);

    std::shared_ptr<pf::HttpRequestManager> manager_;
};
