/*
 * Turns the community server's replies into the records of the member pages. Each call sends its
 * request through the shared CommunityNetWork and wraps the caller's callback with readingInto,
 * which is given the function that reads the reply. Local entry types name the keys in their
 * fields() templates, KeyValueFiller fills them, and the result is copied into the public types.
 * Calls made as the signed-in member take his id from ShareData.
 */
#include "community/members/MemberCalls.h"

#include "community/circles/ShareData.h"
#include "community/members/RQM_Get_Login.h"
#include "platform/core/Text.h"

namespace member_calls {

using community_calls::listIn;

namespace {

CommunityNetWork& net() { return CommunityNetWork::shareCommunityNetWork(); }

// PostEntry and FanEntry add no data to CommunityArticleModel; they only choose which of its field
// lists names the keys.
struct PostEntry : CommunityArticleModel {
    template <class Fill>
    void fields(const Fill& fill) {
        memberPostFields(fill);
    }
};
struct FanEntry : CommunityArticleModel {
    template <class Fill>
    void fields(const Fill& fill) {
        fanFields(fill);
    }
};

template <class Entry>
Posts postsOf(const pf::Value& list) {
    const std::vector<Entry> entries = KeyValueFiller::fillList<Entry>(list);
    // Copies just the CommunityArticleModel part of each entry, which loses nothing because the
    // entry types hold no data of their own.
    return Posts(entries.begin(), entries.end());
}

// The member of a centre or home page ("userInfo") with his two lists.
struct CentreUser : CommunityArticleModel {
    // Read as PostEntry, so the posts inside a centre use the same keys as those of a separate
    // list.
    std::vector<PostEntry> publishPosts, answerPosts;
    std::string imageUrl, user_id;
    template <class Fill>
    void fields(const Fill& fill) {
        centreFields(fill);
        fill("publishPosts", publishPosts);
        fill("answerPosts", answerPosts);
        fill("imageUrl", imageUrl);
        fill("user_id", user_id);
    }
};

// Null when "userInfo" is absent or no dictionary. The callers use the result only while they hold
// the reply.
const pf::Value* memberOf(const pf::Value& reply) {
    const pf::Value* info = reply.get("userInfo");
    return info && info->isDict() ? info : nullptr;
}

MemberCentre centreOf(const CentreUser& user) {
    // Only the CommunityArticleModel part of user is kept, so imageUrl and user_id are left behind
    // and home() copies them itself. The false is the follow state, which home() also sets
    // afterwards.
    return MemberCentre{user, false, Posts(user.publishPosts.begin(), user.publishPosts.end()),
                        Posts(user.answerPosts.begin(), user.answerPosts.end())};
}

// A page that needs its member: none unless the reply's verdict is "success" and it holds one.
const pf::Value* pageMember(const pf::Value& reply) {
    return community_calls::judgedSuccess(reply) ? memberOf(reply) : nullptr;
}

struct PointsReply {
    std::optional<pf::Array> scores, integrals;
    std::string totalScore;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("scores", scores);
        fill("integrals", integrals);
        fill("totalScore", totalScore);
    }
};

std::optional<std::vector<PointsRow>> rowsOf(const std::optional<pf::Array>& list) {
    // An absent list stays absent while an empty one becomes an empty vector; points() refuses on
    // the first but not on the second.
    if (!list) return std::nullopt;
    return KeyValueFiller::fillList<PointsRow>(pf::Value(*list));
}

// The profile's nickname: none for a null one.
struct Nickname {
    std::optional<std::string> name;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("name", name);
    }
};

struct JoinedCircle {
    // repry and cricleId are spelled like the keys looked up in the reply; model() maps them to
    // the post count and the circle id.
    std::string repry, logo, cricleId, name, title, person;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("repry", repry);
        fill("logo", logo);
        fill("cricleId", cricleId);
        fill("name", name);
        fill("title", title);
        fill("person", person);
    }
    // Sets only the six values read above; the other fields of the model keep their defaults.
    CommunityCirclModel model() const {
        CommunityCirclModel c;
        c.setPostsCount(repry);
        c.setImageURL(logo);
        c.setCircleID(cricleId);
        c.setCircleName(name);
        c.setCircleTitle(title);
        c.setPersonCount(person);
        return c;
    }
};

}  // namespace

