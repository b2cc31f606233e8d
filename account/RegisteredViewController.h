#pragma once
// "注册": a new account from a mobile number, an SMS code and a password. "发送验证码"
// checks the number's pattern, asks whether it is free (IsRegisterByMobile) and has a
// code sent (GetVerifyCode); the button then counts down "剩余(59秒)" .. "剩余(0秒)" on the
// run loop and is ready again at the 61st second. "注册" checks, in order, the agreement
// tick, an 11-character number, a code and a password of at least 6 characters, and
// sends ConsultantRegV2 with the code's reference; on success "注册成功!" shows and one
// second later the member is signed in and the stack returns to its root.
//
// The countdown and the delayed sign-in hold the screen weakly.
#include <memory>
#include <optional>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

class RegisteredViewController : public QRBCustomNavigationViewController, public pf::TextFieldDelegate {
public:
    RegisteredViewController()
        : QRBCustomNavigationViewController(ScreenBar{.title = "注册", .stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "RegisteredViewController"; }

    const std::string& phoneNumberString() const { return phoneNumberString_; }
    void setPhoneNumberString(std::string s) { phoneNumberString_ = std::move(s); }
    const std::optional<std::string>& systemCodeString() const { return systemCodeString_; }
    bool isselect() const { return isselect_; }

    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void creatTopView();
    void creatMiddleInputView();
    void chickselectbut();
    void chickagreementbut();
    void sendIdentifyCode();
    void changeCodeSendButtonTitle();
    void userRegister();

    std::shared_ptr<pf::TextField> phoneNumberTF() const { return phoneNumberTF_; }
    std::shared_ptr<pf::TextField> identifyCodeTF() const { return identifyCodeTF_; }
    std::shared_ptr<pf::TextField> passWordTF() const { return passWordTF_; }
    std::shared_ptr<pf::Button> CodeSendButton() const { return CodeSendButton_; }

private:
    void buildViews() override;
    void startCountdown();
    void stopCountdown();

    std::string phoneNumberString_;
    std::optional<std::string> systemCodeString_;
    bool isselect_ = true;
    int codeCount_ = 0;
    std::shared_ptr<pf::Timer> codeTimer_;
    pf::Value DoctorDict_;

    std::shared_ptr<pf::ScrollView> backScrollView_;
    std::shared_ptr<pf::ImageView> backView_, headerIconView_;
    std::shared_ptr<pf::TextField> phoneNumberTF_, identifyCodeTF_, passWordTF_;
    std::shared_ptr<pf::Button> CodeSendButton_, selectbut_, loginButton_;
};
