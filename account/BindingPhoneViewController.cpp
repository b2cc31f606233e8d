/*
 * Runs the screen that ties a mobile number to a social account and then signs the bound member
 * in. The send button asks for an SMS code, whose system number is kept in systemCodeString_ and
 * goes out with the typed code when the member confirms. The bind answer comes back through a
 * callback; a good one leads after a short delay to thirdLoginSuccessWithDic, which stores the
 * account and leaves the screen. DLType_ and openId_ must be set before the member confirms, since
 * the bind request is made from them.
 */
#include "account/BindingPhoneViewController.h"

#include "account/AccountFormViews.h"
#include "account/AccountRequests.h"
#include "account/LoginAccount.h"
#include "account/SignInReturn.h"
#include "foundation/SignedInAccount.h"
#include "foundation/SignedInMember.h"
#include "foundation/ui/TypedTextLimits.h"
#include "foundation/ui/UILabel_KLable_expend.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/KeyboardManager.h"

namespace {
const pf::Color kFieldBlue = pf::Color::rgb(187, 229, 246);
const pf::Color kSendBlue = pf::Color::rgb(51, 155, 223);

std::shared_ptr<pf::Label> leftLabel(const std::string& text) {
    auto label = std::make_shared<pf::Label>(pf::Rect(0, 0, 80, 30));
    label->setText(text);
    label->setTextAlignment(pf::TextAlignment::Center);
    label->setTextColor(pf::Color::darkGray());
    return label;
}

std::shared_ptr<pf::TextField> blueField(pf::Rect frame, const std::string& left) {
    auto f = std::make_shared<pf::TextField>(frame);
    f->setKeyboardType(pf::KeyboardType::NumberPad);
    f->setBackgroundColor(kFieldBlue);
    f->setLeftView(leftLabel(left));
    f->setLeftViewMode(pf::TextFieldViewMode::Always);
    return f;
}
}  // namespace

void BindingPhoneViewController::buildViews() {
    creatUI();
}

// Each view is placed from the frame of the one above, so moving one moves those below it. If the
// reminder keeps its frame it ends at 50, the phone field spans 60 to 110, the code field 111 to
// 161, and the confirm button starts at 211.
void BindingPhoneViewController::creatUI() {
    const auto& root = contentView();
    const double w = root->bounds().width();

    remindLabel_ = UILabel_KLable_expend::getLableInitFrame(pf::Rect(10, 10, w - 20, 40),
                                                            "为了方便您查看报告和使用其他功能请绑定您的手机号!", 12,
                                                            pf::Color::darkGray(), pf::Color::clear());
    root->addSubview(remindLabel_);

    phoneNumberTF_ = blueField(pf::Rect(0, remindLabel_->frame().maxY() + 10, w, 50), "手机号 :");
    phoneNumberTF_->setClearButtonMode(pf::TextFieldViewMode::WhileEditing);
    accountform::greyPlaceholder(*phoneNumberTF_, "请输入手机号");
    phoneNumberTF_->setTextLimit(typed_limits::kPhoneNumber);
    identifyCodeTF_ = blueField(pf::Rect(0, phoneNumberTF_->frame().maxY() + 1, w, 50), "验证码 :");
    identifyCodeTF_->setTextLimit(typed_limits::kSmsCode);

    // The holder is 40 points wider than the button, which keeps the button clear of the field's
    // right edge.
    auto holder = std::make_shared<pf::View>(pf::Rect(0, 0, 120, 30));
    CodeSendButton_ = std::make_shared<pf::Button>(pf::Rect(0, 0, 80, 30));
    CodeSendButton_->setTitle("发送验证码", pf::ControlState::Normal);
    CodeSendButton_->titleLabel()->setFont(pf::Font::boldSystemFont(12));
    CodeSendButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    CodeSendButton_->setBackgroundColor(kSendBlue);
    CodeSendButton_->layer().setCornerRadius(5);
    CodeSendButton_->setClipsToBounds(true);
    CodeSendButton_->addTarget(this, [this](pf::Control&) { sendBindingIdentifyCode(); },
                               pf::ControlEvents::TouchUpInside);
    holder->addSubview(CodeSendButton_);
    identifyCodeTF_->setRightView(holder);
    identifyCodeTF_->setRightViewMode(pf::TextFieldViewMode::Always);

    for (auto& f : {phoneNumberTF_, identifyCodeTF_}) {
        f->setDelegate(this);
        root->addSubview(f);
    }

    const pf::Rect code = identifyCodeTF_->frame();
    // The side margins are 70 each: for a field 320 wide the button starts at 70 and is 180 wide.
    sureButton_ = std::make_shared<pf::Button>(pf::Rect(code.minX() + 70, code.maxY() + 50, code.width() - 140, 40));
    sureButton_->setTitle("确 定", pf::ControlState::Normal);
    sureButton_->titleLabel()->setFont(pf::Font::boldSystemFont(15));
    sureButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    sureButton_->setBackgroundColor(pf::Color::rgb(84, 181, 228));
    sureButton_->layer().setCornerRadius(5);
    sureButton_->setClipsToBounds(true);
    sureButton_->addTarget(this, [this](pf::Control&) { sureBindingPhone(); }, pf::ControlEvents::TouchUpInside);
    root->addSubview(sureButton_);
}

