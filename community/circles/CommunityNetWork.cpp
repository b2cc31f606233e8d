/*
 * Sends the community server's requests and hands the outcome to the caller's Done as a parsed
 * value, a ServiceRefusal or a TransportError. An endpoint method pairs keys with values, names
 * how its reply is encoded where needed, and goes through get, getPairs, getHandBuilt or postForm.
 * These add host and path and let reading() turn Done into the success and failure handlers of one
 * shared HTTP manager. Reply bytes pass through readReply, and a readable reply reaches
 * ServiceStore after Done has seen it. Some methods take the user id from the caller, others send
 * the one the session holds.
 */
#include "community/circles/CommunityNetWork.h"

#include <algorithm>

#include "community/circles/ShareData.h"
#include "foundation/Configuration.h"
#include "foundation/NSString_time.h"
#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "services/QueryItems.h"
#include "services/ServiceStore.h"

namespace {

constexpr const char* kPath = "yhHomeServer/zero/";
// The picture part of the avatar upload.
constexpr const char* kUploadField = "uploadFile";
constexpr const char* kAvatarFileName = "uploadFileFileName.png";
constexpr const char* kJpeg = "image/jpeg";

// The pairs in ascending key order, as the server has always received them.
pf::Dict sortedByKey(const pf::Dict& dict) {
    // The pairs are copied out, sorted and set again one by one, so the new Dict is filled in key
    // order. The comparison is by character code, which puts capitals before small letters:
    // userId, pageNo, id goes out as id, pageNo, userId.
    std::vector<std::pair<std::string, pf::Value>> pairs(dict.begin(), dict.end());
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    pf::Dict out;
    for (auto& [key, value] : pairs) out.set(key, std::move(value));
    return out;
}

std::string decimal(std::int64_t n) { return std::to_string(n); }

// The community user id the session holds, for the requests that always send it.
std::string sessionUserId() { return ShareData::sharedData().userIdText(); }

}  // namespace

// Pairs keys and values by position, and the keys decide what is sent. A value that is absent or
// nullopt still sends its key with empty text, and values beyond the last key are ignored: keys
// {a, b} with values {"1"} give a="1" and b="".
pf::Dict RQMURL::makeURLWithLeft(const std::vector<std::string>& keys,
                                 const std::vector<std::optional<std::string>>& values) {
    pf::Dict out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::optional<std::string>* v = i < values.size() ? &values[i] : nullptr;
        out.set(keys[i], pf::Value(v && *v ? **v : std::string()));
    }
    return out;
}

// The form holds a single part, so a second call replaces the first one's data, names and type
// together.
void CommunityFormData::appendPartWithFileData(pf::Bytes data, std::string name, std::string fileName,
                                               std::string mimeType) {
    data_ = std::move(data);
    name_ = std::move(name);
    fileName_ = std::move(fileName);
    mimeType_ = std::move(mimeType);
}

// Turns the raw bytes into a value in the encoding the endpoint named. A null value is the sign
// for "could not be read", which reading() reports as a refusal.
pf::Value CommunityNetWork::readReply(const pf::Bytes& reply, ReplyText kind) {
    std::optional<std::string> text;
    if (kind == ReplyText::Utf8) text = std::string(reply.begin(), reply.end());
    else text = pf::Gb18030::decode(reply);
    // Only a failed GB18030 decoding leaves the text unset; the UTF-8 bytes are taken as they are
    // and left for the JSON parser to judge.
    if (!text) return pf::Value();
    // The percent-decoded text is tried first, and when it cannot be decoded or parsed the text as
    // received is parsed below. For example {"t":"%22"} decodes to a bare quote inside a string,
    // which is no longer JSON, so the raw text is read and t stays %22.
    if (kind == ReplyText::Gb18030UrlDecoded) {
        if (auto decoded = NSString_time::URLDecoding(*text)) {
            if (auto parsed = pf::Json::parse(*decoded)) return std::move(*parsed);
        }
    }
    auto parsed = pf::Json::parse(*text);
    return parsed ? std::move(*parsed) : pf::Value();
}

