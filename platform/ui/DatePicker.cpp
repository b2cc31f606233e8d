/*
 * Shows a date or a duration on a set of wheels and reads it back when they are turned. Setters
 * store a value and call rebuild, which works out the wheels' ranges, reloads them and has
 * showDate select the matching rows. In the other direction didSelectRow turns the selected rows
 * into date_ or countDown_ and sends ValueChanged. Rows are offsets from firstYear_ and firstDay_,
 * so titles, selection and reading back must all use the same base.
 */
#include "platform/ui/DatePicker.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {
constexpr double kDay = 86400;
// Without limits the year wheel spans these years and the day wheel ten years each way.
constexpr int kFirstYear = 1900, kLastYear = 2100;
constexpr int kUnboundedDays = 3650;
}  // namespace

DatePicker::DatePicker() : DatePicker(Rect(0, 0, 320, 216)) {}

DatePicker::DatePicker(Rect frame) : date_(Date::now()) {
    setFrame(frame);
    setBackgroundColor(Color::whiteColor());
    wheels_ = std::make_shared<PickerView>(bounds());
    wheels_->setBackgroundColor(std::nullopt);
    wheels_->setDataSource(this);
    wheels_->setDelegate(this);
    addSubview(wheels_);
    // Comes last, since it reloads the wheels, which ask this object for their rows and titles.
    rebuild();
}

DatePicker::~DatePicker() {
    // The wheels are shared and may outlive the picker, so their pointers back to it are cleared.
    wheels_->setDelegate(nullptr);
    wheels_->setDataSource(nullptr);
}

void DatePicker::layoutSubviews() {
    Control::layoutSubviews();
    wheels_->setFrame(bounds());
}

Calendar DatePicker::calendar() const { return Calendar::current(); }

// A missing limit leaves that side open. The maximum is applied last, so it wins if the two limits
// cross.
Date DatePicker::clamp(Date d) const {
    if (min_ && d.timeIntervalSince1970() < min_->timeIntervalSince1970()) d = *min_;
    if (max_ && d.timeIntervalSince1970() > max_->timeIntervalSince1970()) d = *max_;
    return d;
}

void DatePicker::setDatePickerMode(DatePickerMode m) {
    mode_ = m;
    rebuild();
}

void DatePicker::setDate(Date d, bool) {
    date_ = clamp(d);
    rebuild();
}

void DatePicker::setMinimumDate(std::optional<Date> d) {
    min_ = d;
    // The date is clamped before the rebuild, because the wheel ranges and the selected rows are
    // worked out from it.
    date_ = clamp(date_);
    rebuild();
}

void DatePicker::setMaximumDate(std::optional<Date> d) {
    max_ = d;
    date_ = clamp(date_);
    rebuild();
}

void DatePicker::setLocale(std::optional<Locale> l) {
    locale_ = std::move(l);
    rebuild();
}

void DatePicker::setMinuteInterval(int m) {
    // An interval outside 1 to 30 falls back to 1, which also keeps the divisions by it valid.
    minuteInterval_ = m > 0 && m <= 30 ? m : 1;
    rebuild();
}

void DatePicker::setCountDownDuration(double s) {
    // The top value is 86340 seconds, 23 hours 59 minutes, the last position the two wheels can
    // show.
    countDown_ = std::clamp(s, 0.0, 86400.0 - 60);
    rebuild();
}

void DatePicker::rebuild() {
    Calendar cal = calendar();
    int dateYear = cal.components(date_).year;
    // Without a limit the range widens to take in the date's own year: a date in 1850 makes the
    // wheel start at 1850, so its row is never negative.
    firstYear_ = min_ ? cal.components(*min_).year : std::min(kFirstYear, dateYear);
    lastYear_ = max_ ? cal.components(*max_).year : std::max(kLastYear, dateYear);
    auto midnight = [&](Date d) {
        DateComponents c = cal.components(d);
        c.hour = c.minute = c.second = 0;
        c.nanosecond = 0;
        return cal.dateFromComponents(c);
    };
    Date today = midnight(date_);
    Date first = min_ ? midnight(*min_) : today.dateByAddingTimeInterval(-kUnboundedDays * kDay);
    Date last = max_ ? midnight(*max_) : today.dateByAddingTimeInterval(kUnboundedDays * kDay);
    firstDay_ = first;
    // Both end days count, hence the + 1: limits on the same day give one row, and no limits give
    // about 3650 + 1 + 3650 = 7301. The wheel keeps at least one row even if the limits cross.
    dayCount_ = int(std::max<std::int64_t>(1, cal.daysBetween(first, last) + 1));
    wheels_->reloadAllComponents();
    showDate();
    setNeedsDisplay();
}

