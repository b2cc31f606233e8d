#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/DateFormatter.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/CalendarView.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/UiDriver.h"
#include "tests/support/PictureCompare.h"

using namespace pf;
using namespace pf::test;

namespace {

class CalendarViewTest : public UiTest {};

Date day(int y, int m, int d) { return Calendar::current().dateFromComponents(DateComponents{y, m, d, 12, 0, 0, 0, 0}); }

std::string ymd(const Date& date) {
    auto c = Calendar::current().components(date);
    return std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
}


bool showsColour(const Image& img, Rect r, Color c) {
    for (int y = int(2 * r.minY()); y < int(2 * r.maxY()); ++y)
        for (int x = int(2 * r.minX()); x < int(2 * r.maxX()); ++x)
            if (colorsNear(img.pixelAt(x, y), c, 0.06)) return true;
    return false;
}

// A diet page: it keeps the calendar's height and loads the tapped day.
struct Page : CalendarViewDelegate {
    std::vector<double> heights;
    std::vector<std::string> days;
    void didChangeHeight(CalendarView&, double h) override { heights.push_back(h); }
    void didSelectDate(CalendarView&, const Date& d) override { days.push_back(ymd(d)); }
};

}  // namespace

TEST_F(CalendarViewTest, WeeksFollowTheMonthAndTheFirstWeekday) {
    struct Case {
        int year, month;
        bool mondayFirst;
        int weeks;
        std::string firstCell;
    } cases[] = {
        {2026, 2, false, 4, "2026-2-1"},    // begins on a Sunday: four whole weeks
        {2026, 2, true, 5, "2026-1-26"},    // the same month from Monday needs a fifth
        {2026, 3, true, 6, "2026-2-23"},    // 31 days from a Sunday: six weeks
        {2016, 2, true, 5, "2016-2-1"},     // a leap February from a Monday
        {2016, 6, false, 5, "2016-5-29"},
    };
    for (auto& c : cases) {
        CalendarView cal(Rect(0, 0, 320, 0), c.mondayFirst);
        cal.setMonthShowing(day(c.year, c.month, 17));
        SCOPED_TRACE(cal.titleText());
        EXPECT_EQ(cal.titleText(), std::to_string(c.year) + "年" + std::to_string(c.month) + "月");
        EXPECT_EQ(cal.numberOfWeeks(), c.weeks);
        EXPECT_EQ(cal.frame().height(), CalendarView::kTitleHeight + CalendarView::kWeekdayHeight +
                                            c.weeks * CalendarView::kRowHeight);
        EXPECT_EQ(ymd(cal.dateAt(0, 0)), c.firstCell);
        EXPECT_EQ(ymd(cal.dateAt(0, 0).dateByAddingTimeInterval(86400 * (7 * c.weeks - 1))),
                  ymd(cal.dateAt(c.weeks - 1, 6)));
    }
}

TEST_F(CalendarViewTest, TapsSelectDaysAndTheHeightIsReportedAsMonthsChange) {
    Page page;
    auto cal = std::make_shared<CalendarView>(Rect(0, 64, 320, 0), true);
    cal->setDateCellBorderColor(Color::whiteColor());
    cal->setInnerBorderColor(Color::whiteColor());
    cal->setDayOfWeekTopColor(Color::rgb(228, 243, 252));
    cal->setDayOfWeekBottomColor(Color::rgb(228, 243, 252));
    cal->setBackgroundColor(Color::rgb(202, 233, 250));
    cal->setDelegate(&page);
    window().addSubview(cal);
    // Today (the test clock's day) shows first; the height goes out once a delegate is set.
    EXPECT_EQ(cal->titleText(), "2016年6月");
    EXPECT_EQ(page.heights, (std::vector<double>{288}));
    window().layoutIfNeeded();
    auto shot = window().snapshotImage(2);
    writeGalleryImage(*shot, "calendar-month-today");
    Rect today = cal->rectForDate(Date::now()).offsetBy(0, 64);
    EXPECT_TRUE(showsColour(*shot, today, cal->todayColor())) << "today is marked";
    EXPECT_TRUE(pf::test::regionShows(*shot, pf::test::around(5, 64 + CalendarView::kTitleHeight + 5), Color::rgb(228, 243, 252)));

    // Through the arrows: a six-week month, then a five-week one.
    cal->setMonthShowing(day(2026, 2, 1));
    EXPECT_EQ(page.heights.size(), 1u) << "February 2026 from Monday has five weeks too";
    ASSERT_TRUE(tap(*cal->nextButton()));
    EXPECT_EQ(cal->titleText(), "2026年3月");
    ASSERT_TRUE(tap(*cal->nextButton()));
    ASSERT_TRUE(tap(*cal->previousButton()));
    ASSERT_TRUE(tap(*cal->nextButton()));
    EXPECT_EQ(cal->titleText(), "2026年4月");
    EXPECT_EQ(page.heights, (std::vector<double>{288, 332, 288, 332, 288}));
    EXPECT_EQ(cal->frame().height(), 288);

    // A tap on a day selects it and tells the page.
    Rect r = cal->rectForDate(day(2026, 4, 15));
    tapAt(window(), Point{r.midX(), 64 + r.midY()});
    EXPECT_EQ(page.days, (std::vector<std::string>{"2026-4-15"}));
    ASSERT_TRUE(cal->selectedDate());
    EXPECT_EQ(ymd(*cal->selectedDate()), "2026-4-15");
    shot = window().snapshotImage(2);
    writeGalleryImage(*shot, "calendar-month-selected");
    EXPECT_TRUE(pf::test::regionShows(*shot, pf::test::around(r.midX() - 10, 64 + r.midY()), cal->selectedColor()));

    // A greyed day of the next month turns the page to that month.
    Rect may2 = cal->rectForDate(day(2026, 5, 2));
    ASSERT_FALSE(may2.isEmpty());
    tapAt(window(), Point{may2.midX(), 64 + may2.midY()});
    EXPECT_EQ(page.days.back(), "2026-5-2");
    EXPECT_EQ(cal->titleText(), "2026年5月");
    // Taps on the title or the weekday header select nothing.
    tapAt(window(), Point{160, 64 + 50});
    EXPECT_EQ(page.days.size(), 2u);
}
