/*
 * Shows and edits a clock's repeat days, label, ring and switch in four stacked rows. Each setting
 * is held twice, as a text member that the owner reads and as what its row displays, and the
 * handlers here update both. A tap on the repeat or ring row creates its chooser on first use and
 * lays it over the screen; the chooser answers through clickCancelButton or chooseRing, which hide
 * it and store the result. The label is stored when its editing ends, the switch on each change.
 * loadOldDataWithRepeatStr fills everything from a stored clock.
 */
#include "plans/MyHealthPlanSetView.h"

#include "foundation/ui/TypedTextLimits.h"
#include "foundation/ui/UIView_FirstViewController.h"
#include "plans/PlanFormParts.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextSwitch.h"
#include "platform/ui/ViewController.h"
#include "screens/Theme.h"

namespace {

constexpr double kInset = 10, kTitleWidth = 60, kFont = 14;
constexpr double kEndImageSide = 13, kValueRightInset = 30, kValueWidthLess = 100;
constexpr double kSwitchWidth = 60, kSwitchHeight = 30, kLineHeight = 0.5;
const pf::Color kRowText = theme::kBodyText;
const pf::Color kPlaceholderEditing = pf::Color::rgb(232, 232, 232);
const pf::Color kLine = pf::Color::rgb(220, 220, 220);

// A row of the form, as wide as the screen (the form stretches it), with its title and
// bottom line.
std::shared_ptr<pf::View> makeRow(const std::string& title) {
    // Rows start at the screen's width because the form has no layout yet; the autoresizing masks
    // of the parts take over once layoutSubviews gives the row its real width.
    const double w = pf::Screen::main().size().width;
    auto row = std::make_shared<pf::View>(pf::Rect(0, 0, w, MyHealthPlanSetView::kRowHeight));
    row->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    auto label = std::make_shared<pf::Label>(pf::Rect(kInset, 0, kTitleWidth, MyHealthPlanSetView::kRowHeight));
    label->setText(title);
    label->setTextColor(kRowText);
    label->setFont(pf::Font::systemFont(kFont));
    row->addSubview(label);
    auto line = std::make_shared<pf::View>(
        pf::Rect(kInset, MyHealthPlanSetView::kRowHeight - kLineHeight, w - 2 * kInset, kLineHeight));
    line->setBackgroundColor(kLine);
    line->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    row->addSubview(line);
    return row;
}

// On a row 375 wide the image sits at x 352 and y 13.5. The flexible left margin keeps it at the
// right edge when the row is stretched.
void addEndImage(pf::View& row) {
    const double w = row.bounds().width();
    auto image = std::make_shared<pf::ImageView>(pf::Rect(w - kInset - kEndImageSide,
                                                          (MyHealthPlanSetView::kRowHeight - kEndImageSide) / 2,
                                                          kEndImageSide, kEndImageSide));
    image->setImage(pf::Image::imageNamed("right_jb"));
    image->setAutoresizingMask(pf::Autoresizing::FlexibleLeftMargin);
    row.addSubview(image);
}

// Where the value of a row shows: right-aligned, ending 30 from the row's right.
pf::Rect valueFrame(const pf::View& row) {
    const double w = row.bounds().width();
    // With a row and screen of 375 the value is 275 wide and starts at 70, exactly where the title
    // ends (10 + 60), so the two do not overlap.
    const double width = pf::Screen::main().size().width - kValueWidthLess;
    return pf::Rect(w - kValueRightInset - width, 0, width, MyHealthPlanSetView::kRowHeight);
}

}  // namespace

