/*
 * Signs a member in by one of two roads. The password road first checks the typed number with the
 * service and goes on only for a registered one; the social road authorises with the chosen
 * platform, reads the profile, sends it to the service and then either signs in or leads to
 * binding a mobile number. Both store the account through LoginAccount, let goOnByCode decide
 * where to go and then drop kSuccessBack. Stored keys carry the number, the flow and the sign-in
 * marks between the steps, so the order of the writes matters.
 */
#include "account/UserLoginViewController.h"

#include "account/AccountFlow.h"
#include "account/AccountRequests.h"
#include "account/AccountViews.h"
#include "account/BindingPhoneViewController.h"
#include "account/GetbackPasswordViewController.h"
#include "account/LoginAccount.h"
#include "account/RegisteredViewController.h"
#include "account/SignInReturn.h"
#include "doors/AccountDoors.h"
#include "foundation/SignedInAccount.h"
#include "foundation/ui/TypedTextLimits.h"
#include "foundation/ui/UIButton_KUIButton_expend.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"
#include "platform/sdk/ShareKit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/KeyboardManager.h"
#include "screens/Theme.h"
#include "services/NetworkService.h"

using namespace account_flow;
namespace av = account_views;

namespace {

constexpr double kRowHeight = 45;
constexpr int kProfileAnswered = 200;
constexpr const char* kNetworkWeakShort = BaseScreen::kNetworkFailure;
const pf::Color kRegisterGreen = pf::Color::rgb(58, 200, 148);
const pf::Color kSocialTitle = pf::Color::rgb(51, 51, 51);

// Ties together what one social button needs: icon and title for its face, kitName for the share
// kit, and code, which goes to the service, into kDLType and on to the binding screen.
struct SocialPlatform {
    const char* icon;
    const char* title;
    const char* kitName;
    int code;  // DLType
};
constexpr SocialPlatform kQQ{"login_tencent_btn", "   QQ  ", pf::share_target::QQ, 0};
constexpr SocialPlatform kSina{"login_sina_btn", "新浪微博", pf::share_target::Sina, 2};

// Any name but the QQ one gives Sina, so pass only names that come from platformForTag.
const SocialPlatform& platformNamed(const std::string& name) { return name == kQQ.kitName ? kQQ : kSina; }

}  // namespace

// ---- building ----

void UserLoginViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    // Comes after the base call because it places its views under loginButton_ inside
    // containerView_, which buildViews must have made.
    creatBottomLoginView();
}

void UserLoginViewController::buildViews() {
    auto kit = pf::ShareKit::shared();
    // QQ is offered only when it is installed and supports sign-in. The flag also decides how
    // platformForTag reads the tags, so it has to be set before the social buttons are made.
    hideQQButton_ = !kit->isInstalled(kQQ.kitName) || !kit->supportsSignIn(kQQ.kitName);
    // The picture at the top takes 1/3.5 of the height of the whole view.
    const pf::Size page = view()->bounds().size;
    const double w = page.width;
    backScrollView_ = std::make_shared<pf::ScrollView>(contentView()->bounds());
    backScrollView_->setBounces(true);
    backScrollView_->setBackgroundColor(theme::kScreenBackground);
    contentView()->addSubview(backScrollView_);
    containerView_ = std::make_shared<pf::View>(pf::Rect(0, 0, w, page.height));
    backScrollView_->addSubview(containerView_);

    // Example for a height of 700: the picture takes 200, the phone row starts at 200, the
    // password row at 245, the register button at 290 and the login button at 340.
    backView_ = std::make_shared<pf::ImageView>(pf::Rect(0, 0, w, page.height / 3.5));
    pf::ImageDownloader::setNamedImage(*backView_, "icon_molecular_formula.jpg");
    backView_->setUserInteractionEnabled(true);
    containerView_->addSubview(backView_);
    headerIconView_ = std::make_shared<pf::ImageView>(pf::Rect(0, 0, w / 5, w / 5));
    pf::ImageDownloader::setNamedImage(*headerIconView_, "icon_logo_circle.png");
    headerIconView_->layer().setCornerRadius(30);
    headerIconView_->setClipsToBounds(true);
    headerIconView_->setCenter(backView_->center());
    containerView_->addSubview(headerIconView_);

    double y = backView_->frame().maxY();
    phoneNumberTF_ = av::iconRow(pf::Rect(0, y, w, kRowHeight), "请输入手机号码", "phone_image.png", 0, this);
    phoneNumberTF_->setTextLimit(typed_limits::kPhoneNumber);
    phoneNumberTF_->setKeyboardType(pf::KeyboardType::NumberPad);
    phoneNumberTF_->setClearButtonMode(pf::TextFieldViewMode::WhileEditing);
    phoneNumberTF_->setText(text(kLastMobileNumber));
    containerView_->addSubview(phoneNumberTF_);
    y += kRowHeight;

    passWordTF_ = av::iconRow(pf::Rect(0, y, w, kRowHeight), "请输入密码", "mima_image.png", 1, this);
    passWordTF_->setTextLimit(typed_limits::kPassword);
    passWordTF_->setTag(kPasswordTag);
    passWordTF_->setSecureTextEntry(true);
    passWordTF_->setText(secret(kLastMobilePassWord).value_or(""));
    auto forgot = av::textButton(pf::Rect(0, 0, 80, 30), "忘记密码", pf::Color::darkGray(), pf::Font::systemFont(12),
                                 true, this, [this] { forgetPassWord(); });
    passWordTF_->setRightView(forgot);
    passWordTF_->setRightViewMode(pf::TextFieldViewMode::Always);
    containerView_->addSubview(passWordTF_);
    y += kRowHeight;

    registerButton_ = av::textButton(pf::Rect(w - 50, y, 40, 50), "注册", kRegisterGreen, pf::Font::systemFont(16), true,
                                     this, [this] { registerNewAccount(); });
    containerView_->addSubview(registerButton_);
    loginButton_ = av::borderedButton(pf::Rect(50, y + 50, w - 100, 40), "登录", this, [this] { userlogin(); });
    containerView_->addSubview(loginButton_);
}

