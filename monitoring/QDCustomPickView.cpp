/*
 * Offers three pages for entering a reading: date, blood pressure and heart rate. Each is built
 * when first requested, and show() then leaves just that one visible. Two wheel views share one
 * set of data source and delegate methods, which tell them apart by comparing addresses with
 * heartRatePicker_. Presets and the delegate belong before the first request for a page, since the
 * wheels are placed and the starting values reported only while it is built.
 */
#include "monitoring/QDCustomPickView.h"

#include "monitoring/ReadingWheels.h"

// The ranges include both ends, and their first values, 90, 30 and 30, are repeated in the rowFor
// calls below; change them together.
QDCustomPickView::QDCustomPickView(pf::Rect frame)
    : pf::View(frame),
      systolicArr_(ReadingWheels::range(90, 210)),
      diastolicArr_(ReadingWheels::range(30, 120)),
      heartRateArr_(ReadingWheels::range(30, 120)) {}

void QDCustomPickView::show(pf::View* page) {
    // The cast gives the list a single element type. Pages not yet built are null and are skipped.
    for (pf::View* p : {static_cast<pf::View*>(datePicker_.get()), bloodView_.get(), heartRateView_.get()}) {
        if (p) p->setHidden(p != page);
    }
}

pf::DatePicker& QDCustomPickView::datePicker() {
    if (!datePicker_) {
        datePicker_ = ReadingWheels::makeDatePage(bounds());
        // The page is kept, so the target is added once and a turn of the date wheels calls
        // datePick() once.
        datePicker_->addTarget(this, [this](pf::Control&) { datePick(); }, pf::ControlEvents::ValueChanged);
        addSubview(datePicker_);
    }
    show(datePicker_.get());
    return *datePicker_;
}

pf::View& QDCustomPickView::bloodView() {
    if (!bloodView_) {
        bloodPressurePicker_ = std::make_shared<pf::PickerView>();
        bloodView_ = ReadingWheels::makeValuePage(bounds(), {{"收缩压", 16, -10}, {"舒张压", 15, 80}},
                                                  bloodPressurePicker_);
        bloodPressurePicker_->setDataSource(this);
        bloodPressurePicker_->setDelegate(this);
        addSubview(bloodView_);
        // Zero means no preset, and each number is checked alone: a preset systolic of 135 with no
        // diastolic starts at 135 and 80.
        if (systolicNum_ == 0) systolicNum_ = 120;
        if (diastolicNum_ == 0) diastolicNum_ = 80;
        // Turns a value into a row by the first value of its wheel: 120 is at index 30 from 90,
        // and 80 is at index 50 from 30.
        bloodPressurePicker_->selectRow(ReadingWheels::rowFor(systolicNum_, 90, int(systolicArr_.size())), 0, true);
        bloodPressurePicker_->selectRow(ReadingWheels::rowFor(diastolicNum_, 30, int(diastolicArr_.size())), 1, true);
        // Tells the delegate the starting values, so a user who accepts them without turning a
        // wheel has still supplied a reading.
        if (pickDelegate_) pickDelegate_->bloodPickerSelectSystolic(systolicNum_, diastolicNum_);
    }
    show(bloodView_.get());
    return *bloodView_;
}

pf::View& QDCustomPickView::heartRateView() {
    if (!heartRateView_) {
        // Has to be assigned before the data source is set: values() and numberOfComponents()
        // compare against it and would otherwise treat this wheel as the pressure picker.
        heartRatePicker_ = std::make_shared<pf::PickerView>();
        heartRateView_ = ReadingWheels::makeValuePage(bounds(), {{"心率", 16, 40}}, heartRatePicker_);
        heartRatePicker_->setDataSource(this);
        heartRatePicker_->setDelegate(this);
        addSubview(heartRateView_);
        if (heartRateNum_ == 0) heartRateNum_ = 75;
        heartRatePicker_->selectRow(ReadingWheels::rowFor(heartRateNum_, 30, int(heartRateArr_.size())), 0, true);
        if (pickDelegate_) pickDelegate_->heartRatePickerSelect(heartRateNum_);
    }
    show(heartRateView_.get());
    return *heartRateView_;
}

void QDCustomPickView::datePick() {
    // Does nothing without a delegate or before the date page exists, so a direct call is harmless
    // then.
    if (pickDelegate_ && datePicker_) pickDelegate_->datePickerSelected(datePicker_->date());
}

// Any wheel other than the heart-rate one is taken as the pressure picker, where component 0 is
// systolic and the rest diastolic.
const std::vector<std::int64_t>& QDCustomPickView::values(pf::PickerView& wheel, int component) const {
    if (&wheel == heartRatePicker_.get()) return heartRateArr_;
    return component == 0 ? systolicArr_ : diastolicArr_;
}

int QDCustomPickView::numberOfComponents(pf::PickerView& wheel) { return &wheel == heartRatePicker_.get() ? 1 : 2; }

int QDCustomPickView::numberOfRowsInComponent(pf::PickerView& wheel, int component) {
    return int(values(wheel, component).size());
}

double QDCustomPickView::widthForComponent(pf::PickerView&, int) { return ReadingWheels::kRow; }
double QDCustomPickView::rowHeightForComponent(pf::PickerView&, int) { return ReadingWheels::kRow; }

std::shared_ptr<pf::View> QDCustomPickView::viewForRow(pf::PickerView& wheel, int row, int component,
                                                       std::shared_ptr<pf::View>) {
    // The two pressure columns are shifted 20 points in opposite directions; the single heart-rate
    // column stays centred.
    const double offset = &wheel == heartRatePicker_.get() ? 0 : component == 0 ? -20 : 20;
    return ReadingWheels::makeRow(values(wheel, component)[std::size_t(row)], offset, false);
}

void QDCustomPickView::didSelectRow(pf::PickerView& wheel, int row, int component) {
    // Looked up through the same values() that supplies the row counts and labels, so the stored
    // number is the one shown in the row.
    const std::int64_t v = values(wheel, component)[std::size_t(row)];
    if (&wheel == heartRatePicker_.get()) {
        heartRateNum_ = v;
        if (pickDelegate_) pickDelegate_->heartRatePickerSelect(heartRateNum_);
        // The heart-rate wheel also uses component 0, so without this return its value would
        // overwrite the systolic number.
        return;
    }
    (component == 0 ? systolicNum_ : diastolicNum_) = v;
    // Both pressures go out together, the unturned one with its stored value.
    if (pickDelegate_) pickDelegate_->bloodPickerSelectSystolic(systolicNum_, diastolicNum_);
}
