/*
 * Builds and lays out a single card whose contents depend on which of two builder methods the
 * owner calls after construction. Both builders add the shared icon first and the shared lines
 * last, and in between create just the subviews of their kind; the rest stay null. Layout uses
 * those null pointers to tell the kinds apart. Events leave the card in two ways: a switch move
 * goes to the delegate, and the button pushes an editor on the navigation controller found from
 * the card's place on screen.
 */
#include "plans/QRBCustomAddClockView.h"

#include "foundation/ui/UIView_FirstViewController.h"
#include "plans/PlanFormParts.h"
#include "plans/QDAddClockViewController.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "screens/Theme.h"

namespace {

// The horizontal places follow from the icon, which covers 5 to 45: the divider stands at 45 + 10
// = 55 and the text starts at 45 + 13 = 58, so changing the icon's side or left edge moves both.
constexpr double kIconSide = 40, kIconLeft = 5;
constexpr double kTextGap = 13;                    // from the icon's right edge
constexpr double kLineGap = 10;                    // the divider, from the icon's right edge
// Days on two lines: the time higher and a little lower, the days down to the card's line.
constexpr double kTextWidth = 200, kTwoLineTimeTop = 2, kTwoLineTimeHeight = 17, kCardBottomGap = 1;
// The "from right" values run to the control's left edge. Both controls therefore end 10 points
// before the card's edge: 65 - 55 for the switch and 130 - 120 for the button.
constexpr double kCustomAddClockSwitchWidth = 55, kCustomAddClockSwitchHeight = 26, kSwitchFromRight = 65;
constexpr double kButtonWidth = 120, kButtonHeight = 30, kButtonFromRight = 130;
const pf::Color kDividerColor = pf::Color::rgb(214, 214, 214);

}  // namespace

// The icon view is created here and not in a builder, because layoutSubviews uses it without a
// null check and may run before either builder.
QRBCustomAddClockView::QRBCustomAddClockView(pf::Rect frame) : pf::View(frame) {
    setClipsToBounds(true);
    clockImg_ = std::make_shared<pf::ImageView>();
}

void QRBCustomAddClockView::addIcon() {
    clockImg_->setImage(pf::Image::imageNamed("timeclock"));
    addSubview(clockImg_);
}

// Call one builder, and call it once: a second call would replace the label and switch pointers
// while the earlier subviews stayed in the card without being laid out again.
void QRBCustomAddClockView::awoketime(const std::string& time, const std::string& whatTime,
                                      const std::string& clockType) {
    addIcon();
    timeLabel_ = std::make_shared<pf::Label>();
    daysLabel_ = std::make_shared<pf::Label>();
    for (auto* label : {timeLabel_.get(), daysLabel_.get()}) {
        label->setFont(pf::Font::systemFont(13));
        label->setTextColor(theme::kDarkText);
    }
    timeLabel_->setText(time);
    // The switch fixes the line's width: five or more named days take two lines
    // ("星期一、星期二、星期三、星期四、星期五" needs 247 points of the 200 at 13 points).
    plan_form::showRepeatDays(*daysLabel_, whatTime);
    addSubview(timeLabel_);
    addSubview(daysLabel_);
    switchView_ = std::make_shared<pf::TextSwitch>();
    switchView_->setOnText("关");
    switchView_->setOffText("开");
    switchView_->setOnTintColor(theme::kBrand);
    // The state is set before the target is attached, so building a card can't run
    // handleSwitchEvent.
    switchView_->setOn(pf::Text::intValue(clockType) != 0);
    switchView_->addTarget(this, [this](pf::Control&) { handleSwitchEvent(); }, pf::ControlEvents::ValueChanged);
    addSubview(switchView_);
    addLineView();
}