void UserLoginViewController::creatBottomLoginView() {
    const double w = backScrollView_->bounds().width();
    const double labelWidth = w / 4;
    // The label's top is 55 below the middle of the login button: with that button at 340 to 380
    // the label runs from 415 to 445, and the social buttons from 455 to 555.
    const double labelY = loginButton_->frame().midY() + 70 - 15;
    showOtherLogLabel_ = av::label(pf::Rect((w - labelWidth) / 2, labelY, labelWidth, 30), "其他方式登录",
                                   pf::Font::systemFont(12), pf::Color::lightGray());
    showOtherLogLabel_->setTextAlignment(pf::TextAlignment::Center);
    containerView_->addSubview(showOtherLogLabel_);
    const pf::Rect label = showOtherLogLabel_->frame();
    for (pf::Rect line : {pf::Rect(20, label.midY(), label.minX() - 30, 1),
                          pf::Rect(label.maxX() + 10, label.midY(), w - label.maxX() - 30, 1)}) {
        auto lineView = std::make_shared<pf::ImageView>(line);
        lineView->setImage(pf::Image::imageNamed("personalLine.png"));
        containerView_->addSubview(lineView);
    }

    arrThirdAppIcon_.clear();
    arrThirdAppText_.clear();
    for (const SocialPlatform* p : {&kQQ, &kSina}) {
        if (p == &kQQ && hideQQButton_) continue;
        arrThirdAppIcon_.push_back(p->icon);
        arrThirdAppText_.push_back(p->title);
    }
    const double top = label.maxY() + 10;
    double bottom = top;
    for (std::size_t i = 0; i < arrThirdAppIcon_.size(); ++i) {
        double x = (w - 100) / 2;
        // Two buttons at a width of 320 run from 45 to 145 and from 175 to 275, which leaves 45 on
        // either side; a single one is centred and starts at 110.
        if (arrThirdAppIcon_.size() == 2) x = i == 0 ? label.minX() - 75 : label.minX() - 75 + w / 4 + 50;
        auto button = std::make_shared<pf::Button>(pf::Rect(x, top, 100, 100));
        // Tags count the buttons shown and not the platforms: with QQ hidden, Sina has the first
        // tag.
        button->setTag(kFirstSocialTag + int(i));
        auto icon = std::make_shared<pf::ImageView>(pf::Rect(25, 10, 50, 50));
        pf::ImageDownloader::setNamedImage(*icon, arrThirdAppIcon_[i]);
        icon->setUserInteractionEnabled(false);
        button->addSubview(icon);
        auto title = av::label(pf::Rect(0, 66, 100, 20), arrThirdAppText_[i], pf::Font::systemFont(12), kSocialTitle);
        title->setTextAlignment(pf::TextAlignment::Center);
        button->addSubview(title);
        // The handler is held by the button, so it takes a plain pointer; a shared one would keep
        // the button alive through itself.
        pf::Button* raw = button.get();
        button->addTarget(this, [this, raw](pf::Control&) { thirdLogin(*raw); }, pf::ControlEvents::TouchUpInside);
        containerView_->addSubview(button);
        bottom = button->frame().maxY();
    }
    const double w2 = backScrollView_->bounds().width();
    // The container ends 10 below the last button and the scroll content has the same size, so a
    // small screen can scroll down to it.
    containerView_->setFrame(pf::Rect(0, 0, w2, bottom + 10));
    backScrollView_->setContentSize(pf::Size{w2, bottom + 10});
}