bool followState(const pf::Value* type) {
    if (!type) return false;
    // A number counts by its value alone, so 0.5 and -1 both mean followed.
    if (type->isNumber()) return type->doubleValue() != 0;
    if (!type->isString()) return false;
    const std::string& s = *type->string();
    // " 0012" skips the blank and two zeros and meets '1', which is a yes. "-1" stops at once at
    // '-', which is a no.
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    while (i < s.size() && s[i] == '0') ++i;
    // An empty text, or one of blanks and zeros alone such as "000", ends here; past this check
    // s[i] exists.
    if (i == s.size()) return false;
    const char c = s[i];
    return (c >= '1' && c <= '9') || c == 'Y' || c == 'y' || c == 'T' || c == 't';
}

MessageModel PrivateMessage::model(const std::string& myId) const {
    MessageModel m;
    // When unescaping gives nothing, the text is shown as it came, so the message is not lost.
    m.text = pf::Text::percentUnescape(message).value_or(message);
    // "10:05:00.0" becomes "10:05:00". Without a "." find returns npos and substr keeps the whole
    // text.
    m.time = sendTime.substr(0, sendTime.find('.'));
    m.imagePath = logo;
    m.type = userId == myId ? MessageModel::kMine : MessageModel::kHis;
    return m;
}

ServiceResult<Posts> readPosts(const pf::Value& reply) {
    const pf::Value* list = listIn(reply);
    // No list becomes a refusal and not an empty Posts, so a page can tell a refused request from
    // a member without posts.
    if (!list) return community_calls::refusalOf(reply);
    return postsOf<PostEntry>(*list);
}

ServiceResult<Posts> readFans(const pf::Value& reply) {
    // The rows stand under "userInfo" here, the key that holds a single member's dictionary in a
    // centre's reply.
    const pf::Value* list = listIn(reply, "userInfo");
    if (!list) return community_calls::refusalOf(reply);
    return postsOf<FanEntry>(*list);
}

MemberCentre readCentre(const pf::Value& reply) {
    const pf::Value* info = memberOf(reply);
    return centreOf(info ? KeyValueFiller::fill<CentreUser>(*info) : CentreUser());
}

MemberProfile readProfile(const pf::Value& reply) {
    MemberProfile profile;
    // A profile without the server's verdict, or under a refusal, is none.
    const pf::Value* info = pageMember(reply);
    // Returned as a value with loaded still false. This reader gives no refusal, so callers must
    // look at loaded before they use the model.
    if (!info) return profile;
    profile.loaded = true;
    profile.model = KeyValueFiller::fill<RQM_PCUserInfoModel>(*info);
    // Read a second time into an optional, so that no name can be told from an empty one; the
    // model's user name is "" in both cases.
    profile.name = KeyValueFiller::fill<Nickname>(*info).name;
    profile.model.setUserName(profile.name.value_or(""));
    return profile;
}

void signIn(const std::optional<std::string>& member, ServiceCallback<bool> done) {
    // The member number goes into the request and, by copy, into the reader, so the reply is tied
    // to the number it was asked for and not to the one signed in when it arrives.
    net().getLoginLoginDataHYBH(member, readingInto(std::move(done), [member](const pf::Value& reply) {
        return RQM_Get_Login::anylysisGetLoginData(reply, member);
    }));
}

void posts(const std::string& userID, std::int64_t page, const std::string& type, ServiceCallback<Posts> done) {
    net().allTopicsOrReplyWithUserID(userID, page, type, readingInto(std::move(done), &readPosts));
}

void followsOrFans(const std::string& userID, std::int64_t page, bool follows, ServiceCallback<Posts> done) {
    // 1 asks for the members followed, 0 for the fans.
    net().AttentionOrFansWithUserID(userID, page, follows ? 1 : 0, readingInto(std::move(done), &readFans));
}

void centre(ServiceCallback<MemberCentre> done) {
    net().getPesonalInformationUserId(
        ShareData::sharedData().userIdText(),
        readingInto(std::move(done), [](const pf::Value& reply) -> ServiceResult<MemberCentre> {
            // readCentre would turn a reply without a member into an empty centre, and a refused
            // one into a valid page, so both are checked first.
            if (!pageMember(reply)) return ServiceRefusal{};
            return readCentre(reply);
        }));
}

