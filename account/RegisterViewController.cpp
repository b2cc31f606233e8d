/*
 * Runs one code-entry step for two flows, told apart by the number stored under kCheckRegOrPwd,
 * which is read again at each tap. buildViews() chooses between a running countdown and a ready
 * resend button; from then on counting_ and codeCount_ hold the state and render() turns it into
 * the button's title and enabled flag. A resend replaces systemCodeString_, and the next submit
 * sends that reference with the typed code. Both submit paths call LoginAccount and pop to the
 * root, but registration pops only once its password dialog is answered.
 */
#include "account/RegisterViewController.h"

#include "account/AccountFlow.h"
#include "account/AccountRequests.h"
#include "account/AccountViews.h"
#include "account/LoginAccount.h"
#include "account/NoMes2ViewController.h"
#include "account/NoMessageViewController.h"
#include "account/RandomAccount.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

using namespace account_flow;
namespace av = account_views;

namespace {
constexpr int kCountdownSeconds = 60;
const pf::Color kGrey = pf::Color::gray();
}  // namespace

void RegisterViewController::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    // Runs at each appearance, so the keypad also returns after the help page. answerTxt_ must
    // exist by then; it is used unchecked.
    answerTxt_->becomeFirstResponder();
}

void RegisterViewController::buildViews() {
    const auto& root = contentView();
    root->addSubview(av::label(pf::Rect(10, 10, 115, 25), "您的手机号码:", pf::Font::systemFont(16), kGrey));
    mobileLable_ = av::label(pf::Rect(130, 10, 200, 25), text(kMobileNumber), pf::Font::boldSystemFont(16),
                             av::kFilledBlue);
    root->addSubview(mobileLable_);
    // 50 high: two lines of the 16-point text need a little more than 45 here.
    auto notice = av::label(pf::Rect(10, 30, 310, 50), "我们已经发送 验证码 到您的手机，请查收短信！",
                            pf::Font::systemFont(16), kGrey, 2);
    root->addSubview(notice);
    const double row = notice->frame().maxY();

    // Added before the field so that it lies behind it, and slightly larger: with the notice
    // ending at y = 80, the picture spans 79 to 122 and the field 80 to 121.
    auto back = std::make_shared<pf::ImageView>(pf::Rect(8, row - 1, 209, 43));
    back->setImage(pf::Image::imageNamed("answerTextBackImage.png"));
    root->addSubview(back);
    answerTxt_ = std::make_shared<pf::TextField>(pf::Rect(12, row, 201, 41));
    answerTxt_->setPlaceholder("输入验证码");
    answerTxt_->setKeyboardType(pf::KeyboardType::NumberPad);
    answerTxt_->setTextLimit(typed_limits::kSmsCode);
    answerTxt_->setFont(pf::Font::systemFont(16));
    answerTxt_->setTextColor(pf::Color::black());
    answerTxt_->setBorderStyle(pf::TextBorderStyle::None);
    answerTxt_->setTextAlignment(pf::TextAlignment::Left);
    answerTxt_->setDelegate(this);
    answerTxt_->setInputAccessoryView(av::doneToolbar(pf::Screen::main().size().width,
                                                      [this] { ClickCloseTextViewKeyboard(); }));
    root->addSubview(answerTxt_);

    chagebut_ = std::make_shared<pf::Button>(pf::Rect(215, row - 1, 99, 43));
    chagebut_->setBackgroundImage(pf::Image::imageNamed("senderVerifyCode.png"), pf::ControlState::Normal);
    chagebut_->setTitleColor(pf::Color::black(), pf::ControlState::Normal);
    chagebut_->titleLabel()->setFont(pf::Font::systemFont(12));
    chagebut_->addTarget(this, [this](pf::Control&) { repeatGetVerifyCode(); }, pf::ControlEvents::TouchUpInside);
    root->addSubview(chagebut_);

    // Two equal buttons with 10 points at each edge and between them: on a 320-point view each is
    // 145 wide, at x = 10 and x = 165.
    const double top = answerTxt_->frame().maxY() + 13;
    const double width = (root->bounds().width() - 30) / 2;
    root->addSubview(av::filledButton(pf::Rect(10, top, width, 40), "收不到短信?", this,
                                      [this] { NoReciveMessageButtonClick(); }));
    root->addSubview(av::filledButton(pf::Rect(20 + width, top, width, 40), "下一步", this,
                                      [this] { checkRegisterFinishedWithCode(); }));
    if (integer(kCodeSentAlready) == kCodeAlreadySent) {
        stopCountdown();
    } else {
        mobileLable_->setText(text(kMobileNumber));
        startCountdown();
    }
}

void RegisterViewController::render() {
    // A countdown that has not ticked yet leaves the title as it was: none on a fresh
    // screen, "重新获取" after a resend; the first tick writes 59.
    if (!counting_) {
        chagebut_->setTitle("重新获取", pf::ControlState::Normal);
    } else if (codeCount_ > 0) {
        chagebut_->setTitle(pf::format("重新获取(%d秒)", kCountdownSeconds - codeCount_), pf::ControlState::Normal);
    }
    chagebut_->setEnabled(!counting_);
}

