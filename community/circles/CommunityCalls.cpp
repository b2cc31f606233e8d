/*
 * Sends the community screens' requests and turns each reply into the record a screen shows. A
 * call here hands its operation to the one shared network object, together with a completion that
 * joins the screen's typed callback to a reader. Most readers judge the reply's verdict first,
 * then look for the list or dictionary they need, and give back either the record or a refusal.
 * The vote and the sign-in use readers that do not judge, so their callers must look into the
 * record itself. Calls made for a member read the user id from the shared data at the moment they
 * are sent.
 */
#include "community/circles/CommunityCalls.h"

#include "community/circles/CommunityRecordText.h"
#include "community/circles/ShareData.h"
#include "platform/core/SmallBlockAllocator.h"

namespace community_calls {

namespace {

CommunityNetWork& net() { return CommunityNetWork::shareCommunityNetWork(); }
std::string userId() { return ShareData::sharedData().userIdText(); }

// The records of a list reply's "data", each read by read; refused without the list. The
// records of a reply stand one after another in small blocks, as a list walks them.
template <class Model, class Read>
ServiceResult<std::vector<std::shared_ptr<Model>>> listed(const pf::Value& reply, Read read) {
    // Null stands for two cases here, a verdict other than success and a success without a list
    // under "data", so the one check below refuses both. An empty list is neither: it gives an
    // empty vector.
    const pf::Value* found = listIn(reply);
    const pf::Array* list = found ? found->array() : nullptr;
    if (!list) return ServiceRefusal::unjudged(std::nullopt, reply);
    std::vector<std::shared_ptr<Model>> records;
    records.reserve(list->size());
    for (const pf::Value& entry : *list) records.push_back(pf::makeSmallShared<Model>(read(entry)));
    return records;
}

// The same refused with the reply's message, as the community tab tells it.
template <class Model, class Read>
ServiceResult<std::vector<std::shared_ptr<Model>>> listedSaying(const pf::Value& reply, Read read) {
    // Checked before listed so that this refusal, which can carry the reply's message, comes
    // first; listed would refuse the same reply with no words (nullopt).
    if (!listIn(reply)) return refusalOf(reply);
    return listed<Model>(reply, read);
}

// isAdd is captured as a bare pointer. The callers pass string literals, and the lambda has run
// for each entry before this returns.
ServiceResult<Circles> readCircles(const pf::Value& reply, const char* isAdd) {
    return listedSaying<CommunityCirclModel>(
        reply, [isAdd](const pf::Value& entry) { return CommunityCirclModel::fromListEntry(entry, isAdd); });
}

// The shape of a profile's "data", with each key written as the reply spells it. "quanzhu" occurs
// at two levels: outside it is the list of owners, inside an owner it is the text that profileOf
// takes as the name.
struct ProfileReply {
    struct Rule {
        std::string content;
        template <class Fill>
        void fields(const Fill& fill) {
            fill("content", content);
        }
    };
    struct Owner {
        std::string id, imaggUrl, quanzhu;
        template <class Fill>
        void fields(const Fill& fill) {
            fill("id", id);
            fill("imaggUrl", imaggUrl);
            fill("quanzhu", quanzhu);
        }
    };
    std::string id, name, title, image, duiHuaCiShu, type, adminUserId, admin_imageUrl, admin;
    std::vector<Rule> rules;
    std::vector<Owner> quanzhu;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("id", id);
        fill("name", name);
        fill("title", title);
        fill("image", image);
        fill("duiHuaCiShu", duiHuaCiShu);
        fill("type", type);
        fill("adminUserId", adminUserId);
        fill("admin_imageUrl", admin_imageUrl);
        fill("admin", admin);
        fill("rules", rules);
        fill("quanzhu", quanzhu);
    }
};

RQM_PCUserInfoModel member(std::string id, std::string logo, std::string name) {
    RQM_PCUserInfoModel m;
    m.setUserID(std::move(id));
    m.setLogoUrl(std::move(logo));
    m.setUserName(std::move(name));
    return m;
}

// Only the first rule and the first owner are used. Without an owner profile.owner stays as
// constructed, while the administrator is always filled, if need be with three empty texts.
CircleProfile profileOf(const ProfileReply& read) {
    CircleProfile profile;
    CommunityCirclModel& circle = profile.circle;
    circle.setCircleID(read.id);
    circle.setCircleName(read.name);
    circle.setCircleTitle(read.title);
    circle.setImageURL(read.image);
    // front() on an empty vector is undefined, so a profile without rules gets an empty remark.
    circle.setRemark(read.rules.empty() ? std::string() : read.rules.front().content);
    circle.setPostsCount(read.duiHuaCiShu);
    circle.setIsCommend(read.type);
    if (!read.quanzhu.empty()) {
        const ProfileReply::Owner& owner = read.quanzhu.front();
        profile.owner = member(owner.id, owner.imaggUrl, owner.quanzhu);
    }
    profile.administrator = member(read.adminUserId, read.admin_imageUrl, read.admin);
    return profile;
}

}  // namespace

