/*
 * Builds the three-field form and runs the password reset in two steps. Asking for a code puts its
 * system number into systemCodeString_ and starts codeTimer_, whose ticks repaint the button.
 * Confirming sends that number with the typed code, and a good reply waits in DoctorDict_ until
 * the delayed sign-in reads it. A reply that fails ends in a toast, with the form left as it was
 * for another try.
 */
#include "account/GetbackPasswordViewController.h"

#include "account/AccountFormViews.h"
#include "account/AccountRequests.h"
#include "account/LoginAccount.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/KeyboardManager.h"

namespace {
// Given to both codeSent and resetPassword, so the two calls must go on using the same pair.
constexpr account::StoredCode kStoredCode{"systemCodeStringGB", "systemCodeTimeGB"};
}  // namespace

void GetbackPasswordViewController::buildViews() {
    creatUI();
}

void GetbackPasswordViewController::creatUI() {
    const auto& root = contentView();
    const double w = root->bounds().width();
    const pf::Color grey = pf::Color::darkGray();

    phoneNumberTF_ = accountform::field(pf::Rect(20, 40, w - 40, 50), "手机号 :", grey);
    phoneNumberTF_->setTextLimit(typed_limits::kPhoneNumber);
    phoneNumberTF_->setKeyboardType(pf::KeyboardType::NumberPad);
    phoneNumberTF_->setClearButtonMode(pf::TextFieldViewMode::WhileEditing);
    phoneNumberTF_->setText(phoneNumberString_);
    // The line is placed in the field's own coordinates: y 49 is the last point of its 50, and w -
    // 50 leaves 5 points free at either end of its w - 40 width.
    phoneNumberTF_->addSubview(accountform::line(pf::Rect(5, 49, w - 50, 1)));

    identifyCodeTF_ = accountform::field(pf::Rect(20, 90, w - 40, 50), "验证码 :", grey);
    identifyCodeTF_->setTextLimit(typed_limits::kSmsCode);
    identifyCodeTF_->setKeyboardType(pf::KeyboardType::NumberPad);
    getidentifyCode_ = std::make_shared<pf::Button>();
    getidentifyCode_->addTarget(this, [this](pf::Control&) { getIdentifyCode(); }, pf::ControlEvents::TouchUpInside);
    identifyCodeTF_->setRightView(accountform::codeButtonHolder(getidentifyCode_, grey));
    identifyCodeTF_->setRightViewMode(pf::TextFieldViewMode::Always);
    identifyCodeTF_->addSubview(accountform::line(pf::Rect(5, 49, w - 50, 1)));

    newpasswordTF_ = accountform::field(pf::Rect(20, 140, w - 40, 50), "新密码 :", grey);
    newpasswordTF_->setTextLimit(typed_limits::kPassword);
    newpasswordTF_->setSecureTextEntry(true);
    newpasswordTF_->setClearButtonMode(pf::TextFieldViewMode::WhileEditing);
    accountform::greyPlaceholder(*newpasswordTF_, "请输入您的新密码");

    for (auto& f : {phoneNumberTF_, identifyCodeTF_, newpasswordTF_}) {
        f->setDelegate(this);
        root->addSubview(f);
    }

    // Placed from the last field, which ends at 190, so the button starts at 230 and follows if
    // the field is moved.
    sureButton_ = accountform::titledButton(pf::Rect(20, newpasswordTF_->frame().maxY() + 40, w - 40, 50), "确定",
                                            pf::Color::whiteColor(), pf::Font::systemFont(18), "");
    accountform::styleConfirmButton(*sureButton_);
    sureButton_->addTarget(this, [this](pf::Control&) { sureModifyPW(); }, pf::ControlEvents::TouchUpInside);
    root->addSubview(sureButton_);
}

void GetbackPasswordViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    // The keyboard manager is shared by the whole application, so viewWillDisappear has to switch
    // off both settings made here.
    pf::KeyboardManager::shared().setEnable(true);
    pf::KeyboardManager::shared().setEnableAutoToolbar(true);
}

void GetbackPasswordViewController::viewWillDisappear(bool animated) {
    QRBCustomNavigationViewController::viewWillDisappear(animated);
    pf::KeyboardManager::shared().setEnable(false);
    pf::KeyboardManager::shared().setEnableAutoToolbar(false);
    // The countdown's callback holds a bare this and repaints this screen's button, so the ticking
    // ends with the visit.
    codeTimer_.stop();
}

void GetbackPasswordViewController::touchesBegan(const pf::Touches&) {
    for (auto& f : {phoneNumberTF_, identifyCodeTF_, newpasswordTF_}) f->resignFirstResponder();
}

void GetbackPasswordViewController::getIdentifyCode() {
    const std::string number = phoneNumberTF_->text();
    if (pf::Text::utf16Length(number) != 11) return toast("请输入11位手机号码");
    auto code = account::requestCode(*view(), number, true);
    // Without a new code the earlier systemCodeString_ stays as it was and no countdown starts.
    if (!code) return;
    systemCodeString_ = *code;
    account::codeSent(*view(), *code, *getidentifyCode_, codeTimer_,
                      [this](int count) { getbackChangeIdentifyCode(count); }, kStoredCode);
}

void GetbackPasswordViewController::getbackChangeIdentifyCode(int count) {
    accountform::showCountdown(*getidentifyCode_, count, pf::Color::darkGray());
}

void GetbackPasswordViewController::sureModifyPW() {
    if (account_flow::passwordTooLong(newpasswordTF_->text()))
        return toast(account_flow::kPasswordTooLong);
    const std::string number = phoneNumberTF_->text();
    // resetPassword hands back the password along with the reply. The length check and the sign-in
    // below use that one, not the field, which can still be edited during the one-second wait.
    auto [reply, password] = account::resetPassword(number, newpasswordTF_->text(), identifyCodeTF_->text(),
                                                    systemCodeString_, kStoredCode);
    if (reply.transportError()) return toast(account_flow::kNetworkWeak);
    if (reply.refusedAs(ServiceRefusal::Kind::Refused)) {
        // The refusal does not say which entry was wrong, so the lengths decide the text: 11
        // characters and a 6-character password point to the code, while a 5-character password
        // gets the message about number and password.
        const bool formsOk = pf::Text::utf16Length(number) == 11 && pf::Text::utf16Length(password) >= 6;
        return toast(formsOk ? "请输入正确的验证码" : "请输入正确手机号或者不低于6位密码");
    }
    // A reply without a verdict (an ordinary refusal among them) is told too.
    if (!reply) return toast(reply.failureText(account_flow::kNetworkWeak));
    // Copied to a member because reply is a local and is gone when the delayed block runs; the
    // check above guarantees a value here.
    DoctorDict_ = *reply.value();
    toast("密码恢复成功,请牢记您的密码!");
    // password is a structured binding, which a lambda could not capture by plain name before
    // C++20, hence password = password.
    pf::dispatchAfter(1.0, handles_.bind([this, number, password = password] {
        // Signing in comes before the pop, so the account's keys are already stored when the stack
        // returns to its root.
        LoginAccount::loginAccountUserInformationDictionary(DoctorDict_, number, password, this);
        if (auto* nav = navigationController()) nav->popToRootViewControllerAnimated(true);
    }));
}
