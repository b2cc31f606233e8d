#pragma once
// "修改密码": the signed-in member sets a new password with an SMS code sent to the
// account's own number (SignedInAccount::kMobileKey, neither shown nor typed).
//
// "获取验证码" asks the operator whether the number is registered and has the code sent;
// the button then counts down "剩余59秒" .. "剩余0秒" and is usable again, titled
// "发送验证码" (still light grey), after the 61st second. "确定" needs a code and a password
// of at least 6 characters ("请输入正确的验证码和不低于6位新密码!" otherwise, nothing sent),
// then sends ResetPassword with the code's system number (one asked for less than a minute
// ago on an earlier visit counts too). On success "密码修改成功,请牢记新密码!" shows at once;
// a second later the sign-in is stored again with the new password and the stack returns
// to its root. Passwords go to the secure store only.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/WeakHandles.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "account/SmsCodeCountdown.h"
#include "platform/ui/TextField.h"

class ModifyPasswordViewController : public QRBCustomNavigationViewController, public pf::TextFieldDelegate {
public:
    ModifyPasswordViewController()
        : QRBCustomNavigationViewController(ScreenBar{.title = "修改密码", .stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "ModifyPasswordViewController"; }

    const std::optional<std::string>& systemCodeString() const { return systemCodeString_; }
    void setSystemCodeString(std::optional<std::string> s) { systemCodeString_ = std::move(s); }
    const std::shared_ptr<pf::TextField>& identifyCodeTF() const { return identifyCodeTF_; }
    const std::shared_ptr<pf::TextField>& newpasswordTF() const { return newpasswordTF_; }
    const std::shared_ptr<pf::Button>& sureButton() const { return sureButton_; }
    const std::shared_ptr<pf::Button>& getidentifyCode() const { return getidentifyCode_; }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void creatUI();
    void getIdentifyCodeForModify();
    void modifyPWChangeIdentifyCode(int count);
    void sureModifyPW();
    void touchesBegan(const pf::Touches& touches) override;

private:
    void buildViews() override;
    std::optional<std::string> systemCodeString_;
    std::shared_ptr<pf::TextField> identifyCodeTF_, newpasswordTF_;
    std::shared_ptr<pf::Button> getidentifyCode_, sureButton_;
    SmsCodeCountdown codeTimer_;
    pf::WeakHandles handles_{this};
};
