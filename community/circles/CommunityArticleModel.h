#pragma once
// One topic of the community (in the member lists also a user): its ids, title, text with
// bracket-named faces, picture and author, times and counts as texts the way the server
// wrote them (a key the reply lacks gives ""), and the essence, pinned and new flags, set
// only for a text whose integer value is 1. contentImage turns true once the topic list
// has fitted the row to the picture's height.
#include <string>

#include "platform/core/Value.h"

class CommunityArticleModel {
public:
    // A banner entry of adPicture_Posts.do.
    static CommunityArticleModel fromBannerEntry(const pf::Value& entry);
    // A topic of the topic list (getHuaTiLiBiao_Posts.do).
    static CommunityArticleModel fromTopicEntry(const pf::Value& entry);
    // A topic of a circle's page (getQuanZiTieZi_Cricle.do) in that circle.
    static CommunityArticleModel fromCircleEntry(const pf::Value& entry, const std::string& circleID);

    // The keys of the member pages' replies, for KeyValueFiller (member_calls reads them): a
    // post of a member's lists (its flags set only for "1"), a member of the follow and fan
    // lists, the member of a centre page.
    template <class Fill>
    void memberPostFields(const Fill& fill) {
        fill("imageUrl", contentImageUrl_);
        fill("backNumber", backNumber_);
        fill("belong", belongCircle_);
        fill("cricleId", circleID_);
        fill("id", articleID_);
        fill("name", articleName_);
        fill("time", time_);
        fill("userId", userID_);
        std::string top, fresh, essence;
        fill("isTop", top);
        fill("isFresh", fresh);
        fill("isEssence", essence);
        isTop_ = top == "1";
        isFresh_ = fresh == "1";
        isEssence_ = essence == "1";
    }
    template <class Fill>
    void fanFields(const Fill& fill) {
        fill("userId", userID_);
        fill("userLogo", userImageUrl_);
        fill("userName", nickName_);
        fill("user_level", user_level_);
        fill("level_imageUrl", level_imageUrl_);
        fill("fanshot", backNumber_);
        fill("cricleCount", belongCircle_);
        fill("remark", user_mark_);
    }
    template <class Fill>
    void centreFields(const Fill& fill) {
        fill("user_name", nickName_);
        fill("user_mark", user_mark_);
        fill("user_image", userImageUrl_);
        fill("user_score", user_score_);
        fill("user_level", user_level_);
    }

    const std::string& articleID() const { return articleID_; }
    void setArticleID(std::string v) { articleID_ = std::move(v); }
    const std::string& circleID() const { return circleID_; }
    void setCircleID(std::string v) { circleID_ = std::move(v); }
    const std::string& articleName() const { return articleName_; }
    void setArticleName(std::string v) { articleName_ = std::move(v); }
    const std::string& content() const { return content_; }
    void setContent(std::string v) { content_ = std::move(v); }
    const std::string& contentImageUrl() const { return contentImageUrl_; }
    void setContentImageUrl(std::string v) { contentImageUrl_ = std::move(v); }
    const std::string& time() const { return time_; }
    void setTime(std::string v) { time_ = std::move(v); }
    const std::string& backNumber() const { return backNumber_; }
    void setBackNumber(std::string v) { backNumber_ = std::move(v); }
    const std::string& userID() const { return userID_; }
    void setUserID(std::string v) { userID_ = std::move(v); }
    const std::string& nickName() const { return nickName_; }
    void setNickName(std::string v) { nickName_ = std::move(v); }
    const std::string& userImageUrl() const { return userImageUrl_; }
    void setUserImageUrl(std::string v) { userImageUrl_ = std::move(v); }
    const std::string& belongCircle() const { return belongCircle_; }
    void setBelongCircle(std::string v) { belongCircle_ = std::move(v); }
    const std::string& zan() const { return zan_; }
    void setZan(std::string v) { zan_ = std::move(v); }
    const std::string& user_score() const { return user_score_; }
    void setUser_score(std::string v) { user_score_ = std::move(v); }
    const std::string& user_level() const { return user_level_; }
    void setUser_level(std::string v) { user_level_ = std::move(v); }
    const std::string& user_mark() const { return user_mark_; }
    void setUser_mark(std::string v) { user_mark_ = std::move(v); }
    const std::string& level_imageUrl() const { return level_imageUrl_; }
    void setLevel_imageUrl(std::string v) { level_imageUrl_ = std::move(v); }
    bool isEssence() const { return isEssence_; }
    void setIsEssence(bool v) { isEssence_ = v; }
    bool isTop() const { return isTop_; }
    void setIsTop(bool v) { isTop_ = v; }
    bool isFresh() const { return isFresh_; }
    void setIsFresh(bool v) { isFresh_ = v; }
    bool contentImage() const { return contentImage_; }
    void setContentImage(bool v) { contentImage_ = v; }

private:
    std::string articleID_, circleID_, articleName_, content_, contentImageUrl_, time_, backNumber_, userID_, nickName_, userImageUrl_, belongCircle_, zan_, user_score_, user_level_, user_mark_, level_imageUrl_;
    bool isEssence_ = false, isTop_ = false, isFresh_ = false, contentImage_ = false;
};
