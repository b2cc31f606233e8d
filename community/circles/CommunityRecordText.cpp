/*
 * Turns the entries of community replies into circle and topic records. The builders pass their
 * fields through the text and flag helpers, so a missing key ends as an empty text or a cleared
 * flag and needs no check of its own. The same field can stand under different keys from one kind
 * of reply to another, which is why there are several builders.
 */
#include "community/circles/CommunityRecordText.h"

#include "community/circles/CommunityArticleModel.h"
#include "records/CommunityCirclModel.h"

namespace community_text {

// Takes a pointer so that a key lookup can be passed straight in. The null test must stay first,
// because the tests after it read through the pointer.
std::string of(const pf::Value* value) {
    if (!value) return "";
    if (value->isNull()) return "<null>";
    if (const std::string* s = value->string()) return *s;
    if (value->isNumber()) return value->description();
    return "";
}

std::string of(const pf::Value& record, std::string_view key) { return of(record.get(key)); }

// Compares by way of the text, so a number 1 and a text "1" both count as set.
bool flag(const pf::Value& record, std::string_view key) {
    const std::string text = of(record, key);
    return pf::Value(text).intValue() == 1;
}

}  // namespace community_text

// Membership is not read from the entry: the caller knows which list it asked for and passes
// isAdd, where "0" makes joined() true.
CommunityCirclModel CommunityCirclModel::fromListEntry(const pf::Value& entry, const std::string& isAdd) {
    using community_text::of;
    CommunityCirclModel c;
    c.setCircleID(of(entry, "id"));
    c.setCircleName(of(entry, "name"));
    c.setCircleTitle(of(entry, "title"));
    c.setPersonCount(of(entry, "person"));
    c.setPostsCount(of(entry, "postsCount"));
    c.setImageURL(of(entry, "imageUrl"));
    c.setIsAdd(isAdd);
    return c;
}

CommunityArticleModel CommunityArticleModel::fromBannerEntry(const pf::Value& entry) {
    using community_text::of;
    CommunityArticleModel a;
    a.setCircleID(of(entry, "cricleId"));
    a.setArticleID(of(entry, "postId"));
    // Here "imageUrl" is the topic's own picture; in fromTopicEntry the same key holds the user's
    // picture.
    a.setContentImageUrl(of(entry, "imageUrl"));
    a.setArticleName(of(entry, "title"));
    return a;
}

CommunityArticleModel CommunityArticleModel::fromTopicEntry(const pf::Value& entry) {
    using community_text::flag;
    using community_text::of;
    CommunityArticleModel a;
    a.setArticleID(of(entry, "id"));
    a.setCircleID(of(entry, "cricleId"));
    a.setContentImageUrl(of(entry, "contentImageUrl"));
    a.setTime(of(entry, "time"));
    a.setBackNumber(of(entry, "backNumber"));
    a.setUserID(of(entry, "userId"));
    a.setIsEssence(flag(entry, "isEssence"));
    a.setIsFresh(flag(entry, "isFresh"));
    a.setIsTop(flag(entry, "isTop"));
    a.setUserImageUrl(of(entry, "imageUrl"));
    a.setArticleName(of(entry, "name"));
    a.setBelongCircle(of(entry, "belong"));
    a.setNickName(of(entry, "nickName"));
    a.setZan(of(entry, "zan"));
    a.setContent(of(entry, "content"));
    return a;
}

// The circle is taken from the caller, not from the entry. No picture address is set on these
// records.
CommunityArticleModel CommunityArticleModel::fromCircleEntry(const pf::Value& entry, const std::string& circleID) {
    using community_text::flag;
    using community_text::of;
    CommunityArticleModel a;
    a.setArticleID(of(entry, "id"));
    a.setUserID(of(entry, "userId"));
    a.setNickName(of(entry, "user"));
    a.setIsEssence(flag(entry, "isEssence"));
    a.setIsTop(flag(entry, "isTop"));
    a.setTime(of(entry, "date"));
    a.setIsFresh(flag(entry, "isFresh"));
    a.setArticleName(of(entry, "title"));
    a.setBackNumber(of(entry, "number"));
    a.setCircleID(circleID);
    return a;
}

CommunityCirclModel CommunityCirclModel::fromCategoryEntry(const pf::Value& entry) {
    using community_text::of;
    CommunityCirclModel c;
    c.setCircleID(of(entry, "id"));
    c.setCircleName(of(entry, "name"));
    return c;
}

CommunityCirclModel CommunityCirclModel::fromCategoryCircleEntry(const pf::Value& entry) {
    using community_text::of;
    CommunityCirclModel c;
    c.setCircleID(of(entry, "id"));
    c.setCircleName(of(entry, "name"));
    c.setImageURL(of(entry, "imageUrl"));
    c.setCircleTitle(of(entry, "title"));
    // The two senses are opposite: a status of 1 gives "0", which joined() reads as a member, and
    // other values give "1".
    c.setIsAdd(community_text::flag(entry, "status") ? "0" : "1");
    return c;
}

CommunityCirclModel CommunityCirclModel::fromVoteEntry(const pf::Value& entry) {
    using community_text::of;
    CommunityCirclModel c;
    c.setCircleID(of(entry, "id"));
    c.setCircleName(of(entry, "name"));
    c.setImageURL(of(entry, "image"));
    c.setCircleTitle(of(entry, "title"));
    c.setVoteCount(of(entry, "addZan"));
    // No membership is read from a vote entry; the fixed "0" makes joined() true for these
    // records.
    c.setIsAdd("0");
    return c;
}

bool CommunityCirclModel::joined() const { return pf::Value(isAdd_).intValue() == 0; }
