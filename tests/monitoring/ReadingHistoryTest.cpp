// The two monthly histories as a person pages, re-classifies and voids readings, against
// real stores and the loopback reading service.
#include <gtest/gtest.h>

#include "monitoring/BloodSugarHistoryDataVC.h"
#include "monitoring/HistoryRecordListVC.h"
#include "monitoring/MonitoringArtwork.h"
#include "monitoring/SectionTimeHeader.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/monitoring/ReadingScreenSupport.h"

using namespace readingtest;
using namespace pf::test;

namespace {

// Drives the blood-sugar and blood-pressure history screens from the stored readings to the
// service and back. Each test fills a store, opens a screen through the fixture, acts by taps, and
// then compares the records sent, the stored rows and the rows on show. A change goes to the
// service first and reaches the store only when it is accepted; the changed reading travels with
// the newest valid one. The fixture counts the screen's refresh callbacks, which tells an accepted
// change from a cancelled or refused one.
class ReadingHistoryTest : public ReadingScreenTest {
protected:
    template <class Screen>
    std::shared_ptr<Screen> openHistory() {
        // A plain controller goes underneath first, so the history is pushed on top of another
        // screen, as in use.
        show(std::make_shared<pf::ViewController>());
        auto screen = std::make_shared<Screen>();
        screen->setCYBH(std::string("CY1"));
        screen->setGXBH(std::string("0"));
        // Has to be set before the push so that no callback goes uncounted.
        screen->cancelCellDataBlock([this] { ++refreshes; });
        nav->pushViewController(screen, true);
        drain();
        // A month with readings ends in a table, an empty history in the notice; waiting for
        // either lets one helper serve both.
        EXPECT_TRUE(waitFor([&] { return screen->tableView() || !screen->noDataLabel()->isHidden(); }));
        drain();
        return screen;
    }
    // The row of a day section, laid out in the window.
    BloodRecordCell& row(pf::TableView& table, int section, int index) {
        // The row is brought into view before its cell is asked for. The returned reference does
        // not keep the cell alive, the table does, so tests fetch the row again after a change
        // instead of holding on to it.
        EXPECT_TRUE(swipeRowIntoSight(table, {section, index}));
        window().layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<BloodRecordCell>(table.cellForRowAtIndexPath({section, index}));
        EXPECT_TRUE(cell);
        return *cell;
    }
    // Taps a segment of the open kind pop-up: 0 空腹, 1 餐后, 2 作废.
    void choose(int segment) {
        // The pop-up must already be open, by a tap on a row's edit button, since the tap point is
        // taken from its frame: segment 2 is hit 85% of the way across.
        const pf::Rect f = BloodSugarPop::sharedBloodSugarPop().popFrame();
        const double centres[] = {0.15, 0.5, 0.85};
        tapAt(window(), {f.x() + f.width() * centres[segment], f.midY()});
        advance(0.5);
        drain();
    }
    std::vector<pf::Value> uploads(const char* method) {
        // Returns the records of the last request only, and the wait is met by any earlier request
        // of the same method. Clear the server before a second change, or the old request may be
        // read as the new one.
        EXPECT_TRUE(waitFor([&] { return !requestsFor(method).empty(); }));
        settle();
        auto r = requestsFor(method);
        return r.empty() ? std::vector<pf::Value>{} : sentRecords(r.back());
    }