void home(const std::string& postUserId, ServiceCallback<MemberCentre> done) {
    net().getOtherPersonHomeInfwithUserId(
        ShareData::sharedData().userIdText(), postUserId,
        readingInto(std::move(done), [](const pf::Value& reply) -> ServiceResult<MemberCentre> {
            const pf::Value* info = pageMember(reply);
            if (!info) return ServiceRefusal{};
            // The centre's reply with the avatar, the member's id and the follow state besides.
            const CentreUser user = KeyValueFiller::fill<CentreUser>(*info);
            MemberCentre page = centreOf(user);
            page.member.setUserImageUrl(user.imageUrl);
            page.member.setUserID(user.user_id);
            // Taken from the raw dictionary, because followState must see whether "type" came as a
            // number or as text.
            page.followed = followState(info->get("type"));
            return page;
        }));
}

void profile(ServiceCallback<MemberProfile> done) {
    net().getPesonalPointssuccess(readingInto(std::move(done), &readProfile));
}

void points(ServiceCallback<MemberPoints> done) {
    net().myPointWithUserID(
        ShareData::sharedData().userIdText(),
        readingInto(std::move(done), [](const pf::Value& reply) -> ServiceResult<MemberPoints> {
            // Unlike centre() and home(), this asks for no verdict; the reply stands or falls with
            // its lists.
            const pf::Value* info = memberOf(reply);
            if (!info) return ServiceRefusal{};
            const PointsReply read = KeyValueFiller::fill<PointsReply>(*info);
            // The reply's "integrals" become the rules, its "scores" the rows earned.
            MemberPoints points{rowsOf(read.scores), rowsOf(read.integrals), read.totalScore};
            if (!points.scores && !points.rules) return ServiceRefusal{};
            return points;
        }));
}

void levels(ServiceCallback<std::vector<Level>> done) {
    net().coinRuleSuccess(readingInto(std::move(done), [](const pf::Value& reply) -> ServiceResult<std::vector<Level>> {
        // The levels stand at the top of the reply, not under "userInfo".
        const pf::Value* levels = reply.get("Levels");
        if (!levels || !levels->isArray()) return ServiceRefusal{};
        return KeyValueFiller::fillList<Level>(*levels);
    }));
}

void joinedCircles(const std::string& userID, ServiceCallback<std::vector<CommunityCirclModel>> done) {
    net().getAddCircleWithUserID(
        userID, 1,
        readingInto(std::move(done), [](const pf::Value& reply) -> ServiceResult<std::vector<CommunityCirclModel>> {
            // A refusal says its words in "result" itself (when they are text).
            const ReplyVerdict verdict = CommunityNetWork::verdictOf(reply);
            if (verdict.kind == ReplyVerdict::Kind::Refused) {
                if (auto said = reply_contracts::wordsOf(reply.get("result"))) return ServiceRefusal::refused(*said);
                // Still a refusal when "result" is no text, only without words to show.
                return ServiceRefusal::refused(std::nullopt);
            }
            const pf::Value* list = listIn(reply);
            // A reply that was not refused can still lack its list, and that must not pass for a
            // member who joined no circles.
            if (!list) return ServiceRefusal{};
            std::vector<CommunityCirclModel> circles;
            for (const JoinedCircle& c : KeyValueFiller::fillList<JoinedCircle>(*list))
                circles.push_back(c.model());
            return circles;
        }));
}

void conversation(const std::string& receiverId, ServiceCallback<std::vector<PrivateMessage>> done) {
    net().getPrivateMessageWithCaredPerson(
        ShareData::sharedData().userIdText(), receiverId,
        readingInto(std::move(done), [](const pf::Value& reply) -> ServiceResult<std::vector<PrivateMessage>> {
            // Rows without the verdict their reply carries are no answer.
            const pf::Value* list = listIn(reply, "pravateInfo");
            if (!list) return community_calls::refusalOf(reply);
            // The rows are handed on raw; PrivateMessage::model makes the shown form later, as it
            // needs one's own id to tell the two sides apart.
            return KeyValueFiller::fillList<PrivateMessage>(*list);
        }));
}

void sendMessage(const std::string& receiverId, const std::string& content, ServiceCallback<SentMessage> done) {
    net().sendPrivateMessageWithCaredPerson(ShareData::sharedData().userIdText(), receiverId, content,
                                            readingInto(std::move(done), [](const pf::Value& reply) {
                                                // This reader refuses nothing: the server's word,
                                                // whatever it says, passes on in message beside the
                                                // conversation.
                                                return KeyValueFiller::fill<SentMessage>(reply);
                                            }));
}

}  // namespace member_calls
