/*
 * Takes a mobile number and the consent to the terms, asks the server about the number and chooses
 * the next screen from the answer. getPhoneCheckLoginOrRegister makes that choice, and the push
 * helpers and requestCode carry it out. The number and the flow markers travel to later screens
 * through user defaults, while the reference of a freshly sent code is handed directly to the code
 * screen. The terms box exists only in isselect_ and its picture, which have to change together.
 */
#include "account/MobileNoViewController.h"

#include "account/AccountFlow.h"
#include "account/AccountRequests.h"
#include "account/AccountViews.h"
#include "account/LoginViewController.h"
#include "account/ReSetPwdViewController.h"
#include "account/RegisterViewController.h"
#include "foundation/Configuration.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "screens/HelpWebViewController.h"

using namespace account_flow;
namespace av = account_views;

namespace {
// The "down" picture means accepted. buildViews shows it first, which matches isselect_ starting
// as true.
constexpr const char* kTicked = "btn_selectdown.png";
constexpr const char* kUnticked = "btn_selectup.png";
}  // namespace

// The base call stays first because mobileField_ must already exist when its text is set. The
// field starts with the number stored by an earlier attempt.
void MobileNoViewController::viewDidLoad() {
    BasesViewController::viewDidLoad();
    isselect_ = true;
    mobileField_->obTextField()->setText(text(kMobileNumber));
}

void MobileNoViewController::buildViews() {
    const auto& root = contentView();
    const double w = root->bounds().width();
    auto hint = av::label(pf::Rect(10, 10, w - 20, 40), "请输入你的手机号码，目前本系统不支持境外手机号码",
                          pf::Font::systemFont(13), av::kFilledBlue, 0);
    root->addSubview(hint);
    mobileField_ = std::make_shared<OBTextField>(pf::Rect(10, hint->frame().maxY() + 5, w - 20, 40), "请输入手机号码",
                                                 pf::KeyboardType::NumberPad, 16, pf::TextBorderStyle::None,
                                                 pf::Color::black(), false, pf::ReturnKeyType::Go);
    mobileField_->obTextField()->setDelegate(this);
    mobileField_->obTextField()->setTextLimit(typed_limits::kPhoneNumber);
    mobileField_->obTextField()->setInputAccessoryView(av::doneToolbar(w, [this] { ClickCloseTextViewKeyboard(); }));
    root->addSubview(mobileField_);

    // Box, consent text and terms link share this top edge. With the frames as given, the hint
    // ends at 50, the field takes 55 to 95, the row starts at 105 and the next button at 143.
    const double row = mobileField_->frame().maxY() + 10;
    selectbut_ = std::make_shared<pf::Button>(pf::Rect(10, row, 45, 30));
    selectbut_->setBackgroundImage(pf::Image::imageNamed(kTicked), pf::ControlState::Normal);
    selectbut_->titleLabel()->setFont(pf::Font::systemFont(14));
    // The words beside the box call the same method, so a tap on either one toggles the consent.
    selectbut_->addTarget(this, [this](pf::Control&) { chickselectbut(); }, pf::ControlEvents::TouchUpInside);
    root->addSubview(selectbut_);
    // The two texts follow the box and each other without overlapping, whatever the font.
    auto agree = av::textButton(pf::Rect(selectbut_->frame().maxX(), row, 80, 30), "已阅读并同意", pf::Color::gray(),
                                pf::Font::systemFont(13), false, this, [this] { chickselectbut(); });
    agree->setContentHorizontalAlignment(pf::ContentHorizontalAlignment::Left);
    root->addSubview(agree);
    auto terms = av::textButton(pf::Rect(agree->frame().maxX() + 2, row, 150, 30), "使用条款和隐私政策",
                                pf::Color::rgb(0, 122, 255), pf::Font::systemFont(13), false, this,
                                [this] { chickagreementbut(); });
    terms->setContentHorizontalAlignment(pf::ContentHorizontalAlignment::Left);
    root->addSubview(terms);

    root->addSubview(av::filledButton(pf::Rect(10, row + 30 + 8, w - 20, 40), "下一步", this,
                                      [this] { getPhoneCheckLoginOrRegister(); }));
}

void MobileNoViewController::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    mobileField_->obTextField()->becomeFirstResponder();
}

