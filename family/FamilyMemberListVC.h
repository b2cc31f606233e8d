#pragma once
// The family member list ("成员管理"): the account holder's own entry and "添加成员" at the
// top, then the family members as GetMemberList gives them. Rows swipe to "删除" (after a
// confirmation, OperateMember "Delete"; the member store and the per-member update times
// follow only the server's success) and "修改" (the member form). A row's "验证手机" opens
// the mobile verification.
//
// Choose mode (selectMemberWithBlock): a tap on a row hands that member to the block, a
// tap on the holder's entry hands none (the callers take that as the account holder);
// the list then closes itself.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "screens/IntroduceView.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "family/AddMemberButton.h"
#include "family/MemberListCell.h"
#include "records/PersonInfo.h"
#include "records/VKNAddPersonViewDelegate.h"
#include "platform/core/Date.h"
#include "platform/core/DelegateRef.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "services/ServiceResult.h"
#include "services/records/MemberEntry.h"

class FamilyMemberListDelegate {
public:
    virtual ~FamilyMemberListDelegate() = default;
    // A member was deleted on the server and locally.
    virtual void deleteMemberListwSucess() {}
};

class FamilyMemberListVC : public QRBCustomNavigationViewController,
                           public pf::TableViewDataSource,
                           public pf::TableViewDelegate,
                           public MemberListCellDelegate,
                           public VKNAddPersonViewDelegate,
                           public pf::AlertViewDelegate,
                           public tapIntroduceViewProtocol {
public:
    using SelectBlock = std::function<void(std::shared_ptr<PersonInfo> member)>;
    static constexpr const char* kTitle = "成员管理";
    FamilyMemberListVC()
        : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "FamilyMemberListVC"; }

    // Switches to choose mode.
    void selectMemberWithBlock(SelectBlock block) { selectBlock_ = std::move(block); }
    const SelectBlock& selectBlock() const { return selectBlock_; }
    void setSelectBlock(SelectBlock v) { selectBlock_ = std::move(v); }
    FamilyMemberListDelegate* memberDelegate() const { return memberDelegate_.get(); }
    void setMemberDelegate(FamilyMemberListDelegate* d) { memberDelegate_.set(d); }
    void setMemberDelegate(std::weak_ptr<FamilyMemberListDelegate> d) { memberDelegate_.set(std::move(d)); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Loads the members from the server (again).
    void initiaLizeMemberData();
    // Sizes the table to its rows, or to the container when they do not fit.
    void changeTableViewHeight();
    // Nominal age: current year - birth year + 1; -1 without a date.
    static std::int64_t ageFromNSdate(const std::optional<pf::Date>& date);

    void addPersonViewSucess(const std::shared_ptr<PersonInfo>& person) override;
    void updatePersonViewSucess(const std::shared_ptr<PersonInfo>& person, const pf::IndexPath& index) override;
    void verifyPhoneNumber(MemberListCell& cell, const std::shared_ptr<PersonInfo>& personInfo) override;

    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tableView, const pf::IndexPath& path) override;
    bool canEditRow(pf::TableView&, const pf::IndexPath&) override { return true; }
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 60; }
    void didSelectRow(pf::TableView& tableView, const pf::IndexPath& path) override;
    std::vector<std::shared_ptr<pf::TableViewRowAction>> editActionsForRow(pf::TableView&,
                                                                          const pf::IndexPath& path) override;
    void clickedButtonAtIndex(pf::AlertView& alert, int buttonIndex) override;
    // The first-use overlay was tapped: it goes.
    void tapFamilyViewLeftIntroduceView(IntroduceView& view) override;

    void editMemberShipWithIndextPath(const pf::IndexPath& path);
    void deleteMemberShipWithIndextPath(const pf::IndexPath& path);

    const std::vector<std::shared_ptr<PersonInfo>>& dataArray() const { return dataArray_; }
    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<AddMemberButton>& meselfButton() const { return meselfButton_; }
    const std::shared_ptr<AddMemberButton>& addMemberBtn() const { return addMemberBtn_; }
    const std::shared_ptr<pf::View>& containerView() const { return containerView_; }

private:
    void addMemberList(pf::Control& sender);
    void showLoaded(const ServiceResult<MemberList>& result);
    void deleteConfirmed(int row);

    pf::DelegateRef<FamilyMemberListDelegate> memberDelegate_;
    SelectBlock selectBlock_;
    // The holder's entry of the last list that named him, and his picture from the sign-in.
    MemberEntry myself_;
    std::optional<std::string> myselfIcon_;
    bool myselfShown_ = false;  // the holder's entry is shown (a list came)
    std::shared_ptr<pf::View> containerView_, topBackView_;
    std::shared_ptr<AddMemberButton> meselfButton_, addMemberBtn_;
    std::shared_ptr<pf::TableView> tableView_;
    std::vector<std::shared_ptr<PersonInfo>> dataArray_;
    std::shared_ptr<PersonInfo> pendingDelete_;
    pf::WeakHandles loads_{this};  // the member list asked for last
};
