/*
 * Moves the signed-in account to another mobile number in two steps that share theUserPhoneStr_
 * and XTBH_. Asking for a code fills both once the request has succeeded; submitting sends XTBH_
 * with the typed code and compares the typed number with theUserPhoneStr_ before the details go to
 * the server. The stored member and user defaults change last, after the server has accepted the
 * new number, so a failure before that leaves the local sign-in as it was.
 */
#include "account/LoginIphoneVC.h"

#include <algorithm>
#include <cmath>

#include "account/AccountFlow.h"
#include "account/AccountRequests.h"
#include "foundation/SignedInAccount.h"
#include "foundation/SignedInMember.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextView.h"
#include "screens/ShellTabBars.h"

namespace {

// A border without content. It takes no touches because the frame round the code field is added
// after that field and lies over it; otherwise taps there would not reach the field.
std::shared_ptr<pf::ImageView> frameView(pf::Rect r) {
    auto v = std::make_shared<pf::ImageView>(r);
    v->setBackgroundColor(pf::Color::clear());
    v->layer().setCornerRadius(6);
    v->layer().setBorderWidth(1);
    v->layer().setBorderColor(pf::Color::rgb(153, 153, 153, 0.3));
    v->setUserInteractionEnabled(false);
    return v;
}

std::shared_ptr<pf::TextField> textField(pf::Rect r, const std::string& placeholder, int tag) {
    auto f = std::make_shared<pf::TextField>(r);
    f->setPlaceholder(placeholder);
    f->setFont(pf::Font::systemFont(17));
    f->setTextColor(pf::Color::black());
    f->setBackgroundColor(pf::Color::whiteColor());
    f->setBorderStyle(pf::TextBorderStyle::RoundedRect);
    f->setTag(tag);
    return f;
}

std::shared_ptr<pf::Button> imageButton(pf::Rect r, const std::string& title, const std::string& image) {
    auto b = std::make_shared<pf::Button>(r);
    b->setTitle(title, pf::ControlState::Normal);
    b->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    b->setBackgroundImage(pf::Image::imageNamed(image), pf::ControlState::Normal);
    return b;
}

}  // namespace

void LoginIphoneVC::buildViews() {
    theUserPhoneStr_.clear();
    loadviews();
}

// Later subviews lie above earlier ones, so the order counts: the tap catcher covers the whole
// view and must be added before the fields and buttons, or it would take their touches.
void LoginIphoneVC::loadviews() {
    const auto& root = contentView();
    const double w = root->bounds().width(), h = root->bounds().height();

    notice_ = std::make_shared<pf::TextView>(pf::Rect(5, 181, w - 10, 140));
    notice_->setEditable(false);
    notice_->setBackgroundColor(pf::Color::clear());
    notice_->setTextColor(pf::Color::darkGray());
    notice_->setFont(pf::Font::systemFont(17));
    notice_->setDataDetectorTypes(pf::DataDetectorTypes::All);
    notice_->layer().setCornerRadius(5);
    notice_->layer().setBorderWidth(1);
    notice_->layer().setBorderColor(pf::Color::rgb(216, 216, 216));
    notice_->setText("1.登录手机号码必须与本机号码一致,否则将无法进行正常咨询。\n"
                     "2.修改登录手机号码后当前号码衡豆余额会自动转入新的号码下。\n"
                     "3.下次登录请用新号码登录,之前的手机号码将无法登录本软件。");
    root->addSubview(notice_);

    // A tap beside the fields closes the keyboard.
    auto catcher = std::make_shared<pf::Control>(pf::Rect(0, 0, w, h));
    catcher->addTarget(this, [this](pf::Control&) { myResignAllKeyboard(); }, pf::ControlEvents::TouchUpInside);
    root->addSubview(catcher);

    root->addSubview(frameView(pf::Rect(10, 11, w - 20, 45)));
    root->addSubview(frameView(pf::Rect(10, 71, w - 20, 45)));
    password_ = textField(pf::Rect(10, 11, w - 20, 45), "请输入您的密码", 103);
    password_->setSecureTextEntry(true);
    password_->setTextLimit(typed_limits::kPassword);
    phoneTxt_ = textField(pf::Rect(10, 71, w - 117, 45), "请输入手机号", 104);
    phoneTxt_->setKeyboardType(pf::KeyboardType::NumberPad);
    phoneTxt_->setTextLimit(typed_limits::kPhoneNumber);
    codeTxt_ = textField(pf::Rect(10, 126, w - 20, 45), "请输入验证码", 102);
    codeTxt_->setKeyboardType(pf::KeyboardType::NumberPad);
    codeTxt_->setTextLimit(typed_limits::kSmsCode);
    for (auto& f : {password_, phoneTxt_, codeTxt_}) {
        f->setDelegate(this);
        root->addSubview(f);
    }
    root->addSubview(frameView(pf::Rect(10, 126, w - 20, 45)));

    auto getCode = imageButton(pf::Rect(w - 115, 70, 108, 49), "获取验证码", "btn_6.png");
    getCode->addTarget(this, [this](pf::Control&) { chickchagebut(); }, pf::ControlEvents::TouchUpInside);
    root->addSubview(getCode);
    // The notice shows all its lines (grown when the font needs more room than its 140
    // points), and the submit button stays below it.
    const pf::Rect n = notice_->frame();
    // With the notice at 181 and its usual 140 points, 181 + 140 + 15 gives exactly 336, the
    // smallest submitY. Text needing 170.2 points is rounded up to 171, and the button moves to
    // 367.
    const double noticeHeight = std::max(n.height(), std::ceil(notice_->sizeThatFits(pf::Size{n.width(), 0}).height));
    notice_->setFrame(pf::Rect(n.x(), n.y(), n.width(), noticeHeight));
    const double submitY = std::max(336.0, n.y() + noticeHeight + 15);
    auto submit = imageButton(pf::Rect(5, submitY, w - 10, 45), "提交", "loadLogin.png");
    submit->addTarget(this, [this](pf::Control&) { chickokbut(); }, pf::ControlEvents::TouchUpInside);
    root->addSubview(submit);
}

