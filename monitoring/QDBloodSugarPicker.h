#pragma once
// The picker at the foot of the blood-sugar entry: 216 points high, one page visible at a
// time: the date page (date and clock time) or the value page (a wheel of whole mmol/L,
// 1 to 29, and a wheel of tenths, 0 to 9, shown as "5 . 0 mmol/L").
//
// Pages are built when first shown and then stay; showing a page again neither moves its
// wheels nor reports anything. The value page, when built, starts its wheels at the
// owner's preset (integerNum, floatNum) - 5 . 0 when integerNum is 0 - and reports the
// current values once. A preset outside a wheel places it at its nearest end row, and the
// report still carries the preset. Every turn of a wheel reports both values; only a turn
// of the date wheels reports a date. The picker stores nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/View.h"

class BloodSugarPickerDelegate {
public:
    virtual ~BloodSugarPickerDelegate() = default;
    virtual void datePickerSelected(const pf::Date& date) { (void)date; }
    virtual void bloodPickerSelectInteger(std::int64_t integerNum, std::int64_t floatNum) {
        (void)integerNum, (void)floatNum;
    }
};

class QDBloodSugarPicker : public pf::View, public pf::PickerViewDataSource, public pf::PickerViewDelegate {
public:
    explicit QDBloodSugarPicker(pf::Rect frame = pf::Rect(0, 0, 320, 216));
    std::string className() const override { return "QDBloodSugarPicker"; }

    BloodSugarPickerDelegate* pickDelegate() const { return pickDelegate_; }
    void setPickDelegate(BloodSugarPickerDelegate* d) { pickDelegate_ = d; }
    const std::vector<std::int64_t>& numArr() const { return numArr_; }
    const std::vector<std::int64_t>& pointArr() const { return pointArr_; }
    std::int64_t integerNum() const { return integerNum_; }
    void setIntegerNum(std::int64_t v) { integerNum_ = v; }
    std::int64_t floatNum() const { return floatNum_; }
    void setFloatNum(std::int64_t v) { floatNum_ = v; }

    // Show a page (hiding the other) and return it.
    pf::DatePicker& datePicker();
    pf::View& bloodView();
    // The wheels of the value page; null until it is built.
    pf::PickerView* bloodSugarPicker() const { return bloodSugarPicker_.get(); }
    void datePick();

    int numberOfComponents(pf::PickerView&) override { return 2; }
    int numberOfRowsInComponent(pf::PickerView&, int component) override;
    double widthForComponent(pf::PickerView&, int) override;
    double rowHeightForComponent(pf::PickerView&, int) override;
    std::shared_ptr<pf::View> viewForRow(pf::PickerView&, int row, int component, std::shared_ptr<pf::View>) override;
    void didSelectRow(pf::PickerView&, int row, int component) override;

private:
    void report();

    BloodSugarPickerDelegate* pickDelegate_ = nullptr;
    std::vector<std::int64_t> numArr_, pointArr_;
    std::int64_t integerNum_ = 0, floatNum_ = 0;
    std::shared_ptr<pf::DatePicker> datePicker_;
    std::shared_ptr<pf::View> bloodView_;
    std::shared_ptr<pf::PickerView> bloodSugarPicker_;
};
