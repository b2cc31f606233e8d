/*
 * Builds a name prompt once in the constructor, places its parts in layoutSubviews and fills them
 * in showView. Button taps go through btnClick to the delegate, while a tap on the backdrop goes
 * straight to dismisView. Filling the prompt and adding it to a window may happen in either order,
 * because the step that comes second gives the field the keyboard.
 */
#include "foundation/ui/QRBPOPView.h"

#include "foundation/ui/TypedTextLimits.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace {
const pf::Color kBoxGrey = pf::Color::rgb(238, 239, 243);
const pf::Color kBorder = pf::Color::rgb(179, 179, 179);
constexpr double kCorner = 4;
constexpr double kTopOnShortScreen = 70;
constexpr double kTopElsewhere = 110;
constexpr double kShortScreenHeight = 480;
constexpr double kTitleInset = 10, kTitleTop = 15, kTitleHeight = 20;
constexpr double kFieldInset = 15, kFieldTop = 45, kFieldHeight = 40;
constexpr double kButtonHeight = 40;
}  // namespace

QRBPOPView::QRBPOPView(pf::Rect frame) {
    setFrame(frame);
    setBackgroundColor(pf::Color::clear());

    backdrop_ = std::make_shared<pf::View>();
    backdrop_->setBackgroundColor(pf::Color::darkGray().withAlpha(0.5));
    backdrop_->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) {
        // Removal from the superview can drop the last owner, and dismisView still uses field_
        // after that; this reference keeps the prompt alive until the handler returns.
        auto keep = weak_from_this().lock();
        dismisView();
    }));
    // Added before the box, so the box lies above it and taps inside the box do not close the
    // prompt.
    addSubview(backdrop_);

    box_ = std::make_shared<pf::View>();
    box_->setBackgroundColor(kBoxGrey);
    box_->layer().setCornerRadius(kCorner);
    // The buttons reach the box's lower corners, so they have to be clipped to its rounding.
    box_->setClipsToBounds(true);
    addSubview(box_);

    title_ = std::make_shared<pf::Label>();
    title_->setTextColor(pf::Color::darkGray());
    title_->setTextAlignment(pf::TextAlignment::Center);
    box_->addSubview(title_);

    field_ = std::make_shared<pf::TextField>();
    field_->setBackgroundColor(pf::Color::whiteColor());
    field_->layer().setCornerRadius(kCorner);
    field_->setPlaceholder("请输入用户名");
    field_->setTextLimit(typed_limits::kPersonName);
    field_->setClearButtonMode(pf::TextFieldViewMode::Always);
    box_->addSubview(field_);

    int tag = kFirstButtonTag;
    // The order of the slots fixes the tags: first_ gets 100 and second_ gets 101, by which a
    // delegate can tell them apart.
    for (auto* slot : {&first_, &second_}) {
        auto b = std::make_shared<pf::Button>();
        b->setTag(tag++);
        b->setTitleColor(pf::Color::darkGray(), pf::ControlState::Normal);
        b->layer().setBorderWidth(0.5);
        b->layer().setBorderColor(kBorder);
        b->addTarget(this, [this](pf::Control& c) { btnClick(static_cast<pf::Button&>(c)); },
                     pf::ControlEvents::TouchUpInside);
        box_->addSubview(b);
        *slot = b;
    }
}

void QRBPOPView::layoutSubviews() {
    View::layoutSubviews();
    const pf::Rect b = bounds();
    backdrop_->setFrame(b);
    // Only a height of exactly 480 counts as short; a screen 568 high already gets 110.
    const double top = pf::Screen::main().size().height == kShortScreenHeight ? kTopOnShortScreen : kTopElsewhere;
    // In a view 320 wide the box is 290, the title 270, the field 260 and each button 145 wide.
    // The buttons start at 150 - 40 = 110, which is 25 below the field's end at 85.
    const double boxWidth = b.width() - 2 * kBoxSide;
    box_->setFrame(pf::Rect(kBoxSide, top, boxWidth, kBoxHeight));
    title_->setFrame(pf::Rect(kTitleInset, kTitleTop, boxWidth - 2 * kTitleInset, kTitleHeight));
    field_->setFrame(pf::Rect(kFieldInset, kFieldTop, boxWidth - 2 * kFieldInset, kFieldHeight));
    first_->setFrame(pf::Rect(0, kBoxHeight - kButtonHeight, boxWidth / 2, kButtonHeight));
    second_->setFrame(pf::Rect(boxWidth / 2, kBoxHeight - kButtonHeight, boxWidth / 2, kButtonHeight));
}

void QRBPOPView::showView(const std::string& title, const std::string& userName, const std::string& firstBtn,
                          const std::string& secondBtn) {
    title_->setText(title.empty() ? std::string() : title);
    field_->setText(userName);
    first_->setTitle(firstBtn, pf::ControlState::Normal);
    second_->setTitle(secondBtn, pf::ControlState::Normal);
    // This is not set back on dismissal, so a prompt added to a window again takes the keyboard
    // without another showView.
    shown_ = true;
    setNeedsLayout();
    if (window()) field_->becomeFirstResponder();
}

void QRBPOPView::didMoveToWindow() {
    View::didMoveToWindow();
    // The keyboard comes up with the prompt, whether it was filled before or after it was added.
    if (shown_ && window() && !field_->isFirstResponder()) field_->becomeFirstResponder();
}

void QRBPOPView::btnClick(pf::Button& button) {
    // The delegate may dismiss and release the prompt from inside the call, so it is held here
    // until the call is over.
    auto keep = weak_from_this().lock();
    if (auto* d = delegate()) d->QRBPOPViewBtnClick(button);
}

void QRBPOPView::dismisView() {
    removeFromSuperview();
    field_->resignFirstResponder();
}
