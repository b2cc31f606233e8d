/*
 * Lets the user enter one blood-sugar value with its kind and stores it as a reading. createUI
 * builds the rows and a single hidden picker that serves both time and value; the picker reports
 * back through bloodPickerSelectInteger, which updates the row's text and measure_ together. The
 * kind buttons go through markKind, which keeps measureTime_ and the marks in step. The checks
 * before saving read the row, while storeReading writes measure_ and measureTime_.
 */
#include "monitoring/BloodSugarHandWritingViewController.h"

#include <cmath>

#include "records/BloodLevelRules.h"
#include "records/BloodSugarDatabase.h"
#include "screens/Theme.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"

namespace {
const pf::Color kMarked = theme::kAccent;
const pf::Color kPlain = theme::kBodyText;
}  // namespace

// Cuts off further decimals instead of rounding: "5.67" gives 5 whole, 56.7 tenths cut to 56, and
// 56 - 50 = 6, so the wheels start at 5 and 6.
std::pair<std::int64_t, std::int64_t> BloodSugarHandWritingViewController::startOfValue(
    const std::optional<std::string>& measure) {
    const std::string text = measure.value_or("");
    const std::int64_t whole = pf::Text::integerValue(text);
    const float tenths = pf::Text::floatValue(text) * 10.0f;
    return {whole, std::int64_t(std::trunc(tenths)) - whole * 10};
}

void BloodSugarHandWritingViewController::createUI(pf::View& card, pf::Rect pickerFrame) {
    lastModel_ = BloodSugarDatabase::shareBloodSugarDatabase()->selectLastItemWithCYBH(CYBH());
    // A result without a main key means the member has no usable reading; a fresh model then
    // supplies the starting value.
    if (!lastModel_.mainKey()) lastModel_ = BloodSugarModel();
    measure_ = BloodLevelRules::measureValue(lastModel_.measure());

    timeButton().addTarget(this, [this](pf::Control&) { showTimePicker(); }, pf::ControlEvents::TouchUpInside);
    const double cw = card.bounds().width();
    measureButton_ = std::make_shared<QDPickerButton>();
    measureButton_->setFrame(pf::Rect(0, 0, cw, 50));
    measureButton_->createSelectedView("血糖", "请输入血糖值");
    measureButton_->addTarget(this, [this](pf::Control&) { showBloodPicker(); }, pf::ControlEvents::TouchUpInside);
    card.addSubview(measureButton_);

    auto stateLabel = std::make_shared<pf::Label>(pf::Rect(10, 50, cw / 2 - 10, 50));
    stateLabel->setText("测量状态");
    stateLabel->setTextColor(kPlain);
    stateLabel->setFont(pf::Font::systemFont(18));
    card.addSubview(stateLabel);

    const double W = pf::Screen::main().size().width;
    // On a 320-point screen this is 300 / 4 - 20 = 55; the second button starts 5 points further
    // on and takes the rest of the card.
    const double stomachWidth = (W - 20) / 4 - 20;
    stomachButton_ = std::make_shared<QDPickerButton>();
    stomachButton_->setFrame(pf::Rect(cw / 2, 50, stomachWidth, 50));
    stomachButton_->createSwitchStomachButtonWithTitle("空腹");
    dinnerButton_ = std::make_shared<QDPickerButton>();
    const double dinnerX = stomachButton_->frame().maxX() + 5;
    dinnerButton_->setFrame(pf::Rect(dinnerX, 50, cw - dinnerX, 50));
    dinnerButton_->createSwitchStomachButtonWithTitle("餐后2小时");
    for (auto& b : {stomachButton_, dinnerButton_}) {
        b->addTarget(this, [this](pf::Control& c) { selectMeasureTime(static_cast<pf::Button&>(c)); },
                     pf::ControlEvents::TouchUpInside);
        card.addSubview(b);
    }
    // Needs both buttons to exist, since it sets the picture and colour of each.
    markKind(0);

    picker_ = std::make_shared<QDBloodSugarPicker>(pickerFrame);
    picker_->setHidden(true);
    picker_->setPickDelegate(this);
    const auto [whole, tenths] = startOfValue(lastModel_.measure());
    picker_->setIntegerNum(whole);
    picker_->setFloatNum(tenths);
    // Added to the container and not to the card, in the frame the caller chose for it.
    containerView().addSubview(picker_);
}