std::shared_ptr<pf::Button> UserLoginViewController::buttonWithUnderLineRect(pf::Rect frame, const std::string& title,
                                                                          pf::Color titleColor,
                                                                          const pf::Font& titleFont,
                                                                          pf::EdgeInsets imageInsets) {
    auto b = std::make_shared<pf::Button>(frame);
    b->setTitle(title, pf::ControlState::Normal);
    b->setTitleColor(titleColor, pf::ControlState::Normal);
    b->titleLabel()->setFont(titleFont);
    b->setImageEdgeInsets(imageInsets);
    return b;
}

double UserLoginViewController::labelWidthWithStr(const std::string& text, const pf::Font& font) {
    return UIButton_KUIButton_expend::labelWidthWithStr(text, font, 30);
}

// ---- appearance ----

void UserLoginViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    navigationItem().setHidesBackButton(true);
    auto& keyboard = pf::KeyboardManager::shared();
    // The keyboard manager is a shared object, so it is switched on while this screen is up and
    // off again in viewWillDisappear.
    keyboard.setEnable(true);
    keyboard.setEnableAutoToolbar(true);
    keyboard.setShouldShowTextFieldPlaceholder(false);
}

void UserLoginViewController::viewWillDisappear(bool animated) {
    QRBCustomNavigationViewController::viewWillDisappear(animated);
    auto& keyboard = pf::KeyboardManager::shared();
    keyboard.setEnable(false);
    keyboard.setEnableAutoToolbar(false);
}

void UserLoginViewController::leftBarButtonClick(pf::Button&) {
    view()->endEditing(true);
    auto* nav = navigationController();
    if (!nav) return;
    // Leaving without a sign-in does not run loginBlock_; its presence only decides between going
    // back to the root and going back one screen.
    if (loginBlock_) {
        nav->popToRootViewControllerAnimated(true);
    } else {
        nav->popViewControllerAnimated(true);
    }
}

// ---- password road ----

void UserLoginViewController::showProgress() {
    // Put on the scroll view, where hideProgressViews looks; on another view it would stay.
    auto hud = std::make_shared<pf::ProgressHUD>(*backScrollView_);
    hud->setLabelText("正在努力加载");
    hud->setDetailsLabelText("请稍稍等待");
    backScrollView_->addSubview(hud);
    hud->show(true);
}

void UserLoginViewController::hideProgressViews() { pf::ProgressHUD::hideAllHUDsForView(*backScrollView_, true); }

void UserLoginViewController::userlogin() { judgeUserPhoneNumber(); }

void UserLoginViewController::judgeUserPhoneNumber() {
    view()->endEditing(true);
    const std::string mobile = phoneNumberTF_->text();
    const std::string& password = passWordTF_->text();
    // Lengths are counted in UTF-16 units: exactly 11 for the number and at least 6 for the
    // password. The number's form is checked only after that, with a message of its own.
    if (pf::Text::utf16Length(mobile) != 11 || pf::Text::utf16Length(password) < 6 || passwordTooLong(password)) {
        toast("手机号码或者密码格式不正确");
        return;
    }
    if (!isMobileNumber(mobile)) {
        toast("请输入正确的手机号码");
        return;
    }
    // loginWithPassword reads the number back from this key, not from the field.
    setText(kMobileNumber, mobile);
    // Read before this run can write the key itself; it only decides the event below.
    const auto flow = integer(kCheckRegOrPwd);

    showProgress();
    const auto judged = account::checkNumber(mobile);
    hideProgressViews();
    // Only a check that said success leads on: an ordinary refusal (a ReturnSuccess other
    // than 0 and -1) or a reply without a verdict is told like any other, never taken for
    // "registered".
    if (!succeeded(*view(), judged, true)) return;
    const account::NumberCheck& check = *judged.value();
    // Marks of an earlier attempt go first: the code mark is set again only if this reply says a
    // code was sent, and a password sign-in is no third-party one.
    removeKey(kCodeSentAlready);
    removeKey(kIsThirdLogin);
    // An unregistered number ends here: the flow is marked as registration and the member is told,
    // but opening the register screen is left to the member.
    if (check.unregistered()) {
        setText(kCheckRegOrPwd, std::to_string(kFlowRegister));
        if (check.codeAlreadySent) {
            setText(kCodeSentAlready, std::to_string(kCodeAlreadySent));
            toast("该号码还没有注册,请先注册");
        } else {
            event("Regist3");
            toast("您的号码还没有注册,请先注册");
        }
        return;
    }
    if (flow == kFlowRegister || flow == kFlowResetPassword) event("Regist2");
    loginWithPassword();
}

