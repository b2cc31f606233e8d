/*
 * Shows either a date page or a two-wheel value page, each built on first request, and passes
 * choices to the delegate. The chosen numbers live in integerNum_ and floatNum_; wheel turns write
 * them and report() sends both. Presets and the delegate should be set before bloodView() is first
 * called, because the wheels are placed and the first report sent only then.
 */
#include "monitoring/QDBloodSugarPicker.h"

#include "monitoring/ReadingWheels.h"

QDBloodSugarPicker::QDBloodSugarPicker(pf::Rect frame)
    : pf::View(frame), numArr_(ReadingWheels::range(1, 29)), pointArr_(ReadingWheels::range(0, 9)) {}

pf::DatePicker& QDBloodSugarPicker::datePicker() {
    // Hides the other page only if it exists; asking for one page never builds the other.
    if (bloodView_) bloodView_->setHidden(true);
    if (!datePicker_) {
        datePicker_ = ReadingWheels::makeDatePage(bounds());
        datePicker_->addTarget(this, [this](pf::Control&) { datePick(); }, pf::ControlEvents::ValueChanged);
        addSubview(datePicker_);
    }
    datePicker_->setHidden(false);
    return *datePicker_;
}

pf::View& QDBloodSugarPicker::bloodView() {
    if (datePicker_) datePicker_->setHidden(true);
    if (!bloodView_) {
        bloodSugarPicker_ = std::make_shared<pf::PickerView>();
        bloodView_ = ReadingWheels::makeValuePage(bounds(), {{".", 16, 5}, {"mmol/L", 15, 80}}, bloodSugarPicker_);
        // The data source comes before the selectRow calls below, which need rows to select from.
        bloodSugarPicker_->setDataSource(this);
        bloodSugarPicker_->setDelegate(this);
        addSubview(bloodView_);
        // Only the whole part has a default. The tenths keep their preset, so 0 and 3 start at 5 .
        // 3.
        if (integerNum_ == 0) integerNum_ = 5;
        // The 1 is the first value of numArr_ and must follow the constructor's range: 5 sits at
        // index 4.
        bloodSugarPicker_->selectRow(ReadingWheels::rowFor(integerNum_, 1, int(numArr_.size())), 0, true);
        bloodSugarPicker_->selectRow(ReadingWheels::rowFor(floatNum_, 0, int(pointArr_.size())), 1, true);
        report();
    }
    bloodView_->setHidden(false);
    return *bloodView_;
}

void QDBloodSugarPicker::datePick() {
    if (pickDelegate_ && datePicker_) pickDelegate_->datePickerSelected(datePicker_->date());
}

int QDBloodSugarPicker::numberOfRowsInComponent(pf::PickerView&, int component) {
    return int(component == 0 ? numArr_.size() : pointArr_.size());
}

double QDBloodSugarPicker::widthForComponent(pf::PickerView&, int) { return ReadingWheels::kRow; }
double QDBloodSugarPicker::rowHeightForComponent(pf::PickerView&, int) { return ReadingWheels::kRow; }

std::shared_ptr<pf::View> QDBloodSugarPicker::viewForRow(pf::PickerView&, int row, int component,
                                                         std::shared_ptr<pf::View>) {
    // The row is used as an index without a check, so it must lie within the count given by
    // numberOfRowsInComponent.
    return component == 0 ? ReadingWheels::makeRow(numArr_[std::size_t(row)], -2, true)
                          : ReadingWheels::makeRow(pointArr_[std::size_t(row)], 2, true);
}

void QDBloodSugarPicker::didSelectRow(pf::PickerView&, int row, int component) {
    if (component == 0) {
        integerNum_ = numArr_[std::size_t(row)];
    } else {
        floatNum_ = pointArr_[std::size_t(row)];
    }
    // The wheel that was not turned contributes its stored value, which may be a preset outside
    // its range.
    report();
}

void QDBloodSugarPicker::report() {
    if (pickDelegate_) pickDelegate_->bloodPickerSelectInteger(integerNum_, floatNum_);
}