void BindingPhoneViewController::viewDidAppear(bool animated) {
    QRBCustomNavigationViewController::viewDidAppear(animated);
    // The keyboard manager is shared by the whole app, so what is switched on here is switched off
    // again in viewWillDisappear; a change to one needs the same change in the other.
    pf::KeyboardManager::shared().setEnable(true);
    pf::KeyboardManager::shared().setEnableAutoToolbar(true);
}

void BindingPhoneViewController::viewWillDisappear(bool animated) {
    QRBCustomNavigationViewController::viewWillDisappear(animated);
    pf::KeyboardManager::shared().setEnable(false);
    pf::KeyboardManager::shared().setEnableAutoToolbar(false);
}

void BindingPhoneViewController::touchesBegan(const pf::Touches&) {
    phoneNumberTF_->resignFirstResponder();
    identifyCodeTF_->resignFirstResponder();
}

void BindingPhoneViewController::sendBindingIdentifyCode() {
    const std::string number = phoneNumberTF_->text();
    // The length is counted in UTF-16 units, so 11 digits pass, and so would 11 other characters;
    // only the length is checked here.
    if (pf::Text::utf16Length(number) != 11) return toast("请输入11位格式的手机号码");
    // False lets a number the operator does not know get a code as well. The request blocks until
    // it is answered, and on failure it has already shown the reason, so an empty result just
    // returns.
    auto code = account::requestCode(*view(), number, false);
    if (!code) return;
    identifyCodeTF_->becomeFirstResponder();
    systemCodeString_ = *code;
    // No StoredCode is passed, so the system number lives only in this screen and a newly opened
    // one needs a new code.
    account::codeSent(*view(), *code, *CodeSendButton_, codeTimer_,
                      [this](int count) { BindingPhoneCodeSendButtonTitle(count); });
}

// Called with each count of the countdown. The remaining time is kSeconds minus the count, so a
// count equal to kSeconds shows 0 with the button still disabled, and only a higher count restores
// it. Disabling on each call is undone by the last lines in that final case.
void BindingPhoneViewController::BindingPhoneCodeSendButtonTitle(int count) {
    CodeSendButton_->setEnabled(false);
    CodeSendButton_->setBackgroundColor(pf::Color::lightGray());
    if (count <= SmsCodeCountdown::kSeconds) {
        CodeSendButton_->setTitle("剩余(" + std::to_string(SmsCodeCountdown::kSeconds - count) + "秒)",
                                  pf::ControlState::Normal);
        CodeSendButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
        return;
    }
    CodeSendButton_->setEnabled(true);
    CodeSendButton_->setBackgroundColor(kSendBlue);
    CodeSendButton_->setTitle("发送验证码", pf::ControlState::Normal);
}

