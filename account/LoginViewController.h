#pragma once
// "输入密码": signs in a number already known to be registered (SignedInAccount::kMobileKey),
// asking only for the password (prefilled from the secure store). Fewer than 6
// characters get "密码错误" without a request; the server's refusal shows its message.
// After success the screen goes on by "LoginAccount_Success_Back" (2: back to the screen
// that opened the mobile-number screen; none or unknown: the root). "忘记密码" starts a
// password reset.
#include <memory>

#include "screens/BasesViewController.h"
#include "foundation/ui/SmallWidgets.h"
#include "platform/ui/TextField.h"

class LoginViewController : public BasesViewController, public pf::TextFieldDelegate {
public:
    LoginViewController() : BasesViewController(ScreenBar{.title = "输入密码"}) {}
    std::string className() const override { return "LoginViewController"; }
    void viewWillAppear(bool animated) override;

    void clickButtonLoginAccount();
    void forgetPassWord();
    void ClickCloseTextViewKeyboard();
    void goBackLastViewController();
    bool textFieldShouldReturn(pf::TextField&) override;

    std::shared_ptr<OBTextField> passWordTextField() const { return passWordTextField_; }

private:
    void buildViews() override;
    std::shared_ptr<OBTextField> passWordTextField_;
    double height_ = 0;
};
