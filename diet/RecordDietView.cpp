/*
 * Builds the sheet on which a meal and a day are chosen, and passes each tap on to its delegate.
 * createViewWithName lays everything out and must run before the other methods, which use the
 * views it creates. The chosen day lives in dateStr_: it starts as today, is changed by the
 * toolbar's done item and is handed over on save. The chosen meal is not kept here; the owner
 * learns it from the button passed with the tap.
 */
#include "diet/RecordDietView.h"

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/ImageView.h"

namespace {
const pf::Color kBadge = pf::Color::rgb(105, 195, 225);
const pf::Color kRule = pf::Color::rgb(239, 239, 239);
constexpr double kBadgeWidth = 20, kPicture = 20, kPictureLeft = 5, kTitleWidth = 50;
constexpr double kSide = 20, kLineHeight = 40, kNameTop = 60, kDateTop = 100;
constexpr double kFootButtonWidth = 120, kFootButtonHeight = 30, kFootBottom = 20;
constexpr double kWheelHeight = 216, kToolbarHeight = 44;
// Titles and pictures share one index, 0 to 3, which is also the button's tag less kFirstMealTag.
// A change of order must be made in both arrays.
constexpr const char* kTitles[] = {"早餐", "午餐", "晚餐", "加餐"};
constexpr const char* kPictures[] = {"breakfastDetail.png", "lunchDetail.png", "supperDetail.png", "extraDetail.png"};
constexpr const char* kEarliestDay = "1900-01-01";

std::shared_ptr<pf::View> rule(pf::Rect frame, const pf::Color& colour) {
    auto line = std::make_shared<pf::View>(frame);
    line->setBackgroundColor(colour);
    return line;
}
}  // namespace

// Meant to run once for each sheet: it adds views without removing earlier ones, so a second call
// would lay a new set over the first.
void RecordDietView::createViewWithName(const std::string& name) {
    const double w = pf::Screen::main().size().width;
    auto badge = std::make_shared<pf::Label>(pf::Rect(0, 0, kBadgeWidth, kMealRowHeight));
    badge->setText("记\n录");
    badge->setNumberOfLines(2);
    badge->setFont(pf::Font::systemFont(13));
    badge->setTextAlignment(pf::TextAlignment::Center);
    badge->setBackgroundColor(kBadge);
    badge->setTextColor(pf::Color::whiteColor());
    addSubview(badge);
    // The four buttons share the width the badge leaves. On a screen 320 wide each gets 75,
    // starting at 20, 95, 170 and 245.
    const double buttonWidth = (w - kBadgeWidth) / 4;
    for (int i = 0; i < 4; ++i) {
        auto button = std::make_shared<pf::Button>(pf::ButtonType::System);
        button->setFrame(pf::Rect(kBadgeWidth + i * buttonWidth, 0, buttonWidth, kMealRowHeight));
        button->setTag(kFirstMealTag + i);
        button->setBackgroundColor(pf::Color::whiteColor());
        button->addTarget(this, [this](pf::Control& b) { clickBtn(static_cast<pf::Button&>(b)); },
                          pf::ControlEvents::TouchUpInside);
        // Called after setFrame, because the picture is centred by the button's height.
        createButton(*button, i);
        mealButtons_[static_cast<std::size_t>(i)] = button;
        addSubview(button);
    }
    addSubview(rule(pf::Rect(0, kMealRowHeight, w, 0.5), kRule));

    nameLabel_ = std::make_shared<pf::Label>(pf::Rect(kSide, kNameTop, w - 2 * kSide, kLineHeight));
    nameLabel_->setText("食物：" + name);
    nameLabel_->setFont(pf::Font::systemFont(16));
    nameLabel_->setTextColor(pf::Color::black());
    addSubview(nameLabel_);
    // Lies on the last point of the name line: 60 + 40 - 1 = 99.
    addSubview(rule(pf::Rect(kSide, kNameTop + kLineHeight - 1, w - 2 * kSide, 1), pf::Color::lightGray()));

    // Set at once, so that saving without opening the wheel sends today.
    dateStr_ = pf::DateFormatter::formatDate(pf::Date::now(), kDayPattern);
    const pf::Rect dateLine(kSide, kDateTop, w - 2 * kSide, kLineHeight);
    dateLabel_ = std::make_shared<pf::Label>(dateLine);
    dateLabel_->setText("日期：" + dateStr_);
    dateLabel_->setFont(pf::Font::systemFont(16));
    dateLabel_->setTextColor(pf::Color::black());
    addSubview(dateLabel_);
    // The field covers the label exactly and is added after it, so a tap on the date reaches the
    // field and brings up the wheel. Its text and caret are clear, which leaves the label to show
    // the day.
    dateField_ = std::make_shared<pf::TextField>(dateLine);
    dateField_->setTextColor(pf::Color::clear());
    dateField_->setTintColor(pf::Color::clear());
    addSubview(dateField_);
    addSubview(rule(pf::Rect(kSide, dateLine.maxY() + 1 - 0.5, w - 2 * kSide, 0.5), pf::Color::lightGray()));
    // Needs dateField_, to which it attaches the wheel and the toolbar.
    createDatePicker();

    // The buttons stand at 200 - 20 - 30 = 150 from the sheet's top.
    const double footTop = kHeight - kFootBottom - kFootButtonHeight;
    cancelButton_ = std::make_shared<pf::Button>(pf::ButtonType::Custom);
    cancelButton_->setFrame(pf::Rect(kSide, footTop, kFootButtonWidth, kFootButtonHeight));
    cancelButton_->setImage(pf::Image::imageNamed("record_meal_cancel"), pf::ControlState::Normal);
    cancelButton_->addTarget(this, [this](pf::Control&) { clickCancelBtn(); }, pf::ControlEvents::TouchUpInside);
    addSubview(cancelButton_);
    recordButton_ = std::make_shared<pf::Button>(pf::ButtonType::Custom);
    recordButton_->setFrame(pf::Rect(w - kSide - kFootButtonWidth, footTop, kFootButtonWidth, kFootButtonHeight));
    recordButton_->setImage(pf::Image::imageNamed("record_meal"), pf::ControlState::Normal);
    recordButton_->setImage(pf::Image::imageNamed("record_meal_1"), pf::ControlState::Highlighted);
    recordButton_->addTarget(this, [this](pf::Control&) { clickSaveBtn(); }, pf::ControlEvents::TouchUpInside);
    addSubview(recordButton_);
}