// Both handlers need the same Done, so it lives in a shared pointer; moving it into one handler
// would leave the other empty, and copies of a handler still reach the one callback.
CommunityNetWork::Reading CommunityNetWork::reading(ReplyText kind, Done done) {
    auto shared = std::make_shared<Done>(std::move(done));
    return Reading{[shared, kind](const pf::Value& body) {
                       static const pf::Bytes kEmpty;
                       // A body that carries no bytes is read as an empty reply, which is not JSON
                       // and so ends as a refusal instead of a null dereference.
                       const pf::Bytes* bytes = body.data();
                       pf::Value reply = readReply(bytes ? *bytes : kEmpty, kind);
                       // A reply that cannot be read stops here, so ServiceStore is not told of
                       // it.
                       if (reply.isNull()) return (*shared)(ServiceRefusal{});
                       // The caller reads the reply first (a copy shares it), then a lost
                       // sign-in it tells ends the session.
                       (*shared)(reply);
                       ServiceStore::noteReply(reply);
                   },
                   [shared](const auto& error) {
                       (*shared)(TransportError{error.message, 0, error.code});
                   }};
}

ReplyVerdict CommunityNetWork::verdictOf(const pf::Value& reply) {
    return reply_contracts::verdictOf(reply, reply_contracts::kCommunity);
}

// Refused means that a result is there and differs from kSuccess. A reply that is no dictionary,
// or whose result is missing or null, does not count as refused. The comparison uses
// description(), so the result is judged by its text form whatever its JSON type.
bool CommunityNetWork::saysRefused(const pf::Value& reply) {
    const pf::Value* said = reply.isDict() ? reply.get("result") : nullptr;
    return said && !said->isNull() && said->description() != kSuccess;
}

// The refusal is checked first, so a list that comes with a refused reply is not used. Null also
// stands for a missing key or a value that is no array, while an empty array comes back as a valid
// pointer. The list is borrowed from the reply, which must outlive its use.
const pf::Array* CommunityNetWork::listOf(const pf::Value& reply, std::string_view key) {
    if (saysRefused(reply)) return nullptr;
    const pf::Value* list = reply.get(key);
    return list ? list->array() : nullptr;
}

// Built at the first call and kept until the program ends, so requests made through it share one
// manager.
CommunityNetWork& CommunityNetWork::shareCommunityNetWork() {
    static CommunityNetWork instance;
    return instance;
}

// Raw bytes are asked for because the encoding differs by endpoint and readReply has to choose it.
// The size limit is read once here, so a later change of that setting does not reach this
// instance.
CommunityNetWork::CommunityNetWork() : manager_(std::make_shared<pf::HttpRequestManager>()) {
    manager_->setResponseMode(pf::HttpRequestManager::ResponseMode::RawBytes);
    manager_->setMaxReplyBytes(Configuration::shared().bytes(ConfigKey::kReplyLimitApi));
}

// The host is read again for each request, unlike the reply limit. Nothing is put between host and
// path, so the configured host has to end with its own slash.
std::string CommunityNetWork::address(const std::string& endpoint) {
    return Configuration::shared().string(ConfigKey::kCommunityHost) + kPath + endpoint;
}

// The reading is made first because it takes over done; its two halves are then moved into the
// request.
void CommunityNetWork::get(const std::string& endpoint, const pf::Dict& params, ReplyText kind, Done done) {
    auto read = reading(kind, std::move(done));
    manager_->GET(address(endpoint), sortedByKey(params), std::move(read.success), std::move(read.failure));
}

// The order of keys matters only for matching them with values, since get sorts the pairs before
// sending.
void CommunityNetWork::getPairs(const std::string& endpoint, const std::vector<std::string>& keys,
                                const std::vector<std::optional<std::string>>& values, Done done, ReplyText kind) {
    get(endpoint, RQMURL::makeURLWithLeft(keys, values), kind, std::move(done));
}

// The query is already part of the address, so the parameters stay empty and the order is the one
// written by the caller. Nothing is escaped here; values must arrive ready for a URL.
void CommunityNetWork::getHandBuilt(const std::string& endpointAndQuery, ReplyText kind, Done done) {
    auto read = reading(kind, std::move(done));
    manager_->GET(address(endpointAndQuery), pf::Dict(), std::move(read.success), std::move(read.failure));
}

