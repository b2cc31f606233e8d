/*
 * Lays out the frame common to typed entry and runs its save and leave paths, while the derived
 * screen supplies the card's content, the checks and the storing. viewDidLoad creates the scroll
 * area, time row and card first and calls createUI last, when these parts exist. The save button
 * and the alert's save choice both end in save(), so they share the same checks and failure
 * handling. The text of the time row is itself the state: showDate writes it and save() parses it
 * back.
 */
#include "monitoring/ReadingEntryScreen.h"

#include "foundation/SignedInAccount.h"
#include "foundation/ui/QRBTools.h"
#include "monitoring/MonitoringArtwork.h"
#include "screens/Theme.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/NavigationController.h"

namespace {
constexpr double kSide = 10, kRowHeight = 50, kCardHeight = 100, kRadius = 8;
constexpr double kSaveSide = 25, kSaveTop = 30, kSaveInset = 20;
constexpr double kPickerFromBottom = 280;
}  // namespace

void ReadingEntryScreen::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    setBarTitle(screenTitle());
    const pf::Size screen = pf::Screen::main().size();
    const double W = screen.width, H = screen.height;

    saveButton_ = std::make_shared<pf::Button>(pf::Rect(W - kSaveInset - kSaveSide, kSaveTop, kSaveSide, kSaveSide),
                                               pf::ButtonType::System);
    saveButton_->setBackgroundImage(pf::Image::imageNamed("new_right_save_data"), pf::ControlState::Normal);
    saveButton_->setBackgroundImage(pf::Image::imageNamed("upload_data_pressure_click"), pf::ControlState::Highlighted);
    saveButton_->addTarget(this, [this](pf::Control&) { rightButtonClick(); }, pf::ControlEvents::TouchUpInside);
    navigationView()->addSubview(saveButton_);

    scrollView_ = std::make_shared<pf::ScrollView>(contentView()->bounds());
    contentView()->addSubview(scrollView_);
    const pf::Rect pickerFrame(0, H - kPickerFromBottom, W, kPickerHeight);
    // The content reaches past the picker: on a screen 667 high the picker spans 387 to 603, and
    // spaceBelowPicker() is added to 603.
    containerView_ = std::make_shared<pf::View>(pf::Rect(0, 0, W, pickerFrame.maxY() + spaceBelowPicker()));
    scrollView_->addSubview(containerView_);
    scrollView_->setContentSize(containerView_->bounds().size);

    timeButton_ = std::make_shared<QDPickerButton>();
    timeButton_->setFrame(pf::Rect(kSide, kSide, W - 2 * kSide, kRowHeight));
    timeButton_->setBackgroundColor(pf::Color::whiteColor());
    timeButton_->layer().setCornerRadius(kRadius);
    timeButton_->createSelectedView("测量时间", QRBTools::setNomalDate()->stringFromDate(pf::Date::now()));
    containerView_->addSubview(timeButton_);

    // The time row ends at 60, so the card spans 70 to 170.
    auto card = std::make_shared<pf::View>(pf::Rect(kSide, timeButton_->frame().maxY() + kSide, W - 2 * kSide,
                                                    kCardHeight));
    card->setBackgroundColor(pf::Color::whiteColor());
    card->layer().setCornerRadius(kRadius);
    containerView_->addSubview(card);
    // The hairline at 50 splits the card into two halves of equal height.
    auto line = std::make_shared<pf::View>(pf::Rect(0, kCardHeight / 2, card->bounds().width(), 0.5));
    line->setBackgroundColor(theme::kScreenBackground);
    card->addSubview(line);
    createUI(*card, pickerFrame);
}

void ReadingEntryScreen::revealPicker(pf::View& picker) {
    picker.setBackgroundColor(pf::Color::whiteColor());
    picker.setHidden(false);
}

void ReadingEntryScreen::showDate(const pf::Date& date) {
    timeButton_->inputLabel().setText(QRBTools::setNomalDate()->stringFromDate(date));
}

std::string ReadingEntryScreen::serverNow() { return QRBTools::setDateFormatter()->stringFromDate(pf::Date::now()); }

std::optional<std::string> ReadingEntryScreen::accountNumber() const {
    return SignedInAccount::memberNumber();
}

// With the row at 08:30 and a save at second 42, the text ending in 08:30:42 is parsed; a device
// on UTC then yields 16:30:42 in server time. A row text that does not parse gives no value, which
// save() reports as a failed store.
std::optional<std::string> ReadingEntryScreen::checkTimeForRow(const std::string& row) {
    const std::string now = serverNow();
    const std::string seconds = now.size() < 2 ? "00" : now.substr(now.size() - 2);
    const auto date = QRBTools::setSecendDate()->dateFromString(row + ":" + seconds);
    if (!date) return std::nullopt;
    return QRBTools::setDateFormatter()->stringFromDate(*date);
}

void ReadingEntryScreen::rightButtonClick() { save(); }

void ReadingEntryScreen::save() {
    if (auto missing = missingValue()) return toast(*missing);
    const auto checkTime = checkTimeForRow(timeButton_->inputLabel().text());
    // storeReading runs only when the check time could be built, and the opener is told before the
    // screen is popped.
    if (!checkTime || !storeReading(*checkTime)) return toast(kStoreFailed);
    tellOpener();
    close();
}

void ReadingEntryScreen::close() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void ReadingEntryScreen::leftBarButtonClick(pf::Button&) {
    // With nothing picked there is nothing to lose, so the screen leaves without asking.
    if (!hasPickedValue()) return close();
    // Shares ownership with the screen but points at its delegate base. The alert receives a weak
    // pointer, so it does not keep the screen alive. The screen must already be held by a shared
    // pointer when this runs.
    auto self = std::shared_ptr<pf::AlertViewDelegate>(shared_from_this(), static_cast<pf::AlertViewDelegate*>(this));
    auto alert = pf::AlertView::create(std::string(), std::string("是否需要保存数据"), nullptr, std::string("返回"),
                                       {"保存"});
    alert->setDelegate(std::weak_ptr<pf::AlertViewDelegate>(self));
    alert->show();
}

void ReadingEntryScreen::clickedButtonAtIndex(pf::AlertView&, int buttonIndex) {
    // Index 1 is 保存; any other index leaves without storing. A save that fails here keeps the
    // screen open, as with the save button.
    if (buttonIndex == 1) {
        save();
    } else {
        close();
    }
}
