/*
 * Registers a member by tying a phone number to the account and password typed from the
 * examination centre. The fields are built over a tap area that closes the keyboard, and on short
 * screens the whole view slides up during editing and back down afterwards. The button runs
 * checkRegisterFinished, which validates the input, stores generated credentials, sends them
 * together with the typed ones, and on success signs in and opens the report home. Stored texts
 * and secrets are the state shared with the other account screens.
 */
#include "account/Register2ViewController.h"

#include "account/AccountFlow.h"
#include "account/AccountRequests.h"
#include "account/AccountViews.h"
#include "account/LoginAccount.h"
#include "account/RandomAccount.h"
#include "account/SignInReturn.h"
#include "foundation/Configuration.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationController.h"

using namespace account_flow;
namespace av = account_views;

namespace {
// The y position the view is moved to while a field is edited on a small screen; negative is
// upwards.
constexpr double kLift = -50;

std::shared_ptr<pf::TextField> field(pf::Rect frame, const std::string& placeholder, pf::KeyboardType keyboard,
                                     bool secure, pf::TextFieldDelegate* delegate) {
    auto f = std::make_shared<pf::TextField>(frame);
    f->setPlaceholder(placeholder);
    f->setKeyboardType(keyboard);
    f->setSecureTextEntry(secure);
    f->setBackgroundColor(pf::Color::whiteColor());
    f->setTextColor(pf::Color::black());
    f->setFont(pf::Font::systemFont(16));
    f->setBorderStyle(pf::TextBorderStyle::None);
    f->setReturnKeyType(pf::ReturnKeyType::Go);
    f->setDelegate(delegate);
    return f;
}
}  // namespace

// Judged by height alone: 480 counts as small, 568 does not.
bool Register2ViewController::isSmallScreen() { return pf::Screen::main().size().height < 500; }


void Register2ViewController::buildViews() {
    const auto& root = contentView();
    const pf::Rect area = root->bounds();
    // Below the bar, a tap anywhere but on a field closes the keyboard.
    auto tapArea = std::make_shared<pf::Control>();
    tapArea->setFrame(pf::Rect(0, 0, area.width(), area.height()));
    tapArea->setBackgroundColor(pf::Color::clear());
    tapArea->addTarget(this, [this](pf::Control&) { ClickCloseTextViewKeyboard(); }, pf::ControlEvents::TouchUpInside);
    // Added before the labels, fields and button, so they lie above it and receive their own
    // touches; added last, it would cover them.
    root->addSubview(tapArea);

    root->addSubview(av::label(pf::Rect(10, 10, 300, 50),
                               "请先确认手机号码与留存在体检中心的号码一致，并输入体检中心提供的帐号和密码！",
                               pf::Font::boldSystemFont(14), pf::Color::black(), 2));
    root->addSubview(av::fieldFrame(pf::Rect(8, 68, 304, 39)));
    phoneTextField_ = field(pf::Rect(10, 70, 300, 35), "请输入手机号码", pf::KeyboardType::NumberPad, false, this);
    // Starts from the stored number, which the member may change; the edited text is what gets
    // checked and sent.
    phoneTextField_->setText(text(kMobileNumber));
    phoneTextField_->setTextLimit(typed_limits::kPhoneNumber);
    root->addSubview(phoneTextField_);
    root->addSubview(av::fieldFrame(pf::Rect(8, 113, 304, 39)));
    accountTextFiled_ = field(pf::Rect(10, 115, 300, 35), "请输入帐号", pf::KeyboardType::Default, false, this);
    accountTextFiled_->setTextLimit(typed_limits::kAccountName);
    root->addSubview(accountTextFiled_);
    root->addSubview(av::fieldFrame(pf::Rect(8, 158, 304, 39)));
    passwordTextFiled_ = field(pf::Rect(10, 160, 300, 35), "请输入密码", pf::KeyboardType::Default, true, this);
    passwordTextFiled_->setTextLimit(typed_limits::kPassword);
    root->addSubview(passwordTextFiled_);

    auto next = std::make_shared<pf::Button>(pf::Rect(210, 205, 100, 40));
    next->setTitle("下一步", pf::ControlState::Normal);
    next->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    next->titleLabel()->setFont(pf::Font::boldSystemFont(20));
    next->setBackgroundImage(pf::Image::imageNamed("MyBtnSelect.png"), pf::ControlState::Normal);
    next->addTarget(this, [this](pf::Control&) { checkRegisterFinished(); }, pf::ControlEvents::TouchUpInside);
    root->addSubview(next);
}

