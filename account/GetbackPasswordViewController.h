#pragma once
// "找回密码": a member who forgot the password sets a new one with an SMS code. The number
// comes from the sign-in screen (phoneNumberString) and may be corrected here.
//
// "获取验证码" checks the number (11 characters), asks the operator whether it is
// registered and has the code sent; the button then counts down "剩余59秒" .. "剩余0秒" in
// light grey and is usable again, titled "发送验证码", after the 61st second. "确定" sends
// number, code and new password (ResetPassword) with the system number of the code; a code
// asked for less than a minute ago, also on an earlier visit, keeps its system number. On
// success the toast "密码恢复成功,请牢记您的密码!" shows at once, and a second later the
// member is signed in with the new password and the stack returns to its root.
// Passwords go to the secure store only.
#include <memory>
#include <optional>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"
#include "account/SmsCodeCountdown.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TextField.h"

class GetbackPasswordViewController : public QRBCustomNavigationViewController, public pf::TextFieldDelegate {
public:
    GetbackPasswordViewController()
        : QRBCustomNavigationViewController(ScreenBar{.title = "找回密码", .stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "GetbackPasswordViewController"; }

    const std::string& phoneNumberString() const { return phoneNumberString_; }
    void setPhoneNumberString(std::string number) { phoneNumberString_ = std::move(number); }
    const std::optional<std::string>& systemCodeString() const { return systemCodeString_; }
    void setSystemCodeString(std::optional<std::string> s) { systemCodeString_ = std::move(s); }
    const std::shared_ptr<pf::TextField>& phoneNumberTF() const { return phoneNumberTF_; }
    const std::shared_ptr<pf::TextField>& identifyCodeTF() const { return identifyCodeTF_; }
    const std::shared_ptr<pf::TextField>& newpasswordTF() const { return newpasswordTF_; }
    const std::shared_ptr<pf::Button>& getidentifyCode() const { return getidentifyCode_; }
    const std::shared_ptr<pf::Button>& sureButton() const { return sureButton_; }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void creatUI();
    void getIdentifyCode();
    void getbackChangeIdentifyCode(int count);
    void sureModifyPW();
    void touchesBegan(const pf::Touches& touches) override;

private:
    void buildViews() override;
    std::string phoneNumberString_;
    std::optional<std::string> systemCodeString_;
    std::shared_ptr<pf::TextField> phoneNumberTF_, identifyCodeTF_, newpasswordTF_;
    std::shared_ptr<pf::Button> getidentifyCode_, sureButton_;
    SmsCodeCountdown codeTimer_;
    pf::Value DoctorDict_;
    pf::WeakHandles handles_{this};
};