void BindingPhoneViewController::sureBindingPhone() {
    if (binding_) return;
    const std::string mobile = phoneNumberTF_->text();
    if (pf::Text::utf16Length(mobile) != 11) return toast("请输入11位手机号码");
    if (identifyCodeTF_->text().empty()) return toast("请输入验证码");
    // Written before the request goes out, so the number stays under this key whatever the answer
    // is.
    pf::UserDefaults::standard().setObject(mobile, SignedInAccount::kMobileKey);
    // Set only after the input checks, so a rejected input does not block the next tap. Both
    // outcomes must clear it, bindAnswered for an answer and the lines below for a failure, or the
    // button would stay dead.
    binding_ = true;
    account::bindMobile(DLType_, openId_, mobile, identifyCodeTF_->text(), systemCodeString_,
                        handles_.bind([this, mobile](ServiceResult<SocialSignInAnswer> result) {
                            if (const auto* answer = result.value()) return bindAnswered(*answer, mobile);
                            binding_ = false;
                            showFailure(result);
                        }));
}

void BindingPhoneViewController::bindAnswered(const SocialSignInAnswer& answer, const std::string& mobile) {
    binding_ = false;
    // A bound answer holds its account (one without it was refused as it was read).
    if (!answer.accepted || !answer.account) return toast("您的验证码有误");
    toast("绑定成功");
    // The delay leaves the toast visible for a second before the screen changes. The account and
    // number are captured by value because the references end with the callback.
    pf::dispatchAfter(1.0, handles_.bind([this, account = *answer.account, mobile] {
        thirdLoginSuccessWithDic(account, mobile);
    }));
}

void BindingPhoneViewController::thirdLoginSuccessWithDic(const pf::Value& member, const std::string& mobile) {
    auto& defaults = pf::UserDefaults::standard();
    account_flow::labelledEvent("Regist4");
    // Compared before LoginAccount takes over the new account, while the stored number is still
    // the previous one. A previous member A and a new member B give "1"; the same member signing
    // in again gives "0".
    const bool same = SignedInAccount::memberNumber() == SignedInMember::of(member).memberNumber;
    defaults.setObject(same ? "0" : "1", "Change_User_Account");
    LoginAccount::thirdLoginAccountUserInformationDictionary(member, mobile, this);
    goOnAfterSignIn(member);
}

void BindingPhoneViewController::successBindLoginWithDic(const pf::Value& member, const std::string& mobile,
                                                         const std::string& password) {
    auto& defaults = pf::UserDefaults::standard();
    account_flow::labelledEvent("Regist4");
    const bool same = SignedInAccount::memberNumber() == SignedInMember::of(member).memberNumber;
    defaults.setObject(same ? "0" : "1", "Change_User_Account");
    // The password goes along here, which is the difference from the social sign-in above; the
    // member comparison must come first here too.
    LoginAccount::loginAccountUserInformationDictionary(member, mobile, password, this);
    goOnAfterSignIn(member);
}

void BindingPhoneViewController::goOnAfterSignIn(const pf::Value&) {
    // Leaving the screen may release the navigation controller's reference to it, so this one
    // keeps the object alive until the method ends.
    auto keep = shared_from_this();
    auto& defaults = pf::UserDefaults::standard();
    defaults.setObject("1", "isConsulting");
    auto* nav = navigationController();
    const auto code = defaults.integerForKey("LoginAccount_Success_Back");
    // goOnByCode returning false means the code led nowhere, and the fallback is the root screen.
    // Without a navigation controller nothing is popped, but the clean-up below still runs.
    if (!nav || !sign_in_return::goOnByCode(*this, code)) {
        if (nav) nav->popToRootViewControllerAnimated(true);
    }
    // Removed once used, so that the return code does not steer a later sign-in.
    defaults.removeObjectForKey("LoginAccount_Success_Back");
    defaults.synchronize();
}