void Register2ViewController::endEditingFields() {
    phoneTextField_->resignFirstResponder();
    accountTextFiled_->resignFirstResponder();
    passwordTextFiled_->resignFirstResponder();
}

void Register2ViewController::moveView(double y) {
    auto root = view();
    // The lambda holds its own reference to the view. Since y is a position and not an offset,
    // repeated calls do not add up: moving from one field to the next sets -50 again, not -100.
    pf::View::animate(0.3, [root, y] {
        pf::Rect f = root->frame();
        root->setFrame(pf::Rect(f.x(), y, f.width(), f.height()));
    });
}

void Register2ViewController::textFieldDidBeginEditing(pf::TextField&) {
    if (isSmallScreen()) moveView(kLift);
}

void Register2ViewController::resumeViews() { moveView(0); }

bool Register2ViewController::textFieldShouldReturn(pf::TextField& f) {
    f.resignFirstResponder();
    return true;
}

void Register2ViewController::ClickCloseTextViewKeyboard() {
    endEditingFields();
    if (isSmallScreen()) resumeViews();
}

void Register2ViewController::goBackLastViewController() {
    // Editing ends and the lifted view is put back before the pop, while this screen is still the
    // one shown.
    endEditingFields();
    if (isSmallScreen()) resumeViews();
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void Register2ViewController::checkRegisterFinished() {
    endEditingFields();
    if (isSmallScreen()) resumeViews();
    const std::string phone = phoneTextField_->text();
    // Exactly 11 UTF-16 units are required, so 10 or 12 are refused. The checks run in field order
    // and stop at the first failure, before anything is stored.
    if (pf::Text::utf16Length(phone) != 11) return toast("号码格式不正确");
    if (accountTextFiled_->text().empty()) return toast("帐号不能为空");
    if (passwordTextFiled_->text().empty()) return toast("密码不能为空");

    // These three are written before the request and remain if it fails. A new attempt overwrites
    // them, with a newly drawn password each time; "13812345678" is stored with the name
    // "138XXXX5678".
    setText(kMobileNumber, phone);
    setText(kRegisterUserName, RandomAccount::getAccountUseMobileNumber(phone));
    setSecret(kRegisterPassWord, RandomAccount::getRamdomPassWord());

    auto& config = Configuration::shared();
    // Name and password are read back from the stores, and the configured fallback steps in for
    // whichever comes back empty.
    std::string name = text(kRegisterUserName);
    if (name.empty()) name = config.string(ConfigKey::kReportQueryFallbackAccount);
    std::string password = secret(kRegisterPassWord).value_or("");
    if (password.empty()) password = config.string(ConfigKey::kReportQueryFallbackPassword);

    // Two pairs of credentials travel together: the name and password made up above, then the
    // account and password the member typed.
    const auto reply = account::registerWithReportAccount(phone, name, password, accountTextFiled_->text(),
                                                          passwordTextFiled_->text());
    if (!succeeded(*view(), reply)) return;
    // Reached only after a successful registration, so this number, unlike kMobileNumber, is not
    // changed by a failed attempt.
    setText(kSaveFirstMobile, text(kMobileNumber));
    event("Regist4");
    event("Regist5");
    event("Regist6");
    // Signs in with the registration reply and the password that was sent, which is why the local
    // variable is used here and not the typed field. This call comes before the report home is
    // pushed.
    LoginAccount::loginAccountUserInformationDictionary(*reply.value(), phone, password, this);
    if (auto* nav = navigationController()) sign_in_return::pushReportHome(*nav);
}