    int refreshes = 0;
};

// Only months that hold readings are pages, so one step back from March 2016 is March 2015. Index
// 0 is the newest month and the index grows towards the past.
TEST_F(ReadingHistoryTest, MonthsPageFromTheNewestWithTheButtonsOnlyWhereAMonthExists) {
    sugarStore().addItemWithModel(sugar("2016-03-07T07:30:00", "5.1", "0", "11"));
    sugarStore().addItemWithModel(sugar("2016-03-07T19:30:00", "7.2", "2", "12"));
    sugarStore().addItemWithModel(sugar("2016-03-12T08:00:00", "6.6", "0", "13", "N"));
    sugarStore().addItemWithModel(sugar("2015-03-02T08:00:00", "4.9", "0", "9"));
    auto screen = openHistory<BloodSugarHistoryDataVC>();
    auto& header = *screen->dateHeaderView();
    EXPECT_EQ(header.dateLabel().text(), "2016年03月");
    EXPECT_TRUE(header.lastDateButon().isEnabled());
    EXPECT_FALSE(header.nextDateButton().isEnabled());
    auto& table = *screen->tableView();
    ASSERT_EQ(table.numberOfSections(), 2);  // the 12th (a void reading still listed), then the 7th
    EXPECT_EQ(table.numberOfRowsInSection(0), 1);
    EXPECT_EQ(table.numberOfRowsInSection(1), 2);
    window().layoutIfNeeded();
    auto headers = findAllByClass(table, "SectionTimeHeader");
    ASSERT_FALSE(headers.empty());
    EXPECT_EQ(static_cast<SectionTimeHeader*>(headers.front())->dateLabel().text(), "3-12");
    // Within a day the later reading comes first: 19:30 with 7.2 stands above 07:30 with 5.1.
    EXPECT_EQ(row(table, 1, 0).resultLabel().text(), "7.2");
    // The reading of the 12th is already void, so it offers no edit button.
    EXPECT_TRUE(row(table, 0, 0).editButton().isHidden());
    auto image = render("history-bloodsugar-list");
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(5, 200), pf::Color::rgb(238, 239, 243)));

    ASSERT_TRUE(tap(header.lastDateButon()));
    drain();
    EXPECT_EQ(header.dateLabel().text(), "2015年03月");
    EXPECT_FALSE(header.lastDateButon().isEnabled());
    EXPECT_TRUE(header.nextDateButton().isEnabled());
    EXPECT_EQ(table.numberOfSections(), 1);
    // Passes if the disabled button does not take the tap, or if it does but the page stays at
    // index 1, the oldest month.
    EXPECT_FALSE(tap(header.lastDateButon()) && screen->currentMonthArrayIndex() != 1);
    ASSERT_TRUE(tap(header.nextDateButton()));
    drain();
    EXPECT_EQ(screen->currentMonthArrayIndex(), 0);
    EXPECT_EQ(header.dateLabel().text(), "2016年03月");

    // The charts: the month's valid fasting readings, and the rest.
    ASSERT_TRUE(tap(*screen->rightBarButton()));
    drain();
    EXPECT_EQ(screen->titleLbl()->text(), "趋势图");
    EXPECT_TRUE(table.isHidden());
    // The void fasting reading of the 12th is missing here although the list shows it; charts take
    // valid readings only.
    EXPECT_EQ(screen->KUVChart_xLableArray(*screen->emptyStomachView()), (std::vector<std::string>{"03/07\n07:30"}));
    EXPECT_EQ(screen->KUVChart_xLableArray(*screen->afterDinnerView()), (std::vector<std::string>{"03/07\n19:30"}));
    render("history-bloodsugar-charts");
    ASSERT_TRUE(tap(*screen->rightBarButton()));
    drain();
    EXPECT_EQ(screen->titleLbl()->text(), "历史记录");
    EXPECT_FALSE(table.isHidden());
}

