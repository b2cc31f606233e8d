#pragma once
// A date and/or time wheel. setDate from code keeps the date within the minimum and
// maximum and sends nothing; a person spinning the wheels (spinToDate) sends ValueChanged.
#include <optional>

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/Control.h"

namespace pf {

enum class DatePickerMode { Time, Date, DateAndTime, CountDownTimer };

class DatePicker : public Control {
public:
    DatePicker();
    explicit DatePicker(Rect frame);
    std::string className() const override { return "DatePicker"; }
    std::vector<std::string> displayedTexts() const override { return {displayedText()}; }

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode m) { mode_ = m; setNeedsDisplay(); }
    Date date() const { return date_; }
    void setDate(Date d, bool animated = false);
    std::optional<Date> minimumDate() const { return min_; }
    void setMinimumDate(std::optional<Date> d);
    std::optional<Date> maximumDate() const { return max_; }
    void setMaximumDate(std::optional<Date> d);
    std::optional<Locale> locale() const { return locale_; }
    void setLocale(std::optional<Locale> l) { locale_ = std::move(l); }
    int minuteInterval() const { return minuteInterval_; }
    void setMinuteInterval(int m) { minuteInterval_ = m > 0 ? m : 1; }
    double countDownDuration() const { return countDown_; }
    void setCountDownDuration(double s) { countDown_ = s; }

    // The user turns the wheels to a date (clamped); ValueChanged goes out.
    void spinToDate(Date d);
    // The date as the wheels show it.
    std::string displayedText() const;

    Size sizeThatFits(Size size) const override { return Size{size.width > 0 ? size.width : 320, 216}; }

protected:
    void drawContent(GraphicsContext& ctx) override;

private:
    Date clamp(Date d) const;
    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    Date date_;
    std::optional<Date> min_, max_;
    std::optional<Locale> locale_;
    int minuteInterval_ = 1;
    double countDown_ = 0;
};

}  // namespace pf