void CommunityNetWork::postForm(const std::string& endpoint, const pf::Dict& params, const BodyBlock& body,
                                ReplyText kind, Done done) {
    // The body step runs here, before the request is handed over and before this method returns,
    // so it may refer to the caller's locals.
    CommunityFormData form;
    // An empty step means no picture; calling an empty std::function would throw.
    if (body) body(form);
    auto read = reading(kind, std::move(done));
    manager_->POST(address(endpoint), sortedByKey(params), form.name(), form.fileName(), form.mimeType(), form.data(),
                   std::move(read.success), std::move(read.failure));
}

// User

void CommunityNetWork::getUUIDWithNewDict(const pf::Dict& dict, Done done) {
    get("getUserId_User.do", dict, ReplyText::Gb18030, std::move(done));
}

// A missing value is sent as an empty uuid rather than left out. It is escaped here because
// getHandBuilt sends the text as given.
void CommunityNetWork::getLoginLoginDataHYBH(const std::optional<std::string>& HYBH, Done done) {
    getHandBuilt("getUserId_User.do?uuid=" + QueryItems::escape(HYBH.value_or("")), ReplyText::Gb18030,
                 std::move(done));
}

void CommunityNetWork::postPesonalPointsModifiedUserId(const std::string& userId, const std::string& age,
                                                       const std::string& remark, const std::string& telephone,
                                                       const std::string& gender, const std::string& name,
                                                       const std::optional<pf::Bytes>& iconJpeg, Done done) {
    const pf::Dict params = RQMURL::makeURLWithLeft({"userId", "age", "remark", "telephone", "sex", "name"},
                                                    {userId, age, remark, telephone, gender, name});
    // Without an icon the body stays empty and postForm appends no part, so only the text fields
    // are filled.
    BodyBlock body;
    if (iconJpeg) {
        // The icon is captured by reference, which holds only because postForm runs the step
        // before it returns. A step kept for later would need its own copy.
        body = [&iconJpeg](CommunityFormData& form) {
            form.appendPartWithFileData(*iconJpeg, kUploadField, kAvatarFileName, kJpeg);
        };
    }
    postForm("modifyUserDetail_User.do", params, body, ReplyText::Gb18030, std::move(done));
}

// Posts

void CommunityNetWork::getAdvisePicturesSuccess(Done done) {
    get("adPicture_Posts.do", pf::Dict(), ReplyText::Gb18030, std::move(done));
}

// Size comes before number in the arguments, and both are strings, so the compiler will not notice
// a swap: ("10", "2") sends pageNo=2 and pageSize=10.
void CommunityNetWork::getTopicWithPageSize(const std::string& pageSize, const std::string& pageNumber, Done done) {
    getPairs("getHuaTiLiBiao_Posts.do", {"pageNo", "pageSize"}, {pageNumber, pageSize}, std::move(done));
}

void CommunityNetWork::getArticleDetailWithUserID(const std::string& userID, const std::string& articleID,
                                                  std::int64_t sort, std::int64_t pageNumber,
                                                  const std::string& pageSize, Done done) {
    // The article goes out under the plain key id. After sorting, the query runs id, pageNo,
    // pageSize, sort, userId.
    getPairs("getTieZiXiangQing_Posts.do", {"userId", "pageNo", "pageSize", "id", "sort"},
             {userID, decimal(pageNumber), pageSize, articleID, decimal(sort)}, std::move(done),
             ReplyText::Gb18030UrlDecoded);
}

void CommunityNetWork::publishNewPostWithCircleID(const std::string& circleID, const std::string& userID,
                                                  const std::string& title, const std::string& content, BodyBlock body,
                                                  Done done) {
    // Publishing replies are read as UTF-8, unlike the GB18030 kinds named elsewhere here. The key
    // biaoqian is sent with empty text, and the spelling cricleId is part of the request, so it
    // cannot be tidied alone.
    postForm("addHuaTi_Posts.do",
             RQMURL::makeURLWithLeft({"cricleId", "userId", "title", "content", "biaoqian"},
                                     {circleID, userID, title, content, std::string()}),
             body, ReplyText::Utf8, std::move(done));
}

void CommunityNetWork::publishNewPostWithPostID(const std::string& postID, const std::string& userID,
                                                const std::string& circleID, const std::string& content,
                                                const std::string& type, BodyBlock body, Done done) {
    // Answers the post itself: the same endpoint as the method below, but without a replyId key.
    postForm("addHuaTiHuiFu_Posts.do",
             RQMURL::makeURLWithLeft({"userId", "postId", "cricleId", "content", "type"},
                                     {userID, postID, circleID, content, type}),
             body, ReplyText::Utf8, std::move(done));
}

