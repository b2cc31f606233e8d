#pragma once
// 手动录入: one blood-pressure reading typed in for a family member. The time row opens
// the picker's date page; 舒张压/收缩压 its pressure page ("120 / 80", systolic first); 心率
// its heart-rate page. The pages start at the member's newest valid reading (120 / 80 and
// 75 without one) and fill their rows at once. Save checks, in order, the pressure
// ("请填入血压值") and the heart rate ("请填入心率值"), then stores a reading with server id
// "0", source "L", device "0", the grade of the pressures and the picker's values, tells
// addDelegate (addBloodPressureDataSuccess) and closes. See ReadingEntryScreen.
#include <cstdint>
#include <memory>
#include <string>

#include "monitoring/QDCustomPickView.h"
#include "monitoring/ReadingEntryScreen.h"
#include "platform/core/DelegateRef.h"
#include "services/records/BloodpressureModel.h"

class AddBloodPressureDelegate {
public:
    virtual ~AddBloodPressureDelegate() = default;
    virtual void addBloodPressureDataSuccess() {}
};

class BloodPressureHandwritingViewController : public ReadingEntryScreen, public BloodPressurePickerDelegate {
public:
    std::string className() const override { return "BloodPressureHandwritingViewController"; }

    AddBloodPressureDelegate* addDelegate() const { return addDelegate_.get(); }
    void setAddDelegate(AddBloodPressureDelegate* d) { addDelegate_.set(d); }
    void setAddDelegate(std::weak_ptr<AddBloodPressureDelegate> d) { addDelegate_.set(std::move(d)); }

    void showTimePicker();
    void showBloodPicker();
    void showHeartRatePicker();

    void datePickerSelected(const pf::Date& date) override { showDate(date); }
    void bloodPickerSelectSystolic(std::int64_t systolic, std::int64_t diastolic) override;
    void heartRatePickerSelect(std::int64_t heartRate) override;

    QDPickerButton& bloodButton() { return *bloodButton_; }
    QDPickerButton& heartrateButton() { return *heartrateButton_; }
    QDCustomPickView& picker() { return *picker_; }
    const BloodpressureModel& lastModel() const { return lastModel_; }

protected:
    std::string screenTitle() const override { return "手动录入"; }
    void createUI(pf::View& card, pf::Rect pickerFrame) override;
    double spaceBelowPicker() const override { return 0; }
    bool hasPickedValue() const override;
    std::optional<std::string> missingValue() const override;
    bool storeReading(const std::string& checkTime) override;
    void tellOpener() override;

private:
    pf::DelegateRef<AddBloodPressureDelegate> addDelegate_;
    std::shared_ptr<QDPickerButton> bloodButton_, heartrateButton_;
    std::shared_ptr<QDCustomPickView> picker_;
    BloodpressureModel lastModel_;
};
