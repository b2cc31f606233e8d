#pragma once
// A date and/or time wheel. setDate from code keeps the date within the minimum and
// maximum and sends nothing; a person turning the wheels (or spinToDate) sends
// ValueChanged. The wheels are a picker of columns by mode: year, month and day (Date);
// hour and minute (Time); day with weekday, hour and minute (DateAndTime); hours and
// minutes (CountDownTimer). A date the wheels reach outside the limits turns them back
// to the nearest allowed date, as the platform's wheels do.
#include <memory>
#include <optional>

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/Control.h"
#include "platform/ui/PickerView.h"

namespace pf {

enum class DatePickerMode { Time, Date, DateAndTime, CountDownTimer };

class DatePicker : public Control, private PickerViewDataSource, private PickerViewDelegate {
public:
    DatePicker();
    explicit DatePicker(Rect frame);
    ~DatePicker() override;
    std::string className() const override { return "DatePicker"; }
    std::vector<std::string> displayedTexts() const override { return {displayedText()}; }

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode m);
    Date date() const { return date_; }
    void setDate(Date d, bool animated = false);
    std::optional<Date> minimumDate() const { return min_; }
    void setMinimumDate(std::optional<Date> d);
    std::optional<Date> maximumDate() const { return max_; }
    void setMaximumDate(std::optional<Date> d);
    std::optional<Locale> locale() const { return locale_; }
    void setLocale(std::optional<Locale> l);
    int minuteInterval() const { return minuteInterval_; }
    void setMinuteInterval(int m);
    double countDownDuration() const { return countDown_; }
    void setCountDownDuration(double s);

    // The user turns the wheels to a date (clamped); ValueChanged goes out.
    void spinToDate(Date d);
    // The date as the wheels show it.
    std::string displayedText() const;
    // The wheels themselves (a person's finger turns them).
    PickerView& wheels() const { return *wheels_; }

    Size sizeThatFits(Size size) const override { return Size{size.width > 0 ? size.width : 320, 216}; }
    void layoutSubviews() override;

private:
    // ---- the wheels' data source and delegate ----
    int numberOfComponents(PickerView&) override;
    int numberOfRowsInComponent(PickerView&, int component) override;
    std::optional<std::string> titleForRow(PickerView&, int row, int component) override;
    void didSelectRow(PickerView&, int row, int component) override;
    double widthForComponent(PickerView&, int component) override;
    double rowHeightForComponent(PickerView&, int) override { return 36; }

    Date clamp(Date d) const;
    // The range of the wheels follows the limits (and the date, where there are none).
    void rebuild();
    // Turns the wheels to the date without telling anyone.
    void showDate();
    Calendar calendar() const;
    int firstYear() const;
    int daysInMonth(int year, int month) const;
    // The DateAndTime day wheel: its first day (midnight) and row count.
    Date firstDay() const { return firstDay_; }

    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    Date date_;
    std::optional<Date> min_, max_;
    std::optional<Locale> locale_;
    int minuteInterval_ = 1;
    double countDown_ = 0;
    std::shared_ptr<PickerView> wheels_;
    int firstYear_ = 1900, lastYear_ = 2100;
    Date firstDay_;
    int dayCount_ = 1;
    bool syncing_ = false;
};

}  // namespace pf