int DatePicker::daysInMonth(int year, int month) const {
    Calendar cal = calendar();
    DateComponents c;
    c.year = year;
    c.month = month + 1;
    // Relies on the calendar carrying out-of-range fields: for February 2024 this is March 0,
    // which becomes February 29, so the result is 29. December asks for month 13 in the same way.
    c.day = 0;  // the last day of the month before
    c.hour = 12;
    return cal.components(cal.dateFromComponents(c)).day;
}

void DatePicker::showDate() {
    if (syncing_) return;
    // While this is set, didSelectRow returns at once, so a selection made here is not taken for a
    // person's turn and sends no ValueChanged.
    syncing_ = true;
    Calendar cal = calendar();
    DateComponents c = cal.components(date_);
    // Rounds down to a step of the wheel: minute 44 at an interval of 15 selects row 2, shown as
    // 30. The date itself keeps its minute.
    auto minuteRow = [&] { return c.minute / minuteInterval_; };
    switch (mode_) {
        case DatePickerMode::Date:
            wheels_->selectRow(c.year - firstYear_, 0);
            wheels_->selectRow(c.month - 1, 1);
            // The day wheel's length depends on the month of date_, so it is reloaded before its
            // row is selected; otherwise day 31 could be chosen on a wheel still 30 rows long.
            wheels_->reloadComponent(2);
            wheels_->selectRow(c.day - 1, 2);
            break;
        case DatePickerMode::Time:
            wheels_->selectRow(c.hour, 0);
            wheels_->selectRow(minuteRow(), 1);
            break;
        case DatePickerMode::DateAndTime:
            wheels_->selectRow(int(cal.daysBetween(firstDay_, date_)), 0);
            wheels_->selectRow(c.hour, 1);
            wheels_->selectRow(minuteRow(), 2);
            break;
        case DatePickerMode::CountDownTimer: {
            int m = int(countDown_ / 60);
            wheels_->selectRow(m / 60, 0);
            wheels_->selectRow((m % 60) / minuteInterval_, 1);
            break;
        }
    }
    syncing_ = false;
}

int DatePicker::numberOfComponents(PickerView&) {
    return mode_ == DatePickerMode::Time || mode_ == DatePickerMode::CountDownTimer ? 2 : 3;
}

int DatePicker::numberOfRowsInComponent(PickerView&, int component) {
    // Rounds up so that the last partial step has a row: an interval of 7 gives 66 / 7 = 9 rows, 0
    // to 56.
    const int minutes = (60 + minuteInterval_ - 1) / minuteInterval_;
    switch (mode_) {
        case DatePickerMode::Date: {
            if (component == 0) return lastYear_ - firstYear_ + 1;
            if (component == 1) return 12;
            DateComponents c = calendar().components(date_);
            return daysInMonth(c.year, c.month);
        }
        case DatePickerMode::Time:
            return component == 0 ? 24 : minutes;
        case DatePickerMode::DateAndTime:
            return component == 0 ? dayCount_ : component == 1 ? 24 : minutes;
        case DatePickerMode::CountDownTimer:
            return component == 0 ? 24 : minutes;
    }
    return 0;
}

