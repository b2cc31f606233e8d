// The pickers, the month and day headers, the record row and the kind pop-up as a person
// sees and turns them; pictures go to gallery/.
#include <gtest/gtest.h>

#include "monitoring/BloodRecordCell.h"
#include "monitoring/BloodSugarPop.h"
#include "monitoring/DateHeaderView.h"
#include "monitoring/MonitoringArtwork.h"
#include "monitoring/QDBloodSugarPicker.h"
#include "monitoring/QDCustomPickView.h"
#include "monitoring/SectionTimeHeader.h"
#include "platform/gfx/Screen.h"
#include "tests/monitoring/ReadingScreenSupport.h"

using namespace readingtest;

namespace {

// Keeps what the sugar picker tells its delegate, in the order it came. Values and dates go into
// separate lists, so a test can see that one page spoke while the other stayed silent. Tests hand
// the picker this object's plain address, so it must live as long as the picker may still report.
struct SugarReports : BloodSugarPickerDelegate {
    std::vector<std::pair<std::int64_t, std::int64_t>> values;
    std::vector<pf::Date> dates;
    void bloodPickerSelectInteger(std::int64_t i, std::int64_t f) override { values.emplace_back(i, f); }
    void datePickerSelected(const pf::Date& d) override { dates.push_back(d); }
};

// The pressure picker's counterpart: systolic and diastolic arrive together as one pair, the heart
// rate by itself, so showing one page can be checked without the other.
struct PressureReports : BloodPressurePickerDelegate {
    std::vector<std::pair<std::int64_t, std::int64_t>> pressures;
    std::vector<std::int64_t> rates;
    std::vector<pf::Date> dates;
    void bloodPickerSelectSystolic(std::int64_t s, std::int64_t d) override { pressures.emplace_back(s, d); }
    void heartRatePickerSelect(std::int64_t h) override { rates.push_back(h); }
    void datePickerSelected(const pf::Date& d) override { dates.push_back(d); }
};

using Pairs = std::vector<std::pair<std::int64_t, std::int64_t>>;

class ReadingWidgetsTest : public ReadingScreenTest {
protected:
    // Puts a view into the window, where it can be drawn and tapped, and hands the same pointer
    // back, so a test can create, place and keep a view in one expression. The view stays in the
    // window until the test removes it.
    template <class V>
    std::shared_ptr<V> place(std::shared_ptr<V> v) {
        window().addSubview(v);
        return v;
    }
};

TEST_F(ReadingWidgetsTest, TheSugarPickerStartsAtItsPresetAndReportsEveryTurn) {
    // The whole-number wheel begins at 1, so a value sits one row below its number: 12 is row 11,
    // the default 5 is row 4, and 33 stops at row 28, which stands for 29. The tenths wheel begins
    // at 0, so row and digit are equal.
    const struct {
        std::int64_t integer, tenths;
        int row0, row1;
        std::pair<std::int64_t, std::int64_t> first;
    } cases[] = {
        {0, 0, 4, 0, {5, 0}},      // nothing preset: 5 . 0
        {12, 0, 11, 0, {12, 0}},
        {0, 8, 4, 8, {5, 8}},      // a stored 0.8 has no whole part
        {33, 5, 28, 5, {33, 5}},   // outside the wheel: its last row, the preset reported unchanged
    };
    for (const auto& c : cases) {
        SugarReports reports;
        auto picker = place(std::make_shared<QDBloodSugarPicker>(pf::Rect(0, 300, 320, 216)));
        picker->setPickDelegate(&reports);
        // The presets go in before bloodView(), because the first showing places the wheels and
        // sends the first report; a preset given afterwards would miss both.
        picker->setIntegerNum(c.integer);
        picker->setFloatNum(c.tenths);
        picker->bloodView();
        EXPECT_EQ(picker->bloodSugarPicker()->selectedRowInComponent(0), c.row0) << c.integer;
        EXPECT_EQ(picker->bloodSugarPicker()->selectedRowInComponent(1), c.row1) << c.integer;
        // Comparing the whole list also proves that the showing reported exactly once. For 33.5
        // the report keeps 33 although the wheel stands at 29, so opening the picker does not
        // alter a stored value.
        EXPECT_EQ(reports.values, Pairs{c.first}) << c.integer;
        // The next case places its picker at the same spot, and this round's reports object ends
        // with the loop body, so the old picker must leave the window first.
        picker->removeFromSuperview();
    }

    SugarReports reports;
    auto picker = place(std::make_shared<QDBloodSugarPicker>(pf::Rect(0, 300, 320, 216)));
    picker->setPickDelegate(&reports);
    picker->datePicker();  // the date page says nothing until it is turned
    EXPECT_TRUE(reports.dates.empty());
    picker->bloodView();
    // spinToRow takes the row first and the wheel second. A report joins the turned wheel with the
    // other one's present value: the tenths turn gives 5 and 8, then row 28 of the whole wheel
    // gives 29 with the 8 still standing.
    picker->bloodSugarPicker()->spinToRow(8, 1);   // tenths 8 with the unchanged whole 5
    picker->bloodSugarPicker()->spinToRow(28, 0);  // 29
    picker->datePicker();
    picker->bloodView();  // a second showing neither moves nor reports
    EXPECT_EQ(reports.values, (Pairs{{5, 0}, {5, 8}, {29, 8}}));
    EXPECT_EQ(picker->bloodSugarPicker()->selectedRowInComponent(0), 28);
    EXPECT_TRUE(pf::test::findByText(*picker, "mmol/L"));
    render("picker-bloodsugar-value");
}

TEST_F(ReadingWidgetsTest, TheDatePageReachesHalfAYearBackAndNotPastNow) {
    SugarReports reports;
    auto picker = place(std::make_shared<QDBloodSugarPicker>(pf::Rect(0, 300, 320, 216)));
    picker->setPickDelegate(&reports);
    auto& dates = picker->datePicker();
    // The limits below are compared for exact equality, so this test needs a clock that stands
    // still between this line and the moment the page takes its limits.
    const double now = pf::Date::now().timeIntervalSince1970();
    EXPECT_EQ(dates.maximumDate()->timeIntervalSince1970(), now);
    EXPECT_EQ(dates.minimumDate()->timeIntervalSince1970(), now - 182 * 86400.0);
    // The first two turns go past an end and are pulled back to it: 200 days ago becomes 182 days
    // ago, and an hour ahead becomes now. They still report, with the corrected date; three days
    // ago lies inside the range and comes through unchanged.
    dates.spinToDate(pf::Date(now - 200 * 86400.0));
    dates.spinToDate(pf::Date(now + 3600));
    dates.spinToDate(pf::Date(now - 3 * 86400.0));
    ASSERT_EQ(reports.dates.size(), 3u);
    EXPECT_EQ(reports.dates[0].timeIntervalSince1970(), now - 182 * 86400.0);
    EXPECT_EQ(reports.dates[1].timeIntervalSince1970(), now);
    EXPECT_EQ(reports.dates[2].timeIntervalSince1970(), now - 3 * 86400.0);
    render("picker-date");
}

TEST_F(ReadingWidgetsTest, ThePressurePickerStartsAt120Over80And75) {
    PressureReports reports;
    auto picker = place(std::make_shared<QDCustomPickView>(pf::Rect(0, 300, 320, 216)));
    picker->setPickDelegate(&reports);
    picker->bloodView();
    // Rows count up from each wheel's lowest value: systolic from 90, so 120 is row 30, and
    // diastolic from 30, so 80 is row 50. The heart rate wheel also starts at 30, which puts 75 at
    // row 45.
    EXPECT_EQ(picker->bloodPressurePicker()->selectedRowInComponent(0), 30);
    EXPECT_EQ(picker->bloodPressurePicker()->selectedRowInComponent(1), 50);
    picker->bloodPressurePicker()->spinToRow(60, 1);  // diastolic 90
    picker->heartRateView();
    EXPECT_EQ(picker->heartRatePicker()->selectedRowInComponent(0), 45);
    // Calling bloodView() inside the check is itself a step: it turns back from the heart rate to
    // the pressure page. The next line depends on that, and the pressure list below shows that
    // this second showing added no report.
    EXPECT_TRUE(picker->bloodView().isHidden() == false);
    EXPECT_TRUE(picker->heartRatePicker()->superview()->isHidden());
    EXPECT_EQ(reports.pressures, (Pairs{{120, 80}, {120, 90}}));
    EXPECT_EQ(reports.rates, (std::vector<std::int64_t>{75}));
    render("picker-bloodpressure");

    // A stored device reading beyond the wheels: end rows, the stored values reported.
    PressureReports stored;
    auto second = place(std::make_shared<QDCustomPickView>(pf::Rect(0, 300, 320, 216)));
    second->setPickDelegate(&stored);
    second->setSystolicNum(230);
    second->setDiastolicNum(20);
    second->setHeartRateNum(130);
    second->bloodView();
    second->heartRateView();
    // The wheels stop at their ends: row 120 is 210 for the stored 230, row 0 is 30 for the stored
    // 20, and heart rate row 90 is 120 for the stored 130.
    EXPECT_EQ(second->bloodPressurePicker()->selectedRowInComponent(0), 120);
    EXPECT_EQ(second->bloodPressurePicker()->selectedRowInComponent(1), 0);
    EXPECT_EQ(second->heartRatePicker()->selectedRowInComponent(0), 90);
    EXPECT_EQ(stored.pressures, (Pairs{{230, 20}}));
    EXPECT_EQ(stored.rates, (std::vector<std::int64_t>{130}));
}

// Notes the tag of the tapped arrow, which is how one callback tells the two directions apart.
struct HeaderTaps : DateHeaderViewClickDelegate {
    std::vector<int> tags;
    void clickPastOrNext(pf::Button& b, DateHeaderView&) override { tags.push_back(b.tag()); }
};

TEST_F(ReadingWidgetsTest, TheMonthHeaderShowsItsMonthAndOffersOnlyAvailableDirections) {
    auto header = place(std::make_shared<DateHeaderView>(pf::Rect(0, 100, 320, 60)));
    // A new header already carries a month of its own before anything is set. The label pads the
    // month to two digits, so March reads 03, and the year and month getters agree with it.
    EXPECT_EQ(header->dateLabel().text(), "2015年12月");
    EXPECT_EQ(header->currentYear(), 2015);
    EXPECT_EQ(header->currentMonth(), 12);
    // No delegate: a tap does nothing.
    header->setUPPastDataState(true, true);
    // The tap counts as taken because the arrow is enabled; the header just has nobody to tell.
    EXPECT_TRUE(pf::test::tap(header->lastDateButon()));

    HeaderTaps taps;
    header->setDelegate(&taps);
    header->upDateYearMonthToYear(2016, 3);
    EXPECT_EQ(header->dateLabel().text(), "2016年03月");
    // The getters follow the month on show, not the number set here: the label still reads March
    // 2016, so 2016 and 3 come back.
    header->setCurrentYear(1999);  // the label rules
    EXPECT_EQ(header->currentYear(), 2016);
    EXPECT_EQ(header->currentMonth(), 3);

    // The first flag is for the older arrow, the second for the newer one. Two taps follow but one
    // tag arrives, since the disabled arrow passes nothing on.
    header->setUPPastDataState(true, false);
    pf::test::tap(header->lastDateButon());
    pf::test::tap(header->nextDateButton());
    EXPECT_EQ(taps.tags, (std::vector<int>{55555}));
    EXPECT_EQ(header->lastDateButon().currentBackgroundImage(), header->lastDateButon().backgroundImageForState(pf::ControlState::Selected));
    EXPECT_FALSE(header->nextDateButton().isEnabled());
    auto image = render("history-month-header");
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(25, 130), theme::hex(0x26ADDF)));  // the older arrow is blue

    header->setUPPastDataState(false, false);
    pf::test::tap(header->lastDateButon());
    EXPECT_EQ(taps.tags.size(), 1u);
}

