/*
 * Drives a table view in a window from rows held in memory and checks its cells, geometry,
 * selection, edits and gestures. One object is both data source and delegate, and a test that
 * edits rows changes that object's data first and then tells the table, which compares the counts.
 * A mismatch makes the table reload and leaves a recorded fault, which the tests that provoke one
 * check and then reset. Edits that should measure only a few rows are also compared with a second
 * table that measures everything afresh.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/ListDriver.h"

using namespace pf;
using namespace pf::test;

namespace {

// These counters are globals because the table itself makes the cells from the registered class,
// which leaves a test no chance to hand them a counter. The fixture sets both back to zero before
// each test.
int gCellsMade = 0;
int gPrepared = 0;

// Counts how many cells are really constructed and how many times one is handed out again, which
// is how the first test tells reuse from fresh creation.
class CountingCell : public TableViewCell {
public:
    CountingCell(TableViewCellStyle style, const std::string& id) : TableViewCell(style, id) { ++gCellsMade; }
    void prepareForReuse() override {
        TableViewCell::prepareForReuse();
        ++gPrepared;
    }
};

// Sections of row texts, with a delegate that records what it is told.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // Indexed as data[section][row]. The callbacks do not check the range, so the table must ask
    // only for rows it was last told about.
    std::vector<std::vector<std::string>> data;
    std::vector<std::string> headers, footers;
    std::vector<std::string> events;
    std::vector<IndexPath> committed;
    // While false, the table refuses to swipe any row open.
    bool editable = false;
    // While empty, a swiped row offers the default delete action; once filled, these actions take
    // its place.
    std::vector<std::shared_ptr<TableViewRowAction>> actions;

    int numberOfSections(TableView&) override { return int(data.size()); }
    int numberOfRows(TableView&, int s) override { return int(data[s].size()); }
    std::shared_ptr<TableViewCell> cellForRow(TableView& tv, const IndexPath& p) override {
        // The identifier must have been registered on the table beforehand. The cell may have
        // served another row, so its text is set on every call.
        auto cell = tv.dequeueReusableCellWithIdentifier("row", p);
        cell->textLabel()->setText(data[p.section][p.row]);
        return cell;
    }
    std::optional<std::string> titleForHeader(TableView&, int s) override {
        // The titles may be fewer than the sections: with one footer for two sections, the second
        // section gets no title, which is not the same as an empty one.
        if (s < int(headers.size())) return headers[s];
        return std::nullopt;
    }
    std::optional<std::string> titleForFooter(TableView&, int s) override {
        if (s < int(footers.size())) return footers[s];
        return std::nullopt;
    }
    bool canEditRow(TableView&, const IndexPath&) override { return editable; }
    void commitEditingStyle(TableView& tv, TableViewCellEditingStyle, const IndexPath& p) override {
        committed.push_back(p);
        // The data shrinks before the table is told, because the table checks its own count
        // against the data source. For {"a", "b", "c"} and row 1, it expects 3 - 1 = 2 rows and
        // finds "a" and "c".
        data[p.section].erase(data[p.section].begin() + p.row);
        tv.deleteRowsAtIndexPaths({p}, TableViewRowAnimation::Fade);
    }
    std::vector<std::shared_ptr<TableViewRowAction>> editActionsForRow(TableView&, const IndexPath&) override {
        return actions;
    }
    // The text is looked up when the event arrives, so the row must still be in `data` under that
    // path.
    void didSelectRow(TableView&, const IndexPath& p) override { events.push_back("select " + data[p.section][p.row]); }
    void didDeselectRow(TableView&, const IndexPath& p) override {
        events.push_back("deselect " + data[p.section][p.row]);
    }
};

// Counts from zero: numbered("a", 3) gives a0, a1, a2, so a row's number is its index until rows
// are put in above it.
std::vector<std::string> numbered(const std::string& prefix, int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(prefix + std::to_string(i));
    return v;
}

class TableViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        gCellsMade = gPrepared = 0;
    }
    // The default height of 440 holds exactly ten rows of the default 44 points, a number many
    // expectations below are built on.
    std::shared_ptr<TableView> makeTable(TableViewStyle style = TableViewStyle::Plain, Rect frame = Rect(0, 0, 320, 440)) {
        return makeTableOf(rows, style, frame);
    }
    // A table of `source`'s rows in the window, laid out.
    std::shared_ptr<TableView> makeTableOf(Rows& source, TableViewStyle style = TableViewStyle::Plain,
                                           Rect frame = Rect(0, 0, 320, 440)) {
        auto tv = std::make_shared<TableView>(frame, style);
        // Registered before the layout below, which asks the data source for cells and so dequeues
        // this identifier.
        tv->registerClass<CountingCell>("row");
        tv->setDataSource(&source);
        tv->setDelegate(&source);
        window().addSubview(tv);
        // Laying out at once gives the visible rows their cells, so a test can look at them
        // without running the loop.
        tv->layoutIfNeeded();
        return tv;
    }
    Rows rows;
};

TEST_F(TableViewTest, OnlyVisibleRowsHaveCellsAndScrolledOutCellsAreReused) {
    rows.data = {numbered("Row ", 100)};
    auto tv = makeTable();
    EXPECT_EQ(tv->contentSize().height, 4400);
    EXPECT_EQ(visibleCellTexts(*tv), numbered("Row ", 10));
    EXPECT_EQ(gCellsMade, 10);

    // 1320 / 44 = 30, so row 30 starts exactly at the top edge and again ten rows fit. None of
    // rows 0 to 9 is still in view, which frees all ten cells.
    tv->setContentOffset({0, 1320});  // rows 30..39
    auto all = numbered("Row ", 40);
    std::vector<std::string> expected(all.begin() + 30, all.end());
    EXPECT_EQ(visibleCellTexts(*tv), expected);
    EXPECT_EQ(gCellsMade, 10) << "the cells of rows scrolled away are handed out again";
    EXPECT_EQ(gPrepared, 10);
    // A row out of view has no cell, and asking for one gives null instead of making it.
    EXPECT_EQ(tv->cellForRowAtIndexPath({0, 0}), nullptr);
    ASSERT_NE(tv->cellForRowAtIndexPath({0, 30}), nullptr);
    EXPECT_EQ(tv->indexPathForCell(*tv->cellForRowAtIndexPath({0, 35})), (IndexPath{0, 35}));

    // Half a row more shows one more row at the bottom.
    tv->setContentOffset({0, 1342});
    // The view now spans 1342 to 1782. Row 30 ends at 1364 and row 40 starts at 1760, so both are
    // partly in view and rows 30 to 40 make eleven.
    EXPECT_EQ(tv->indexPathsForVisibleRows().size(), 11u);
    // Ten cells are still in use and none is spare, so one more has to be made.
    EXPECT_EQ(gCellsMade, 11);
}

TEST_F(TableViewTest, TapsSelectAndDeselectThroughTheDelegate) {
    rows.data = {numbered("Row ", 30)};
    auto tv = makeTable();

    ASSERT_TRUE(selectRow(*tv, {0, 2}));
    EXPECT_EQ(tv->indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_TRUE(tv->cellForRowAtIndexPath({0, 2})->isSelected());
    ASSERT_TRUE(selectRow(*tv, {0, 25}));  // off screen: scrolled into view first
    // With single selection the old row is given up before the new one is reported.
    EXPECT_EQ(rows.events, (std::vector<std::string>{"select Row 2", "deselect Row 2", "select Row 25"}));
    EXPECT_EQ(tv->indexPathsForSelectedRows(), (std::vector<IndexPath>{{0, 25}}));
    EXPECT_GT(tv->contentOffset().y, 0);

    // By code the delegate hears nothing.
    tv->deselectRowAtIndexPath({0, 25}, true);
    EXPECT_FALSE(tv->indexPathForSelectedRow());
    EXPECT_FALSE(tv->cellForRowAtIndexPath({0, 25})->isSelected());
    tv->selectRowAtIndexPath({0, 20}, false);
    // Selecting by code stays silent too, so the count is still three. Row 20 is left selected for
    // the toggling below.
    EXPECT_EQ(rows.events.size(), 3u);

    // Multiple selection toggles.
    tv->setAllowsMultipleSelection(true);
    rows.events.clear();
    selectRow(*tv, {0, 21});
    selectRow(*tv, {0, 20});
    // Row 21 was not selected, so the tap adds it; row 20 was selected by code, so the tap takes
    // it away.
    EXPECT_EQ(rows.events, (std::vector<std::string>{"select Row 21", "deselect Row 20"}));
    EXPECT_EQ(tv->indexPathsForSelectedRows(), (std::vector<IndexPath>{{0, 21}}));

    // The last of the 30 rows is 29, so there is no row to tap and the driver says so.
    EXPECT_FALSE(selectRow(*tv, {0, 30}));
    tv->setAllowsSelection(false);
    selectRow(*tv, {0, 3});
    // The tap on row 3 adds nothing to the two events while selection is off.
    EXPECT_EQ(rows.events.size(), 2u);
}

TEST_F(TableViewTest, ReloadsAreRecordedWithTheirAnimation) {
    rows.data = {{"a", "b", "c"}, {"d"}};
    auto tv = makeTable();
    rows.data[0][1] = "B";
    tv->reloadRowsAtIndexPaths({{0, 1}}, TableViewRowAnimation::Fade);
    EXPECT_EQ(visibleCellTexts(*tv), (std::vector<std::string>{"a", "B", "c", "d"}));
    rows.data[1] = {"d", "e"};
    // The section goes from one row to two. Reloading a whole section may change its count, so no
    // insert needs to be told.
    tv->reloadSections({1}, TableViewRowAnimation::Automatic);
    EXPECT_EQ(tv->numberOfRowsInSection(1), 2);
    tv->reloadData();

    // The records stand in the order of the calls, and the checks below index into them, hence the
    // assertion on the size first.
    ASSERT_EQ(tv->updates().size(), 3u);
    EXPECT_EQ(tv->updates()[0].kind, TableViewUpdate::Kind::ReloadRows);
    EXPECT_EQ(tv->updates()[0].animation, TableViewRowAnimation::Fade);
    EXPECT_EQ(tv->updates()[0].rows, (std::vector<IndexPath>{{0, 1}}));
    EXPECT_EQ(tv->updates()[1].kind, TableViewUpdate::Kind::ReloadSections);
    EXPECT_EQ(tv->updates()[1].sections, (std::set<int>{1}));
    EXPECT_EQ(tv->updates()[1].animation, TableViewRowAnimation::Automatic);
    EXPECT_EQ(tv->updates()[2].kind, TableViewUpdate::Kind::ReloadData);
    EXPECT_EQ(visibleCellTexts(*tv), (std::vector<std::string>{"a", "B", "c", "d", "e"}));

    // Unless the tests ask for them, the changes are not kept.
    TableView::keepUpdatesForTesting(false);
    tv->reloadRowsAtIndexPaths({{0, 2}}, TableViewRowAnimation::Fade);
    tv->reloadData();
    // The switch is static and shared by all tables, so it is put back before the test ends. The
    // two reloads above have left no record.
    TableView::keepUpdatesForTesting(true);
    EXPECT_EQ(tv->updates().size(), 3u);
}

TEST_F(TableViewTest, InsertAndDeleteMoveRowsAndSelection) {
    rows.data = {{"a", "b", "c"}};
    auto tv = makeTable();
    tv->selectRowAtIndexPath({0, 1}, false);

    rows.data[0].insert(rows.data[0].begin(), "new");
    tv->insertRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::Top);
    EXPECT_EQ(tv->numberOfRowsInSection(0), 4);
    EXPECT_EQ(visibleCellTexts(*tv), (std::vector<std::string>{"new", "a", "b", "c"}));
    // "b" was selected at row 1; one row put in above it makes that row 2.
    EXPECT_EQ(tv->indexPathForSelectedRow(), (IndexPath{0, 2})) << "the selection follows its row";
    EXPECT_EQ(tv->contentSize().height, 4 * 44);

    // Inside the batch, the deleted path counts rows as they were before it and the inserted path
    // as they are after it. From new, a, b, c, path 2 is "b"; once it is gone and "z" is added,
    // "z" stands at 3. Counts are compared when the batch ends, so the data may change in between.
    tv->beginUpdates();
    rows.data[0].erase(rows.data[0].begin() + 2);  // "b", the selected row
    rows.data[0].push_back("z");
    tv->deleteRowsAtIndexPaths({{0, 2}}, TableViewRowAnimation::Fade);
    tv->insertRowsAtIndexPaths({{0, 3}}, TableViewRowAnimation::Bottom);
    tv->endUpdates();
    EXPECT_EQ(visibleCellTexts(*tv), (std::vector<std::string>{"new", "a", "c", "z"}));
    // The selected row itself was deleted, and the selection does not pass on to a neighbour.
    EXPECT_FALSE(tv->indexPathForSelectedRow());
    ASSERT_EQ(tv->updates().size(), 3u);
    EXPECT_EQ(tv->updates()[1].kind, TableViewUpdate::Kind::DeleteRows);
    EXPECT_EQ(tv->updates()[2].animation, TableViewRowAnimation::Bottom);

    // An insert the data source does not reflect: the table reloads instead of showing wrong
    // rows, and the fault is recorded for the test, which would fail on it.
    tv->clearUpdates();
    // The table holds 4 rows and is told of one more, while the data has not changed: it expects 5
    // and finds 4.
    tv->insertRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::Fade);
    EXPECT_EQ(tv->updates().back().kind, TableViewUpdate::Kind::ReloadData);
    EXPECT_EQ(visibleCellTexts(*tv), (std::vector<std::string>{"new", "a", "c", "z"}));
    ASSERT_EQ(TableView::countFaults().size(), 1u);
    EXPECT_NE(TableView::countFaults()[0].find("expected 5, the data source has 4"), std::string::npos)
        << TableView::countFaults()[0];
    // Clears the fault provoked on purpose, which would otherwise fail this test.
    TableView::resetForTesting();

    // The new section is appended to the data first, at index 1, which is the index the table is
    // then told.
    rows.data.push_back({"s1"});
    tv->insertSections({1}, TableViewRowAnimation::Fade);
    EXPECT_EQ(tv->numberOfSections(), 2);
    EXPECT_EQ(visibleCellTexts(*tv).back(), "s1");
}

// The geometry of `tv` is the one a table measuring everything of `same` afresh gives.
void expectFreshGeometry(TableView& tv, Rows& same) {
    TableView fresh(Rect(0, 0, 320, 440));
    fresh.registerClass<CountingCell>("row");
    fresh.setDataSource(&same);
    fresh.setDelegate(&same);
    fresh.layoutIfNeeded();
    EXPECT_EQ(tv.contentSize().height, fresh.contentSize().height);
    for (int s = 0; s < int(same.data.size()); ++s) {
        EXPECT_EQ(tv.rectForHeaderInSection(s), fresh.rectForHeaderInSection(s));
        for (int r = 0; r < int(same.data[size_t(s)].size()); ++r)
            EXPECT_EQ(tv.rectForRowAtIndexPath({s, r}), fresh.rectForRowAtIndexPath({s, r})) << s << "," << r;
    }
}

// Rows of varied heights, each measuring recorded.
class MeasuredRows : public Rows {
public:
    std::vector<IndexPath> measured;
    double heightForRow(TableView&, const IndexPath& p) override {
        measured.push_back(p);
        // Heights run 30, 40, 50 and over again by row index. A row that changed its index would
        // change its height, so this class suits only rows added at the end of a section.
        return 30 + double(p.row % 3) * 10;
    }
};

TEST_F(TableViewTest, RowsAddedAtTheEndsOfSectionsAreMeasuredAloneAndTheRowsShownStay) {
    MeasuredRows grown;
    grown.data = {numbered("a", 3), numbered("b", 2)};
    grown.headers = {"A", "B"};
    auto tv = makeTableOf(grown);
    const auto firstCell = tv->cellForRowAtIndexPath({0, 0});

    // Forgets the measuring done by the first layout, so that only what the update asks for is
    // left.
    grown.measured.clear();
    tv->beginUpdates();
    grown.data[0].insert(grown.data[0].end(), {"a3", "a4"});
    tv->insertRowsAtIndexPaths({{0, 3}, {0, 4}}, TableViewRowAnimation::None);
    grown.data[1].push_back("b2");
    tv->insertRowsAtIndexPaths({{1, 2}}, TableViewRowAnimation::None);
    tv->endUpdates();
    EXPECT_EQ(grown.measured, (std::vector<IndexPath>{{0, 3}, {0, 4}, {1, 2}})) << "only the new rows";
    // This compares the cell object itself, not its text, so a cell made again for the same row
    // would fail.
    EXPECT_EQ(tv->cellForRowAtIndexPath({0, 0}), firstCell) << "the rows shown keep their cells";
    // Headers of 22 each, 190 points of "a" rows and 120 of "b" rows come to 354, which fits into
    // 440, so all eight rows are visible.
    EXPECT_EQ(visibleCellTexts(*tv), (std::vector<std::string>{"a0", "a1", "a2", "a3", "a4", "b0", "b1", "b2"}));

    // The geometry is the one a table measuring everything afresh gives: the second section
    // moved down by the rows added above it.
    MeasuredRows same;
    same.data = grown.data;
    same.headers = grown.headers;
    expectFreshGeometry(*tv, same);

    // Rows told of at the end that the data source does not hold: the table reloads.
    tv->clearUpdates();
    // Section 1 holds three rows and the data has not grown, so a row at index 3 would make four.
    tv->insertRowsAtIndexPaths({{1, 3}}, TableViewRowAnimation::None);
    EXPECT_EQ(tv->updates().back().kind, TableViewUpdate::Kind::ReloadData);
    EXPECT_EQ(tv->numberOfRowsInSection(1), 3);
    EXPECT_EQ(TableView::countFaults().size(), 1u) << "a fault the test would fail on";
    TableView::resetForTesting();
}

// Rows whose heights are set by the test (44 until then), each measuring recorded.
class SizedRows : public Rows {
public:
    std::map<IndexPath, double> heights;
    std::vector<IndexPath> measured;
    double heightForRow(TableView&, const IndexPath& p) override {
        measured.push_back(p);
        // Looked up with find, because the index operator would add an entry of zero height for
        // each row asked about.
        auto it = heights.find(p);
        return it == heights.end() ? 44 : it->second;
    }
};

// A row that grew (a picture arrived) is measured again alone: the rows above keep their
// cells, those below move by what it grew, and the geometry is the one a table measuring
// everything afresh gives.
TEST_F(TableViewTest, ARowReloadedIsMeasuredAloneAndTheRowsBelowItMove) {
    SizedRows sized;
    sized.data = {numbered("a", 30), numbered("b", 3)};
    sized.headers = {"A", "B"};
    auto tv = makeTableOf(sized);
    const auto above = tv->cellForRowAtIndexPath({0, 0});
    const double contentHeight = tv->contentSize().height;

    sized.measured.clear();
    sized.heights[{0, 2}] = 120;
    tv->reloadRowsAtIndexPaths({{0, 2}}, TableViewRowAnimation::None);
    // Row 25 lies below the visible part. It is measured at once all the same, and its shrinking
    // moves the rows after it.
    sized.heights[{0, 25}] = 10;
    tv->reloadRowsAtIndexPaths({{0, 25}}, TableViewRowAnimation::None);
    tv->layoutIfNeeded();
    EXPECT_EQ(sized.measured, (std::vector<IndexPath>{{0, 2}, {0, 25}})) << "only the rows reloaded";
    EXPECT_EQ(tv->cellForRowAtIndexPath({0, 0}), above) << "a row above keeps its cell";
    EXPECT_EQ(tv->rectForRowAtIndexPath({0, 2}).height(), 120);
    EXPECT_EQ(tv->rectForRowAtIndexPath({0, 3}).y(), tv->rectForRowAtIndexPath({0, 2}).maxY());
    // Row 2 grew from 44 to 120, by 76, and row 25 shrank from 44 to 10, by 34, so the content is
    // 42 points taller.
    EXPECT_EQ(tv->contentSize().height, contentHeight + 76 - 34);

    SizedRows same;
    same.data = sized.data;
    same.headers = sized.headers;
    same.heights = sized.heights;
    expectFreshGeometry(*tv, same);
    // The header and rows 0 to 2 end at 22 + 44 + 44 + 120 = 230. The remaining 210 points show
    // four whole rows and part of a fifth, so a7 is the last in view.
    EXPECT_EQ(visibleCellTexts(*tv), numbered("a", 8)) << "the grown row takes room from the rows below";

    // A row reloaded while the data source's rows changed untold: every row is read again and
    // the fault is recorded, as before.
    sized.data[1].push_back("b3");
    // The row reloaded is in section 0, but the untold row in section 1 is noticed too: 3 rows
    // were known there and 4 are found.
    tv->reloadRowsAtIndexPaths({{0, 1}}, TableViewRowAnimation::None);
    EXPECT_EQ(tv->numberOfRowsInSection(1), 4);
    EXPECT_EQ(TableView::countFaults().size(), 1u) << "a fault the test would fail on";
    TableView::resetForTesting();
}

// Rows reloaded one at a time, in any order, with the list laid out between (pictures
// arriving as the rows are shown), and rows put in at both ends afterwards: the rows stand
// where a table measuring everything afresh puts them, and a point finds the row under it.
TEST_F(TableViewTest, RowsReloadedOneByOneStandWhereAFreshMeasurePutsThem) {
    SizedRows sized;
    sized.data = {numbered("a", 40), numbered("b", 3)};
    sized.headers = {"A", "B"};
    auto tv = makeTableOf(sized);
    SizedRows same;
    same.headers = sized.headers;
    // Copies the present data and heights into `same` each time, so the comparison follows every
    // edit made to `sized` so far.
    const auto expectSame = [&](const char* step) {
        SCOPED_TRACE(step);
        same.data = sized.data;
        same.heights = sized.heights;
        expectFreshGeometry(*tv, same);
        // The first point falls on the header of section 0, the last one point above the end of
        // the content; the others lie in between.
        for (const double y : {0.0, 500.0, 1000.0, 1500.0, tv->contentSize().height - 1}) {
            // This table is asked only which row lies at a point, so no cell class is registered.
            TableView fresh(Rect(0, 0, 320, 440));
            fresh.setDataSource(&same);
            fresh.setDelegate(&same);
            EXPECT_EQ(tv->indexPathForRowAtPoint({10, y}), fresh.indexPathForRowAtPoint({10, y})) << y;
        }
    };
    // The list jumps up and down on purpose. Row 5 comes twice, growing to 200 and then shrinking
    // to 90, so the second change must start from the first. Row 39 ends its section, {1, 1} lies
    // in the other section, and 44.5 changes a height by half a point.
    const std::vector<std::pair<IndexPath, double>> arrivals = {
        {{0, 30}, 120}, {{0, 5}, 200}, {{0, 20}, 10}, {{0, 5}, 90}, {{0, 39}, 300}, {{1, 1}, 60}, {{0, 6}, 44.5}};
    for (const auto& [path, height] : arrivals) {
        sized.heights[path] = height;
        tv->reloadRowsAtIndexPaths({path}, TableViewRowAnimation::None);
        tv->layoutIfNeeded();
        expectSame("after a reload");
    }
    tv->setContentOffset({0, 900});
    tv->layoutIfNeeded();
    const auto shown = visibleCellTexts(*tv);
    // Guards the call to front() on the visible rows just below.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(tv->indexPathForRowAtPoint({10, 900}), std::optional<IndexPath>(tv->indexPathsForVisibleRows().front()));

    sized.heights[{0, 12}] = 70;
    tv->reloadRowsAtIndexPaths({{0, 12}}, TableViewRowAnimation::None);
    tv->layoutIfNeeded();  // the rows below keep the shift pending until rows go in
    sized.data[0].insert(sized.data[0].end(), {"a40", "a41"});
    tv->insertRowsAtIndexPaths({{0, 40}, {0, 41}}, TableViewRowAnimation::None);
    // Rows 40 and 41 have no entry in the height map, so they are 44 high, and they must land
    // below a section whose rows were shifted one by one.
    expectSame("rows put in at the end");
    sized.heights[{0, 35}] = 15;
    tv->reloadRowsAtIndexPaths({{0, 35}}, TableViewRowAnimation::None);
    tv->layoutIfNeeded();
    // Rows put in at the top move the heights the test set down with their rows.
    std::map<IndexPath, double> moved;
    // Two rows go in above, so heights in section 0 move two rows down while section 1 keeps its
    // own: {0, 35} becomes {0, 37} and {1, 1} stays.
    for (const auto& [p, h] : sized.heights) moved[p.section == 0 ? IndexPath{0, p.row + 2} : p] = h;
    sized.heights = moved;
    sized.data[0].insert(sized.data[0].begin(), {"new0", "new1"});
    tv->insertRowsAtIndexPaths({{0, 0}, {0, 1}}, TableViewRowAnimation::None);
    expectSame("rows put in at the top");
}

// A row reloaded and, before the table is laid out, rows or a section put in (a picture and
// a page answering in one turn): no count fault, and every row stands where a fresh measure
// puts it, the reloaded one grown.
TEST_F(TableViewTest, ARowReloadedThenRowsPutInBeforeALayoutAreNoCountFault) {
    // The three places differ in what happens to the reloaded row: rows at the end and a new
    // section leave it at index 3, rows at the top move it to 5.
    enum class Put { AtTheEnd, AtTheTop, ASection };
    for (const Put put : {Put::AtTheEnd, Put::AtTheTop, Put::ASection}) {
        SCOPED_TRACE(int(put));
        SizedRows sized;
        sized.data = {numbered("a", 10)};
        auto tv = makeTableOf(sized);
        sized.heights[{0, 3}] = 150;
        // No layout follows here, so the table still has this reload in hand when the insert
        // arrives.
        tv->reloadRowsAtIndexPaths({{0, 3}}, TableViewRowAnimation::None);
        if (put == Put::AtTheEnd) {
            sized.data[0].insert(sized.data[0].end(), {"a10", "a11"});
            tv->insertRowsAtIndexPaths({{0, 10}, {0, 11}}, TableViewRowAnimation::None);
        } else if (put == Put::AtTheTop) {
            sized.data[0].insert(sized.data[0].begin(), {"new0", "new1"});
            // The grown row was at index 3 and has two rows put in above it, so its height is now
            // kept under 5.
            sized.heights = {{{0, 5}, 150}};
            tv->insertRowsAtIndexPaths({{0, 0}, {0, 1}}, TableViewRowAnimation::None);
        } else {
            sized.data.push_back(numbered("b", 2));
            tv->insertSections({1}, TableViewRowAnimation::None);
        }
        tv->layoutIfNeeded();
        // The message reads the first fault only if there is one, as it is put together only on
        // failure but must not index an empty list.
        EXPECT_TRUE(TableView::countFaults().empty()) << (TableView::countFaults().empty() ? "" : TableView::countFaults()[0]);
        // Faults are kept outside the table, so they are cleared before the next of the three
        // cases.
        TableView::resetForTesting();
        SizedRows same;
        same.data = sized.data;
        same.heights = sized.heights;
        expectFreshGeometry(*tv, same);
    }
}

// Reloads told in one turn of the run loop read the counts once, at its end.
TEST_F(TableViewTest, ReloadsInOneTurnReadTheCountsOnce) {
    auto tv = makeTable();
    // The rows arrive after the table was laid out empty and without its being told, so only the
    // reloads below can make it count them.
    rows.data = {numbered("r", 5)};
    drain();
    // Taken after draining, as a baseline: the checks look at how many tasks are added, whatever
    // else may be waiting.
    const std::size_t pending = RunLoop::main().pendingCount();
    for (int i = 0; i < 5; ++i) tv->reloadData();
    // The first reload queues one task and the other four join it.
    EXPECT_EQ(RunLoop::main().pendingCount(), pending + 1);
    drain();
    EXPECT_EQ(tv->numberOfRowsInSection(0), 5);
    tv->reloadData();
    EXPECT_EQ(RunLoop::main().pendingCount(), pending + 1) << "a later turn reads them again";
    // Leaves no reload waiting when the test ends.
    drain();
}

// Rows whose heights follow their texts, wherever they stand.
class TextMeasuredRows : public Rows {
public:
    std::vector<IndexPath> measured;
    double heightForRow(TableView&, const IndexPath& p) override {
        measured.push_back(p);
        // The last character decides the height, so a row keeps it wherever it moves. "r7" ends in
        // '7', code 55, and 55 % 3 = 1 gives 40. The text must not be empty, because back() needs
        // a character.
        return 30 + double(data[size_t(p.section)][size_t(p.row)].back() % 3) * 10;
    }
};

TEST_F(TableViewTest, RowsPutInAtTheTopAreMeasuredAloneAndTheRowsInViewStayOnTheScreen) {
    TextMeasuredRows grown;
    grown.data = {numbered("r", 40), numbered("b", 2)};
    grown.headers = {"A", "B"};
    auto tv = std::make_shared<TableView>(Rect(0, 0, 320, 200));
    tv->registerClass<CountingCell>("row");
    tv->setDataSource(&grown);
    tv->setDelegate(&grown);
    window().addSubview(tv);
    tv->layoutIfNeeded();
    // The cases run on the same table and each leaves its rows behind, so section 0 grows from 40
    // to 50, 57 and 60 rows. `at` is the index of the first new row.
    const struct {
        const char* what;
        double offset;
        int at, count;
        bool kept;  // the rows in view stay where they are on the screen
    } cases[] = {
        {"under a first row in view, as under a spinner row", 0, 1, 10, true},
        {"at the very top, scrolled down", 300, 0, 7, true},
        {"in the middle, below the rows in view", 0, 30, 3, false},
    };
    for (const auto& c : cases) {
        tv->setContentOffset(Point{0, c.offset});
        tv->layoutIfNeeded();
        const auto shown = visibleCellTexts(*tv);
        // The first row in view below the place the rows go in.
        IndexPath firstShown{0, c.at};
        // Finds a row that will be pushed down, to follow it through the insert. In the last case
        // rows go in at 30, far below the view, so none is found and the values taken from it are
        // not used.
        for (const auto& p : tv->indexPathsForVisibleRows())
            if (p.section == 0 && p.row >= c.at) {
                firstShown = p;
                break;
            }
        // The distance from the top of the view, which is what a user sees; the row's place in the
        // content changes with the insert.
        const double shownAt = tv->rectForRowAtIndexPath(firstShown).y() - tv->contentOffset().y;
        const auto firstCell = tv->cellForRowAtIndexPath(firstShown);
        const int movedRow = firstShown.row + c.count;
        grown.measured.clear();
        std::vector<IndexPath> paths;
        for (int i = 0; i < c.count; ++i) {
            // Each new row goes in after the one before it, so new0, new1 and so on stand in order
            // and `paths` rises with them, using the indexes the rows have afterwards.
            grown.data[0].insert(grown.data[0].begin() + c.at + i, std::string("new") + std::to_string(i));
            paths.push_back({0, c.at + i});
        }
        tv->insertRowsAtIndexPaths(paths, TableViewRowAnimation::None);
        EXPECT_EQ(grown.measured, paths) << c.what << ": only the new rows";
        if (c.kept) {
            const IndexPath moved{0, movedRow};
            // The offset must grow by as much as the row moved. In the first case new0 to new9 add
            // 390 points above the followed row, so it goes from index 1 to 11 while the offset
            // goes from 0 to 390.
            EXPECT_DOUBLE_EQ(tv->rectForRowAtIndexPath(moved).y() - tv->contentOffset().y, shownAt) << c.what;
            EXPECT_EQ(tv->cellForRowAtIndexPath(moved), firstCell) << c.what << ": the row keeps its cell";
        } else {
            // Everything changed lies below the view, so the same texts must still be showing.
            EXPECT_EQ(visibleCellTexts(*tv), shown) << c.what;
        }
        // The geometry is the one a table measuring everything afresh gives.
        TextMeasuredRows same;
        same.data = grown.data;
        same.headers = grown.headers;
        TableView fresh(Rect(0, 0, 320, 200));
        fresh.registerClass<CountingCell>("row");
        fresh.setDataSource(&same);
        fresh.setDelegate(&same);
        fresh.layoutIfNeeded();
        EXPECT_EQ(tv->contentSize().height, fresh.contentSize().height) << c.what;
        for (int s = 0; s < 2; ++s) {
            EXPECT_EQ(tv->rectForHeaderInSection(s), fresh.rectForHeaderInSection(s)) << c.what;
            for (int r = 0; r < int(same.data[size_t(s)].size()); ++r) {
                // An assertion, so the first row out of place ends the test; one wrong shift would
                // otherwise be reported again for each row after it.
                ASSERT_EQ(tv->rectForRowAtIndexPath({s, r}), fresh.rectForRowAtIndexPath({s, r})) << c.what << " " << s << "," << r;
                const Rect row = fresh.rectForRowAtIndexPath({s, r});
                EXPECT_EQ(tv->indexPathForRowAtPoint(Point{5, row.midY()}), (IndexPath{s, r})) << c.what;
            }
        }
    }
}

// Runs of rows put in again and again at the top, in the middle and at the end of a section
// (older pages above, a page below, a row between), far past the room the table kept for
// them at first: after each, every row stands where a table measuring everything afresh
// puts it, and a point finds the row under it.
TEST_F(TableViewTest, RunsPutInAtEitherEndAndBetweenStandWhereAFreshMeasurePutsThem) {
    TextMeasuredRows grown;
    grown.data = {numbered("r", 3), numbered("b", 2)};
    grown.headers = {"A", "B"};
    auto tv = makeTableOf(grown);
    int made = 0;
    for (int step = 0; step < 24; ++step) {
        const int rows = int(grown.data[0].size());
        // Takes turns: the top, the end, then a third of the way down. Step 0 puts one row at 0;
        // step 1 finds 4 rows and adds at 4; step 2 finds 6 and puts its rows at 2.
        const int at = step % 3 == 0 ? 0 : step % 3 == 1 ? rows : rows / 3;
        const int count = 1 + step % 7;
        std::vector<IndexPath> paths;
        for (int i = 0; i < count; ++i) {
            // `made` runs on across the steps, so the names stay unique and their last digits keep
            // varying the heights.
            grown.data[0].insert(grown.data[0].begin() + at + i, "n" + std::to_string(made++));
            paths.push_back({0, at + i});
        }
        tv->insertRowsAtIndexPaths(paths, TableViewRowAnimation::None);
        tv->layoutIfNeeded();
        TextMeasuredRows same;
        same.data = grown.data;
        same.headers = grown.headers;
        SCOPED_TRACE("step " + std::to_string(step));
        expectFreshGeometry(*tv, same);
        // Every fifth row is looked up by its middle, which is clear of the borders shared with
        // its neighbours.
        for (int r = 0; r < int(same.data[0].size()); r += 5) {
            const Rect row = tv->rectForRowAtIndexPath({0, r});
            EXPECT_EQ(tv->indexPathForRowAtPoint(Point{5, row.midY()}), (IndexPath{0, r}));
        }
    }
    // The 24 steps add 90 rows to the first 3, making 93. This keeps the test from quietly
    // shrinking to a few rows if its steps are changed.
    EXPECT_GT(grown.data[0].size(), 90u);
}

TEST_F(TableViewTest, GroupedTableLaysOutHeadersRowsAndFooters) {
    rows.data = {{"a", "b"}, {"c"}};
    rows.headers = {"基本信息", "其他"};
    rows.footers = {"说明"};
    auto tv = makeTable(TableViewStyle::Grouped);
    auto header = std::make_shared<View>(Rect(0, 0, 320, 100));
    tv->setTableHeaderView(header);
    tv->layoutIfNeeded();

    // Header view 100, section 0: header 38, rows 44 + 44, footer 38 (titled); section 1:
    // header 38, row 44, footer 18 (untitled).
    EXPECT_EQ(tv->rectForHeaderInSection(0), Rect(0, 100, 320, 38));
    // 100 for the header view, 38 for the section header and 44 for row 0 make 182.
    EXPECT_EQ(tv->rectForRowAtIndexPath({0, 1}), Rect(0, 182, 320, 44));
    EXPECT_EQ(tv->rectForFooterInSection(0), Rect(0, 226, 320, 38));
    // The footer of section 0 ends at 226 + 38 = 264, and the header of section 1 takes 38 more.
    EXPECT_EQ(tv->rectForRowAtIndexPath({1, 0}), Rect(0, 302, 320, 44));
    // The last row ends at 302 + 44 = 346, and the untitled footer adds 18.
    EXPECT_EQ(tv->contentSize().height, 364);
    // Cells are placed in content coordinates, so the frame equals the row's rectangle.
    EXPECT_EQ(tv->cellForRowAtIndexPath({1, 0})->frame(), Rect(0, 302, 320, 44));
    EXPECT_EQ(header->frame(), Rect(0, 0, 320, 100));
    ASSERT_NE(tv->headerViewForSection(1), nullptr);
    EXPECT_EQ(textsIn(*tv->headerViewForSection(1)), (std::vector<std::string>{"其他"}));
    EXPECT_EQ(textsIn(*tv->footerViewForSection(0)), (std::vector<std::string>{"说明"}));
    EXPECT_NE(findByText(window(), "基本信息"), nullptr);
}

TEST_F(TableViewTest, PlainHeadersStayPinnedWhileTheirRowsScroll) {
    rows.data = {numbered("a", 20), numbered("b", 20)};
    rows.headers = {"A", "B"};
    auto tv = makeTable();
    EXPECT_EQ(tv->rectForRowAtIndexPath({1, 0}).y(), 22 + 20 * 44 + 22);
    tv->setContentOffset({0, 300});
    // The frame is in content coordinates as well: a header pinned to the top edge has the offset
    // as its y.
    EXPECT_EQ(tv->headerViewForSection(0)->frame().y(), 300);
    // Near the end of section 0 its header is pushed up by the next one.
    tv->setContentOffset({0, 22 + 20 * 44 - 10});
    // The offset is 892 and the header of section 1 starts at 902. Only 10 points are left for a
    // header of 22, so the first one is pushed up to 902 - 22 = 880, partly above the top edge.
    EXPECT_EQ(tv->headerViewForSection(0)->frame().y(), 22 + 20 * 44 - 22);
    EXPECT_EQ(tv->headerViewForSection(1)->frame().y(), 22 + 20 * 44);
}

TEST_F(TableViewTest, SwipedRowsOfferTheirActions) {
    rows.data = {{"a", "b", "c"}};
    auto tv = makeTable();
    EXPECT_FALSE(tv->swipeRow({0, 0})) << "rows are not editable unless the data source says so";

    rows.editable = true;
    ASSERT_TRUE(swipeAndTapAction(*tv, {0, 1}, "删除"));
    EXPECT_EQ(rows.committed, (std::vector<IndexPath>{{0, 1}}));
    // The tap went through commitEditingStyle, which took "b" out of the data and then told the
    // table.
    EXPECT_EQ(visibleCellTexts(*tv), (std::vector<std::string>{"a", "c"}));

    std::vector<std::string> handled;
    // The handler refers to the local `handled`, so these actions may run only while this test
    // does.
    rows.actions = {TableViewRowAction::rowActionWithStyle(TableViewRowActionStyle::Normal, "置顶",
                                                           [&](TableViewRowAction& a, const IndexPath& p) {
                                                               handled.push_back(a.title() + std::to_string(p.row));
                                                           })};
    ASSERT_TRUE(tv->swipeRow({0, 1}));
    EXPECT_EQ(tv->cellForRowAtIndexPath({0, 1})->frame().x(), -74);
    // The revealed button works through a real tap too.
    View* button = findByText(window(), "置顶");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(tap(*button));
    // The handler gets the path of the swiped row, so the title is followed by 1.
    EXPECT_EQ(handled, (std::vector<std::string>{"置顶1"}));
    EXPECT_FALSE(tv->swipedRow());
    // Running an action also shuts the row again.
    EXPECT_EQ(tv->cellForRowAtIndexPath({0, 1})->frame().x(), 0);
    EXPECT_FALSE(swipeAndTapAction(*tv, {0, 0}, "删除")) << "custom actions replace the default one";

    // A tap elsewhere while actions show only hides them.
    tv->swipeRow({0, 0});
    selectRow(*tv, {0, 1});
    EXPECT_FALSE(tv->swipedRow());
    // The tap on row 1 was used up by hiding the actions and selected nothing.
    EXPECT_TRUE(rows.events.empty());
}

TEST_F(TableViewTest, AFingerSwipingARowSidewaysOpensAndShutsItsActions) {
    rows.data = {numbered("r", 30)};
    rows.editable = true;
    auto tv = makeTable();
    // Row 1 spans window y 44..88.
    struct Case {
        const char* what;
        Point from, to;
        bool opens, scrolls;
    } cases[] = {
        {"a stroke to the left opens the row", {300, 66}, {100, 66}, true, false},
        {"a short slow stroke springs back", {300, 66}, {285, 66}, false, false},
        {"a stroke to the right opens nothing", {40, 66}, {240, 66}, false, false},
        {"a mostly upward stroke scrolls the list instead", {200, 300}, {170, 200}, false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with all rows shut and the list at the top, since the strokes are given
        // in window coordinates and must hit row 1.
        tv->hideEditActions();
        tv->setContentOffset({0, 0});
        drag(window(), c.from, c.to, 8);
        // Gives any springing back or gliding on time to finish, so the checks see the list at
        // rest.
        advance(1);
        EXPECT_EQ(bool(tv->swipedRow()), c.opens);
        EXPECT_EQ(tv->contentOffset().y > 50, c.scrolls);
        // After scrolling, row 1 may be out of view and have no cell, so its place is not checked.
        if (c.scrolls) continue;
        ASSERT_TRUE(tv->cellForRowAtIndexPath({0, 1}));
        EXPECT_EQ(tv->cellForRowAtIndexPath({0, 1})->frame().x(), c.opens ? -74 : 0);
    }
    // A stroke to the right on the open row shuts it, and nothing was selected on the way.
    tv->setContentOffset({0, 0});
    advance(1);
    // Opens the row first, so that the stroke to the right below has something to shut.
    ASSERT_TRUE(swipeRowLeft(*tv, {0, 1}));
    drag(window(), {60, 66}, {260, 66}, 8);
    EXPECT_FALSE(tv->swipedRow());
    EXPECT_EQ(tv->cellForRowAtIndexPath({0, 1})->frame().x(), 0);
    EXPECT_TRUE(rows.events.empty());
}

TEST_F(TableViewTest, ScrollsRowsToTheAskedPosition) {
    rows.data = {numbered("r", 50)};
    auto tv = makeTable();
    struct Case {
        TableViewScrollPosition position;
        int row;
        double offset;
    } cases[] = {
        {TableViewScrollPosition::Top, 20, 880},
        {TableViewScrollPosition::Middle, 20, 880 + 22 - 220},
        {TableViewScrollPosition::Bottom, 20, 924 - 440},
        {TableViewScrollPosition::Top, 49, 2200 - 440},  // no further than the end
        {TableViewScrollPosition::Bottom, 0, 0},
    };
    // Row 20 spans 880 to 924. Top puts 880 at the upper edge; Middle puts its centre, 902, at
    // half of the 440 height, giving 682; Bottom gives 924 - 440 = 484. Row 49 would need 2156,
    // but the content ends at 2200, so 1760 is the limit. Row 0 at the bottom would need a
    // negative offset and stays at 0.
    for (auto& c : cases) {
        tv->scrollToRowAtIndexPath({0, c.row}, c.position, false);
        EXPECT_EQ(tv->contentOffset().y, c.offset) << c.row;
    }
    tv->scrollToRowAtIndexPath({0, 30}, TableViewScrollPosition::Top, true);
    // An animated scroll leaves the offset alone until the clock has moved on; it then arrives at
    // 30 * 44 = 1320.
    EXPECT_EQ(tv->contentOffset().y, 0);
    advance(0.3);
    EXPECT_EQ(tv->contentOffset().y, 1320);
}

class IndexedRows : public Rows {
public:
    std::vector<std::string> sectionIndexTitles(TableView&) override { return {"#", "A", "B"}; }
    // Titles and sections do not pair one to one: "#" and "A" both lead to section 0, and "B", at
    // index 2, leads to section 1.
    int sectionForSectionIndexTitle(TableView&, const std::string&, int index) override { return std::max(0, index - 1); }
};

TEST_F(TableViewTest, SectionIndexJumpsToItsSection) {
    IndexedRows indexed;
    indexed.data = {numbered("a", 15), numbered("b", 15)};
    auto tv = std::make_shared<TableView>(Rect(0, 0, 320, 440));
    tv->registerClass<CountingCell>("row");
    tv->setDataSource(&indexed);
    tv->setDelegate(&indexed);
    window().addSubview(tv);
    EXPECT_EQ(tv->sectionIndexTitles(), (std::vector<std::string>{"#", "A", "B"}));
    EXPECT_EQ(tv->sectionForSectionIndexTitle("B", 2), 1);
    tv->tapSectionIndex(2);
    // These rows have no headers, so section 1 begins right after 15 rows of 44, at 660. That is
    // below the largest offset, 1320 - 440 = 880, so nothing is cut short.
    EXPECT_EQ(tv->contentOffset().y, 15 * 44);
    EXPECT_EQ(visibleCellTexts(*tv).front(), "b0");
}

TEST_F(TableViewTest, StandardCellStylesPlaceTheirLabels) {
    TableViewCell plain(TableViewCellStyle::Default, "x");
    EXPECT_EQ(plain.detailTextLabel(), nullptr);

    TableViewCell value1(TableViewCellStyle::Value1, "x");
    value1.setFrame(Rect(0, 0, 320, 44));
    value1.textLabel()->setText("昵称");
    value1.detailTextLabel()->setText("小明");
    value1.setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    value1.layoutIfNeeded();
    // The accessory takes 33 points off the right of the content view, leaving 287.
    EXPECT_EQ(value1.contentView()->frame().width(), 320 - 33);
    // The detail text ends 15 points before the edge of the narrowed content view, at 272, not at
    // the edge of the cell.
    EXPECT_EQ(value1.detailTextLabel()->frame().maxX(), 320 - 33 - 15);
    EXPECT_LT(value1.textLabel()->frame().maxX(), value1.detailTextLabel()->frame().x());
    EXPECT_EQ(value1.currentAccessoryView()->frame().maxX(), 305);

    TableViewCell subtitle(TableViewCellStyle::Subtitle, "x");
    subtitle.setFrame(Rect(0, 0, 320, 60));
    subtitle.textLabel()->setText("标题");
    subtitle.detailTextLabel()->setText("副标题");
    subtitle.layoutIfNeeded();
    EXPECT_EQ(subtitle.detailTextLabel()->frame().y(), subtitle.textLabel()->frame().maxY());
    EXPECT_EQ(subtitle.textLabel()->frame().x(), 15);

    // The separator follows the table's inset and hides with the None style.
    TableViewCell cell;
    // The 60 is the left inset, the second of the four values, so the line starts at x = 60.
    cell.setSeparatorAppearance(TableViewCellSeparatorStyle::SingleLine, Color::red(), EdgeInsets{0, 60, 0, 0});
    cell.layoutIfNeeded();
    EXPECT_EQ(cell.separatorView()->frame().x(), 60);
    EXPECT_FALSE(cell.separatorView()->isHidden());
    cell.setSeparatorAppearance(TableViewCellSeparatorStyle::None, Color::red(), EdgeInsets{});
    cell.layoutIfNeeded();
    EXPECT_TRUE(cell.separatorView()->isHidden());
}

}  // namespace
