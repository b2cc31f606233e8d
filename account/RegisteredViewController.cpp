/*
 * Builds a scrolling sign-up form and takes a new member from phone number to signed-in account.
 * sendIdentifyCode() requests a code, keeps its reference in systemCodeString_ and starts a
 * one-second timer that drives the send button; userRegister() later sends that reference with the
 * typed values. The text fields hold the input and are read anew on each tap. Signing in happens
 * in a delayed task that owns copies of what it needs, so it does not depend on this screen.
 */
#include "account/RegisteredViewController.h"

#include "account/AccountFlow.h"
#include "account/AccountRequests.h"
#include "account/AccountViews.h"
#include "account/LoginAccount.h"
#include "account/RandomAccount.h"
#include "foundation/Configuration.h"
#include "foundation/ui/QRBTools.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/KeyboardManager.h"
#include "screens/HelpWebViewController.h"
#include "screens/Theme.h"

using namespace account_flow;
namespace av = account_views;

namespace {
constexpr double kRowHeight = 45;
constexpr int kCodeCountdownSeconds = 60;
constexpr const char* kTicked = "btn_selectdown.png";
constexpr const char* kUnticked = "btn_selectup.png";
const pf::Color kSendBlue = pf::Color::rgb(51, 155, 223);
}  // namespace

// creatTopView() has to come first: the input rows take their width from backScrollView_ and their
// top from the lower edge of backView_. The flag is set to match the ticked picture the box is
// created with.
void RegisteredViewController::buildViews() {
    isselect_ = true;
    creatTopView();
    creatMiddleInputView();
}

// The keyboard manager is one shared object, so what is switched on here is switched off in
// viewWillDisappear(); otherwise the setting would carry over to the next screen. Keep the two
// overrides paired.
void RegisteredViewController::viewDidAppear(bool animated) {
    QRBCustomNavigationViewController::viewDidAppear(animated);
    auto& keyboard = pf::KeyboardManager::shared();
    keyboard.setEnable(true);
    keyboard.setEnableAutoToolbar(true);
    navigationItem().setHidesBackButton(true);
}

void RegisteredViewController::viewWillDisappear(bool animated) {
    QRBCustomNavigationViewController::viewWillDisappear(animated);
    auto& keyboard = pf::KeyboardManager::shared();
    keyboard.setEnable(false);
    keyboard.setEnableAutoToolbar(false);
}

void RegisteredViewController::creatTopView() {
    // The page scrolls over the height of the whole view; the picture takes 1/3.5 of it.
    const pf::Size page = view()->bounds().size;
    backScrollView_ = std::make_shared<pf::ScrollView>(contentView()->bounds());
    backScrollView_->setBackgroundColor(theme::kScreenBackground);
    backScrollView_->setContentSize(page);
    backScrollView_->setShowsVerticalScrollIndicator(true);
    backScrollView_->setShowsHorizontalScrollIndicator(true);
    contentView()->addSubview(backScrollView_);

    backView_ = std::make_shared<pf::ImageView>(pf::Rect(0, 0, page.width, page.height / 3.5));
    pf::ImageDownloader::setNamedImage(*backView_, "icon_molecular_formula.jpg");
    backScrollView_->addSubview(backView_);
    // The icon is a fifth of the width, so 64 points on a 320-point page, where a radius of 30
    // makes it nearly round. Its centre can be copied from backView_ because both lie in the same
    // scroll view.
    const double side = page.width / 5;
    headerIconView_ = std::make_shared<pf::ImageView>(pf::Rect(0, 0, side, side));
    pf::ImageDownloader::setNamedImage(*headerIconView_, "icon_logo_circle.png");
    headerIconView_->setContentMode(pf::ContentMode::AspectFill);
    headerIconView_->layer().setCornerRadius(30);
    headerIconView_->setClipsToBounds(true);
    headerIconView_->setCenter(backView_->center());
    backScrollView_->addSubview(headerIconView_);
}