// Unlike the month header, neither number is padded, and the year is accepted but not shown.
TEST_F(ReadingWidgetsTest, ADayHeaderReadsMonthDashDayInsetFromTheEdges) {
    auto header = place(std::make_shared<SectionTimeHeader>(pf::Rect(0, 50, 320, 30)));
    header->setTimeDateWithYear(2016, 3, 7);
    EXPECT_EQ(header->dateLabel().text(), "3-7");
    header->setTimeDateWithYear(2016, 12, 25);
    EXPECT_EQ(header->dateLabel().text(), "12-25");
    // The band's frame is read only after layout. Converted to window coordinates, it starts 10
    // points in and is 20 narrower than the 320 wide header.
    header->layoutIfNeeded();
    const pf::Rect band = header->band().convertRect_toView(header->band().bounds(), &window());
    EXPECT_EQ(band, pf::Rect(10, 50, 300, 30));
}

class PopChoices : public BloodSugarPopDelegate {
public:
    void updateBloodSugarCell(BloodRecordCell& cell, std::int64_t choice) override {
        choices.push_back(choice);
        // Reads the kind from the row's own reading, so the cell must have been given a sugar
        // reading before the pop-up opens on it.
        kinds.push_back(cell.BSModel()->measureTime().value_or(""));
    }
    std::vector<std::int64_t> choices;
    std::vector<std::string> kinds;
};