// Ends a running timer first, since two would both call changeBtnTitle() and count two steps a
// second. It does not render; a caller that wants the button disabled before the first tick calls
// render() itself.
void RegisterViewController::startCountdown() {
    if (codeTimer_) codeTimer_->invalidate();
    codeCount_ = 0;
    counting_ = true;
    codeTimer_ = everySecond(*this, &RegisterViewController::changeBtnTitle);
}

void RegisterViewController::stopCountdown() {
    if (codeTimer_) codeTimer_->invalidate();
    codeTimer_.reset();
    counting_ = false;
}

// Stops before rendering so that the last tick shows the ready button. Tick 1 gives 60 - 1 = 59,
// tick 60 gives 0, and tick 61 ends the count and enables the button.
void RegisterViewController::changeBtnTitle() {
    ++codeCount_;
    if (codeCount_ > kCountdownSeconds) stopCountdown();
    render();
}

void RegisterViewController::repeatGetVerifyCode() {
    const int flag = int(integer(kCheckRegOrPwd));
    const std::string kind = flag == kFlowResetPassword ? "2" : flag == kFlowRegister ? "1" : "";
    // An unknown flow sends an empty kind. On failure the old reference and the ready button stay,
    // so the member can try again.
    const auto sent = account::sendVerifyCode(kind, "", text(kMobileNumber), "");
    if (!succeeded(*view(), sent)) return;
    systemCodeString_ = sent.value()->XTBH;
    startCountdown();
    render();
    toast("获取验证码成功");
}

void RegisterViewController::checkRegisterFinishedWithCode() {
    answerTxt_->resignFirstResponder();
    const std::string code = answerTxt_->text();
    if (code.empty()) {
        toast("请输入验证码");
        return;
    }
    switch (integer(kCheckRegOrPwd)) {
    case kFlowResetPassword: resetPassword(code); break;
    case kFlowRegister: registerAccount(code); break;
    default: break;
    }
}

// The new password goes into kRegisterPassWord only after the service has accepted the reset, so a
// refused code leaves the stored one as it was.
void RegisterViewController::resetPassword(const std::string& code) {
    const std::string mobile = text(kMobileNumber);
    const std::string password = secret(kNewPassWord).value_or("");
    const auto reply = account::sendPasswordReset(mobile, password, code, systemCodeString_);
    if (!succeeded(*view(), reply)) return;
    stopCountdown();
    setSecret(kRegisterPassWord, password);
    labelledEvent("Regist4");
    LoginAccount::loginAccountUserInformationDictionary(*reply.value(), mobile, password, this);
    if (auto* nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

// Stores the account name and password before the request: the name is read back for the call, and
// createDemoView() later reads the password for the dialog. Both stay stored when the call fails;
// the next attempt overwrites them.
void RegisterViewController::registerAccount(const std::string& code) {
    setText(kRegisterUserName, RandomAccount::getAccountUseMobileNumber(text(kMobileNumber)));
    const std::string password = RandomAccount::getRamdomPassWord();
    setSecret(kRegisterPassWord, password);
    const std::string mobile = text(kMobileNumber);
    const auto reply = account::registerAccount(text(kRegisterUserName), mobile, password, code, systemCodeString_);
    if (!succeeded(*view(), reply)) return;
    // Left in place, this mark would make the next code screen skip its countdown and offer the
    // resend button at once.
    removeKey(kCodeSentAlready);
    setText(kSaveFirstMobile, mobile);
    stopCountdown();
    render();
    labelledEvent("Regist4");
    labelledEvent("Regist5");
    LoginAccount::loginAccountUserInformationDictionary(*reply.value(), mobile, password, this);
    dialog_ = pf::DialogView::create();
    dialog_->setContainerView(createDemoView());
    dialog_->setButtonTitles({"确定"});
    dialog_->setUseMotionEffects(true);
    // Held weakly, so the dialog, which this screen owns, does not keep the screen alive in turn.
    dialog_->setDelegate(pf::weakAs<pf::DialogViewDelegate>(this));
    dialog_->show();
}

std::shared_ptr<pf::View> RegisterViewController::createDemoView() {
    return av::initialPasswordNotice(secret(kRegisterPassWord).value_or(""));
}

// The index is ignored because there is one button. The dialog is closed before dialog_ is reset,
// as that may release its last reference, and the pop comes last, as it may release this screen.
void RegisterViewController::dialogButtonTouchUpInside(pf::DialogView& dialog, int) {
    dialog.close();
    dialog_.reset();
    if (auto* nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

// Leaves the countdown running, so the resend button is up to date when the member comes back.
void RegisterViewController::NoReciveMessageButtonClick() {
    auto* nav = navigationController();
    if (!nav) return;
    switch (integer(kCheckRegOrPwd)) {
    case kFlowResetPassword: nav->pushViewController(std::make_shared<NoMes2ViewController>(), true); break;
    case kFlowRegister: nav->pushViewController(std::make_shared<NoMessageViewController>(), true); break;
    default: break;
    }
}

void RegisterViewController::goBackLastViewController() {
    if (counting_) stopCountdown();
    answerTxt_->resignFirstResponder();
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void RegisterViewController::ClickCloseTextViewKeyboard() { view()->endEditing(true); }

bool RegisterViewController::textFieldShouldReturn(pf::TextField& field) {
    field.resignFirstResponder();
    return true;
}