ServiceRefusal refusalOf(const pf::Value& reply) {
    ReplyVerdict verdict = CommunityNetWork::verdictOf(reply);
    // A success can arrive here when its list is missing: {"result":"success"} without "data"
    // fails listIn in listedSaying. Its verdict becomes Missing, so that a refusal is not built
    // from a success.
    if (verdict.kind == ReplyVerdict::Kind::Success) verdict.kind = ReplyVerdict::Kind::Missing;
    return reply_contracts::refusalOf(verdict, reply);
}

ServiceResult<Answer> readAction(const pf::Value& reply) {
    // Only a reply that says no is told in its own words: without a verdict its message
    // may read as anything, a success among them.
    if (!judgedSuccess(reply)) return refusalOf(reply);
    return Answer::read(reply);
}

ServiceResult<Topics> readBanners(const pf::Value& reply) {
    return listedSaying<CommunityArticleModel>(reply, &CommunityArticleModel::fromBannerEntry);
}

ServiceResult<Topics> readTopics(const pf::Value& reply) {
    return listed<CommunityArticleModel>(reply, &CommunityArticleModel::fromTopicEntry);
}

void banners(ServiceCallback<Topics> done) { net().getAdvisePicturesSuccess(readingInto(std::move(done), &readBanners)); }

void topics(const std::string& pageSize, int page, ServiceCallback<Topics> done) {
    net().getTopicWithPageSize(pageSize, std::to_string(page), readingInto(std::move(done), &readTopics));
}

void myCircles(const pf::Dict& query, ServiceCallback<Circles> done) {
    net().getMyCircleWithDict(query, readingInto(std::move(done), [](const pf::Value& r) { return readCircles(r, "0"); }));
}

void recommendedCircles(const pf::Dict& query, ServiceCallback<Circles> done) {
    net().getRecommandCircleWithDict(query,
                                     readingInto(std::move(done), [](const pf::Value& r) { return readCircles(r, "1"); }));
}

ServiceResult<CirclePage> readCirclePage(const pf::Value& reply, const std::string& circleID) {
    if (!judgedSuccess(reply)) return refusalOf(reply);
    const pf::Value* data = reply.get("data");
    const pf::Value* postsValue = data ? data->get("posts") : nullptr;
    const pf::Array* posts = postsValue ? postsValue->array() : nullptr;
    // posts can only be found through data, so past this line data is not null and may be
    // dereferenced. An empty "posts" goes on and gives a page without topics.
    if (!posts) return ServiceRefusal::unjudged(std::nullopt, reply);
    // Fills the number, picture and isAdd alone; the topics are not among CirclePage's fields and
    // are added by the loop below.
    CirclePage page = KeyValueFiller::fill<CirclePage>(*data);
    page.topics.reserve(posts->size());
    for (const pf::Value& entry : *posts)
        page.topics.push_back(std::make_shared<CommunityArticleModel>(CommunityArticleModel::fromCircleEntry(entry, circleID)));
    return page;
}

void circlePage(const std::string& circleID, const std::string& sort, std::int64_t page, const std::string& pageSize,
                ServiceCallback<CirclePage> done) {
    net().getCircleDataWithUserID(userId(), circleID, sort, page, pageSize,
                                  readingInto(std::move(done), [circleID](const pf::Value& reply) {
                                      // circleID is held by copy, because the reply may come after
                                      // the caller's string is gone.
                                      return readCirclePage(reply, circleID);
                                  }));
}

