#pragma once
// "验证手机": the member types a family member's mobile number and has the server send an
// SMS verification code to it (GetVerifyCode, blocking); the send button then counts the
// minute down as mm:ss. The typed code is not sent anywhere by this screen.
#include <cstdint>
#include <memory>

#include "screens/QRBCustomNavigationViewController.h"
#include "family/AddMemberTF.h"
#include "records/PersonInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ScrollView.h"

class VerifyPhoneNumVC : public QRBCustomNavigationViewController, public pf::TextFieldDelegate {
public:
    VerifyPhoneNumVC() : QRBCustomNavigationViewController(ScreenBar{.title = "验证手机"}) {}
    std::string className() const override { return "VerifyPhoneNumVC"; }
    const std::shared_ptr<PersonInfo>& personInfo() const { return personInfo_; }
    void setPersonInfo(std::shared_ptr<PersonInfo> person) { personInfo_ = std::move(person); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void rightBarButtonClick(pf::Button& button) override;

    void sendCodeToPhone();
    void startCountTime();

    bool textFieldShouldReturn(pf::TextField& field) override;
    void textFieldDidBeginEditing(pf::TextField& field) override;

    const std::shared_ptr<AddMemberTF>& phoneTF() const { return phoneTF_; }
    const std::shared_ptr<AddMemberTF>& verifyCodeTF() const { return verifyCodeTF_; }
    const std::shared_ptr<pf::Button>& sendCodeButton() const { return sendCodeButton_; }
    std::int64_t timeCount() const { return timeCount_; }

private:
    void configIconView();
    void setupInputView();
    void initializeData();
    void updateSendEnabled();
    std::shared_ptr<PersonInfo> personInfo_;
    std::shared_ptr<pf::ScrollView> customMySelfView_;
    std::shared_ptr<pf::View> containerView_;
    std::shared_ptr<AddMemberTF> iconTF_, nameTF_, phoneTF_, verifyCodeTF_;
    std::shared_ptr<pf::ImageView> iconImgView_;
    std::shared_ptr<pf::Button> sendCodeButton_;
    std::shared_ptr<pf::Label> remindLabel_;
    std::int64_t timeCount_ = 0;
    std::shared_ptr<pf::Timer> timeQueue_;
    pf::WeakHandles handles_{this};
};
