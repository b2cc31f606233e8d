#pragma once
// 个人资料: the member's own community profile. On opening it loads the profile of the
// community user the session holds and shows the avatar and nickname in a head, then five
// rows (个性签名, 生日, 性别 as a 男/女 switch, 所在城市, 手机号码 with the account's mobile
// number) and the button "编辑个人资料". The button enters edit mode (nickname and signature
// fields in place of their labels, the switch and the avatar live, the button "提  交");
// tapped again it asks "您确定要修改信息?". 确定 sends every value in one form as typed: the
// nickname only when it differs from the one the server last took ("" otherwise), the
// picked photograph as a file part only when one was picked. Only when the server says
// "用户资料修改成功" does the page leave edit mode, the labels showing what was typed: it
// shows the server's word and calls ReturnPersonInfBlock so that the opener reloads. Any
// other answer (a refusal's words when they are text, else "网络不给力") and a cancelled
// confirmation leave it in edit mode with what was typed, to send again.
//
// Editing needs a community sign-in that succeeded in this run for the account's member
// number and a load that brought the profile; a save is never sent twice at once. A failed
// load shows "网络不给力" and leaves the page empty; a reply without a profile says the same
// and builds the page empty with the button disabled, so that nothing empty is saved over
// the member's profile. A missing or null value in a profile shows as "".
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "community/members/QDMyProfileHeaderView.h"
#include "community/members/RQM_PCUserInfoModel.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/sdk/ImagePickerController.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextSwitch.h"
#include "screens/QRBCustomNavigationViewController.h"

class QDMyProfileViewController : public QRBCustomNavigationViewController,
                                  public pf::ImagePickerControllerDelegate {
public:
    static constexpr const char* kTitle = "个人资料";
    static constexpr const char* kEditTitle = "编辑个人资料";
    static constexpr const char* kSubmitTitle = "提  交";
    static constexpr const char* kSaved = "用户资料修改成功";
    static constexpr int kConfirmTag = 3692;

    QDMyProfileViewController();
    std::string className() const override { return "QDMyProfileViewController"; }

    // Called after a save the server took (the opener reloads its centre).
    std::function<void()> ReturnPersonInfBlock;


    const std::optional<RQM_PCUserInfoModel>& personmodel() const { return personmodel_; }
    const std::shared_ptr<QDMyProfileHeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<pf::Label>& signLabel() const { return signLabel_; }
    const std::shared_ptr<pf::TextField>& signTF() const { return signTF_; }
    const std::shared_ptr<pf::Label>& phoneNumLabel() const { return phoneNumLabel_; }
    const std::shared_ptr<pf::TextSwitch>& genderSwitch() const { return genderSwitch_; }
    const std::shared_ptr<pf::Button>& editButton() const { return editButton_; }
    const std::shared_ptr<pf::Image>& upLoadImage() const { return upLoadImage_; }

    void touchesBegan(const pf::Touches& touches) override;
    void imagePickerDidFinishPicking(pf::ImagePickerController&, const pf::PickedMedia& media) override;
    void imagePickerDidCancel(pf::ImagePickerController&) override;

private:
    void buildViews() override;
    void render() override;
    void getPersonScoreData();
    void creatHeaderView();
    void configMiddlePessonView();
    void beginEditUserInfo();
    void uploadModifierInformation();
    void changeMyheaderImage();
    void presentPicker(pf::ImagePickerSourceType source);
    static void LabelwillHidden(pf::Label& label, pf::TextField& field);
    static void Labelwillshow(pf::Label& label, pf::TextField& field);
    // Back to view mode, the labels showing what the fields hold.
    void leaveEditMode();
    bool canSave() const;

    std::optional<RQM_PCUserInfoModel> personmodel_;
    std::optional<std::string> nickString_;  // the nickname the server holds as far as we know
    std::shared_ptr<pf::Image> upLoadImage_;
    bool IsClickImg_ = false;
    bool saving_ = false;
    bool profileLoaded_ = false;  // the reply held a profile: only then may it be saved

    std::shared_ptr<QDMyProfileHeaderView> headerView_;
    std::shared_ptr<pf::Label> signLabel_, birthLabel_, locationLabel_, phoneNumLabel_;
    std::shared_ptr<pf::TextField> signTF_;
    std::shared_ptr<pf::TextSwitch> genderSwitch_;
    std::shared_ptr<pf::Button> editButton_;
    std::shared_ptr<pf::ActionSheet> sheet_;
    std::shared_ptr<pf::AlertView> confirm_;
    pf::WeakHandles handles_{this};
};
