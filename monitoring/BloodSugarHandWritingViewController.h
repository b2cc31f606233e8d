#pragma once
// 手动输入: one blood-sugar reading typed in for a family member. The time row opens the
// picker's date page; the 血糖 row its value page, which starts at the member's newest
// valid reading (cut to one decimal; 5.0 without one) and fills the row with it at once;
// 空腹 / 餐后2小时 choose the kind (fasting at first). Save stores a reading with server
// id "0", source "L", device "0", the level of the value and kind, the value as "%.02f"
// and the kind as "0" or "2", tells addDelegate (addBloodSugarDataSuccess) and closes.
// Without a value the toast "请输入血糖值" shows. See ReadingEntryScreen for the rest.
#include <cstdint>
#include <memory>
#include <string>

#include "monitoring/QDBloodSugarPicker.h"
#include "monitoring/ReadingEntryScreen.h"
#include "platform/core/DelegateRef.h"
#include "services/records/BloodSugarModel.h"

class AddBloodSugarSuccessDelegate {
public:
    virtual ~AddBloodSugarSuccessDelegate() = default;
    virtual void addBloodSugarDataSuccess() {}
};

class BloodSugarHandWritingViewController : public ReadingEntryScreen, public BloodSugarPickerDelegate {
public:
    std::string className() const override { return "BloodSugarHandWritingViewController"; }

    AddBloodSugarSuccessDelegate* addDelegate() const { return addDelegate_.get(); }
    void setAddDelegate(AddBloodSugarSuccessDelegate* d) { addDelegate_.set(d); }
    void setAddDelegate(std::weak_ptr<AddBloodSugarSuccessDelegate> d) { addDelegate_.set(std::move(d)); }

    void showTimePicker();
    void showBloodPicker();
    void selectMeasureTime(pf::Button& sender);

    void datePickerSelected(const pf::Date& date) override { showDate(date); }
    void bloodPickerSelectInteger(std::int64_t integerNum, std::int64_t floatNum) override;

    QDPickerButton& measureButton() { return *measureButton_; }
    QDPickerButton& stomachButton() { return *stomachButton_; }
    QDPickerButton& dinnerButton() { return *dinnerButton_; }
    QDBloodSugarPicker& picker() { return *picker_; }
    const BloodSugarModel& lastModel() const { return lastModel_; }
    double measure() const { return measure_; }
    std::int64_t measureTime() const { return measureTime_; }

    // The wheels' start (whole mmol/L, tenths) for a stored value text: 6.30 gives 6 and 3.
    static std::pair<std::int64_t, std::int64_t> startOfValue(const std::optional<std::string>& measure);

protected:
    std::string screenTitle() const override { return "手动输入"; }
    void createUI(pf::View& card, pf::Rect pickerFrame) override;
    double spaceBelowPicker() const override { return 30; }
    bool hasPickedValue() const override;
    std::optional<std::string> missingValue() const override;
    bool storeReading(const std::string& checkTime) override;
    void tellOpener() override;

private:
    void markKind(std::int64_t kind);
    double rowValue() const;

    pf::DelegateRef<AddBloodSugarSuccessDelegate> addDelegate_;
    std::shared_ptr<QDPickerButton> measureButton_, stomachButton_, dinnerButton_;
    std::shared_ptr<QDBloodSugarPicker> picker_;
    BloodSugarModel lastModel_;
    double measure_ = 0;
    std::int64_t measureTime_ = 0;
};