void UserLoginViewController::loginWithPassword() {
    const std::string mobile = text(kMobileNumber);
    const std::string password = passWordTF_->text();
    showProgress();
    // The number and password are copied into the callback, so the account is stored with what was
    // sent even if the fields change before the answer.
    NetworkService::shareNetworkService().GetUserLoginedInfoWithSJHM(
        mobile, password,
        handles_.bind([this, mobile, password](ServiceResult<pf::Value> result) {
            hideProgressViews();
            if (!result) return toast(result.failureText(kNetworkWeak));
            successLoginWithDic(*result.value(), mobile, password);
        }));
}

// True means the code has been dealt with, and the caller must not do its own step back.
bool UserLoginViewController::goOnByCode(std::int64_t code) {
    if (code == 2) {
        if (auto* nav = navigationController()) nav->popToRootViewControllerAnimated(true);
        return true;
    }
    return sign_in_return::goOnByCode(*this, code);
}

void UserLoginViewController::successLoginWithDic(const pf::Value& dic, const std::string& SJHM, const std::string& MM) {
    auto self = shared_from_this();  // kept while the stack moves on
    event("Regist4");
    // The account is stored before the notification, the delegate and the block, so that whoever
    // hears of the sign-in finds it there.
    LoginAccount::loginAccountUserInformationDictionary(dic, SJHM, MM, this);
    setText(kIsConsulting, "1");
    setText(kLastMobileNumber, phoneNumberTF_->text());
    removeSecret(kLastMobilePassWord);
    // The shop's member follows the account before the shop hears of the sign-in.
    pf::NotificationCenter::defaultCenter().post(AccountDoors::kSignInStoredNotification);
    if (auto* d = loginDelegate_.get()) d->loginSuccess(std::any());
    // loginBlock_ and the single step back are for the case where no return code took over; when
    // goOnByCode answers true, neither happens.
    if (!goOnByCode(sign_in_return::storedCode())) {
        pf::UserDefaults::standard().synchronize();
        if (loginBlock_) loginBlock_();
        if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
    }
    // Dropped last and on both paths, so the key does not linger into a later sign-in.
    removeKey(kSuccessBack);
}

void UserLoginViewController::forgetPassWord() {
    auto next = std::make_shared<GetbackPasswordViewController>();
    next->setPhoneNumberString(phoneNumberTF_->text());
    if (auto* nav = navigationController()) nav->pushViewController(next, true);
}

void UserLoginViewController::registerNewAccount() {
    auto next = std::make_shared<RegisteredViewController>();
    next->setPhoneNumberString(phoneNumberTF_->text());
    if (auto* nav = navigationController()) nav->pushViewController(next, true);
}

void UserLoginViewController::loginVudereveruState() {
    pf::NotificationCenter::defaultCenter().post(AccountDoors::kDidSignInNotification);
}

std::shared_ptr<pf::View> UserLoginViewController::createDemoView() {
    return av::initialPasswordNotice(secret(kRegisterPassWord).value_or(""));
}