void CommunityNetWork::publishPostWithOtherPersonWithPostID(const std::string& postID, const std::string& userID,
                                                            const std::string& circleID, const std::string& content,
                                                            const std::string& type, const std::string& replyID,
                                                            BodyBlock body, Done done) {
    // The added replyId is what sets this request apart from an answer to the post; it is sent
    // even when empty.
    postForm("addHuaTiHuiFu_Posts.do",
             RQMURL::makeURLWithLeft({"userId", "postId", "cricleId", "content", "type", "replyId"},
                                     {userID, postID, circleID, content, type, replyID}),
             body, ReplyText::Utf8, std::move(done));
}

// The article id travels as postsId here, not as the postId used when answering a post.
void CommunityNetWork::accusationPostWithUserID(const std::string& userID, const std::string& articleID, Done done) {
    getPairs("addJuBaoHuaTi_Posts.do", {"userId", "postsId"}, {userID, articleID}, std::move(done),
             ReplyText::Gb18030UrlDecoded);
}

// Cricle

void CommunityNetWork::getMyCircleWithDict(const pf::Dict& dict, Done done) {
    get("getWoDeQuanZi_Cricle.do", dict, ReplyText::Gb18030, std::move(done));
}

// The caller's dictionary is sent as it is apart from the sorting, so a user id or paging must
// already be in it.
void CommunityNetWork::getRecommandCircleWithDict(const pf::Dict& dict, Done done) {
    get("getTuiJianQuanZi_Cricle.do", dict, ReplyText::Gb18030, std::move(done));
}

void CommunityNetWork::getCircleDataWithUserID(const std::string& userID, const std::string& circleID,
                                               const std::string& sort, std::int64_t pageNumber,
                                               const std::string& pageSize, Done done) {
    // Built by hand, so the parameters keep the order in which they are added instead of being
    // sorted: userId, cricleId, sort, pageNo, pageSize.
    QueryItems q;
    q.add("userId", userID).add("cricleId", circleID).add("sort", sort).add("pageNo", pageNumber).add("pageSize", pageSize);
    getHandBuilt("getQuanZiTieZi_Cricle.do?" + q.str(), ReplyText::Gb18030UrlDecoded, std::move(done));
}

void CommunityNetWork::signMeInUserId(const std::string& userId, const std::string& circleId, Done done) {
    getPairs("addQuanZiQianDao_Cricle.do", {"userId", "cricleId"}, {userId, circleId}, std::move(done));
}

// Every value of type goes to this one endpoint, and it is passed on unchecked, so the caller must
// choose the right one.
void CommunityNetWork::addOrQuitCircleWithUserId(const std::string& userId, const std::string& circleID,
                                                 const std::string& type, Done done) {
    getPairs("exitCricle_Cricle.do", {"userId", "cricleId", "type"}, {userId, circleID, type}, std::move(done),
             ReplyText::Gb18030UrlDecoded);
}

// Asks for page 1 with 10 entries and offers no paging, so an eleventh circle would not be
// requested.
void CommunityNetWork::voteCircleDataSuccess(Done done) {
    getPairs("getDaiChuangJianQuanZi_Cricle.do", {"pageNo", "pageSize"}, {std::string("1"), std::string("10")},
             std::move(done));
}

void CommunityNetWork::voteBuildCircleWithUserID(const std::string& userID, const std::string& circleID, Done done) {
    getPairs("addQuanZiTouPiao_Cricle.do", {"userId", "cricleId"}, {userID, circleID}, std::move(done));
}

// The user id is the session's at the moment of the call, and the paging is fixed to the first 10
// entries.
void CommunityNetWork::circleDetailWithCircleID(const std::string& circleID, Done done) {
    getPairs("getQuanZiXiangQing_Cricle.do", {"userId", "cricleId", "pageNo", "pageSize"},
             {sessionUserId(), circleID, std::string("1"), std::string("10")}, std::move(done));
}

// CricleType

void CommunityNetWork::getCircleCategoryWithPageSize(const std::string& pageSize, const std::string& pageNum,
                                                     Done done) {
    getPairs("getQuanZiFenLei_CricleType.do", {"pageNo", "pageSize"}, {pageNum, pageSize}, std::move(done));
}

