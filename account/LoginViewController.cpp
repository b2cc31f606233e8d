/*
 * Signs in with a typed password and the mobile number that an earlier screen left in user
 * defaults. A successful reply is first handed to LoginAccount, which stores the sign-in, and only
 * then does the screen leave, by a return code that is also kept in user defaults. The
 * password-reset road leaves its own state there before it opens the next screen.
 */
#include "account/LoginViewController.h"

#include "account/AccountFlow.h"
#include "account/AccountRequests.h"
#include "account/AccountViews.h"
#include "account/LoginAccount.h"
#include "account/ReSetPwdViewController.h"
#include "account/SignInReturn.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationController.h"

using namespace account_flow;
namespace av = account_views;

// height_ is the running top edge for the next view. With the frames as given, the notice ends at
// 75, the password field takes 80 to 120, and the sign-in button starts at 128.
void LoginViewController::buildViews() {
    const auto& root = contentView();
    const double w = root->bounds().width();
    height_ = 0;

    auto notice = av::label(pf::Rect(5, height_ + 5, w - 10, 70),
                            pf::format("手机号码: %@已经注册，请直接登录或重设您的密码。", text(kMobileNumber)),
                            pf::Font::systemFont(16), pf::Color::darkGray(), 3);
    root->addSubview(notice);
    height_ = notice->frame().maxY();

    passWordTextField_ = std::make_shared<OBTextField>(pf::Rect(10, height_ + 5, w - 20, 40), "请输入密码",
                                                       pf::KeyboardType::NumbersAndPunctuation, 16,
                                                       pf::TextBorderStyle::None, pf::Color::black(), true,
                                                       pf::ReturnKeyType::Default);
    auto& inner = *passWordTextField_->obTextField();
    inner.setTextLimit(typed_limits::kPassword);
    inner.setDelegate(this);
    inner.setText(secret(kRegisterPassWord).value_or(""));
    inner.setInputAccessoryView(av::doneToolbar(w, [this] { ClickCloseTextViewKeyboard(); }));
    root->addSubview(passWordTextField_);
    height_ = passWordTextField_->frame().maxY() + 8;

    auto signIn = av::filledButton(pf::Rect(10, height_, w - 20, 40), "登录", this,
                                   [this] { clickButtonLoginAccount(); });
    root->addSubview(signIn);
    height_ = signIn->frame().maxY() + 5;

    // The button starts 80 points left of the sign-in button's right edge and is 90 wide, so it
    // ends at the screen's edge: w - 10 - 80 + 90 = w.
    auto forgot = av::textButton(pf::Rect(signIn->frame().maxX() - 80, height_, 90, 25), "忘记密码", pf::Color::gray(),
                                 pf::Font::boldSystemFont(14), false, this, [this] { forgetPassWord(); });
    forgot->setContentHorizontalAlignment(pf::ContentHorizontalAlignment::Right);
    root->addSubview(forgot);
}

// Also runs when a screen pushed from here is popped, so the keyboard opens again on return.
void LoginViewController::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    passWordTextField_->obTextField()->becomeFirstResponder();
}

void LoginViewController::ClickCloseTextViewKeyboard() { view()->endEditing(true); }

bool LoginViewController::textFieldShouldReturn(pf::TextField&) {
    passWordTextField_->obTextField()->resignFirstResponder();
    return true;
}

void LoginViewController::goBackLastViewController() {
    view()->endEditing(true);
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Both entries are written before the push so that the next screens find them.
// MobileNoViewController opens the reset screen only for the value 3, so with "1" a registered
// number entered there leads to the password sign-in.
void LoginViewController::forgetPassWord() {
    setText(kResetFromReportOrLogin, "1");
    setText(kCheckRegOrPwd, std::to_string(kFlowResetPassword));
    if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<ReSetPwdViewController>(), true);
}

void LoginViewController::clickButtonLoginAccount() {
    const std::string password = passWordTextField_->obTextField()->text();
    // A password of 5 units and one that is too long get the same message, and neither reaches the
    // server.
    if (pf::Text::utf16Length(password) < 6 || passwordTooLong(password)) return toast("密码错误");
    const std::string mobile = text(kMobileNumber);
    const auto reply = account::signIn(password, mobile);
    if (!succeeded(*view(), reply)) return;
    event("Regist4");
    LoginAccount::loginAccountUserInformationDictionary(*reply.value(), mobile, password, this);
    auto self = shared_from_this();  // kept while the stack moves on
    const auto code = sign_in_return::storedCode();
    // When goOnByCode has not moved on itself, the choice is made here. For code 2 and a stack
    // ending in A, the number screen and this one, the third from the top is A.
    if (!sign_in_return::goOnByCode(*this, code)) {
        if (auto* nav = navigationController()) {
            if (code == 2) {
                sign_in_return::popToThirdFromTop(*nav);
            } else {
                nav->popToRootViewControllerAnimated(true);
            }
        }
    }
    // Removed after every successful sign-in so that the code serves once; a failed attempt
    // returns earlier and keeps it for the next try.
    removeKey(kSuccessBack);
}
