/*
 * Lets a time be picked on two wheels and keeps the choice as two texts. The constructor fills the
 * row lists, takes their first entries as the starting choice and stacks band, units and a
 * transparent picker, which asks this view for its rows and reports turns to didSelectRow.
 * Component 0 is the hour and component 1 the minute throughout. A stored time enters through
 * setOldData, which moves the wheels and writes the texts itself, while didSelectRow is the place
 * that also raises isChanged_.
 */
#include "plans/MyHealthPlanDatePickerView.h"

#include <cstdio>

#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/Theme.h"

namespace {

// The radius is half the band's height, which makes its ends full half circles.
constexpr double kBandWidth = 200, kBandHeight = 30, kBandRadius = 15;
constexpr double kUnitSide = 40, kUnitFont = 17;
// The unit labels' centres from the middle of the picker: "时" left of it, "分" right.
constexpr double kHourUnitShift = -10, kMinuteUnitShift = 80;
// Row labels are wider than their wheel and sit off its middle, towards their unit.
constexpr double kRowLabelWidth = 60, kHourLabelX = -20, kMinuteLabelX = 20, kRowFont = 20;

// The callers pass 0 to 59, so two digits and the terminator fit the buffer; 7 becomes "07".
std::string twoDigits(int n) {
    char text[4];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

std::shared_ptr<pf::Label> unitLabel(const char* text) {
    auto label = std::make_shared<pf::Label>(pf::Rect(0, 0, kUnitSide, kUnitSide));
    label->setText(text);
    label->setTextColor(pf::Color::black());
    label->setFont(pf::Font::systemFont(kUnitFont));
    return label;
}

}  // namespace

MyHealthPlanDatePickerView::MyHealthPlanDatePickerView() {
    setBackgroundColor(pf::Color::whiteColor());
    // Each entry's index equals its number; setOldData relies on this when it uses a parsed hour
    // or minute as the row to select.
    for (int h = 0; h < 24; ++h) hoursArray_.push_back(twoDigits(h));
    for (int m = 0; m < 60; ++m) minutesArray_.push_back(twoDigits(m));
    selectedHour_ = hoursArray_.front();
    selectedMinute_ = minutesArray_.front();

    band_ = std::make_shared<pf::ImageView>(pf::Rect(0, 0, kBandWidth, kBandHeight));
    band_->setImage(pf::Image::imageNamed("plan_time_band"));
    band_->setBackgroundColor(theme::kAccent);
    band_->layer().setCornerRadius(kBandRadius);
    // Clips the image to the rounded corners as well as the background colour.
    band_->layer().setMasksToBounds(true);
    addSubview(band_);
    hourUnit_ = unitLabel("时");
    addSubview(hourUnit_);
    minuteUnit_ = unitLabel("分");
    addSubview(minuteUnit_);

    // Last, so that the band and the units show through it.
    datePickerView_ = std::make_shared<pf::PickerView>();
    datePickerView_->setBackgroundColor(pf::Color::clear());
    datePickerView_->setDataSource(this);
    datePickerView_->setDelegate(this);
    addSubview(datePickerView_);
}

void MyHealthPlanDatePickerView::layoutSubviews() {
    pf::View::layoutSubviews();
    const pf::Rect b = bounds();
    // The band and units are placed from the middle of the view. At a width of 320 the band runs
    // from 60 to 260, "时" is centred at 150 and "分" at 240.
    const double cx = b.width() / 2, cy = b.height() / 2;
    band_->setFrame(pf::Rect(cx - kBandWidth / 2, cy - kBandHeight / 2, kBandWidth, kBandHeight));
    hourUnit_->setFrame(pf::Rect(cx + kHourUnitShift - kUnitSide / 2, cy - kUnitSide / 2, kUnitSide, kUnitSide));
    minuteUnit_->setFrame(pf::Rect(cx + kMinuteUnitShift - kUnitSide / 2, cy - kUnitSide / 2, kUnitSide, kUnitSide));
    datePickerView_->setFrame(b);
}

int MyHealthPlanDatePickerView::numberOfRowsInComponent(pf::PickerView&, int component) {
    if (component == 0) return int(hoursArray_.size());
    if (component == 1) return int(minutesArray_.size());
    return 1;
}

std::shared_ptr<pf::View> MyHealthPlanDatePickerView::viewForRow(pf::PickerView& picker, int row, int component,
                                                                 std::shared_ptr<pf::View>) {
    // The view offered for reuse is ignored and a new one is built for each request. A row or
    // component out of range gets a blank label.
    auto cell = std::make_shared<pf::View>(
        pf::Rect(0, 0, widthForComponent(picker, component), rowHeightForComponent(picker, component)));
    double x = 0;
    std::string text;
    if (component == 0 && row >= 0 && row < int(hoursArray_.size())) {
        text = hoursArray_[row];
        x = kHourLabelX;
    } else if (component == 1 && row >= 0 && row < int(minutesArray_.size())) {
        text = minutesArray_[row];
        x = kMinuteLabelX;
    }
    // In a cell 50 wide the hour label spans -20 to 40 and the minute label 20 to 80, so both
    // reach past the cell's edges.
    auto label = std::make_shared<pf::Label>(pf::Rect(x, 0, kRowLabelWidth, kRowHeight));
    label->setText(text);
    label->setTextColor(pf::Color::black());
    label->setFont(pf::Font::systemFont(kRowFont));
    cell->addSubview(label);
    return cell;
}

void MyHealthPlanDatePickerView::didSelectRow(pf::PickerView&, int row, int component) {
    // Raised for a report from either wheel, even if the row turned to is the one already stored.
    isChanged_ = true;
    if (component == 1 && row >= 0 && row < int(minutesArray_.size())) selectedMinute_ = minutesArray_[row];
    if (component == 0 && row >= 0 && row < int(hoursArray_.size())) selectedHour_ = hoursArray_[row];
}

void MyHealthPlanDatePickerView::setOldData(const std::string& time) {
    const auto parts = pf::Text::split(time, ":");
    if (parts.size() != 2) return;
    const int hour = pf::Text::intValue(parts[0]), minute = pf::Text::intValue(parts[1]);
    // Both numbers are checked before either wheel moves, so "12:75" leaves the hour untouched
    // too.
    if (hour < 0 || hour >= int(hoursArray_.size()) || minute < 0 || minute >= int(minutesArray_.size())) return;
    datePickerView_->selectRow(hour, 0, true);
    datePickerView_->selectRow(minute, 1, true);
    // The texts are stored directly, since going through didSelectRow would raise isChanged_ and
    // replace "7" by the padded "07".
    selectedHour_ = parts[0];
    selectedMinute_ = parts[1];
}