MyHealthPlanSetView::MyHealthPlanSetView() {
    setBackgroundColor(pf::Color::whiteColor());
    // Four rows of 40 give a height of 160.
    setFrame(pf::Rect(0, 0, pf::Screen::main().size().width, 4 * kRowHeight));
    // The texts shown at the start match the initial values of the members, so a form that is
    // saved untouched stores what it displays.
    repeatView_ = createItemViewWithTitle("重复", kEveryDay);
    repeatView_->setTag(kRepeatRowTag);
    addSubview(repeatView_);
    tagView_ = createTagItemViewWithTitle("标签", kDefaultTag);
    addSubview(tagView_);
    ringView_ = createItemViewWithTitle("铃声", ringStr_);
    ringView_->setTag(kRingRowTag);
    addSubview(ringView_);
    remindView_ = createRemindItemViewWithTitle("启动闹钟");
    addSubview(remindView_);
    // Only these two rows open a chooser; the label row is edited in place and the switch handles
    // its own taps.
    repeatView_->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { tap(kRepeatRowTag); }));
    ringView_->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { tap(kRingRowTag); }));
}

MyHealthPlanSetView::~MyHealthPlanSetView() {
    // The choosers lie over the screen's view, which may outlive the form for a moment.
    if (chooseDaysView_) {
        // The chooser holds a plain pointer to this form, so it is cleared before the form goes; a
        // chooser kept alive a little longer then has nobody to call.
        chooseDaysView_->setDelegate(nullptr);
        chooseDaysView_->removeFromSuperview();
    }
    if (ringPickerView_) {
        ringPickerView_->setDelegate(nullptr);
        ringPickerView_->removeFromSuperview();
    }
}

void MyHealthPlanSetView::layoutSubviews() {
    pf::View::layoutSubviews();
    const double w = bounds().width();
    double y = 0;
    // The order of this list is the order on screen, from top to bottom at 0, 40, 80 and 120.
    for (const auto& row : {repeatView_, tagView_, ringView_, remindView_}) {
        row->setFrame(pf::Rect(0, y, w, kRowHeight));
        y += kRowHeight;
    }
}

std::shared_ptr<pf::View> MyHealthPlanSetView::createItemViewWithTitle(const std::string& title,
                                                                       const std::string& state) {
    auto row = makeRow(title);
    addEndImage(*row);
    auto value = std::make_shared<pf::Label>(valueFrame(*row));
    value->setText(state);
    value->setTextAlignment(pf::TextAlignment::Right);
    value->setTextColor(kRowText);
    value->setFont(pf::Font::systemFont(kFont));
    // The row's title and arrow fix the value's width: a long value is drawn smaller to be
    // read whole (the repeat days take two lines first: plan_form::showRepeatDays).
    value->setAdjustsFontSizeToFitWidth(true);
    // At the font size of 14 the text shrinks to 9.8 at the least.
    value->setMinimumScaleFactor(0.7);
    // valueLabel finds the label again by this tag, so the value needs no member of its own.
    value->setTag(kValueTag);
    value->setAutoresizingMask(pf::Autoresizing::FlexibleLeftMargin);
    row->addSubview(value);
    return row;
}

std::shared_ptr<pf::View> MyHealthPlanSetView::createTagItemViewWithTitle(const std::string& title,
                                                                          const std::string& placeholder) {
    auto row = makeRow(title);
    addEndImage(*row);
    textField_ = std::make_shared<pf::TextField>(valueFrame(*row));
    // The placeholder must be set before setPlaceholderColor runs below, which reads the text back
    // to colour it. It is the same word that is stored when the field is left empty.
    textField_->setPlaceholder(placeholder);
    textField_->setTextColor(kRowText);
    textField_->setFont(pf::Font::systemFont(kFont));
    textField_->setTextAlignment(pf::TextAlignment::Right);
    textField_->setReturnKeyType(pf::ReturnKeyType::Done);
    textField_->setDelegate(this);
    textField_->setTextLimit(typed_limits::kClockTag);
    textField_->setAutoresizingMask(pf::Autoresizing::FlexibleLeftMargin);
    row->addSubview(textField_);
    setPlaceholderColor(kRowText);
    return row;
}

