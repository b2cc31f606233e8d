#pragma once
// The code screen of registration ("2030" under "APP_Check_RegOrPwd") and of the password
// reset ("2040"). A code has just been sent to SignedInAccount::kMobileKey (or the service said
// one was already: "Register_Send_Message_Already" "2050", then the resend button is
// ready at once). Otherwise a 60-second countdown runs on the run loop: the resend button
// reads "重新获取(60秒)" at the start, one second less each second, and "重新获取" again,
// enabled, at the 61st tick. "下一步" registers with a made-up account name and initial
// password (shown in a dialog afterwards) or resets to the password typed on the previous
// screen; either way the member is signed in and the stack returns to its root.
// "收不到短信?" opens the help page of the flow.
//
// The countdown holds the screen weakly and stops itself when the screen is gone.
#include <memory>
#include <optional>
#include <string>

#include "screens/BasesViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

class RegisterViewController : public BasesViewController,
                               public pf::TextFieldDelegate,
                               public pf::DialogViewDelegate {
public:
    RegisterViewController() : BasesViewController(ScreenBar{.title = "填写验证码"}) {}
    std::string className() const override { return "RegisterViewController"; }

    // The reference of the last code sent (sent back as XTBH); absent when none.
    const std::optional<std::string>& systemCodeString() const { return systemCodeString_; }
    void setSystemCodeString(std::optional<std::string> s) { systemCodeString_ = std::move(s); }
    std::shared_ptr<pf::TextField> answerTxt() const { return answerTxt_; }

    void viewWillAppear(bool animated) override;

    void repeatGetVerifyCode();
    void changeBtnTitle();
    void checkRegisterFinishedWithCode();
    std::shared_ptr<pf::View> createDemoView();
    void NoReciveMessageButtonClick();
    void goBackLastViewController();
    void ClickCloseTextViewKeyboard();

    bool textFieldShouldReturn(pf::TextField&) override;
    void dialogButtonTouchUpInside(pf::DialogView&, int buttonIndex) override;

private:
    void buildViews() override;
    void startCountdown();
    void stopCountdown();
    void render() override;
    void resetPassword(const std::string& code);
    void registerAccount(const std::string& code);

    std::optional<std::string> systemCodeString_;
    int codeCount_ = 0;
    bool counting_ = false;
    std::shared_ptr<pf::Timer> codeTimer_;

    std::shared_ptr<pf::Label> mobileLable_;
    std::shared_ptr<pf::TextField> answerTxt_;
    std::shared_ptr<pf::Button> chagebut_;
    std::shared_ptr<pf::DialogView> dialog_;
};
