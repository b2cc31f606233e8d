#pragma once
// The picker at the foot of the blood-pressure entry: 216 points high, one of three pages
// visible at a time: the date page, the pressure page (systolic 90 to 210 and diastolic
// 30 to 120 mmHg) and the heart-rate page (30 to 120 beats per minute).
//
// As the blood-sugar picker: pages are built when first shown and stay; a value page,
// when built, starts at the owner's preset (120 / 80 and 75 when a value is 0; the
// nearest end row for a preset outside the wheel) and reports its values once; every turn
// of a wheel reports; the picker stores nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/View.h"

class BloodPressurePickerDelegate {
public:
    virtual ~BloodPressurePickerDelegate() = default;
    virtual void datePickerSelected(const pf::Date& date) { (void)date; }
    virtual void bloodPickerSelectSystolic(std::int64_t systolic, std::int64_t diastolic) {
        (void)systolic, (void)diastolic;
    }
    virtual void heartRatePickerSelect(std::int64_t heartRate) { (void)heartRate; }
};

class QDCustomPickView : public pf::View, public pf::PickerViewDataSource, public pf::PickerViewDelegate {
public:
    explicit QDCustomPickView(pf::Rect frame = pf::Rect(0, 0, 320, 216));
    std::string className() const override { return "QDCustomPickView"; }

    BloodPressurePickerDelegate* pickDelegate() const { return pickDelegate_; }
    void setPickDelegate(BloodPressurePickerDelegate* d) { pickDelegate_ = d; }
    const std::vector<std::int64_t>& systolicArr() const { return systolicArr_; }
    const std::vector<std::int64_t>& diastolicArr() const { return diastolicArr_; }
    const std::vector<std::int64_t>& heartRateArr() const { return heartRateArr_; }
    std::int64_t systolicNum() const { return systolicNum_; }
    void setSystolicNum(std::int64_t v) { systolicNum_ = v; }
    std::int64_t diastolicNum() const { return diastolicNum_; }
    void setDiastolicNum(std::int64_t v) { diastolicNum_ = v; }
    std::int64_t heartRateNum() const { return heartRateNum_; }
    void setHeartRateNum(std::int64_t v) { heartRateNum_ = v; }

    pf::DatePicker& datePicker();
    pf::View& bloodView();
    pf::View& heartRateView();
    pf::PickerView* bloodPressurePicker() const { return bloodPressurePicker_.get(); }
    pf::PickerView* heartRatePicker() const { return heartRatePicker_.get(); }
    void datePick();

    int numberOfComponents(pf::PickerView& wheel) override;
    int numberOfRowsInComponent(pf::PickerView& wheel, int component) override;
    double widthForComponent(pf::PickerView&, int) override;
    double rowHeightForComponent(pf::PickerView&, int) override;
    std::shared_ptr<pf::View> viewForRow(pf::PickerView& wheel, int row, int component,
                                         std::shared_ptr<pf::View>) override;
    void didSelectRow(pf::PickerView& wheel, int row, int component) override;

private:
    void show(pf::View* page);
    const std::vector<std::int64_t>& values(pf::PickerView& wheel, int component) const;

    BloodPressurePickerDelegate* pickDelegate_ = nullptr;
    std::vector<std::int64_t> systolicArr_, diastolicArr_, heartRateArr_;
    std::int64_t systolicNum_ = 0, diastolicNum_ = 0, heartRateNum_ = 0;
    std::shared_ptr<pf::DatePicker> datePicker_;
    std::shared_ptr<pf::View> bloodView_, heartRateView_;
    std::shared_ptr<pf::PickerView> bloodPressurePicker_, heartRatePicker_;
};
