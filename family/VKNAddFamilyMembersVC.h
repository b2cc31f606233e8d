#pragma once
// The member form: "添加成员" adds a family member to the signed-in account, "修改成员"
// (an old member given before the form is shown) edits one. The member gives a head
// image (a system portrait or a photo), a name, a relation, a birth date and the sex. The
// save button reacts only after a change; saving checks the entries, uploads a chosen
// photo first (UploadPersonPhoto), saves the member (OperateMember "Add" / "Update"),
// stores it in the member store, tells the delegate and closes the form a second later.
// 保存 takes no tap while a save is out; any failure leaves the form open with everything
// typed and 保存 ready for the next tap.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"
#include "family/AddMemberTF.h"
#include "family/BirthdayChooseView.h"
#include "records/PersonInfo.h"
#include "records/VKNAddPersonViewDelegate.h"
#include "platform/core/DelegateRef.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/WeakHandles.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ScrollView.h"

class VKNAddFamilyMembersVC : public QRBCustomNavigationViewController,
                              public pf::TextFieldDelegate,
                              public BirthdayChooseViewDelegate {
public:
    VKNAddFamilyMembersVC() : QRBCustomNavigationViewController(ScreenBar{}) {}
    ~VKNAddFamilyMembersVC() override;
    std::string className() const override { return "VKNAddFamilyMembersVC"; }

    // The member to edit; set before the form is shown, it makes the form an edit form.
    const std::shared_ptr<PersonInfo>& oldPersonInfo() const { return oldPersonInfo_; }
    void setOldPersonInfo(std::shared_ptr<PersonInfo> person) { oldPersonInfo_ = std::move(person); }
    const pf::IndexPath& editPersonIndex() const { return editPersonIndex_; }
    void setEditPersonIndex(pf::IndexPath path) { editPersonIndex_ = path; }
    VKNAddPersonViewDelegate* memberDelegate() const { return memberDelegate_.get(); }
    void setMemberDelegate(std::weak_ptr<VKNAddPersonViewDelegate> d) { memberDelegate_.set(std::move(d)); }
    void setMemberDelegate(VKNAddPersonViewDelegate* d) { memberDelegate_.set(d); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Save.
    void rightBarButtonClick(pf::Button& button) override;

    bool textFieldShouldBeginEditing(pf::TextField& field) override;
    bool textFieldShouldReturn(pf::TextField& field) override;
    void dateUitl(BirthdayChooseView& pickerView, const pf::Date& selectDate) override;

    // The relation number sent as GXBH.
    static std::string getRelationIDWIthRelationName(const std::string& name);
    static std::int64_t ageFromNSdate(const std::optional<pf::Date>& date);

    const std::shared_ptr<AddMemberTF>& nameTF() const { return nameTF_; }
    const std::shared_ptr<AddMemberTF>& relationTF() const { return relationTF_; }
    const std::shared_ptr<AddMemberTF>& birthdayTF() const { return birthdayTF_; }
    const std::shared_ptr<pf::Button>& manButton() const { return manButton_; }
    const std::shared_ptr<pf::Button>& womanButton() const { return womanButton_; }
    const std::shared_ptr<pf::ImageView>& iconImgView() const { return iconImgView_; }
    const std::shared_ptr<BirthdayChooseView>& birthdayChooseView() const { return birthdayChooseView_; }
    // The saved member, once the member store has it.
    const std::shared_ptr<PersonInfo>& person() const { return person_; }

private:
    bool isEditing() const { return oldPersonInfo_ != nullptr; }
    void buildRows();
    void buildSexButtons();
    void fillForEdit();
    void saveMemberBtnEnable();
    void changeSex(pf::Button& tapped);
    void chooseRelation();
    void applyRelation(const std::string& name);
    void showDateChoose();
    void changeIcon();
    void chooseNewIcon(const std::shared_ptr<pf::Image>& image, bool isSystem, std::int64_t index);
    void uploadIcon();
    void uploadPersonMemberInfo();
    void saveFailed(const std::string& text);

    pf::DelegateRef<VKNAddPersonViewDelegate> memberDelegate_;
    std::shared_ptr<PersonInfo> oldPersonInfo_;
    pf::IndexPath editPersonIndex_;
    std::shared_ptr<pf::ScrollView> scrollView_;
    std::shared_ptr<pf::View> block_;
    std::shared_ptr<AddMemberTF> iconTF_, nameTF_, relationTF_, birthdayTF_;
    std::shared_ptr<pf::ImageView> iconImgView_;
    std::shared_ptr<pf::Button> manButton_, womanButton_;
    std::shared_ptr<BirthdayChooseView> birthdayChooseView_;
    std::optional<std::string> iconImgUrl_;
    std::shared_ptr<pf::Image> iconImage_;
    bool isSysIcon_ = false;
    std::int64_t systemIconIndex_ = 0;
    std::optional<pf::Date> personDate_;
    std::shared_ptr<PersonInfo> uploadPerson_;
    std::string sexStr_, personCSNY_, personCYBH_, optionType_, remindString_;
    std::shared_ptr<PersonInfo> person_;
    pf::WeakHandles handles_{this};
};