void MobileNoViewController::chickselectbut() {
    isselect_ = !isselect_;
    selectbut_->setBackgroundImage(pf::Image::imageNamed(isselect_ ? kTicked : kUnticked), pf::ControlState::Normal);
}

void MobileNoViewController::chickagreementbut() {
    auto page = std::make_shared<HelpWebViewController>();
    // The path is appended without a separator, so the configured host has to end with a slash.
    page->setUrlStr(Configuration::shared().string(ConfigKey::kUpdateHost) + "apk/yhnl_agreement.html");
    page->setMyTitle("注册协议");
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void MobileNoViewController::ClickReturnLastPage(pf::Control&) {
    auto self = shared_from_this();  // kept while the stack lets go of it
    mobileField_->obTextField()->resignFirstResponder();
    auto* nav = navigationController();
    // A marker of 1 sends the member to the root instead of one screen back. It is removed at
    // once, so it affects a single return.
    if (integer(kMobileResign) == 1) {
        if (nav) nav->popToRootViewControllerAnimated(true);
        removeKey(kMobileResign);
    } else if (nav) {
        nav->popViewControllerAnimated(true);
    }
}

void MobileNoViewController::ClickCloseTextViewKeyboard() { view()->endEditing(true); }

bool MobileNoViewController::textFieldShouldReturn(pf::TextField&) {
    mobileField_->obTextField()->resignFirstResponder();
    return true;
}

// systemCode is the reference of the code just sent, or nullopt when the server reported that a
// code had already gone out. It is set before the push so that the code screen has it from the
// start.
void MobileNoViewController::pushCodeScreen(std::optional<std::string> systemCode) {
    auto next = std::make_shared<RegisterViewController>();
    next->setSystemCodeString(std::move(systemCode));
    if (auto* nav = navigationController()) nav->pushViewController(next, true);
}

void MobileNoViewController::pushPasswordSignIn() {
    if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<LoginViewController>(), true);
}

// Runs only for an unregistered number, so name and member number go out empty; LoginIphoneVC
// fills them for an existing account. The event is recorded before the request and therefore
// counts failed sends too.
void MobileNoViewController::requestCode(const std::string& mobile) {
    labelledEvent("Regist3");
    const auto sent = account::sendVerifyCode("1", "", mobile, "");
    if (succeeded(*view(), sent)) pushCodeScreen(sent.value()->XTBH);
}

void MobileNoViewController::getPhoneCheckLoginOrRegister() {
    const std::string mobile = mobileField_->obTextField()->text();
    // Exactly 11 UTF-16 units pass; 10 or 12 stop here without a request.
    if (pf::Text::utf16Length(mobile) != 11) return toast("号码格式不正确");
    if (!isselect_) return toast("请选择注册协议");
    // Stored before the check because LoginViewController reads its number from here. It stays
    // stored when the check fails and fills the field the next time this screen loads.
    setText(kMobileNumber, mobile);
    const int flag = int(integer(kCheckRegOrPwd));

    const auto judged = account::checkNumber(mobile);
    // Only a check that said success leads on: an ordinary refusal (a ReturnSuccess other
    // than 0 and -1) or a reply without a verdict is told like any other, never taken for
    // "registered".
    if (!succeeded(*view(), judged, true)) return;
    const account::NumberCheck& check = *judged.value();
    // Clears the marker of an earlier check, so that the code screen cannot take it for this
    // number; it is set again below only when this answer reports a code already sent.
    removeKey(kCodeSentAlready);
    if (check.unregistered()) {
        setText(kCheckRegOrPwd, std::to_string(kFlowRegister));
        if (check.codeAlreadySent) {
            setText(kCodeSentAlready, std::to_string(kCodeAlreadySent));
            pushCodeScreen(std::nullopt);
        } else {
            requestCode(mobile);
        }
        return;
    }
    // A registered number, by the flow chosen before this request.
    labelledEvent("Regist2");
    // Both conditions are needed. In the reset flow with the value 1, as
    // LoginViewController::forgetPassWord leaves it, the member still gets the password sign-in.
    if (flag == kFlowResetPassword && integer(kResetFromReportOrLogin) == 3) {
        if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<ReSetPwdViewController>(), true);
    } else {
        pushPasswordSignIn();
    }
}