TEST_F(ReadingWidgetsTest, ARowShowsItsReadingInItsLevelColourAndVoidRowsInGrey) {
    const double W = 320;
    const struct {
        BloodpressureModel reading;
        std::string icon, heart, value;
        unsigned colour;
        bool edit;
    } pressures[] = {
        {pressure("2016-03-07T08:05:00", "119", "79", "72", "5", "Y", "3"), "icon02", "heart", "119/79", 0x7FA929, true},
        {pressure("2016-03-07T21:40:00", "150", "95", "88", "5", "N", "4", "SN1"), "0icon04_zuofei", "heart_none", "150/95", 0xB3B3B3, false},
    };
    for (const auto& c : pressures) {
        auto cell = place(std::make_shared<BloodRecordCell>(pf::TableViewCellStyle::Default, "cellHis"));
        cell->setFrame(pf::Rect(0, 100, W, 60));
        cell->updateCellUIWithModel(std::make_shared<BloodpressureModel>(c.reading));
        EXPECT_EQ(cell->indicatorImageName(), c.icon);
        EXPECT_EQ(cell->heartImageName(), c.heart);
        EXPECT_EQ(cell->resultLabel().text(), c.value);
        EXPECT_TRUE(near(cell->resultLabel().textColor(), theme::hex(c.colour), 0.02)) << c.value;
        EXPECT_EQ(cell->editButton().isHidden(), !c.edit);
        EXPECT_EQ(cell->unitLabel().text(), "mmHg");
        render(c.edit ? "history-row-pressure" : "history-row-pressure-void");
        cell->removeFromSuperview();
    }
    // Stored values lose their trailing zero, 5.20 showing as 5.2. Kind 0 reads as fasting, 2 and
    // 3 as that many hours after a meal. The row with equipment SN9 is labelled as coming from a
    // device, and the void 6.4 is grey instead of a level colour.
    const struct {
        BloodSugarModel reading;
        std::string icon, heart, kind, value, from;
        unsigned colour;
    } sugars[] = {
        {readingtest::sugar("2016-03-07T07:30:00", "5.20", "0"), "icon001", "apple", "空腹", "5.2", "手动录入", 0x84CB3E},
        {readingtest::sugar("2016-03-07T09:30:00", "8.70", "3", "0", "Y", "SN9"), "icon002", "gap_apple", "餐后3小时", "8.7", "来自设备", 0xFF6971},
        {readingtest::sugar("2016-03-07T06:30:00", "3.10", "0"), "icon003", "apple", "空腹", "3.1", "手动录入", 0xD9D760},
        {readingtest::sugar("2016-03-07T12:30:00", "6.40", "2", "0", "N"), "icon004", "gap_apple-void", "餐后2小时", "6.4", "手动录入", 0xB3B3B3},
    };
    for (const auto& c : sugars) {
        auto cell = place(std::make_shared<BloodRecordCell>(pf::TableViewCellStyle::Default, "cellBloodSugar"));
        cell->setFrame(pf::Rect(0, 100, W, 60));
        cell->updateBloodSugarCellUIWithModel(std::make_shared<BloodSugarModel>(c.reading));
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->indicatorImageName(), c.icon) << c.value;
        EXPECT_EQ(cell->heartImageName(), c.heart) << c.value;
        EXPECT_EQ(cell->heartRateLabel().text(), c.kind) << c.value;
        EXPECT_EQ(cell->resultLabel().text(), c.value);
        EXPECT_EQ(cell->fromLabel().text(), c.from);
        EXPECT_TRUE(near(cell->resultLabel().textColor(), theme::hex(c.colour), 0.02)) << c.value;
        // This table has no column for the edit button; grey marks the void row, the one that must
        // not offer editing.
        EXPECT_EQ(cell->editButton().isHidden(), c.colour == 0xB3B3B3);
        // The kind sits 126 * W / 320 from the row's right end while its text is narrow.
        EXPECT_DOUBLE_EQ(cell->heartImgView().frame().x(), cell->contentView()->bounds().width() - 126);
        cell->removeFromSuperview();
    }
    auto cell = place(std::make_shared<BloodRecordCell>(pf::TableViewCellStyle::Default, "cellBloodSugar"));
    cell->setFrame(pf::Rect(0, 100, W, 60));
    cell->updateBloodSugarCellUIWithModel(std::make_shared<BloodSugarModel>(sugars[0].reading));
    EXPECT_EQ(cell->timeLabel().text(), "07:30");
    auto image = render("history-row-sugar");
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(5, 130), pf::Color::whiteColor()));  // the window shows at the inset
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(10 + 10 + 20, 100 + 10 + 20, 2), theme::hex(0x84CB3E), {0.1, 0.7}));  // the level icon
}