// The id given is sent as cricletypeId, so it has to be a category's id, not that of a single
// circle.
void CommunityNetWork::cirecleCategoryDetailWithCircleID(const std::string& circleID, Done done) {
    getPairs("getCricletypeCricles_CricleType.do", {"cricletypeId", "pageNo", "pageSize", "userId"},
             {circleID, std::string("1"), std::string("10"), sessionUserId()}, std::move(done));
}

// PersonalCenter

void CommunityNetWork::getPesonalPointssuccess(Done done) {
    // Takes no user id, since the session's is sent; the reply is tried percent-decoded first.
    getPairs("getPersonInfo_PersonalCenter.do", {"userId"}, {sessionUserId()}, std::move(done),
             ReplyText::Gb18030UrlDecoded);
}

// The id passed in is ignored and the session's is sent, so this cannot fetch another member's
// information.
void CommunityNetWork::getPesonalInformationUserId(const std::string&, Done done) {
    getPairs("getPersonCenterInfo_PersonalCenter.do", {"userId"}, {sessionUserId()}, std::move(done));
}

// As above, the argument has no effect on the request.
void CommunityNetWork::myPointWithUserID(const std::string&, Done done) {
    getPairs("getPersonScore_PersonalCenter.do", {"userId"}, {sessionUserId()}, std::move(done));
}

void CommunityNetWork::coinRuleSuccess(Done done) {
    get("getLevelInfo_PersonalCenter.do", pf::Dict(), ReplyText::Gb18030, std::move(done));
}

// PersonalIndex

void CommunityNetWork::getOtherPersonHomeInfwithUserId(const std::string&, const std::string& postUserId, Done done) {
    // Only the second argument is used, as postsUserId; the viewer is the session's user whatever
    // the first one says.
    getPairs("getPersonIndexInfo_PersonalIndex.do", {"userId", "postsUserId"}, {sessionUserId(), postUserId},
             std::move(done));
}

// Here the caller's userId is really sent, so it must be supplied, unlike in the request above.
void CommunityNetWork::attentionOrCancelwithUserId(const std::string& userId, const std::string& attentionUserId,
                                                   const std::string& type, Done done) {
    getPairs("attentionOrCancleUser_PersonalIndex.do", {"userId", "attentionUserId", "type"},
             {userId, attentionUserId, type}, std::move(done));
}

// The type picks the endpoint and is not sent: 0 asks for the fans, any other number for the
// members followed. With type 1 and pageNo 2 the attention endpoint gets pageNo=2. No page size is
// sent.
void CommunityNetWork::AttentionOrFansWithUserID(const std::string& userID, std::int64_t pageNo, std::int64_t type,
                                                 Done done) {
    getPairs(type != 0 ? "getAttentionUser_PersonalIndex.do" : "getFansUser_PersonalIndex.do", {"userId", "pageNo"},
             {userID, decimal(pageNo)}, std::move(done));
}

void CommunityNetWork::getAddCircleWithUserID(const std::string& userID, std::int64_t pageNo, Done done) {
    getPairs("getAddCricle_PersonalIndex.do", {"userId", "pageNo"}, {userID, decimal(pageNo)}, std::move(done));
}

// Unlike the number above, type is text here and goes to the server as a parameter.
void CommunityNetWork::allTopicsOrReplyWithUserID(const std::string& userID, std::int64_t pageNo,
                                                  const std::string& type, Done done) {
    getPairs("getMyPosts_PersonalIndex.do", {"userId", "pageNo", "type"}, {userID, decimal(pageNo), type},
             std::move(done));
}

// caredPerson fills the userId key, so swapping the two ids would ask for the conversation from
// the other side.
void CommunityNetWork::getPrivateMessageWithCaredPerson(const std::string& caredPerson, const std::string& receiverId,
                                                        Done done) {
    getPairs("getPravateInfo_PersonalIndex.do", {"userId", "receiverId"}, {caredPerson, receiverId}, std::move(done));
}

void CommunityNetWork::sendPrivateMessageWithCaredPerson(const std::string& caredPerson,
                                                         const std::string& receiverId, const std::string& content,
                                                         Done done) {
    // The ids are placed as in the request above, and the text goes out under the key message.
    getPairs("sendPravateInfo_PersonalIndex.do", {"userId", "receiverId", "message"}, {caredPerson, receiverId, content},
             std::move(done));
}
