/*
 * Builds the controls and text rules the plan and clock editors share, and links those editors to
 * the store and the reminder scheduler. Nothing is kept between calls. In a save, timeIsTaken
 * belongs before the write and replaceReminders after it has succeeded, since the scheduler needs
 * the stored clock's number.
 */
#include "plans/PlanFormParts.h"

#include <vector>

#include "foundation/ui/QRBTools.h"
#include "plans/MyHealthPlanSetView.h"
#include "plans/MyhealthDataBase.h"
#include "platform/core/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "screens/Theme.h"

namespace plan_form {

namespace {
constexpr double kDoneWidth = 60, kDoneHeight = 40, kDoneFont = 16;
constexpr double kCaptionFont = 12, kInputFont = 14, kInputRadius = 5, kInputPadding = 5, kToolbarHeight = 30;
// Counts day names, not characters.
constexpr std::size_t kRepeatDaysOnOneLine = 4;
constexpr double kRepeatDaysLeastScale = 0.85;
}  // namespace

std::shared_ptr<pf::Button> addDoneButton(QRBCustomNavigationViewController& screen, std::function<void()> save) {
    pf::View& bar = *screen.navigationView();
    // The frame is worked out once from the bar's present size, so the bar must already be laid
    // out. A bar 320 wide and 64 high puts the button at x 260, y 24.
    const pf::Rect b = bar.bounds();
    auto button = std::make_shared<pf::Button>(
        pf::Rect(b.width() - kDoneWidth, b.height() - kDoneHeight, kDoneWidth, kDoneHeight), pf::ButtonType::Custom);
    button->setTitle("完成", pf::ControlState::Normal);
    button->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    button->setTitleColor(pf::Color::lightGray(), pf::ControlState::Highlighted);
    button->titleLabel()->setFont(pf::Font::systemFont(kDoneFont));
    // The button keeps save for as long as it lives, so anything save captures by pointer must
    // last as long.
    button->addTarget(button.get(), [save = std::move(save)](pf::Control&) { save(); },
                      pf::ControlEvents::TouchUpInside);
    bar.addSubview(button);
    return button;
}

std::shared_ptr<pf::Label> caption(const std::string& text) {
    auto label = std::make_shared<pf::Label>();
    label->setText(text);
    label->setTextColor(theme::kAccent);
    label->setFont(pf::Font::systemFont(kCaptionFont));
    return label;
}

void styleInput(pf::TextField& field) {
    field.setReturnKeyType(pf::ReturnKeyType::Done);
    field.setTextColor(theme::kBodyText);
    field.setFont(pf::Font::systemFont(kInputFont));
    field.setBackgroundColor(theme::kScreenBackground);
    field.layer().setCornerRadius(kInputRadius);
    // The text starts where the content box's does.
    field.setLeftView(std::make_shared<pf::View>(pf::Rect(0, 0, kInputPadding, 1)));
    field.setLeftViewMode(pf::TextFieldViewMode::Always);
}

void styleInput(pf::TextView& view) {
    view.setTextColor(theme::kBodyText);
    view.setFont(pf::Font::systemFont(kInputFont));
    view.setBackgroundColor(theme::kScreenBackground);
    view.layer().setCornerRadius(kInputRadius);
}

std::shared_ptr<pf::View> doneToolbar(double width, std::function<void()> done) {
    auto bar = std::make_shared<pf::Toolbar>(pf::Rect(0, 0, width, kToolbarHeight));
    bar->setBarStyle(pf::BarStyle::Default);
    // The flexible space takes up the spare width and pushes "完成" to the right end.
    bar->setItems({pf::BarButtonItem::withSystemItem(pf::BarButtonSystemItem::FlexibleSpace),
                   pf::BarButtonItem::withTitle("完成", pf::BarButtonItemStyle::Done,
                                                [done = std::move(done)](pf::BarButtonItem&) { done(); })});
    return bar;
}

// The missing case is tested first, so the value is read only when there is one. No value, "" and
// "  " all count as blank.
bool isBlank(const std::optional<std::string>& value) { return !value || pf::Text::trim(*value).empty(); }

bool timeIsTaken(const std::string& time, const std::string& exceptClockId) {
    return MyhealthDataBase::shareDataBase().hasClockAtTime(time, exceptClockId);
}

void replaceReminders(const std::string& clockId, const std::string& time, const MyHealthPlanSetView& form) {
    // This call always passes false and clears the old schedule. The next passes the form's
    // switch, so a clock that is off is merely withdrawn twice.
    QRBTools::postLocalNotification(clockId, time, form.repeatStateString(), form.ringStr(), form.tagStr(), false);
    QRBTools::postLocalNotification(clockId, time, form.repeatStateString(), form.ringStr(), form.tagStr(),
                                    pf::Text::boolValue(form.typeStr()));
}

void askToSave(const std::shared_ptr<pf::AlertViewDelegate>& screen) {
    auto alert = pf::AlertView::create(kAskSave, std::nullopt, nullptr, std::string("退出"), {"保存"});
    // The alert gets only a weak reference, so the pointer passed in must share ownership with the
    // screen itself, or the delegate would be gone by the time of the answer.
    alert->setDelegate(std::weak_ptr<pf::AlertViewDelegate>(screen));
    alert->show();
}

std::string repeatDaysLines(const std::string& repeat) {
    static const std::string kComma = "、";
    std::vector<std::size_t> ends;  // where each name's comma ends
    // Stores the position just past each comma. The comma takes several bytes in UTF-8, so its
    // full size is added; a break one byte on would split the character.
    for (std::size_t at = repeat.find(kComma); at != std::string::npos; at = repeat.find(kComma, at + 1))
        ends.push_back(at + kComma.size());
    // One more name than commas; an empty text counts as one name and comes back unchanged.
    const std::size_t names = ends.size() + 1;
    if (names <= kRepeatDaysOnOneLine) return repeat;
    std::string lines = repeat;
    // Rounding up gives the first line the extra name. Five names have four commas, and (5 + 1) /
    // 2 - 1 = 2 picks the third, for lines of three and two. At least five names reach this point,
    // so the index is in range.
    lines.insert(ends[(names + 1) / 2 - 1], "\n");
    return lines;
}

void showRepeatDays(pf::Label& label, const std::string& repeat) {
    label.setText(repeatDaysLines(repeat));
    // Room for the line break that repeatDaysLines may have put in.
    label.setNumberOfLines(2);
    label.setAdjustsFontSizeToFitWidth(true);
    label.setMinimumScaleFactor(kRepeatDaysLeastScale);
}

}  // namespace plan_form
