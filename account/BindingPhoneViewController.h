#pragma once
// "绑定手机号": after a social sign-in that no member account knows yet, the member binds a
// mobile number to the social account (DLType, openId from the sign-in screen).
//
// "发送验证码" checks the number (11 characters), asks the operator whether it is
// registered and has a code sent; the button then shows "剩余(59秒)" .. "剩余(0秒)" on light
// grey and is usable again after 61 seconds. "确 定" needs the number and a code, stores the
// number under SignedInAccount::kMobileKey and sends the bind request. A bound answer (ReturnSuccess
// not 0) whose "HYJBXX" is an account record with a member number toasts "绑定成功" and a
// second later signs that account in and goes on as "LoginAccount_Success_Back" says; any
// other bound answer shows its ReturnMsg (the network-failure text without one) and stays. ReturnSuccess
// 0 gives "您的验证码有误"; a transport failure the network-failure text. A second tap while the bind
// request is out is ignored.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"
#include "account/SmsCodeCountdown.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TextField.h"

struct SocialSignInAnswer;

class BindingPhoneViewController : public QRBCustomNavigationViewController, public pf::TextFieldDelegate {
public:
    BindingPhoneViewController()
        : QRBCustomNavigationViewController(ScreenBar{.title = "绑定手机号", .stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "BindingPhoneViewController"; }

    std::int64_t DLType() const { return DLType_; }
    void setDLType(std::int64_t t) { DLType_ = t; }
    const std::string& openId() const { return openId_; }
    void setOpenId(std::string id) { openId_ = std::move(id); }
    const std::optional<std::string>& systemCodeString() const { return systemCodeString_; }
    const std::shared_ptr<pf::Label>& remindLabel() const { return remindLabel_; }
    const std::shared_ptr<pf::TextField>& phoneNumberTF() const { return phoneNumberTF_; }
    const std::shared_ptr<pf::TextField>& identifyCodeTF() const { return identifyCodeTF_; }
    const std::shared_ptr<pf::Button>& CodeSendButton() const { return CodeSendButton_; }
    const std::shared_ptr<pf::Button>& sureButton() const { return sureButton_; }

    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void touchesBegan(const pf::Touches& touches) override;
    void creatUI();
    void sendBindingIdentifyCode();
    void BindingPhoneCodeSendButtonTitle(int count);
    void sureBindingPhone();
    // Signs the bound account in and leaves as "LoginAccount_Success_Back" says.
    void thirdLoginSuccessWithDic(const pf::Value& member, const std::string& mobile);
    // The same for an account signed in with mobile and password.
    void successBindLoginWithDic(const pf::Value& member, const std::string& mobile, const std::string& password);

private:
    void buildViews() override;
    void bindAnswered(const SocialSignInAnswer& answer, const std::string& mobile);
    void goOnAfterSignIn(const pf::Value& member);

    std::int64_t DLType_ = 0;
    std::string openId_;
    std::optional<std::string> systemCodeString_;
    std::shared_ptr<pf::Label> remindLabel_;
    std::shared_ptr<pf::TextField> phoneNumberTF_, identifyCodeTF_;
    std::shared_ptr<pf::Button> CodeSendButton_, sureButton_;
    SmsCodeCountdown codeTimer_;
    bool binding_ = false;
    pf::WeakHandles handles_{this};
};