// number indexes the title and picture arrays unchecked and must be 0 to 3.
void RecordDietView::createButton(pf::Button& button, int number) {
    const double h = button.frame().height();
    // In a row 40 high the picture sits at 10. The title starts at its right edge, 25, and ends at
    // 75, which just fills a button on a screen 320 wide.
    auto picture = std::make_shared<pf::ImageView>(pf::Rect(kPictureLeft, (h - kPicture) / 2, kPicture, kPicture));
    picture->setImage(pf::Image::imageNamed(kPictures[number]));
    button.addSubview(picture);
    auto title = std::make_shared<pf::Label>(pf::Rect(picture->frame().maxX(), 0, kTitleWidth, kLineHeight));
    title->setText(kTitles[number]);
    title->setFont(pf::Font::systemFont(14));
    title->setTextColor(pf::Color::black());
    title->setTextAlignment(pf::TextAlignment::Center);
    button.addSubview(title);
}

void RecordDietView::createDatePicker() {
    const double w = pf::Screen::main().size().width;
    picker_ = std::make_shared<pf::DatePicker>(pf::Rect(0, 0, w, kWheelHeight));
    picker_->setDatePickerMode(pf::DatePickerMode::Date);
    picker_->setMinimumDate(pf::DateFormatter::parseDate(kEarliestDay, kDayPattern));
    // The latest day a meal can be recorded for is today.
    picker_->setMaximumDate(pf::Date::now());
    picker_->setDate(pf::Date::now());
    toolbar_ = std::make_shared<pf::Toolbar>(pf::Rect(0, 0, w, kToolbarHeight));
    // Both items share one handler, and changeDate tells them apart by tag.
    auto tapped = [this](pf::BarButtonItem& item) { changeDate(item); };
    auto cancel = pf::BarButtonItem::withSystemItem(pf::BarButtonSystemItem::Cancel, tapped);
    cancel->setTag(kCancelItemTag);
    auto done = pf::BarButtonItem::withSystemItem(pf::BarButtonSystemItem::Done, tapped);
    done->setTag(kDoneItemTag);
    // The flexible space pushes the done item to the far end of the bar.
    toolbar_->setItems({cancel, pf::BarButtonItem::withSystemItem(pf::BarButtonSystemItem::FlexibleSpace), done});
    dateField_->setInputView(picker_);
    dateField_->setInputAccessoryView(toolbar_);
}

void RecordDietView::changeDate(pf::BarButtonItem& item) {
    // Turning the wheel alone changes nothing; its day is read here, when the done item is tapped.
    // Cancel leaves dateStr_ and the label alone, but the wheel is not turned back. Either way the
    // field gives up focus, which puts the wheel away.
    if (item.tag() != kCancelItemTag) {
        dateStr_ = pf::DateFormatter::formatDate(picker_->date(), kDayPattern);
        dateLabel_->setText("日期：" + dateStr_);
    }
    dateField_->resignFirstResponder();
}

void RecordDietView::clickBtn(pf::Button& button) {
    if (auto* d = delegate()) d->clickTheMeal(button);
}

void RecordDietView::clickSaveBtn() {
    // The day goes out as text in kDayPattern, such as 2020-01-31. Without a delegate the tap does
    // nothing, as with the other two buttons' handlers.
    if (auto* d = delegate()) d->saveTheMealWithDate(dateStr_);
}

void RecordDietView::clickCancelBtn() {
    if (auto* d = delegate()) d->cancelRecordTheMeal();
}
