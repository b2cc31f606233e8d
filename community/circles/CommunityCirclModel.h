#pragma once
// One circle of the community: its number, picture address, remark, whether the member has
// joined ("1"), name, title line and member count, all texts.
#include <string>

class CommunityCirclModel {
public:
    const std::string& circleID() const { return circleID_; }
    void setCircleID(std::string v) { circleID_ = std::move(v); }
    const std::string& imageURL() const { return imageURL_; }
    void setImageURL(std::string v) { imageURL_ = std::move(v); }
    const std::string& remark() const { return remark_; }
    void setRemark(std::string v) { remark_ = std::move(v); }
    const std::string& isAdd() const { return isAdd_; }
    void setIsAdd(std::string v) { isAdd_ = std::move(v); }
    const std::string& circleName() const { return circleName_; }
    void setCircleName(std::string v) { circleName_ = std::move(v); }
    const std::string& circleTitle() const { return circleTitle_; }
    void setCircleTitle(std::string v) { circleTitle_ = std::move(v); }
    const std::string& personCount() const { return personCount_; }
    void setPersonCount(std::string v) { personCount_ = std::move(v); }

private:
    std::string circleID_, imageURL_, remark_, isAdd_, circleName_, circleTitle_, personCount_;
};