// y runs down the form, and each row moves it on by the space it used. With a picture 200 high,
// the rows start at 200, 245 and 290, the tick box at 345 and the register button at 395.
void RegisteredViewController::creatMiddleInputView() {
    const double w = backScrollView_->bounds().width();
    double y = backView_->frame().maxY();
    phoneNumberTF_ = av::iconRow(pf::Rect(0, y, w, kRowHeight), "请输入手机号码", "phone_image.png", 1, this);
    phoneNumberTF_->setTextLimit(typed_limits::kPhoneNumber);
    phoneNumberTF_->setKeyboardType(pf::KeyboardType::NumberPad);
    phoneNumberTF_->setClearButtonMode(pf::TextFieldViewMode::WhileEditing);
    // Copied once, so setPhoneNumberString() has to be called before the views are built.
    phoneNumberTF_->setText(phoneNumberString_);
    backScrollView_->addSubview(phoneNumberTF_);
    y += kRowHeight;

    identifyCodeTF_ = av::iconRow(pf::Rect(0, y, w, kRowHeight), "请输入验证码", "yanzhengma_image.png", 0.5, this);
    identifyCodeTF_->setTextLimit(typed_limits::kSmsCode);
    identifyCodeTF_->setKeyboardType(pf::KeyboardType::NumberPad);
    auto right = std::make_shared<pf::View>(pf::Rect(0, 0, 120, 30));
    CodeSendButton_ = std::make_shared<pf::Button>(pf::Rect(0, 0, 85, 25));
    CodeSendButton_->setTitle("发送验证码", pf::ControlState::Normal);
    CodeSendButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    CodeSendButton_->titleLabel()->setFont(pf::Font::boldSystemFont(12));
    CodeSendButton_->setBackgroundImage(pf::Image::imageNamed("senderVerifyCode.png"), pf::ControlState::Normal);
    CodeSendButton_->setBackgroundColor(kSendBlue);
    CodeSendButton_->layer().setCornerRadius(5);
    CodeSendButton_->setClipsToBounds(true);
    CodeSendButton_->addTarget(this, [this](pf::Control&) { sendIdentifyCode(); }, pf::ControlEvents::TouchUpInside);
    right->addSubview(CodeSendButton_);
    identifyCodeTF_->setRightView(right);
    identifyCodeTF_->setRightViewMode(pf::TextFieldViewMode::Always);
    backScrollView_->addSubview(identifyCodeTF_);
    y += kRowHeight;

    passWordTF_ = av::iconRow(pf::Rect(0, y, w, kRowHeight), "请输入密码", "mima_image.png", 0.5, this);
    passWordTF_->setTextLimit(typed_limits::kPassword);
    passWordTF_->setSecureTextEntry(true);
    passWordTF_->setTag(999);
    backScrollView_->addSubview(passWordTF_);
    y += kRowHeight + 10;

    selectbut_ = std::make_shared<pf::Button>(pf::Rect(20, y, 45, 30));
    selectbut_->setBackgroundImage(pf::Image::imageNamed(kTicked), pf::ControlState::Normal);
    selectbut_->addTarget(this, [this](pf::Control&) { chickselectbut(); }, pf::ControlEvents::TouchUpInside);
    backScrollView_->addSubview(selectbut_);
    // The two texts follow the box and each other without overlapping, whatever the font.
    auto agree = av::textButton(pf::Rect(selectbut_->frame().maxX(), y, 85, 30), "已阅读并同意",
                                pf::Color::gray(), pf::Font::boldSystemFont(13), false, this,
                                [this] { chickselectbut(); });
    agree->setContentHorizontalAlignment(pf::ContentHorizontalAlignment::Left);
    backScrollView_->addSubview(agree);
    auto terms = av::textButton(pf::Rect(agree->frame().maxX() + 2, y, 150, 30), "使用条款和隐私政策",
                                pf::Color::rgb(0, 122, 255), pf::Font::boldSystemFont(13), false, this,
                                [this] { chickagreementbut(); });
    terms->setContentHorizontalAlignment(pf::ContentHorizontalAlignment::Left);
    backScrollView_->addSubview(terms);
    y += 30 + 20;

    loginButton_ = av::borderedButton(pf::Rect(20, y, w - 40, 40), "注册", this, [this] { userRegister(); });
    backScrollView_->addSubview(loginButton_);
}

// Runs for the box and for the text beside it. userRegister() refuses to go on while the flag is
// off.
void RegisteredViewController::chickselectbut() {
    isselect_ = !isselect_;
    selectbut_->setBackgroundImage(pf::Image::imageNamed(isselect_ ? kTicked : kUnticked), pf::ControlState::Normal);
}