TEST_F(ReadingWidgetsTest, TheKindPopUpReclassifiesTheRowsReadingAndAnyTapClosesIt) {
    auto cell = place(std::make_shared<BloodRecordCell>(pf::TableViewCellStyle::Default, "cellBloodSugar"));
    cell->setFrame(pf::Rect(0, 200, 320, 60));
    auto reading = std::make_shared<BloodSugarModel>(readingtest::sugar("2016-03-07T09:30:00", "7.10", "3"));
    cell->updateBloodSugarCellUIWithModel(reading);
    PopChoices choices;
    auto& pop = BloodSugarPop::sharedBloodSugarPop();
    // Opens the pop-up as a row does: a temporary view inside the cell marks the spot, and the
    // pop-up takes over its place in window coordinates. With the cell at 200 down and the marker
    // 57 across, popFrame() starts at 57, 200. The marker can go once the pop-up is open. Inside
    // this lambda the local name hides the fixture's place().
    auto openOverTheRow = [&](std::int64_t selected) {
        auto place = std::make_shared<BloodSugarPopView>(pf::Rect(320 - 263, 0, 225, 60));
        place->popBackImgView();
        cell->addSubview(place);
        pop.popViewForBloodSugarCell(*cell, selected, *place);
        place->removeFromSuperview();
        advance(1);
    };
    pop.setDelegate(&choices);
    openOverTheRow(2);
    EXPECT_EQ(pop.popFrame(), pf::Rect(57, 200, 225, 60));
    EXPECT_TRUE(pop.popView()->canhouBtn().isSelected());
    auto image = render("history-kind-popup");
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(57 + 112, 230, 2), theme::hex(0x26ADDF)));   // 餐后 selected
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(20, 100), pf::Color::rgb(128, 128, 128), {0.1}));      // dimmed

    pf::test::tapAt(window(), {57 + 30, 230});  // 空腹
    advance(1);
    // Choice numbers are not the stored kinds: choice 1 is stored as kind 0. The delegate here
    // merely records, so the change to the reading was made on the pop-up's side, in the very
    // object the test shares with the cell.
    EXPECT_EQ(choices.choices, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(reading->measureTime(), "0");
    EXPECT_EQ(pop.backgroundView()->superview(), nullptr);

    // Between the segments there is no gap: the border of 餐后 and 作废 answers 作废.
    openOverTheRow(1);
    // 0.7 of the width 225 is 157.5, exactly where the third segment begins. Choice 3 leaves the
    // kind alone and marks the reading void instead.
    pf::test::tapAt(window(), {57 + 0.7 * 225, 230});
    advance(1);
    EXPECT_EQ(choices.choices.back(), 3);
    EXPECT_EQ(reading->iseffective(), "N");

    // A tap beside the pop-up only closes it; without a delegate nothing changes.
    openOverTheRow(1);
    pf::test::tapAt(window(), {20, 40});
    advance(1);
    // The pop-up is shared and outlives this test, so clearing the delegate also keeps it from
    // holding the address of a local object. The tap that follows hits the middle segment, yet the
    // kind stays 0 and the count stays at the two earlier choices.
    pop.setDelegate(nullptr);
    openOverTheRow(1);
    pf::test::tapAt(window(), {57 + 112, 230});
    advance(1);
    EXPECT_EQ(choices.choices.size(), 2u);
    EXPECT_EQ(reading->measureTime(), "0");
}

}  // namespace