void QRBCustomAddClockView::addClockView() {
    addIcon();
    remindLabel_ = std::make_shared<pf::Label>();
    remindLabel_->setFont(pf::Font::systemFont(14));
    remindLabel_->setTextColor(theme::kDarkText);
    remindLabel_->setText(std::string("闹钟提醒"));
    addSubview(remindLabel_);
    addButton_ = std::make_shared<pf::Button>();
    addButton_->setBackgroundColor(theme::kBrand);
    addButton_->layer().setCornerRadius(4);
    addButton_->setClipsToBounds(true);
    addButton_->setTitle(std::string("添加一个新闹钟"), pf::ControlState::Normal);
    addButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    addButton_->titleLabel()->setFont(pf::Font::systemFont(13));
    addButton_->addTarget(this, [this](pf::Control&) { addclick(); }, pf::ControlEvents::TouchUpInside);
    addSubview(addButton_);
    addLineView();
}

void QRBCustomAddClockView::addLineView() {
    divider_ = std::make_shared<pf::View>();
    divider_->setBackgroundColor(kDividerColor);
    addSubview(divider_);
    separator_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("linebg"));
    addSubview(separator_);
    // The subviews were created without frames; this asks for the layout pass that places them.
    setNeedsLayout();
}

void QRBCustomAddClockView::layoutSubviews() {
    pf::View::layoutSubviews();
    const double w = bounds().width(), h = bounds().height();
    clockImg_->setFrame(pf::Rect(kIconLeft, (h - kIconSide) / 2, kIconSide, kIconSide));
    const double textLeft = clockImg_->frame().maxX() + kTextGap;
    if (timeLabel_) {
        // Only a newline in the text itself counts as two lines. A long text without one still
        // gets the one-line frames, so the line break must already be in the label by now.
        const bool twoLines = daysLabel_->text().find('\n') != std::string::npos;
        // On a 55 point card, one line of days puts the time at 5 to 25 and the days at 30 to 50.
        // With two lines the time takes 2 to 19 and the days start right there, with 55 - 1 - 19 =
        // 35 points for both lines.
        timeLabel_->setFrame(
            pf::Rect(textLeft, twoLines ? kTwoLineTimeTop : 5, kTextWidth, twoLines ? kTwoLineTimeHeight : 20));
        const double daysTop = timeLabel_->frame().maxY() + (twoLines ? 0 : 5);
        daysLabel_->setFrame(
            pf::Rect(textLeft, daysTop, kTextWidth, twoLines ? h - kCardBottomGap - daysTop : 20));
    }
    if (switchView_)
        switchView_->setFrame(pf::Rect(w - kSwitchFromRight, (h - kCustomAddClockSwitchHeight) / 2, kCustomAddClockSwitchWidth, kCustomAddClockSwitchHeight));
    if (remindLabel_) remindLabel_->setFrame(pf::Rect(textLeft, (h - 20) / 2, 80, 20));
    if (addButton_)
        addButton_->setFrame(pf::Rect(w - kButtonFromRight, (h - kButtonHeight) / 2, kButtonWidth, kButtonHeight));
    if (divider_) divider_->setFrame(pf::Rect(clockImg_->frame().maxX() + kLineGap, 0, 0.5, h));
    // On a 55 point card this line covers 53.5 to 54, which keeps it inside the bounds the card
    // clips to.
    if (separator_) separator_->setFrame(pf::Rect(0, h - 1 - 0.5, w, 0.5));
}

void QRBCustomAddClockView::handleSwitchEvent() {
    // The tag is read at the time of the move, so a tag set after building still counts. Without a
    // delegate the move is dropped, though the switch keeps its new position.
    if (auto* d = delegate()) d->switchIsOn(switchView_->isOn(), switchView_->tag());
}

void QRBCustomAddClockView::addclick() {
    // The screen is looked up at each tap, so the card needs no pointer to its owner. A card
    // outside a navigation stack does nothing.
    pf::ViewController* screen = UIView_FirstViewController::firstViewController(*this);
    pf::NavigationController* nav = screen ? screen->navigationController() : nullptr;
    if (!nav) return;
    auto editor = std::make_shared<QDAddClockViewController>();
    // The editor learns its plan from this record alone, so the owner has to set the model before
    // the button can be tapped.
    editor->setModel(model_);
    editor->setIsEdit(false);
    nav->pushViewController(editor, true);
}
