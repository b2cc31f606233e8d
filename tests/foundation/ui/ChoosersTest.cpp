/*
 * Drives two choosers that replace a text field's keyboard, one with a list of rows and one with a
 * date wheel. The interaction tests attach a chooser to a field with showInTextView, tap the field
 * to open the panel, then leave it through a row, a button or the dimmed area. Small delegates
 * record what is reported, so the tests can check that a choice arrives once and that cancelling
 * reports nothing.
 */
#include <memory>

#include "foundation/ui/VKNDateSelectUitl.h"
#include "foundation/ui/VKNListSelectUitl.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/Window.h"
#include "tests/foundation/ui/GallerySupport.h"
#include "tests/support/ListDriver.h"
#include "tests/support/UiDriver.h"

namespace {

using pf::test::findByText;
using pf::test::tap;

// Plays both data source and delegate. The choosers are handed its plain address, so each test
// declares it before the chooser and it is destroyed after it.
struct Members : VKNListSelectUitlDataSource, VKNListSelectUitlDelegate {
    std::vector<std::string> rows;
    std::vector<long> chosen;
    // Starts as true, so the later check for false can pass only if a report really came and the
    // field had already stopped editing.
    bool fieldEditingWhenReported = true;
    pf::TextField* field = nullptr;
    long numberOfRowInListUitl(VKNListSelectUitl&) override { return long(rows.size()); }
    std::string listUitl_textForRow(VKNListSelectUitl&, long row) override { return rows[std::size_t(row)]; }
    void listUitl_SelectDidForRow(VKNListSelectUitl&, long row) override {
        chosen.push_back(row);
        fieldEditingWhenReported = field && field->isFirstResponder();
    }
};

struct Dates : VKNDateSelectUitlDelegate {
    std::vector<pf::Date> confirmed;
    void dateUitl_selectDate(VKNDateSelectUitl&, pf::Date d) override { confirmed.push_back(d); }
};

class ChoosersTest : public pf::test::UiTest {
protected:
    std::shared_ptr<pf::TextField> field() {
        auto f = std::make_shared<pf::TextField>(pf::Rect(20, 120, 280, 40));
        f->setPlaceholder("请选择");
        f->setBorderStyle(pf::TextBorderStyle::RoundedRect);
        window().addSubview(f);
        window().layoutIfNeeded();
        return f;
    }
};

TEST_F(ChoosersTest, ListPanelHeightFollowsTheRows) {
    // The expected heights fit 45 points a row plus 45 more: one row gives 90, three give 180.
    // Four rows would need 225 and are held at 216, as are nine. An empty list gets a panel only
    // when a top view is set.
    struct Case {
        int rows;
        double topView;
        double panel;  // 0: the ordinary keyboard
    } cases[] = {{0, 0, 0}, {0, 50, 105}, {1, 0, 90}, {3, 0, 180}, {4, 0, 216}, {9, 0, 216}};
    for (const auto& c : cases) {
        Members members;
        members.rows.assign(std::size_t(c.rows), "成员");
        VKNListSelectUitl chooser;
        chooser.setDataSource(&members);
        if (c.topView > 0) chooser.setTopView(std::make_shared<pf::View>(pf::Rect(0, 0, 320, c.topView)));
        auto f = field();
        chooser.showInTextView(f);
        if (c.panel == 0) {
            EXPECT_EQ(f->inputView(), nullptr) << c.rows;
        } else {
            ASSERT_EQ(f->inputView(), chooser.customView());
            EXPECT_EQ(chooser.customView()->frame().height(), c.panel) << c.rows;
        }
        // The window shares ownership of the field, so without this the fields of earlier cases
        // would stay on screen under the next one.
        f->removeFromSuperview();
    }
}

TEST_F(ChoosersTest, ARowTapClosesThePanelThenReportsTheRow) {
    // White makes the dimming measurable: under a black cover of one quarter opacity it would show
    // as the 0.75 grey sampled below.
    window().setBackgroundColor(pf::Color::whiteColor());
    Members members;
    members.rows = {"自己", "父亲", "母亲", "儿子"};
    VKNListSelectUitl chooser;
    chooser.setDataSource(&members);
    chooser.setDelegate(&members);
    auto f = field();
    members.field = f.get();
    chooser.showInTextView(f);
    ASSERT_TRUE(tap(*f));
    ASSERT_NE(window().keyboardView(), nullptr);
    drain();
    window().layoutIfNeeded();
    EXPECT_EQ(pf::test::visibleCellTexts(*chooser.tableView()).front(), "自己");
    auto image = gallery::save(window(), "listpicker-open");
    // Dimmed screen above the panel, the blue line above the cancel row.
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(160, 60), pf::Color{0.75, 0.75, 0.75, 1}, {0.08}));
    // The screen is 568 points high, and the half-point line starts 44.5 points above its bottom
    // edge.
    EXPECT_TRUE(pf::test::regionShows(*image, pf::Rect(150, 568 - 44.5, 20, 0.5), pf::Color::rgb(84, 184, 238), {0.1}));

    ASSERT_TRUE(pf::test::selectRow(*chooser.tableView(), {0, 1}));
    EXPECT_EQ(members.chosen, (std::vector<long>{1}));
    EXPECT_FALSE(members.fieldEditingWhenReported) << "the panel closed before the report";
    EXPECT_EQ(f->text(), "") << "the text is the delegate's affair";
}

