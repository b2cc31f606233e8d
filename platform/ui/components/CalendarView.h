#pragma once
// A month calendar: a title with the month and buttons for the previous and next month,
// a weekday header (Sunday or Monday first), and a grid of day cells, greyed for the
// days of the neighbouring months that fill the first and last weeks. It marks today
// and the selected day. A tap on a day selects it and tells the delegate (a day of a
// neighbouring month also turns to that month). Its height follows the number of weeks
// the month needs; each change, and the first height once a delegate is set, goes to
// the delegate. Dates are days in the device's calendar and time zone.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/DelegateRef.h"
#include "platform/gfx/Font.h"
#include "platform/ui/View.h"

namespace pf {

class Button;
class CalendarView;

class CalendarViewDelegate {
public:
    virtual ~CalendarViewDelegate() = default;
    virtual void didSelectDate(CalendarView&, const Date& day) { (void)day; }
    virtual void didChangeHeight(CalendarView&, double height) { (void)height; }
};

class CalendarView : public View {
public:
    static constexpr double kTitleHeight = 44;
    static constexpr double kWeekdayHeight = 24;
    static constexpr double kRowHeight = 44;

    // The width is the given frame's; the height is the calendar's own.
    explicit CalendarView(Rect frame = Rect(0, 0, 320, 0), bool startsOnMonday = false);
    std::string className() const override { return "CalendarView"; }
    std::vector<std::string> displayedTexts() const override { return {titleText()}; }

    CalendarViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(CalendarViewDelegate* d);
    void setDelegate(std::weak_ptr<CalendarViewDelegate> d);

    bool startsOnMonday() const { return mondayFirst_; }
    // The first day of the month shown (midnight).
    Date monthShowing() const { return month_; }
    // Shows the month of the date.
    void setMonthShowing(const Date& date);
    void showNextMonth();
    void showPreviousMonth();
    std::optional<Date> selectedDate() const { return selected_; }
    // Marks the day (its midnight) without telling the delegate; none clears it.
    void setSelectedDate(std::optional<Date> day);

    // "2026年12月"
    std::string titleText() const;
    int numberOfWeeks() const;
    // The height the month needs: title, weekday header and its weeks.
    double calendarHeight() const;
    // The day shown in a grid cell (row from 0 at the top, column from 0 at the left).
    Date dateAt(int row, int column) const;
    // The cell of a day, in own coordinates; empty when the day is not in the grid.
    Rect rectForDate(const Date& day) const;

    // ---- looks ----
    Color dateCellBorderColor() const { return cellBorder_; }
    void setDateCellBorderColor(Color c) { cellBorder_ = c; setNeedsDisplay(); }
    Color innerBorderColor() const { return innerBorder_; }
    void setInnerBorderColor(Color c) { innerBorder_ = c; setNeedsDisplay(); }
    // The weekday header runs from the top colour to the bottom colour.
    Color dayOfWeekTopColor() const { return weekTop_; }
    void setDayOfWeekTopColor(Color c) { weekTop_ = c; setNeedsDisplay(); }
    Color dayOfWeekBottomColor() const { return weekBottom_; }
    void setDayOfWeekBottomColor(Color c) { weekBottom_ = c; setNeedsDisplay(); }
    Color dayTextColor() const { return dayText_; }
    void setDayTextColor(Color c) { dayText_ = c; setNeedsDisplay(); }
    Color otherMonthTextColor() const { return otherText_; }
    void setOtherMonthTextColor(Color c) { otherText_ = c; setNeedsDisplay(); }
    Color todayColor() const { return today_; }
    void setTodayColor(Color c) { today_ = c; setNeedsDisplay(); }
    Color selectedColor() const { return selectedFill_; }
    void setSelectedColor(Color c) { selectedFill_ = c; setNeedsDisplay(); }

    Button* previousButton() const { return prev_.get(); }
    Button* nextButton() const { return next_.get(); }

    void layoutSubviews() override;
    void touchesEnded(const Touches& touches) override;

protected:
    void drawContent(GraphicsContext& ctx) override;

private:
    // Midnight of the date's day.
    static Date dayOf(const Date& d);
    // How many grid cells come before the 1st (days of the month before).
    int leadingDays() const;
    int daysInMonth() const;
    // Sets the height to what the month needs and reports a change.
    void fitHeight();

    DelegateRef<CalendarViewDelegate> delegate_;
    bool mondayFirst_;
    Date month_;
    std::optional<Date> selected_;
    std::shared_ptr<Button> prev_, next_;
    Color cellBorder_ = Color::whiteColor();
    Color innerBorder_ = Color::white(0.9);
    Color weekTop_ = Color::rgb(240, 240, 240);
    Color weekBottom_ = Color::rgb(225, 225, 225);
    Color dayText_ = Color::rgb(51, 51, 51);
    Color otherText_ = Color::rgb(180, 180, 180);
    Color today_ = Color::rgb(226, 93, 51);
    Color selectedFill_ = Color::rgb(36, 157, 216);
    double reportedHeight_ = -1;
};

}  // namespace pf