// Looks only at direct subviews of the content view, which is enough while loadviews adds the
// fields straight to it.
void LoginIphoneVC::myResignAllKeyboard() {
    for (auto& v : contentView()->subviews())
        if (auto f = std::dynamic_pointer_cast<pf::TextField>(v)) f->resignFirstResponder();
}

bool LoginIphoneVC::textFieldShouldReturn(pf::TextField& field) {
    field.resignFirstResponder();
    return true;
}

// The local checks run before the request, so a number or password they refuse costs no message.
// Lengths count UTF-16 units: a number of 10 is refused, one of 11 passes.
void LoginIphoneVC::chickchagebut() {
    const std::string number = phoneTxt_->text();
    const SignedInMember account = SignedInMember::stored();
    if (pf::Text::utf16Length(number) <= 10) return toast("手机号码不对");
    if (account.mobile == number) return toast("不能修改为本机号码");
    if (pf::Text::utf16Length(password_->text()) <= 5) return toast("密码不正确");
    const auto sent = account::sendVerifyCode("2", account.name, number, account.memberNumber);
    if (!account_flow::succeeded(*view(), sent)) return;
    toast("验证码已发送到您的手机");
    // Number and code reference are replaced together and only after a successful send, so a
    // failed repeat leaves the earlier pair usable.
    theUserPhoneStr_ = number;
    XTBH_ = sent.value()->XTBH;
}

void LoginIphoneVC::chickokbut() {
    if (codeTxt_->text().empty()) return toast("请先填写验证码");
    if (!VerifyCodeArr(XTBH_)) return;
    // Catches a number edited after the code was sent: the code was confirmed for
    // theUserPhoneStr_, not for another number.
    if (phoneTxt_->text() != theUserPhoneStr_) return toast("手机号码不正确");
    if (UpdateConsultorBaseInfo()) toast("工作手机修改成功");
}

// The password length is checked again because the field may have been edited since the code was
// requested; at 5 units or fewer no request is made.
bool LoginIphoneVC::VerifyCodeArr(const std::optional<std::string>& systemCode) {
    if (pf::Text::utf16Length(password_->text()) <= 5) {
        toast("请输入密码");
        return false;
    }
    return account_flow::succeeded(*view(), account::confirmCode(systemCode, codeTxt_->text()));
}

bool LoginIphoneVC::UpdateConsultorBaseInfo() {
    SignedInMember account = SignedInMember::stored();
    const std::string number = phoneTxt_->text();
    // The values are matched by position. Apart from the number and the password they come from
    // the stored member and go back unchanged.
    const auto updated = account::updateBaseInfo({account.memberNumber, account.nickname, account.name, account.sex,
                                                  account.birthday, account.region, number, password_->text()});
    if (!account_flow::succeeded(*view(), updated)) return false;
    account.mobile = number;
    auto& defaults = pf::UserDefaults::standard();
    // LoginAccount::judgePhone compares these two entries, so they have to change together. The
    // member itself is a local copy until save writes it.
    defaults.setObject(number, SignedInAccount::kMobileKey);
    defaults.setObject(number, account_flow::kSaveFirstMobile);
    SignedInMember::save(account);
    return true;
}
