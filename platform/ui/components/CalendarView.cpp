/*
 * Shows one month as a grid of day cells and turns a tap into a selected day. month_ holds
 * midnight of the month's first day, and the title, the leading days, the number of weeks and the
 * height are worked out from it when needed. Every change of month goes through setMonthShowing,
 * which repaints and lets fitHeight resize the view and tell the delegate. Drawing, hit testing
 * and rectForDate each compute the grid from the same constants, so a change to the layout has to
 * reach all three.
 */
#include "platform/ui/components/CalendarView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DateFormatter.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/ui/Button.h"

namespace pf {

namespace {
// Both rows are in column order; the choice between them must follow mondayFirst_, as leadingDays
// does, or the headings no longer match the days.
const char* const kSundayFirst[] = {"日", "一", "二", "三", "四", "五", "六"};
const char* const kMondayFirst[] = {"一", "二", "三", "四", "五", "六", "日"};

// Linear blend: t 0 gives a, t 1 gives b. t is not clamped.
Color mix(Color a, Color b, double t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Compares calendar fields, so the time of day plays no part.
bool sameDay(const Date& a, const Date& b) {
    auto ca = Calendar::current().components(a), cb = Calendar::current().components(b);
    return ca.year == cb.year && ca.month == cb.month && ca.day == cb.day;
}
}  // namespace

CalendarView::CalendarView(Rect frame, bool startsOnMonday) : mondayFirst_(startsOnMonday) {
    setFrame(frame);
    setBackgroundColor(Color::whiteColor());
    auto arrow = [this](const std::string& title, bool forward) {
        auto b = std::make_shared<Button>(Rect(0, 0, kTitleHeight, kTitleHeight), ButtonType::Custom);
        b->setTitle(title, ControlState::Normal);
        b->setTitleColor(Color::rgb(102, 102, 102), ControlState::Normal);
        b->titleLabel()->setFont(Font::boldSystemFont(22));
        // The handler holds the view by plain pointer, so the buttons must not be used after the
        // view has gone.
        b->addTarget(this, [this, forward](Control&) { forward ? showNextMonth() : showPreviousMonth(); },
                     ControlEvents::TouchUpInside);
        addSubview(b);
        return b;
    };
    prev_ = arrow("‹", false);
    next_ = arrow("›", true);
    // Comes after mondayFirst_ and the frame are set, since fitHeight needs both; it replaces the
    // height passed in with the month's own.
    setMonthShowing(Date::now());
}

void CalendarView::setDelegate(CalendarViewDelegate* d) {
    delegate_.set(d);
    // No calendar has this height, so fitHeight reports the current one to the new delegate at
    // once, even if the former delegate already heard it.
    reportedHeight_ = -1;
    fitHeight();
}

void CalendarView::setDelegate(std::weak_ptr<CalendarViewDelegate> d) {
    delegate_.set(std::move(d));
    reportedHeight_ = -1;
    fitHeight();
}

// Midnight of the day, so that stored days carry no time and can be counted apart in whole days.
Date CalendarView::dayOf(const Date& d) {
    auto c = Calendar::current().components(d);
    return Calendar::current().dateFromComponents(DateComponents{c.year, c.month, c.day, 0, 0, 0, 0, 0});
}

void CalendarView::setMonthShowing(const Date& date) {
    auto c = Calendar::current().components(date);
    // Day 1 exists in every month, so stepping by a month never lands on a date such as 31
    // February.
    month_ = Calendar::current().dateFromComponents(DateComponents{c.year, c.month, 1, 0, 0, 0, 0, 0});
    setNeedsDisplay();
    fitHeight();
}

void CalendarView::showNextMonth() {
    auto c = Calendar::current().components(month_);
    // Relies on the calendar carrying month 13 over: after December 2024 comes January 2025.
    setMonthShowing(Calendar::current().dateFromComponents(DateComponents{c.year, c.month + 1, 1, 0, 0, 0, 0, 0}));
}

void CalendarView::showPreviousMonth() {
    auto c = Calendar::current().components(month_);
    // Month 0 likewise has to carry back to December of the year before.
    setMonthShowing(Calendar::current().dateFromComponents(DateComponents{c.year, c.month - 1, 1, 0, 0, 0, 0, 0}));
}

// Leaves the month shown as it is and does not call the delegate; nothing clears the selection.
void CalendarView::setSelectedDate(std::optional<Date> day) {
    selected_ = day ? std::optional<Date>(dayOf(*day)) : std::nullopt;
    setNeedsDisplay();
}

std::string CalendarView::titleText() const {
    auto c = Calendar::current().components(month_);
    return std::to_string(c.year) + "年" + std::to_string(c.month) + "月";
}

// The cells before the 1st. For a month starting on Wednesday (weekday 4) that is 3 with Sunday
// first and (4 + 5) % 7 = 2 with Monday first; a Sunday start gives 0 and 6.
int CalendarView::leadingDays() const {
    int weekday = Calendar::current().components(month_).weekday;  // 1 Sunday ... 7 Saturday
    return mondayFirst_ ? (weekday + 5) % 7 : weekday - 1;
}

int CalendarView::daysInMonth() const {
    auto c = Calendar::current().components(month_);
    // Day 0 of the next month is the last day of this one: March 0 of 2024 is 29 February.
    Date last = Calendar::current().dateFromComponents(DateComponents{c.year, c.month + 1, 0, 12, 0, 0, 0, 0});
    return Calendar::current().components(last).day;
}

// Rounds up to whole weeks: 6 leading days and 31 days give 43 / 7 = 6 rows, while 0 and 28 give
// 34 / 7 = 4.
int CalendarView::numberOfWeeks() const { return (leadingDays() + daysInMonth() + 6) / 7; }

double CalendarView::calendarHeight() const { return kTitleHeight + kWeekdayHeight + numberOfWeeks() * kRowHeight; }

Date CalendarView::dateAt(int row, int column) const {
    auto c = Calendar::current().components(month_);
    // May fall outside the month, and the calendar then carries it into the neighbouring one: with
    // 3 leading days the first cell is day -2, three days before the 1st.
    int day = 1 + row * 7 + column - leadingDays();
    return Calendar::current().dateFromComponents(DateComponents{c.year, c.month, day, 0, 0, 0, 0, 0});
}

// The inverse of dateAt: with 3 leading days the 15th is cell 14 + 3 = 17, so row 2, column 3.
// Days of neighbouring months that the grid shows have a cell too; others give an empty rectangle.
Rect CalendarView::rectForDate(const Date& day) const {
    std::int64_t k = Calendar::current().daysBetween(month_, dayOf(day)) + leadingDays();
    if (k < 0 || k >= numberOfWeeks() * 7) return Rect();
    double w = bounds().width() / 7;
    int row = int(k / 7), column = int(k % 7);
    return Rect(w * column, kTitleHeight + kWeekdayHeight + row * kRowHeight, w, kRowHeight);
}

void CalendarView::fitHeight() {
    double h = calendarHeight();
    Rect f = frame();
    if (f.height() != h) setFrame(Rect(f.x(), f.y(), f.width(), h));
    if (h != reportedHeight_ && delegate()) {
        // Noted before the call, so a delegate that leads back here is not told the same height
        // again.
        reportedHeight_ = h;
        // Keeps the view alive if the delegate lets go of it during the call.
        auto keep = weak_from_this().lock();
        delegate()->didChangeHeight(*this, h);
    }
}

void CalendarView::layoutSubviews() {
    View::layoutSubviews();
    prev_->setFrame(Rect(0, 0, kTitleHeight, kTitleHeight));
    next_->setFrame(Rect(bounds().width() - kTitleHeight, 0, kTitleHeight, kTitleHeight));
}

void CalendarView::touchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    Point p = touches.front().locationInView(this);
    double top = kTitleHeight + kWeekdayHeight;
    // Only the point where the finger lifts counts; the title, the weekday row and points beyond
    // the sides select nothing.
    if (p.y < top || p.x < 0 || p.x >= bounds().width()) return;
    int row = int((p.y - top) / kRowHeight), column = int(p.x / (bounds().width() / 7));
    if (row >= numberOfWeeks()) return;
    // The clamp covers rounding in the division close to the right edge.
    Date day = dateAt(row, std::clamp(column, 0, 6));
    auto keep = weak_from_this().lock();
    // Set before the month can change, so a delegate told of a new height already finds the new
    // selection.
    selected_ = day;
    // The grid reaches no further than the adjacent months, so comparing month numbers is enough,
    // also across a new year.
    if (Calendar::current().components(day).month != Calendar::current().components(month_).month)
        setMonthShowing(day);
    setNeedsDisplay();
    // Looked up afresh, since didChangeHeight may have replaced the delegate.
    if (auto* d = delegate()) d->didSelectDate(*this, day);
}

void CalendarView::drawContent(GraphicsContext& ctx) {
    View::drawContent(ctx);
    Rect b = bounds();
    double w = b.width() / 7;
    ctx.saveGState();
    // Title.
    Font titleFont = Font::boldSystemFont(17);
    ctx.drawText(titleText(), Rect(0, (kTitleHeight - titleFont.lineHeight()) / 2, b.width(), titleFont.lineHeight() + 1),
                 titleFont, Color::rgb(51, 51, 51), TextAlignment::Center, LineBreakMode::Clip, 1);
    // Weekday header: a vertical gradient.
    for (double y = 0; y < kWeekdayHeight; y += 0.5) {
        // Painted in strips half a point high, each in the colour for its height.
        ctx.setFillColor(mix(weekTop_, weekBottom_, y / kWeekdayHeight));
        ctx.fillRect(Rect(0, kTitleHeight + y, b.width(), 0.5));
    }
    Font small = Font::systemFont(12);
    for (int i = 0; i < 7; ++i)
        ctx.drawText(mondayFirst_ ? kMondayFirst[i] : kSundayFirst[i],
                     Rect(w * i, kTitleHeight + (kWeekdayHeight - small.lineHeight()) / 2, w, small.lineHeight() + 1),
                     small, Color::rgb(102, 102, 102), TextAlignment::Center, LineBreakMode::Clip, 1);
    // Day cells.
    Font dayFont = Font::systemFont(16), todayFont = Font::boldSystemFont(16);
    int weeks = numberOfWeeks(), month = Calendar::current().components(month_).month;
    // Read once, so that all cells agree on today even if midnight passes while drawing.
    Date now = Date::now();
    for (int row = 0; row < weeks; ++row) {
        for (int col = 0; col < 7; ++col) {
            Date day = dateAt(row, col);
            auto c = Calendar::current().components(day);
            Rect cell(w * col, kTitleHeight + kWeekdayHeight + row * kRowHeight, w, kRowHeight);
            bool inMonth = c.month == month;
            bool isToday = sameDay(day, now), isSelected = selected_ && sameDay(day, *selected_);
            Color text = inMonth ? dayText_ : otherText_;
            // The circle is 8 points smaller than the cell's shorter side: 36 across in a cell of
            // 50x44.
            double d = std::min(cell.width(), cell.height()) - 8;
            Rect mark(cell.midX() - d / 2, cell.midY() - d / 2, d, d);
            // Selection wins over today for circle and text colour, but today's number stays bold.
            if (isSelected) {
                ctx.setFillColor(selectedFill_);
                ctx.fillEllipse(mark);
                text = Color::whiteColor();
            } else if (isToday) {
                ctx.setStrokeColor(today_);
                ctx.setLineWidth(1.5);
                // Inset by half the line width, which keeps the ring's outer edge on the circle a
                // selection would fill.
                ctx.strokeEllipse(mark.insetBy(0.75, 0.75));
                text = today_;
            }
            const Font& f = isToday ? todayFont : dayFont;
            ctx.drawText(std::to_string(c.day), Rect(cell.x(), cell.midY() - f.lineHeight() / 2, cell.width(),
                                                     f.lineHeight() + 1),
                         f, text, TextAlignment::Center, LineBreakMode::Clip, 1);
        }
    }
    // Lines between the cells, then the grid's border.
    double top = kTitleHeight + kWeekdayHeight, bottom = top + weeks * kRowHeight;
    ctx.setStrokeColor(innerBorder_);
    ctx.setLineWidth(0.5);
    // Starts at 1 because the outer edges belong to the border drawn last.
    for (int row = 1; row < weeks; ++row) {
        ctx.beginPath();
        ctx.moveTo(0, top + row * kRowHeight);
        ctx.lineTo(b.width(), top + row * kRowHeight);
        ctx.strokePath();
    }
    for (int col = 1; col < 7; ++col) {
        ctx.beginPath();
        ctx.moveTo(w * col, top);
        ctx.lineTo(w * col, bottom);
        ctx.strokePath();
    }
    ctx.setStrokeColor(cellBorder_);
    ctx.setLineWidth(1);
    // The half-point inset keeps the whole 1-point line inside the grid.
    ctx.strokeRect(Rect(0.5, top + 0.5, b.width() - 1, bottom - top - 1));
    ctx.restoreGState();
}

}  // namespace pf