std::optional<std::string> DatePicker::titleForRow(PickerView&, int row, int component) {
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    switch (mode_) {
        case DatePickerMode::Date:
            if (component == 0) return std::to_string(firstYear_ + row) + "年";
            if (component == 1) return std::to_string(row + 1) + "月";
            return std::to_string(row + 1) + "日";
        case DatePickerMode::Time:
            return component == 0 ? two(row) : two(row * minuteInterval_);
        case DatePickerMode::DateAndTime: {
            if (component == 1) return two(row);
            if (component == 2) return two(row * minuteInterval_);
            Calendar cal = calendar();
            DateComponents c = cal.components(firstDay_);
            // The day may run past the end of the month and the calendar carries it over: January
            // 30 plus row 3 is February 2. Noon keeps the result clear of clock changes around
            // midnight.
            c.day += row;
            c.hour = 12;
            DateFormatter f("M月d日 E");
            if (locale_) f.setLocale(*locale_);
            return f.stringFromDate(cal.dateFromComponents(c));
        }
        case DatePickerMode::CountDownTimer:
            return component == 0 ? std::to_string(row) + " 小时" : std::to_string(row * minuteInterval_) + " 分钟";
    }
    return std::nullopt;
}

double DatePicker::widthForComponent(PickerView&, int component) {
    // The columns need not fill the width: at 320 points the Date mode uses 96 + 64 + 64 = 224.
    const double w = bounds().width();
    switch (mode_) {
        case DatePickerMode::Date: return component == 0 ? w * 0.3 : w * 0.2;
        case DatePickerMode::DateAndTime: return component == 0 ? w * 0.45 : w * 0.18;
        default: return w * 0.3;
    }
}

void DatePicker::didSelectRow(PickerView& wheels, int, int) {
    if (syncing_) return;
    Calendar cal = calendar();
    // Starting from the current date keeps the fields that the mode has no wheel for, such as the
    // time of day in Date mode.
    DateComponents c = cal.components(date_);
    // A negative selection is read as row 0.
    auto row = [&](int component) { return std::max(0, wheels.selectedRowInComponent(component)); };
    switch (mode_) {
        case DatePickerMode::Date:
            c.year = firstYear_ + row(0);
            c.month = row(1) + 1;
            // Turning from January 31 to February gives day 28 or 29 instead of spilling into
            // March.
            c.day = std::min(row(2) + 1, daysInMonth(c.year, c.month));
            break;
        case DatePickerMode::Time:
            c.hour = row(0);
            c.minute = row(1) * minuteInterval_;
            break;
        case DatePickerMode::DateAndTime: {
            DateComponents d = cal.components(firstDay_);
            d.day += row(0);
            d.hour = 12;
            DateComponents day = cal.components(cal.dateFromComponents(d));
            c.year = day.year;
            c.month = day.month;
            c.day = day.day;
            c.hour = row(1);
            c.minute = row(2) * minuteInterval_;
            break;
        }
        case DatePickerMode::CountDownTimer:
            // Rows 1 and 2 at an interval of 15 give 3600 + 1800 = 5400 seconds. The date and its
            // limits play no part in this mode, so it returns before they are touched.
            countDown_ = row(0) * 3600.0 + row(1) * minuteInterval_ * 60.0;
            sendActionsForControlEvents(ControlEvents::ValueChanged);
            return;
    }
    date_ = clamp(cal.dateFromComponents(c));
    // Turns the wheels back if the date was clamped and refits the day wheel to the new month. The
    // ranges stay as they are, so the day wheel is not centred anew on each turn.
    showDate();
    sendActionsForControlEvents(ControlEvents::ValueChanged);
}

void DatePicker::spinToDate(Date d) {
    // ValueChanged follows even when clamping leaves the date as it was.
    setDate(d);
    sendActionsForControlEvents(ControlEvents::ValueChanged);
}

std::string DatePicker::displayedText() const {
    const char* fmt = "yyyy-MM-dd HH:mm";
    switch (mode_) {
        case DatePickerMode::Time: fmt = "HH:mm"; break;
        case DatePickerMode::Date: fmt = "yyyy年M月d日"; break;
        case DatePickerMode::DateAndTime: fmt = "M月d日 HH:mm"; break;
        case DatePickerMode::CountDownTimer: {
            // Whole minutes only: 5400 seconds gives 90, shown as 1 hour and 30 minutes.
            int m = int(countDown_ / 60);
            return std::to_string(m / 60) + " 小时 " + std::to_string(m % 60) + " 分钟";
        }
    }
    DateFormatter f(fmt);
    if (locale_) f.setLocale(*locale_);
    return f.stringFromDate(date_);
}

}  // namespace pf