// A month of more readings than the charts show at once: each chart keeps its title whole
// and its plot inside the card, and scrolls within it to the last reading.
TEST_F(ReadingHistoryTest, TheChartsStayInsideTheirCardsAndScrollToTheLastReading) {
    // Two readings a day for 14 days put 14 points in each chart.
    for (int day = 1; day <= 14; ++day) {
        const std::string date = pf::format("2016-03-%02d", day);
        sugarStore().addItemWithModel(sugar(date + "T07:30:00", "5.1", "0", std::to_string(100 + day)));
        sugarStore().addItemWithModel(sugar(date + "T19:30:00", "7.2", "2", std::to_string(200 + day)));
    }
    auto screen = openHistory<BloodSugarHistoryDataVC>();
    ASSERT_TRUE(tap(*screen->rightBarButton()));
    drain();
    render("history-bloodsugar-charts-month");
    for (auto [chart, title] : {std::pair{screen->emptyStomachView(), "空腹"}, std::pair{screen->afterDinnerView(), "餐后2小时"}}) {
        ASSERT_NE(chart, nullptr);
        const pf::Rect card = chart->convertRect_toView(chart->bounds(), &window());
        // Looks at left and right edges only, in window coordinates, and keeps 5 points free at
        // the card's right side.
        auto inside = [&](const pf::View& v) {
            const pf::Rect r = v.convertRect_toView(v.bounds(), &window());
            return r.minX() >= card.minX() && r.maxX() <= card.maxX() - 5;
        };
        auto* label = dynamic_cast<pf::Label*>(findByText(*chart, title));
        ASSERT_NE(label, nullptr) << title;
        // Compares the width the title was given with the width its text asks for.
        EXPECT_GE(label->bounds().width(), label->sizeThatFits({0, 0}).width) << title;  // not cut short
        EXPECT_TRUE(inside(*label)) << title;

        auto& plot = chart->lineChart()->myScrollView();
        EXPECT_TRUE(inside(plot)) << title;
        // A finger pulls the plot to its end: the last reading's label is in the card.
        const pf::Rect r = plot.convertRect_toView(plot.bounds(), &window());
        // Each drag covers the plot's width less 50 points, so six of them pull a 300-point plot
        // by up to 1500, enough to reach the end.
        for (int i = 0; i < 6; ++i) drag(window(), {r.maxX() - 10, r.midY()}, {r.minX() + 40, r.midY()});
        advance(2);
        drain();
        const auto labels = screen->KUVChart_xLableArray(*chart);
        auto* last = findView(plot, [&](const pf::View& v) {
            auto* l = dynamic_cast<const pf::Label*>(&v);
            return l && l->text() == labels.back();
        }, true);
        ASSERT_NE(last, nullptr) << title;
        EXPECT_TRUE(inside(*last)) << title;
        // Being inside the card is not enough: a label could lie there and still be cut off by the
        // plot, so it is measured against the plot's right edge too.
        const pf::Rect shown = plot.convertRect_toView(plot.bounds(), &window());
        const pf::Rect lastLabel = last->convertRect_toView(last->bounds(), &window());
        EXPECT_LE(lastLabel.maxX(), shown.maxX()) << title;
    }
    render("history-bloodsugar-charts-month-end");
}

// With nothing stored the month header is not even created, and the chart button is disabled
// because there is nothing to draw.
TEST_F(ReadingHistoryTest, WithoutReadingsOnlyTheNoticeShows) {
    auto screen = openHistory<BloodSugarHistoryDataVC>();
    EXPECT_NE(findByText(window(), "温馨提示:您本月没有历史数据"), nullptr);
    EXPECT_EQ(screen->dateHeaderView(), nullptr);
    EXPECT_FALSE(screen->rightBarButton()->isEnabled());
}

// The screen sends two records when an older reading changes and one when the newest valid reading
// is itself the one changed.
TEST_F(ReadingHistoryTest, TheKindPopUpReclassifiesAfterTheServiceAgrees) {
    sugarStore().addItemWithModel(sugar("2016-06-14T07:30:00", "7.0", "3", "21"));  // older, after a meal
    sugarStore().addItemWithModel(sugar("2016-06-15T07:30:00", "5.0", "0", "22"));  // the newest
    auto screen = openHistory<BloodSugarHistoryDataVC>();
    auto& table = *screen->tableView();
    // Days run newest first, so section 1 is the 14th, the reading with id 21.
    auto& older = row(table, 1, 0);
    ASSERT_TRUE(tap(older.editButton()));
    EXPECT_TRUE(BloodSugarPop::sharedBloodSugarPop().popView()->canhouBtn().isSelected());  // kind 3 is after a meal
    render("history-bloodsugar-popup");
    choose(0);  // 空腹
    const auto sent = uploads("XT_AddOrUpdate");
    ASSERT_EQ(sent.size(), 2u);  // the reading, then the newest valid reading
    EXPECT_EQ(sent[0].text("XTPID"), "21");
    EXPECT_EQ(sent[0].text("XTZLX"), "0");
    EXPECT_EQ(sent[1].text("XTPID"), "22");
    EXPECT_EQ(sent[0].text("XGSJ"), "2016-06-15T10:00:00");
    auto stored = sugarStore().selectItemWithkeyID(std::string("21"));
    EXPECT_EQ(stored.measureTime(), "0");
    // The level is worked out again for the new kind: 7.0 is normal after a meal, where the limit
    // is 7.8, but high when fasting, where it is 6.1.
    EXPECT_EQ(stored.state(), "偏高");  // 7.0 fasting
    // The time of the change replaces the creation time, and the same time went out as XGSJ.
    EXPECT_EQ(stored.createTime(), "2016-06-15T10:00:00");
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(row(table, 1, 0).heartRateLabel().text(), "空腹");

    // The newest valid reading alone goes up when it is the one changed.
    server.clear();
    ASSERT_TRUE(tap(row(table, 0, 0).editButton()));
    choose(1);
    EXPECT_EQ(uploads("XT_AddOrUpdate").size(), 1u);
    // The after-meal segment always stores kind 2, whichever after-meal kind a reading had before.
    EXPECT_EQ(sugarStore().selectItemWithkeyID(std::string("22")).measureTime(), "2");
}

