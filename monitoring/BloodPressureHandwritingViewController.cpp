/*
 * Fills in the blood-pressure part of the reading entry screen: createUI makes two value rows and
 * one picker, a tapped row opens its page, and the picker reports each choice back into the row's
 * label. The entry thus lives in two places: the labels show whether a value was entered, and the
 * picker's numbers are what storeReading saves. createUI has to run before a page is opened or a
 * reading is checked or stored, since those steps use the picker and rows it makes.
 */
#include "monitoring/BloodPressureHandwritingViewController.h"

#include "records/BloodLevelRules.h"
#include "records/MonitorDatabase.h"
#include "platform/core/Text.h"

void BloodPressureHandwritingViewController::createUI(pf::View& card, pf::Rect pickerFrame) {
    lastModel_ = MonitorDatabase::shareDatabase()->selectLastItemWithCYBH(CYBH());
    // A record without a main key is taken as no earlier reading, and a blank model then supplies
    // the picker's starting numbers.
    if (!lastModel_.mainKey()) lastModel_ = BloodpressureModel();

    timeButton().addTarget(this, [this](pf::Control&) { showTimePicker(); }, pf::ControlEvents::TouchUpInside);
    const double cw = card.bounds().width();
    bloodButton_ = std::make_shared<QDPickerButton>();
    bloodButton_->setFrame(pf::Rect(0, 0, cw, 50));
    bloodButton_->createSelectedView("舒张压/收缩压", "请输入血压值");
    bloodButton_->addTarget(this, [this](pf::Control&) { showBloodPicker(); }, pf::ControlEvents::TouchUpInside);
    card.addSubview(bloodButton_);
    heartrateButton_ = std::make_shared<QDPickerButton>();
    heartrateButton_->setFrame(pf::Rect(0, 50, cw, 50));
    heartrateButton_->createSelectedView("心率", "请输入心率");
    heartrateButton_->addTarget(this, [this](pf::Control&) { showHeartRatePicker(); },
                                pf::ControlEvents::TouchUpInside);
    card.addSubview(heartrateButton_);

    picker_ = std::make_shared<QDCustomPickView>(pickerFrame);
    picker_->setHidden(true);
    picker_->setPickDelegate(this);
    // The model keeps its figures as text, so they are turned into numbers here, before a page can
    // be opened.
    picker_->setSystolicNum(BloodLevelRules::wholeNumber(lastModel_.systolic()));
    picker_->setDiastolicNum(BloodLevelRules::wholeNumber(lastModel_.diastolic()));
    picker_->setHeartRateNum(BloodLevelRules::wholeNumber(lastModel_.heartrate()));
    containerView().addSubview(picker_);
}

// The time, pressure and heart-rate rows share one picker, which starts hidden; each handler first
// reveals it and then switches it to its own page.
void BloodPressureHandwritingViewController::showTimePicker() {
    revealPicker(*picker_);
    picker_->datePicker();
}

void BloodPressureHandwritingViewController::showBloodPicker() {
    revealPicker(*picker_);
    picker_->bloodView();
}

void BloodPressureHandwritingViewController::showHeartRatePicker() {
    revealPicker(*picker_);
    picker_->heartRateView();
}

void BloodPressureHandwritingViewController::bloodPickerSelectSystolic(std::int64_t systolic, std::int64_t diastolic) {
    // missingValue reads the number at the start of this text, 120 in "120 / 80", so the row has
    // to begin with a figure to count as filled.
    bloodButton_->inputLabel().setText(pf::format("%d / %d", systolic, diastolic));
}

void BloodPressureHandwritingViewController::heartRatePickerSelect(std::int64_t heartRate) {
    heartrateButton_->inputLabel().setText(pf::format("%d", heartRate));
}

bool BloodPressureHandwritingViewController::hasPickedValue() const {
    // Both values are required. The heart rate is judged by its row because the picker's own
    // number is preset from the last reading, before anything is entered.
    return picker_->diastolicNum() >= 1 && pf::Text::integerValue(heartrateButton_->inputLabel().text()) >= 1;
}

std::optional<std::string> BloodPressureHandwritingViewController::missingValue() const {
    // The picker can already hold a diastolic value such as 80 while the pressure row is still
    // unfilled, so both are tested. An empty result means nothing is missing.
    if (picker_->diastolicNum() == 0 || pf::Text::integerValue(bloodButton_->inputLabel().text()) <= 0) {
        return std::string("请填入血压值");
    }
    if (pf::Text::integerValue(heartrateButton_->inputLabel().text()) <= 0) return std::string("请填入心率值");
    return std::nullopt;
}

bool BloodPressureHandwritingViewController::storeReading(const std::string& checkTime) {
    // The pressures are read once and used for the grade as well as the saved figures, so the
    // state always belongs to the numbers stored beside it.
    const std::int64_t systolic = picker_->systolicNum(), diastolic = picker_->diastolicNum();
    BloodpressureModel m;
    m.setKeyID("0");
    m.setCheckTime(checkTime);
    m.setCreateTime(serverNow());
    m.setUserID(accountNumber());
    m.setPersonID(CYBH());
    m.setState(pf::format("%d", BloodLevelRules::judgeBloodPressureStateWithSystolic(systolic, diastolic)));
    m.setSystolic(pf::format("%d", systolic));
    m.setDiastolic(pf::format("%d", diastolic));
    // The heart rate comes from the picker and not from its row, so call missingValue first;
    // without that check a preset number could be saved as if entered.
    m.setHeartrate(pf::format("%d", picker_->heartRateNum()));
    m.setSource("L");
    m.setEquipmentID("0");
    m.setIseffective("Y");
    return MonitorDatabase::shareDatabase()->addValueWithModel(m);
}

void BloodPressureHandwritingViewController::tellOpener() {
    // The pointer is null when no opener has been set, and the report is then skipped.
    if (auto* d = addDelegate_.get()) d->addBloodPressureDataSuccess();
}
