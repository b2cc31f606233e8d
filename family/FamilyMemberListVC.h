#pragma once
// The family member list. Opened plainly it manages the members; after selectMemberWithBlock it is
// in choose mode: a tap on a member hands that member to the block (no member for the account
// holder's own entry) and the list pops itself.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <functional>
#include <memory>
#include <string>

#include "app/QRBCustomNavigationViewController.h"
#include "family/PersonInfo.h"
#include "platform/core/DelegateRef.h"

// Told after a member was deleted on the server.
class FamilyMemberListDelegate {
public:
    virtual ~FamilyMemberListDelegate() = default;
    virtual void deleteMemberListwSucess() {}
};

class FamilyMemberListVC : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "成员管理";
    FamilyMemberListVC() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "FamilyMemberListVC"; }
    void viewDidLoad() override;
    using SelectBlock = std::function<void(std::shared_ptr<PersonInfo> member)>;
    // Choose mode: keeps the block.
    void selectMemberWithBlock(SelectBlock block) { selectBlock_ = std::move(block); }

    FamilyMemberListDelegate* memberDelegate() const { return memberDelegate_.get(); }
    void setMemberDelegate(FamilyMemberListDelegate* v) { memberDelegate_.set(v); }
    void setMemberDelegate(std::weak_ptr<FamilyMemberListDelegate> v) { memberDelegate_.set(std::move(v)); }
    const SelectBlock& selectBlock() const { return selectBlock_; }
    void setSelectBlock(SelectBlock v) { selectBlock_ = std::move(v); }

private:
    pf::DelegateRef<FamilyMemberListDelegate> memberDelegate_;
    SelectBlock selectBlock_;
};