TEST_F(ChoosersTest, CancelAndTheDimmedAreaCloseWithoutAChoice) {
    Members members;
    members.rows = {"北京协和医院", "上海瑞金医院"};
    VKNListSelectUitl chooser;
    chooser.setDataSource(&members);
    chooser.setDelegate(&members);
    auto f = field();
    chooser.showInTextView(f);
    ASSERT_TRUE(tap(*f));
    ASSERT_TRUE(tap(*findByText(window(), "取 消")));
    EXPECT_FALSE(f->isFirstResponder());
    ASSERT_TRUE(tap(*f));
    // The point lies above the field, which starts at y = 120, so the touch meets neither the
    // field nor the panel.
    pf::test::tapAt(window(), {160, 100});
    EXPECT_FALSE(f->isFirstResponder());
    EXPECT_TRUE(members.chosen.empty());
}

TEST_F(ChoosersTest, DoneWritesTheTurnedDateCancelWritesNothing) {
    Dates dates;
    VKNDateSelectUitl chooser;
    chooser.setDelegate(&dates);
    auto f = field();
    chooser.showInTextView(f);
    const auto day = VKNDateSelectUitl::createDateFormatter()->dateFromString("2016-03-05");
    ASSERT_TRUE(day);

    ASSERT_TRUE(tap(*f));
    // The wheel is turned before cancelling; otherwise an unchanged field would prove little.
    chooser.pickerView()->spinToDate(*day);
    ASSERT_TRUE(tap(*findByText(window(), "取消")));
    EXPECT_EQ(f->text(), "");
    EXPECT_TRUE(dates.confirmed.empty());

    // The wheel is not turned again. The date confirmed below is the one set before the cancel, so
    // cancelling discards the report but leaves the wheel where it stood.
    ASSERT_TRUE(tap(*f));
    window().layoutIfNeeded();
    gallery::save(window(), "datepicker-open");
    ASSERT_TRUE(tap(*findByText(window(), "完成")));
    EXPECT_EQ(f->text(), "2016年03月05日");
    ASSERT_EQ(dates.confirmed.size(), 1u);
    EXPECT_EQ(dates.confirmed[0], *day);
    EXPECT_FALSE(f->isFirstResponder());
}

TEST_F(ChoosersTest, TheWheelSpansFrom1900ToTheMomentOfCreation) {
    VKNDateSelectUitl chooser;
    auto formatter = VKNDateSelectUitl::createDateFormatter();
    // A date before the range is pulled to its first day, and one after it to its last moment.
    chooser.pickerView()->spinToDate(*formatter->dateFromString("1850-01-01"));
    EXPECT_EQ(chooser.pickerView()->date(), *formatter->dateFromString("1900-01-01"));
    chooser.pickerView()->spinToDate(pf::Date::now().dateByAddingTimeInterval(86400 * 3));
    // Exact equality works because this test never advances the clock, so now is still the moment
    // the chooser was made.
    EXPECT_EQ(chooser.pickerView()->date(), pf::Date::now());
}

}  // namespace