std::shared_ptr<pf::View> MyHealthPlanSetView::createRemindItemViewWithTitle(const std::string& title) {
    auto row = makeRow(title);
    switch_ = std::make_shared<pf::TextSwitch>(pf::Rect(row->bounds().width() - kInset - kSwitchWidth,
                                                        (kRowHeight - kSwitchHeight) / 2, kSwitchWidth, kSwitchHeight));
    // The tag is the one the value labels carry, but the switch is no label, so valueLabel would
    // return null for this row.
    switch_->setTag(kValueTag);
    switch_->setOn(true);
    // The word shows what a tap does: "关" while on, "开" while off.
    switch_->setOnText("关");
    switch_->setOffText("开");
    switch_->setOnTintColor(theme::kBrand);
    switch_->setAutoresizingMask(pf::Autoresizing::FlexibleLeftMargin);
    switch_->addTarget(this, [this](pf::Control&) { swichChanged(); }, pf::ControlEvents::ValueChanged);
    row->addSubview(switch_);
    // Takes the stored text from the switch itself, so the two agree from the start.
    typeStr_ = switch_->isOn() ? "1" : "0";
    return row;
}

// Gives null when the row has no view with the tag or that view is not a label; the callers test
// for it before writing.
pf::Label* MyHealthPlanSetView::valueLabel(pf::View& row) const { return dynamic_cast<pf::Label*>(row.viewWithTag(kValueTag)); }

void MyHealthPlanSetView::cover(const std::shared_ptr<pf::View>& chooser) {
    pf::ViewController* screen = UIView_FirstViewController::firstViewController(*this);
    pf::View* root = screen ? screen->view().get() : nullptr;
    if (!root) return;
    // The chooser covers the screen's root view because the form, 160 high, is too small for it:
    // the day panel alone reaches down to 460. The masks keep it covering the root when that is
    // resized.
    chooser->setFrame(root->bounds());
    chooser->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    root->addSubview(chooser);
}

void MyHealthPlanSetView::tap(int rowTag) {
    // The mark is set at the tap itself, so opening a chooser and leaving it without a choice
    // counts as a change as well.
    isChanged_ = true;
    // Ends a running edit of the label before the chooser appears, which closes the keyboard and
    // lets textFieldDidEndEditing store the typed text.
    endEditing(true);
    if (rowTag == kRepeatRowTag) {
        // A chooser that exists is only shown again, with its marks as they were last left; the
        // repeat text is loaded into it once, at creation.
        if (chooseDaysView_) {
            chooseDaysView_->setHidden(false);
            return;
        }
        chooseDaysView_ = std::make_shared<MyHealthPlanChooseDaysView>();
        chooseDaysView_->setDelegate(this);
        cover(chooseDaysView_);
        const auto& week = MyHealthPlanChooseDaysView::weekNames();
        // Joins the seven names with "、" and no leading separator, in the form that
        // loadOldDataWithOldStr splits again.
        std::string all;
        for (const auto& day : week) all += (all.empty() ? "" : "、") + day;
        // "永不" is passed on as it is; it matches no weekday, so the chooser opens with nothing
        // marked.
        chooseDaysView_->loadOldDataWithOldStr(repeatStateString_ == kEveryDay ? all : repeatStateString_);
        return;
    }
    if (ringPickerView_) {
        ringPickerView_->setHidden(false);
        return;
    }
    ringPickerView_ = std::make_shared<QDMyHealthChooseRingView>();
    ringPickerView_->setDelegate(this);
    cover(ringPickerView_);
    ringPickerView_->loadOldRingStr(ringStr_);
}

// Stops at the shorter of the two vectors, so differing lengths are harmless to the loop. Marks at
// 0 and 2 give "星期一、星期三"; all seven marks give the seven names joined, not "每天".
std::string MyHealthPlanSetView::repeatTextOf(const std::vector<std::string>& names, const std::vector<bool>& marks) {
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < marks.size(); ++i) {
        if (marks[i]) text += (text.empty() ? "" : "、") + names[i];
    }
    return text.empty() ? kNever : text;
}