TEST_F(ReadingHistoryTest, ARefusedChangePutsTheReadingBackAndStoresNothing) {
    for (auto mode : {ReadingService::Upload::Refused, ReadingService::Upload::Silent, ReadingService::Upload::Broken}) {
        // Each failure mode starts from the same single reading, so nothing from the round before
        // can hide a wrong write.
        sugarStore().deleteAllData();
        sugarStore().addItemWithModel(sugar("2016-06-14T07:30:00", "7.0", "2", "31"));
        service.upload = mode;
        refreshes = 0;
        auto screen = openHistory<BloodSugarHistoryDataVC>();
        auto& cell = row(*screen->tableView(), 0, 0);
        // A copy, not a reference: the screen may alter the model while the request is under way,
        // and the old values are needed to check that they return.
        const auto before = *cell.BSModel();
        ASSERT_TRUE(tap(cell.editButton()));
        // Drops the requests of earlier rounds, so the wait below can only be met by this change.
        server.clear();
        choose(2);  // 作废
        uploads("XT_AddOrUpdate");
        EXPECT_EQ(toastTexts().back(), "操作不成功，请稍后再试");
        EXPECT_EQ(refreshes, 0);
        // Both sides are checked: the row on show must have its old flag, kind and time back, and
        // the store must never have taken the new ones.
        const auto& shown = *row(*screen->tableView(), 0, 0).BSModel();
        EXPECT_EQ(shown.iseffective(), "Y");
        EXPECT_EQ(shown.measureTime(), before.measureTime());
        EXPECT_EQ(shown.createTime(), before.createTime());
        EXPECT_FALSE(row(*screen->tableView(), 0, 0).editButton().isHidden());
        auto stored = sugarStore().selectItemWithkeyID(std::string("31"));
        EXPECT_EQ(stored.iseffective(), "Y");
        EXPECT_EQ(stored.createTime(), "2016-06-14T07:30:00");
    }
}

// Once the newest reading is void it no longer counts as the newest valid one, so the reading
// before it goes along. That one still has id 0, meaning the service has not yet given it an id.
TEST_F(ReadingHistoryTest, VoidingTheNewestSendsTheSecondNewestAlongAndLeavesNoSecondRow) {
    sugarStore().addItemWithModel(sugar("2016-06-13T07:30:00", "5.5", "0", "0"));   // pending, second-newest
    sugarStore().addItemWithModel(sugar("2016-06-14T07:30:00", "6.0", "0", "41"));  // the newest
    auto screen = openHistory<BloodSugarHistoryDataVC>();
    ASSERT_TRUE(tap(row(*screen->tableView(), 0, 0).editButton()));
    choose(2);
    const auto sent = uploads("XT_AddOrUpdate");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].text("XTPID"), "41");
    EXPECT_EQ(sent[0].text("YXBZ"), "N");
    EXPECT_EQ(sent[1].text("XTPID"), "0");
    const auto all = sugarStore().selectAllDataWithCYBH(std::string("CY1"));
    // The answer has to update the pending row in place; storing it under its new id as another
    // reading would make three rows.
    ASSERT_EQ(all.size(), 2u);  // no second row for the pending reading
    EXPECT_EQ(all[0].iseffective(), "N");
    // The reading sent along is stamped with the time of the change as well, not just the voided
    // one.
    EXPECT_EQ(all[1].createTime(), "2016-06-15T10:00:00");
    EXPECT_EQ(all[1].keyID(), "700");  // the id the service gave it is taken
    // The voided reading has the later check time, so getting 700 here shows that void readings
    // are passed over.
    EXPECT_EQ(sugarStore().selectLastItemWithCYBH(std::string("CY1")).keyID(), "700");
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(row(*screen->tableView(), 0, 0).editButton().isHidden());
}

