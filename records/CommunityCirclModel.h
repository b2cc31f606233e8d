#pragma once
// One circle of the community, as its list, page or detail shows it. Every field is a
// text as the server wrote it (numbers in decimal, a JSON null as "<null>", a key the
// reply lacks as ""). isAdd is the member's place in the circle: "0" joined, "1" not (in
// the vote list "1" once the member's vote is known). Lists hold the records shared, so a
// screen that changes one (a join, a vote) changes what the list that handed it shows.
#include <string>

#include "platform/core/Value.h"

class CommunityCirclModel {
public:
    // A circle of "我的圈子" (isAdd "0") or "推荐圈子" (isAdd "1") from one "data" entry.
    static CommunityCirclModel fromListEntry(const pf::Value& entry, const std::string& isAdd);
    // A category of the circle categories: its id and name.
    static CommunityCirclModel fromCategoryEntry(const pf::Value& entry);
    // A circle of a category: isAdd "0" when its status is 1 (the member is in it), else "1".
    static CommunityCirclModel fromCategoryCircleEntry(const pf::Value& entry);
    // A circle awaiting votes: its votes so far in voteCount, isAdd "0" (no vote known yet).
    static CommunityCirclModel fromVoteEntry(const pf::Value& entry);
    // Whether the member is in the circle: isAdd is 0 as a number.
    bool joined() const;

    const std::string& circleID() const { return circleID_; }
    void setCircleID(std::string v) { circleID_ = std::move(v); }
    const std::string& circleName() const { return circleName_; }
    void setCircleName(std::string v) { circleName_ = std::move(v); }
    const std::string& circleTitle() const { return circleTitle_; }
    void setCircleTitle(std::string v) { circleTitle_ = std::move(v); }
    const std::string& imageURL() const { return imageURL_; }
    void setImageURL(std::string v) { imageURL_ = std::move(v); }
    const std::string& personCount() const { return personCount_; }
    void setPersonCount(std::string v) { personCount_ = std::move(v); }
    const std::string& postsCount() const { return postsCount_; }
    void setPostsCount(std::string v) { postsCount_ = std::move(v); }
    const std::string& isCommend() const { return isCommend_; }
    void setIsCommend(std::string v) { isCommend_ = std::move(v); }
    const std::string& remark() const { return remark_; }
    void setRemark(std::string v) { remark_ = std::move(v); }
    const std::string& voteCount() const { return voteCount_; }
    void setVoteCount(std::string v) { voteCount_ = std::move(v); }
    const std::string& isAdd() const { return isAdd_; }
    void setIsAdd(std::string v) { isAdd_ = std::move(v); }

private:
    std::string circleID_, circleName_, circleTitle_, imageURL_, personCount_, postsCount_, isCommend_, remark_, voteCount_, isAdd_;
};