void UserLoginViewController::dialogButtonTouchUpInside(pf::DialogView& dialog, int) {
    // Closed before dialog_ lets go, since dialog_ may be the last owner of the dialog passed in.
    dialog.close();
    dialog_.reset();
    if (auto* nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

void UserLoginViewController::clickedButtonAtIndex(pf::AlertView& alert, int buttonIndex) {
    if (alert.tag() == kClearPasswordAlertTag && buttonIndex == 0) passWordTF_->setText("");
}

// ---- social road ----

std::optional<std::string> UserLoginViewController::platformForTag(int tag) const {
    // With QQ hidden the one button left carries the first tag, so any tag means Sina. With both
    // shown, the first tag is QQ, the next Sina, and others give nothing.
    if (hideQQButton_ || tag == kFirstSocialTag + 1) return std::string(kSina.kitName);
    if (tag == kFirstSocialTag) return std::string(kQQ.kitName);
    return std::nullopt;
}

void UserLoginViewController::thirdLogin(pf::Button& button) {
    const auto platform = platformForTag(button.tag());
    if (!platform) return;
    const int tag = button.tag();
    pf::ShareKit::shared()->authorize(*platform, this, handles_.bind([this, tag](int responseCode) {
        if (responseCode != kProfileAnswered) return;  // cancelled or refused: nothing
        loginThirdAccountUpdateIconTag(tag);
    }));
}

void UserLoginViewController::loginThirdAccountUpdateIconTag(int tag) {
    const auto platformName = platformForTag(tag);
    if (!platformName) return;
    const SocialPlatform& platform = platformNamed(*platformName);
    // This indicator sits on view() and not on the scroll view where hideProgressViews looks, so
    // it is kept in loginhud_ for the later steps to hide.
    loginhud_ = pf::ProgressHUD::showHUDAddedTo(*view(), true);
    // platform can be held by reference because it is one of the two constants, which outlive the
    // callback.
    auto answered = [this, tag, &platform](int code, const pf::Dict& profile) {
        if (code != kProfileAnswered) {
            if (loginhud_) loginhud_->hide(true);
            return toast(kNetworkWeakShort);
        }
        const SocialProfile p = SocialProfile::read(profile, platform.code == kSina.code);
        const std::string token = p.accessToken;
        const std::string uid = p.uid;
        // The service is asked only once the profile has answered; token and uid are copied on,
        // because answerQuickLogin stores them.
        account::socialSignIn(platform.code, token, uid, p.sex, p.nickName, p.picture,
                              handles_.bind([this, tag, token, uid](ServiceResult<SocialSignInAnswer> result) {
                                  if (const auto* answer = result.value())
                                      return answerQuickLogin(*answer, tag, token, uid);
                                  showFailure(result, kNetworkWeakShort);
                              }));
    };
    pf::ShareKit::shared()->requestProfile(platform.kitName, handles_.bind(answered));
}

void UserLoginViewController::answerQuickLogin(const SocialSignInAnswer& answer, int tag,
                                               const std::string& accessToken, const std::string& uid) {
    if (!answer.accepted) {
        if (loginhud_) loginhud_->hide(true);
        return toast("登录失败");
    }
    // A bound account signs in only with its basic data and member number.
    const std::string& hybh = answer.HYBH;
    const std::optional<pf::Value>& basic = answer.account;
    // A member number without account data is refused before any key is written. This also makes
    // *basic at the end valid: past the branch for an empty number, basic is present.
    if (!hybh.empty() && !basic) {
        if (loginhud_) loginhud_->hide(true);
        return toast("登录失败");
    }
    const SocialPlatform& platform = platformNamed(*platformForTag(tag));
    // Written for a bound and an unbound account alike, before the two cases part.
    setText(kIsThirdLogin, "1");
    setSecret(kAccessToken, accessToken);
    setText(kOpenId, uid);
    setText(kDLType, std::to_string(platform.code));
    if (hybh.empty()) {
        if (loginhud_) loginhud_->hide(true);
        // No account is bound to this social account yet: the member binds a mobile number.
        auto binding = std::make_shared<BindingPhoneViewController>();
        binding->setDLType(platform.code);
        binding->setOpenId(uid);
        if (auto* nav = navigationController()) nav->pushViewController(binding, true);
        return;
    }
    thirdLoginSuccessWithDic(*basic, answer.mobile);
}

void UserLoginViewController::thirdLoginSuccessWithDic(const pf::Value& dic, const std::string& SJHM) {
    event("Regist4");
    if (loginhud_) loginhud_->hide(true);
    toast("登录成功!");
    // The account is signed in even when the member has left the screen meanwhile.
    pf::RunLoop::main().postAfter(1.0, [weak = pf::weakAs<UserLoginViewController>(this), dic, SJHM] {
        // self is null once the screen has gone: the account is still stored and kSuccessBack
        // dropped, but nothing navigates. The data and the number are copied into the callback for
        // that reason.
        auto self = weak.lock();
        LoginAccount::thirdLoginAccountUserInformationDictionary(dic, SJHM, self.get());
        setText(kIsConsulting, "1");
        const auto code = sign_in_return::storedCode();
        // Unlike the password road, which steps back one screen, this one goes to the root when no
        // code took over.
        if (self && !self->goOnByCode(code)) {
            if (auto* nav = self->navigationController()) nav->popToRootViewControllerAnimated(true);
        }
        removeKey(kSuccessBack);
    });
}
