/*
 * Lays out a prompt, a code field and a submit button, then checks and redeems the typed code. The
 * submit handler runs its local checks first, so an empty or short code ends in a toast before the
 * server call. The call hands its result straight back, and one toast tells the outcome. Nothing
 * here clears the field or leaves the page.
 */
#include "personal/InputCodeViewController.h"

#include "foundation/SignedInMember.h"
#include "foundation/ui/TypedTextLimits.h"
#include "personal/ShareCodeCalls.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/Theme.h"

namespace {
constexpr double kSide = 20, kLabelHeight = 25, kFieldHeight = 45, kButtonHeight = 45, kButtonGap = 50;
const pf::Color kFieldBorder = pf::Color::rgb(212, 212, 212);
// A code has at least this many characters.
constexpr std::size_t kShortestCode = 8;
}  // namespace

void InputCodeViewController::buildViews() {
    const double width = contentView()->bounds().width();
    // Added first, so it lies beneath the other views: the field and the button get their own
    // touches, and taps on free ground land here and close the keyboard.
    auto closer = std::make_shared<pf::Control>(contentView()->bounds());
    closer->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    closer->addTarget(this, [this](pf::Control&) { clickCloseKeyboard(); }, pf::ControlEvents::TouchUpInside);
    contentView()->addSubview(closer);

    messageLabel_ = std::make_shared<pf::Label>(pf::Rect(kSide, 10, width - 2 * kSide, kLabelHeight));
    messageLabel_->setText("请输入您获取的优惠码（体验码或邀请码)!");
    messageLabel_->setFont(pf::Font::systemFont(14));
    messageLabel_->setTextColor(theme::kAccent);
    contentView()->addSubview(messageLabel_);

    // Each part hangs from the one above: the label spans 10 to 35, the field 45 to 90 and the
    // button 140 to 185.
    codeTextField_ = std::make_shared<pf::TextField>(
        pf::Rect(0, messageLabel_->frame().maxY() + 10, width, kFieldHeight));
    codeTextField_->setBorderStyle(pf::TextBorderStyle::None);
    codeTextField_->setTextLimit(typed_limits::kCode);
    codeTextField_->setBackgroundColor(pf::Color::whiteColor());
    codeTextField_->layer().setBorderWidth(0.5);
    codeTextField_->layer().setBorderColor(kFieldBorder);
    codeTextField_->setContentVerticalAlignment(pf::ContentVerticalAlignment::Center);
    codeTextField_->setTextAlignment(pf::TextAlignment::Center);
    codeTextField_->setFont(pf::Font::systemFont(14));
    codeTextField_->setPlaceholder(kPlaceholder);
    codeTextField_->setKeyboardType(pf::KeyboardType::NumbersAndPunctuation);
    codeTextField_->setReturnKeyType(pf::ReturnKeyType::Next);
    codeTextField_->setDelegate(this);
    contentView()->addSubview(codeTextField_);

    auto submit = std::make_shared<pf::Button>(
        pf::Rect(kSide, codeTextField_->frame().maxY() + kButtonGap, width - 2 * kSide, kButtonHeight));
    submit->setBackgroundImage(pf::Image::imageNamed("UserFreeCode"), pf::ControlState::Normal);
    submit->setTitle(std::string("提交"), pf::ControlState::Normal);
    submit->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    submit->titleLabel()->setFont(pf::Font::systemFont(20));
    submit->addTarget(this, [this](pf::Control&) { ClickCheckCodeFinishedButton(); },
                      pf::ControlEvents::TouchUpInside);
    contentView()->addSubview(submit);
}

void InputCodeViewController::ClickCheckCodeFinishedButton() {
    const std::string code = codeTextField_->text();
    if (code.empty()) return toast("优惠码不能为空");
    // The length is counted in UTF-16 units, not bytes: three Chinese characters are nine bytes in
    // UTF-8 but count as 3 and are refused.
    if (pf::Text::utf16Length(code) < kShortestCode) return toast("优惠码输入错误");
    // Without a stored member number the call is made with an empty one.
    const std::string member = SignedInMember::stored().memberNumber.value_or("");
    const auto result = share_code_calls::useCode(member, code);
    if (result.ok()) return toast("验证成功");
    // A transport error carries no server answer, so it gets the fixed text; for a refusal that
    // text is handed over as the fallback.
    if (result.transportError()) return toast(kNetworkFailureMild);
    toast(result.failureText(kNetworkFailureMild));
}

void InputCodeViewController::clickCloseKeyboard() { view()->endEditing(true); }

// The return key only closes the keyboard; the code is sent by the button alone.
bool InputCodeViewController::textFieldShouldReturn(pf::TextField& field) {
    field.resignFirstResponder();
    return true;
}
