/*
 * Takes a new password, checks its length and asks for confirmation before anything is stored or
 * sent. Once confirmed, the password goes into the secret store, a code is requested for the
 * stored mobile number, and the code screen is pushed with the reference from the reply. The
 * password itself is not handed to that screen directly; the store carries it.
 */
#include "account/ReSetPwdViewController.h"

#include "account/AccountFlow.h"
#include "account/AccountRequests.h"
#include "account/AccountViews.h"
#include "account/RegisterViewController.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationController.h"

using namespace account_flow;
namespace av = account_views;

void ReSetPwdViewController::buildViews() {
    const auto& root = contentView();
    const double w = root->bounds().width();
    root->addSubview(av::label(pf::Rect(5, 10, w - 10, 50), "请在下面输入您的新密码，长度为6-16位字母或者数字",
                               pf::Font::systemFont(16), pf::Color::gray(), 2));
    root->addSubview(av::fieldFrame(pf::Rect(8, 68, w - 16, 44)));
    mobileTextField_ = std::make_shared<pf::TextField>(pf::Rect(10, 70, w - 20, 40));
    mobileTextField_->setPlaceholder("请输入新密码");
    mobileTextField_->setKeyboardType(pf::KeyboardType::NumbersAndPunctuation);
    mobileTextField_->setTextLimit(typed_limits::kPassword);
    mobileTextField_->setBackgroundColor(pf::Color::whiteColor());
    mobileTextField_->setTextColor(pf::Color::black());
    mobileTextField_->setFont(pf::Font::systemFont(16));
    mobileTextField_->setBorderStyle(pf::TextBorderStyle::None);
    mobileTextField_->setSecureTextEntry(false);
    mobileTextField_->setReturnKeyType(pf::ReturnKeyType::Go);
    mobileTextField_->setDelegate(this);
    root->addSubview(mobileTextField_);
    root->addSubview(av::filledButton(pf::Rect(10, 130, w - 20, 40), "重置密码", this,
                                      [this] { clickReSetPassWord(); }));
}

void ReSetPwdViewController::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    // Runs on each appearance, so the keyboard also opens on coming back from the code screen. The
    // field must already have been made by buildViews.
    mobileTextField_->becomeFirstResponder();
}

bool ReSetPwdViewController::textFieldShouldReturn(pf::TextField& f) {
    f.resignFirstResponder();
    return true;
}

void ReSetPwdViewController::goBackLastViewController() {
    view()->endEditing(true);
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void ReSetPwdViewController::clickReSetPassWord() {
    mobileTextField_->resignFirstResponder();
    // Length is counted in UTF-16 units: "abc12" has 5 and stops here, while 6 or more goes on to
    // the upper limit.
    if (pf::Text::utf16Length(mobileTextField_->text()) < 6) return toast("密码最少6位");
    if (passwordTooLong(mobileTextField_->text())) return toast(kPasswordTooLong);
    auto alert = pf::AlertView::create("提 示", "亲，你确定要重置密码？", nullptr, std::nullopt);
    alert->addButton("确定", handles_.bind(this, &ReSetPwdViewController::resetConfirmed));
    alert->addButton("取消", {});
    alert->setTag(kResetAlertTag);
    alert->show();
}

void ReSetPwdViewController::resetConfirmed() {
    // The field is read again here, after the alert, and stored ahead of the request, so the
    // password stays in the store even when the request fails.
    setSecret(kNewPassWord, mobileTextField_->text());
    const auto code = account::sendVerifyCode("2", "", text(kMobileNumber), "");
    if (!succeeded(*view(), code)) return;
    auto next = std::make_shared<RegisterViewController>();
    // Set before the push, so the screen has the reference by the time it appears. The reply's
    // value is read only after the success check above.
    next->setSystemCodeString(code.value()->XTBH);
    if (auto* nav = navigationController()) nav->pushViewController(next, true);
}