// Runs when the day chooser's "确定" is tapped, whatever the name suggests. Hiding keeps the chooser
// and its marks, so they can still be read afterwards. isChanged_ needs no setting here, as the
// tap that opened the chooser did it.
void MyHealthPlanSetView::clickCancelButton() {
    if (!chooseDaysView_) return;
    chooseDaysView_->setHidden(true);
    repeatStateString_ = repeatTextOf(chooseDaysView_->dataSource(), chooseDaysView_->isSelectArr());
    if (auto* value = valueLabel(*repeatView_)) plan_form::showRepeatDays(*value, repeatStateString_);
}

// The ring chooser's answer: hides it, then updates the row and the stored name together. As with
// the days, the opening tap has already set isChanged_.
void MyHealthPlanSetView::chooseRing(const std::string& ring) {
    if (ringPickerView_) ringPickerView_->setHidden(true);
    if (auto* value = valueLabel(*ringView_)) value->setText(ring);
    ringStr_ = ring;
}

// Reached from the switch's own event and from loadOldDataWithRepeatStr, so both ways of turning
// it set the mark and the stored text alike.
void MyHealthPlanSetView::swichChanged() {
    isChanged_ = true;
    typeStr_ = switch_->isOn() ? "1" : "0";
}

void MyHealthPlanSetView::setPlaceholderColor(pf::Color colour) {
    pf::TextAttributes attributes;
    attributes.foregroundColor = colour;
    attributes.font = pf::Font::systemFont(kFont);
    // The attributed placeholder replaces the old one whole, so its text is read back and its font
    // given again; only the colour differs.
    textField_->setAttributedPlaceholder(pf::AttributedString(textField_->placeholder(), attributes));
}

bool MyHealthPlanSetView::textFieldShouldReturn(pf::TextField& field) {
    // Giving up the focus ends the editing, and textFieldDidEndEditing then stores the label;
    // nothing is saved here.
    field.resignFirstResponder();
    return true;
}

void MyHealthPlanSetView::textFieldDidBeginEditing(pf::TextField& field) {
    // Kept for the comparison when editing ends; it has to be taken before the member types.
    tagAtBegin_ = field.text();
    setPlaceholderColor(kPlaceholderEditing);
    if (delegate_) delegate_->changeTagState(true);
}

void MyHealthPlanSetView::textFieldDidEndEditing(pf::TextField& field) {
    setPlaceholderColor(kRowText);
    // An empty field is stored as "闹钟" while the field itself stays empty and shows the
    // placeholder. The comparison below uses the field's text, so typing something and restoring
    // it before leaving the field is no change.
    tagStr_ = field.text().empty() ? std::string(kDefaultTag) : field.text();
    // An edited label is a change the member would not want lost without a question.
    if (field.text() != tagAtBegin_) isChanged_ = true;
    if (delegate_) delegate_->changeTagState(false);
}

// Writes each setting to its row and its member directly, without the handlers that a member's
// input goes through, apart from the switch. The repeat text goes through
// plan_form::showRepeatDays, as it does after a choice in the chooser.
void MyHealthPlanSetView::loadOldDataWithRepeatStr(const std::string& repeat, const std::string& ring,
                                                   const std::string& type, const std::string& tag) {
    if (auto* value = valueLabel(*repeatView_)) plan_form::showRepeatDays(*value, repeat);
    repeatStateString_ = repeat;
    if (auto* value = valueLabel(*ringView_)) value->setText(ring);
    ringStr_ = ring;
    textField_->setText(tag);
    tagStr_ = tag;
    const bool on = pf::Text::boolValue(type);
    // A new form's switch is on, so loading a clock of type "0" turns it off and sets isChanged_,
    // while type "1" leaves both alone.
    if (switch_->isOn() != on) {
        // Setting the switch from code sends no event: a different state is handled as the
        // member's turn, so that leaving asks about it.
        switch_->setOn(on, true);
        swichChanged();
    }
    // Comes after swichChanged, which writes "1" or "0" from the switch; this way the member ends
    // up with the text exactly as it was stored.
    typeStr_ = type;
}
