/*
 * Changes the password of the signed-in account with a code requested for its mobile number. The
 * request keeps the code reference in systemCodeString_ and starts the countdown on the code
 * button; confirming sends that reference with the typed code and the new password. The reply to a
 * successful reset is itself a sign-in reply, so it is stored through LoginAccount before the
 * screen returns to the root.
 */
#include "account/ModifyPasswordViewController.h"

#include "account/AccountFormViews.h"
#include "account/AccountRequests.h"
#include "account/LoginAccount.h"
#include "foundation/SignedInAccount.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/KeyboardManager.h"
#include "screens/Theme.h"

namespace {
// Both account::codeSent and account::resetPassword get this pair of names; they must stay the
// same for the two calls to refer to the same entries.
constexpr account::StoredCode kStoredCode{"systemCodeString", "systemCodeTime"};
// Read afresh at each call, and empty when no mobile is stored.
std::string accountNumber() { return SignedInAccount::mobile().value_or(""); }
}  // namespace

void ModifyPasswordViewController::buildViews() {
    creatUI();
}

void ModifyPasswordViewController::creatUI() {
    const auto& root = contentView();
    const double w = root->bounds().width();
    const pf::Color dark = theme::kDarkText;

    identifyCodeTF_ = accountform::field(pf::Rect(20, 40, w - 40, 50), "验证码 :", dark);
    identifyCodeTF_->setTextLimit(typed_limits::kSmsCode);
    identifyCodeTF_->setKeyboardType(pf::KeyboardType::NumberPad);
    getidentifyCode_ = std::make_shared<pf::Button>();
    getidentifyCode_->addTarget(this, [this](pf::Control&) { getIdentifyCodeForModify(); },
                                pf::ControlEvents::TouchUpInside);
    identifyCodeTF_->setRightView(accountform::codeButtonHolder(getidentifyCode_, dark));
    identifyCodeTF_->setRightViewMode(pf::TextFieldViewMode::Always);
    // The line sits inside the field: at 49 of its 50 points it marks the bottom edge, and with
    // width w - 50 in a field of w - 40 it leaves 5 points free on either side.
    identifyCodeTF_->addSubview(accountform::line(pf::Rect(5, 49, w - 50, 1)));

    newpasswordTF_ = accountform::field(pf::Rect(20, identifyCodeTF_->frame().maxY(), w - 40, 50), "新密码 :", dark);
    newpasswordTF_->setTextLimit(typed_limits::kPassword);
    newpasswordTF_->setSecureTextEntry(true);
    newpasswordTF_->setClearButtonMode(pf::TextFieldViewMode::WhileEditing);
    accountform::greyPlaceholder(*newpasswordTF_, "请输入您的新密码");

    for (auto& f : {identifyCodeTF_, newpasswordTF_}) {
        f->setDelegate(this);
        root->addSubview(f);
    }
    const pf::Rect below = newpasswordTF_->frame();
    sureButton_ = accountform::titledButton(pf::Rect(below.minX(), below.maxY() + 50, below.width(), 60), "确定",
                                            pf::Color::whiteColor(), pf::Font::systemFont(18), "");
    accountform::styleConfirmButton(*sureButton_);
    sureButton_->addTarget(this, [this](pf::Control&) { sureModifyPW(); }, pf::ControlEvents::TouchUpInside);
    root->addSubview(sureButton_);
}

// The keyboard manager is shared by the whole application, so it is switched on here and off again
// in viewWillDisappear; the two methods have to stay a pair.
void ModifyPasswordViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    pf::KeyboardManager::shared().setEnable(true);
    pf::KeyboardManager::shared().setEnableAutoToolbar(true);
    navigationItem().setHidesBackButton(true);
}

void ModifyPasswordViewController::viewWillDisappear(bool animated) {
    QRBCustomNavigationViewController::viewWillDisappear(animated);
    pf::KeyboardManager::shared().setEnable(false);
    pf::KeyboardManager::shared().setEnableAutoToolbar(false);
}

void ModifyPasswordViewController::touchesBegan(const pf::Touches&) {
    identifyCodeTF_->resignFirstResponder();
    newpasswordTF_->resignFirstResponder();
}

void ModifyPasswordViewController::getIdentifyCodeForModify() {
    pf::Log::write("获取修改密码验证码");
    // Without a code the method ends here, and the earlier reference and the button stay as they
    // were.
    auto code = account::requestCode(*view(), accountNumber(), true);
    if (!code) return;
    systemCodeString_ = *code;
    account::codeSent(*view(), *code, *getidentifyCode_, codeTimer_,
                      [this](int count) { modifyPWChangeIdentifyCode(count); }, kStoredCode);
}

void ModifyPasswordViewController::modifyPWChangeIdentifyCode(int count) {
    accountform::showCountdown(*getidentifyCode_, count, pf::Color::lightGray());
}

void ModifyPasswordViewController::sureModifyPW() {
    pf::Log::write("确定修改密码");
    const std::string number = accountNumber();
    // A missing code and a password under 6 units share one message; a password that is too long
    // gets its own below. None of these cases sends a request.
    if (identifyCodeTF_->text().empty() || pf::Text::utf16Length(newpasswordTF_->text()) < 6)
        return toast("请输入正确的验证码和不低于6位新密码!");
    if (account_flow::passwordTooLong(newpasswordTF_->text()))
        return toast(account_flow::kPasswordTooLong);
    auto [reply, password] = account::resetPassword(number, newpasswordTF_->text(), identifyCodeTF_->text(),
                                                    systemCodeString_, kStoredCode);
    // The order runs from the specific to the general: no connection, then a refusal, told as a
    // wrong code, then whatever else failed, with the reply's own text. Only after the last check
    // may reply.value() be read.
    if (reply.transportError()) return toast(account_flow::kNetworkWeak);
    if (reply.refusedAs(ServiceRefusal::Kind::Refused)) return toast("请您输入正确的验证码!");
    // A reply without a verdict (an ordinary refusal among them) is told too.
    if (!reply) return toast(reply.failureText(account_flow::kNetworkWeak));
    toast("密码修改成功,请牢记新密码!");
    // The reply and the password are copied into the block because the locals are gone when it
    // runs a second later. The password is the one resetPassword handed back, so edits to the
    // field in the meantime do not matter, while the account number is read again at that moment.
    // Storing comes before the pop, so the root screen appears with the new sign-in in place.
    pf::dispatchAfter(1.0, handles_.bind([this, signIn = *reply.value(), password = password] {
        LoginAccount::loginAccountUserInformationDictionary(signIn, accountNumber(), password, this);
        if (auto* nav = navigationController()) nav->popToRootViewControllerAnimated(true);
    }));
}
