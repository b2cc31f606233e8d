#pragma once
// A row of the family member list: the member's round head image, the name and, under
// it, the relation; on the right the "验证手机" button that opens the mobile verification.
#include <memory>
#include <string>
#include <vector>

#include "records/PersonInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MemberListCell;

class MemberListCellDelegate {
public:
    virtual ~MemberListCellDelegate() = default;
    virtual void verifyPhoneNumber(MemberListCell& cell, const std::shared_ptr<PersonInfo>& personInfo) {
        (void)cell, (void)personInfo;
    }
};

class MemberListCell : public pf::TableViewCell {
public:
    MemberListCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "MemberListCell"; }

    // A web address loads with "morentouxiang" until it arrives; any other value is a
    // system head icon's number (no picture outside 0 to 6); none shows "morentouxiang".
    void updateCellWithPersonInfo(const std::shared_ptr<PersonInfo>& person);
    // Tells the delegate that the member's mobile is to be verified.
    void verifyPhoneNumber();

    const std::shared_ptr<PersonInfo>& personInfomation() const { return personInfomation_; }
    MemberListCellDelegate* delegate() const { return delegate_; }
    void setDelegate(MemberListCellDelegate* d) { delegate_ = d; }
    pf::ImageView* headImgView() const { return headImgView_.get(); }
    pf::Label* nameLabel() const { return nameLabel_.get(); }
    pf::Label* relationLabel() const { return relationLabel_.get(); }
    pf::Button* verifyPhoneBtn() const { return verifyPhoneBtn_.get(); }
    pf::Label* verifyDoneLabel() const { return verifyDoneLabel_.get(); }
    // "relationship_type_big_00" ... "relationship_type_big_06".
    static const std::vector<std::string>& iconImages();

    void layoutSubviews() override;

private:
    std::shared_ptr<PersonInfo> personInfomation_;
    MemberListCellDelegate* delegate_ = nullptr;
    std::shared_ptr<pf::ImageView> headImgView_;
    std::shared_ptr<pf::Label> nameLabel_, relationLabel_, verifyDoneLabel_;
    std::shared_ptr<pf::Button> verifyPhoneBtn_;
};