TEST_F(ReadingHistoryTest, ABloodPressureReadingIsVoidedOnlyAfterConfirmation) {
    pressureStore().addValueWithModel(pressure("2016-06-12T08:00:00", "128", "82", "72", "51"));
    pressureStore().addValueWithModel(pressure("2016-06-14T08:00:00", "150", "95", "80", "52", "Y", "5"));
    auto screen = openHistory<HistoryRecordListVC>();
    auto& table = *screen->tableView();
    render("history-bloodpressure-list");
    // The clock stands at 10:00:00, and 125 seconds later it is 10:02:05, hence the 10:02 in the
    // title. The time is taken at the tap, not when the screen opened.
    advance(125);  // the tap's own time shows in the sheet
    ASSERT_TRUE(tap(row(table, 1, 0).editButton()));
    drain();
    ASSERT_TRUE(dialogTitle());
    EXPECT_TRUE(pf::Text::hasPrefix(*dialogTitle(), "作废提示2016-06-15 10:02"));
    EXPECT_EQ(dialogMessage(), "如果不是本人数据，或者设备连接异常，导致数据不可用，请作废数据。");
    render("history-bloodpressure-confirm");
    ASSERT_TRUE(tapDialogButton("取消"));
    settle();
    // Cancelling must not send anything; the upload begins only with the confirming button.
    EXPECT_TRUE(requestsFor("XY_AddOrUpdate").empty());

    service.upload = ReadingService::Upload::Refused;
    ASSERT_TRUE(tap(row(table, 1, 0).editButton()));
    drain();
    ASSERT_TRUE(tapDialogButton("作废"));
    uploads("XY_AddOrUpdate");
    EXPECT_EQ(toastTexts().back(), "操作不成功，请稍后再试");
    EXPECT_EQ(pressureStore().selectItemWithkeyID(std::string("51")).iseffective(), "Y");
    EXPECT_EQ(row(table, 1, 0).BPModel()->iseffective(), "Y");

    service.upload = ReadingService::Upload::Ids;
    // Without this, the refused request from the step before would satisfy the wait and be read as
    // the new one.
    server.clear();
    ASSERT_TRUE(tap(row(table, 1, 0).editButton()));
    drain();
    ASSERT_TRUE(tapDialogButton("作废"));
    const auto sent = uploads("XY_AddOrUpdate");
    ASSERT_EQ(sent.size(), 2u);  // the older reading, then the newest valid one
    EXPECT_EQ(sent[0].text("XYPID"), "51");
    EXPECT_EQ(sent[1].text("XYPID"), "52");
    EXPECT_EQ(pressureStore().selectItemWithkeyID(std::string("51")).iseffective(), "N");
    // Counted from the start of the test, so neither the cancelled nor the refused attempt caused
    // a refresh.
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(row(table, 1, 0).editButton().isHidden());

    // The charts: two lines over two bands, and the heart rate over its band.
    ASSERT_TRUE(tap(*screen->rightBarButton()));
    drain();
    const auto lines = screen->KUVChart_yValueArray(*screen->bloodChartView());
    ASSERT_EQ(lines.size(), 2u);
    // Two readings are stored but one was just voided, leaving 150/95 as one point on each
    // pressure line.
    EXPECT_EQ(lines[0].size(), 1u);  // the void reading is left out
    EXPECT_EQ(screen->KUVChart_yValueArray(*screen->heartRateView()).size(), 1u);
    render("history-bloodpressure-charts");
}

}  // namespace