void RegisteredViewController::chickagreementbut() {
    auto page = std::make_shared<HelpWebViewController>();
    page->setMyTitle("注册协议");
    // The path is joined without a separator, so the configured host has to end in a slash.
    page->setUrlStr(Configuration::shared().string(ConfigKey::kUpdateHost) + "apk/yhnl_agreement.html");
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

// Stops at the first check that fails, so a code is requested only for a well-formed number that
// the service reports as free. Until that request succeeds, the earlier reference and the send
// button stay as they were.
void RegisteredViewController::sendIdentifyCode() {
    const std::string phone = phoneNumberTF_->text();
    if (!QRBTools::checkPhoneNumber(phone)) return toast("请输入正确的手机号码");

    const auto check = account::checkNumber(phone);
    if (!succeeded(*view(), check, true)) return;
    removeKey(kCodeSentAlready);
    if (!check.value()->unregistered()) return toast("该手机号已经注册,请直接登录");

    // Logged before the request, so it counts failed ones too.
    event("Regist3");
    const auto sent = account::sendVerifyCode("1", "", phone, "");
    if (!succeeded(*view(), sent)) return;
    systemCodeString_ = sent.value()->XTBH;
    startCountdown();
    // The first tick comes a second later; disabling here keeps a second tap from requesting
    // another code in between.
    CodeSendButton_->setEnabled(false);
    toast("获取验证码成功");
}

// Cancels the previous timer first, since two timers would advance the same codeCount_ and halve
// the wait.
void RegisteredViewController::startCountdown() {
    if (codeTimer_) codeTimer_->invalidate();
    codeCount_ = 0;
    codeTimer_ = everySecond(*this, &RegisteredViewController::changeCodeSendButtonTitle);
}

void RegisteredViewController::stopCountdown() {
    if (codeTimer_) codeTimer_->invalidate();
    codeTimer_.reset();
}

// Tick 1 shows 60 - 1 = 59 and tick 60 shows 0. Tick 61 is past the limit: it undoes the disabling
// above, restores the title and stops the timer.
void RegisteredViewController::changeCodeSendButtonTitle() {
    ++codeCount_;
    CodeSendButton_->setEnabled(false);
    CodeSendButton_->setBackgroundColor(pf::Color::lightGray());
    if (codeCount_ <= kCodeCountdownSeconds) {
        CodeSendButton_->setTitle(pf::format("剩余(%d秒)", kCodeCountdownSeconds - codeCount_), pf::ControlState::Normal);
        CodeSendButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    } else {
        CodeSendButton_->setEnabled(true);
        CodeSendButton_->setTitle("发送验证码", pf::ControlState::Normal);
        stopCountdown();
    }
}

void RegisteredViewController::userRegister() {
    view()->endEditing(true);
    const std::string phone = phoneNumberTF_->text();
    const std::string code = identifyCodeTF_->text();
    const std::string password = passWordTF_->text();
    if (!isselect_) return toast("请选择注册协议");
    // Length is counted in UTF-16 units rather than bytes. Only the length is tested here; the
    // pattern check belongs to sendIdentifyCode().
    if (pf::Text::utf16Length(phone) != 11) return toast("请输入11位手机号码");
    if (code.empty()) return toast("请输入验证码");
    if (pf::Text::utf16Length(password) < 6) return toast("请输入6位以上密码");
    if (passwordTooLong(password)) return toast(kPasswordTooLong);

    // The account name is derived from the stored number, so the number has to be stored first.
    // These values are written before the request and remain if it fails.
    setText(kMobileNumber, phone);
    setText(kRegisterUserName, RandomAccount::getAccountUseMobileNumber(text(kMobileNumber)));
    setSecret(kRegisterPassWord, password);

    const auto registered = account::registerAccount(text(kRegisterUserName), phone, password, code, systemCodeString_);
    if (!succeeded(*view(), registered)) return;
    // A copy, because the task posted below runs after the request's result is gone.
    const pf::Value reply = *registered.value();
    removeKey(kCodeSentAlready);
    setText(kSaveFirstMobile, text(kMobileNumber));
    event("Regist4");
    event("Regist5");
    DoctorDict_ = reply;
    toast("注册成功!");
    // The new account is signed in even when the member has left the screen meanwhile.
    pf::RunLoop::main().postAfter(1.0, [weak = pf::weakAs<RegisteredViewController>(this), reply, phone, password] {
        auto self = weak.lock();
        // self may be null here, so the sign-in works from the captured reply, number and
        // password, not from members. When it is set, the lock keeps the screen alive through the
        // call.
        LoginAccount::loginAccountUserInformationDictionary(reply, phone, password, self.get());
        if (!self) return;
        if (auto* nav = self->navigationController()) nav->popToRootViewControllerAnimated(true);
    });
}