void joinOrQuit(const std::string& circleID, const std::string& type, ServiceCallback<Answer> done) {
    net().addOrQuitCircleWithUserId(userId(), circleID, type, readingInto(std::move(done), &readAction));
}

void categories(ServiceCallback<Circles> done) {
    net().getCircleCategoryWithPageSize("10", "1", readingInto(std::move(done), [](const pf::Value& reply) {
        return listed<CommunityCirclModel>(reply, &CommunityCirclModel::fromCategoryEntry);
    }));
}

void categoryCircles(const std::string& categoryID, ServiceCallback<Circles> done) {
    net().cirecleCategoryDetailWithCircleID(categoryID, readingInto(std::move(done), [](const pf::Value& reply) {
        return listed<CommunityCirclModel>(reply, &CommunityCirclModel::fromCategoryCircleEntry);
    }));
}

void voteCircles(ServiceCallback<Circles> done) {
    net().voteCircleDataSuccess(readingInto(std::move(done), [](const pf::Value& reply) {
        return listed<CommunityCirclModel>(reply, &CommunityCirclModel::fromVoteEntry);
    }));
}

void vote(const std::string& circleID, ServiceCallback<Answer> done) {
    // Answer::read copies the words without judging them: a reply whose "result" is "fail" still
    // reads as an Answer with that result. joinOrQuit differs, as readAction refuses such a reply.
    net().voteBuildCircleWithUserID(userId(), circleID, answering(std::move(done)));
}

void circleProfile(const std::string& circleID, ServiceCallback<CircleProfile> done) {
    net().circleDetailWithCircleID(circleID, readingInto(std::move(done), [](const pf::Value& reply) -> ServiceResult<CircleProfile> {
        if (!judgedSuccess(reply)) return refusalOf(reply);
        const pf::Value* data = reply.get("data");
        // Only a dictionary is read. An empty one passes and gives a profile whose texts are all
        // empty.
        if (!data || !data->isDict()) return ServiceRefusal::unjudged(std::nullopt, reply);
        return profileOf(KeyValueFiller::fill<ProfileReply>(*data));
    }));
}

ServiceResult<TopicPage> readTopicPage(const pf::Value& reply) {
    // A reply without "data" reads as one with an empty one.
    static const pf::Value kNoData{pf::Dict{}};
    const pf::Value* found = reply.get("data");
    const pf::Value& data = found ? *found : kNoData;
    if (!judgedSuccess(reply)) return refusalOf(reply);
    const pf::Value* floorsValue = data.get("replay");
    const pf::Array* floors = floorsValue ? floorsValue->array() : nullptr;
    if (!floors) return ServiceRefusal::unjudged(std::nullopt, reply);
    // The head is read from whichever page was asked, not from page 1 alone.
    TopicPage page{KeyValueFiller::fill<TopicHead>(data), {}};
    page.floors.reserve(floors->size());
    for (const pf::Value& record : *floors) page.floors.push_back(CommunityPostModel::fromReply(record));
    return page;
}

void topicPage(const std::string& articleID, std::int64_t sort, std::int64_t page, const std::string& pageSize,
               ServiceCallback<TopicPage> done) {
    net().getArticleDetailWithUserID(userId(), articleID, sort, page, pageSize, readingInto(std::move(done), &readTopicPage));
}

void signIn(const std::optional<std::string>& memberNumber, ServiceCallback<SignInReply> done) {
    // Without a member number the key is still sent, with an empty text.
    const pf::Dict query{{"uuid", pf::Value(memberNumber.value_or(""))}};
    net().getUUIDWithNewDict(query, readingInto(std::move(done), [](const pf::Value& reply) {
        SignInReply read;
        const pf::Value* data = reply.get("data");
        const pf::Value* id = data ? data->get("userId") : nullptr;
        // No refusal is made here: an id that is missing, null or of another type gives a record
        // with userId unset and the nickname unread. The caller has to test userId before it
        // counts the sign-in as done.
        if (!id || !(id->isString() || id->isNumber())) return read;
        read.userId = community_text::of(id);
        read.nickName = community_text::of(*data, "nickName");
        return read;
    }));
}

}  // namespace community_calls