// Sets both buttons on every call, so exactly one is marked. Kind 2 marks 餐后2小时 and any other
// value marks 空腹; the calls here pass 0 or 2.
void BloodSugarHandWritingViewController::markKind(std::int64_t kind) {
    measureTime_ = kind;
    const bool dinner = kind == 2;
    stomachButton_->imageV().setImage(pf::Image::imageNamed(dinner ? "bloodsugar_button_nomark" : "bloodsugar_button_select"));
    stomachButton_->nameLabel().setTextColor(dinner ? kPlain : kMarked);
    dinnerButton_->imageV().setImage(pf::Image::imageNamed(dinner ? "bloodsugar_button_select" : "bloodsugar_button_nomark"));
    dinnerButton_->nameLabel().setTextColor(dinner ? kMarked : kPlain);
}

// Both buttons share this handler, so the sender's address decides the kind.
void BloodSugarHandWritingViewController::selectMeasureTime(pf::Button& sender) {
    markKind(&sender == dinnerButton_.get() ? 2 : 0);
}

// The time and value rows share one picker: it is revealed first and then switched to the page
// that was asked for.
void BloodSugarHandWritingViewController::showTimePicker() {
    revealPicker(*picker_);
    picker_->datePicker();
}

void BloodSugarHandWritingViewController::showBloodPicker() {
    revealPicker(*picker_);
    picker_->bloodView();
}

// Wheels at 6 and 3 give "6.3". measure_ is read back from that text, so the stored value is the
// one shown.
void BloodSugarHandWritingViewController::bloodPickerSelectInteger(std::int64_t integerNum, std::int64_t floatNum) {
    const std::string text = pf::format("%d.%d", integerNum, floatNum);
    measureButton_->inputLabel().setText(text);
    measure_ = BloodLevelRules::measureValue(text);
}

// Reads the row and not measure_, because measure_ already holds the last reading's value before
// anything is picked.
double BloodSugarHandWritingViewController::rowValue() const {
    return BloodLevelRules::measureValue(measureButton_->inputLabel().text());
}

bool BloodSugarHandWritingViewController::hasPickedValue() const { return rowValue() > 0; }

// Draws the line at zero like hasPickedValue, so the two cannot disagree about an entry.
std::optional<std::string> BloodSugarHandWritingViewController::missingValue() const {
    if (rowValue() <= 0) return std::string("请输入血糖值");
    return std::nullopt;
}

// Returns what the database reports for the insert. The level is judged from the same kind and
// value that are stored; a picked 6.3 is written as "6.30", a form startOfValue can read the next
// time.
bool BloodSugarHandWritingViewController::storeReading(const std::string& checkTime) {
    BloodSugarModel m;
    m.setKeyID("0");
    m.setUserID(accountNumber());
    m.setPersonID(CYBH());
    m.setCheckTime(checkTime);
    m.setCreateTime(serverNow());
    m.setState(BloodLevelRules::judgeBloodSugarStateWithMeasureTime(measureTime_, measure_));
    m.setMeasure(pf::format("%.02f", measure_));
    m.setMeasureTime(pf::format("%d", measureTime_));
    m.setSource("L");
    m.setEquipmentID("0");
    m.setIseffective("Y");
    return BloodSugarDatabase::shareBloodSugarDatabase()->addItemWithModel(m);
}

// The opener may be gone by now, in which case nobody is told.
void BloodSugarHandWritingViewController::tellOpener() {
    if (auto* d = addDelegate_.get()) d->addBloodSugarDataSuccess();
}
