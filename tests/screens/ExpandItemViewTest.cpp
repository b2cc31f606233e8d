/*
 * Drives the item tables of a report through real taps and typing, first as a lab sheet, then as
 * category tables, and last behind a department chooser. Categories and items start as separate
 * lists, are joined by category number, and become the sections and rows of the list. Values
 * travel the other way: text entered in a row ends up in a dictionary keyed by item number. Stored
 * values, items and mode flags are handed over before the view is built, and a layout pass comes
 * before rows or headers are looked up.
 */
#include "screens/ExpandItemView.h"

#include "platform/ui/Window.h"
#include "screens/ExpandCategoryView.h"
#include "tests/support/Gallery.h"
#include "tests/support/ListDriver.h"
#include "tests/support/UiDriver.h"

using namespace pf::test;

namespace {

// Stands in for the owner on both callbacks and keeps the names in the order they arrive, so a
// test can check the first one as well as the whole list.
struct Screen : SendDataToController, ChangeCategoryDelegate {
    std::vector<std::string> items, categories;
    void sendDataToController(const std::string& name) override { items.push_back(name); }
    void changeCategoryView(const std::string& name) override { categories.push_back(name); }
};

pf::Value labItem(const char* name, const char* range, const char* result, const char* unit) {
    return pf::Value(pf::Dict{{"XMMC", name}, {"CKFW", range}, {"JYJG", result}, {"JLDW", unit}});
}

// FLBH must equal the number of one of the categories for the item to be grouped under it. XMBH is
// the key under which an entered value is later found.
pf::Value typedItem(const char* category, const char* number, const char* name) {
    return pf::Value(pf::Dict{{"FLBH", category}, {"XMBH", number}, {"XMMC", name}, {"SJLX", "N"},
                              {"CKXX", "3.5"}, {"CKSX", "5.5"}, {"JLDW", "mmol/L"}});
}

pf::Value category(const char* number, const char* name) {
    return pf::Value(pf::Dict{{"FLBH", number}, {"FLMC", name}});
}

// 一般检查 with 2 items, 血常规 with 3, 肝功能 with 4, in the template's order.
std::vector<EntryCategory> categories() {
    return EntryCategory::listOf({category("01", "一般检查"), category("02", "血常规"), category("03", "肝功能")});
}
// The items are deliberately out of category order: 102 comes after 201. Grouping therefore has to
// go by FLBH, while items of one category keep their order here.
std::vector<EntryItem> items() {
    return EntryItem::listOf({typedItem("01", "101", "身高"),       typedItem("02", "201", "白细胞计数"), typedItem("01", "102", "体重"),
            typedItem("02", "202", "红细胞计数"), typedItem("02", "203", "血红蛋白"),   typedItem("03", "301", "谷丙转氨酶"),
            typedItem("03", "302", "谷草转氨酶"), typedItem("03", "303", "总蛋白"),     typedItem("03", "304", "白蛋白")});
}

class ExpandItemViewTest : public UiTest {
protected:
    // Puts the view 64 points down at full window width. The window holds it from then on, and a
    // view placed later lies over the earlier ones.
    template <class V>
    std::shared_ptr<V> place(double height) {
        auto v = std::make_shared<V>(pf::Rect(0, 64, window().bounds().width(), height));
        window().addSubview(v);
        return v;
    }
    // Layout runs first because the table has a cell to return only once its rows are built. The
    // cast relies on the list using SingleExcelView for its rows.
    SingleExcelView& row(ExpandItemView& list, int r, int section = 0) {
        window().layoutIfNeeded();
        auto cell = list.tableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(r, section));
        EXPECT_TRUE(cell);
        return static_cast<SingleExcelView&>(*cell);
    }
    Screen screen;
};

TEST_F(ExpandItemViewTest, ALabSheetListsItsItemsUnderItsNameAndHandsOnTappedItems) {
    auto sheet = place<ExpandReportItemView>(400);
    sheet->setChemicalName("血常规");
    sheet->createViewForChemicalReportFromHospital(LabSheetItem::listOf(
        {labItem("白细胞计数", "3.5-9.5", "6.2", "10^9/L"), labItem("红细胞计数", "4.3-5.8", "4.9", "10^12/L"),
         labItem("血红蛋白", "130-175", "128", "g/L")}));
    sheet->itemView()->setDelegate(&screen);
    window().layoutIfNeeded();
    shootWindow(window(), "entry-lab-sheet");

    EXPECT_EQ(sheet->titleLabel()->text(), "血常规");
    EXPECT_EQ(sheet->topView()->frame().height(), ExpandReportItemView::kLabBarHeight);
    // The list starts exactly where the bar ends, so the two neither overlap nor leave a gap.
    EXPECT_EQ(sheet->itemView()->frame().minY(), ExpandReportItemView::kLabBarHeight);
    pf::TableView& table = *sheet->itemView()->tableView();
    ASSERT_EQ(table.numberOfSections(), 1);
    auto header = std::dynamic_pointer_cast<ExpandCategoryView>(table.headerViewForSection(0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->nameLabel()->text(), "化验项目");
    // A lab sheet only lists names, so the headings for input and unit are hidden; the category
    // tables below show the input heading.
    EXPECT_TRUE(header->inputLabel()->isHidden() && header->unitLabel()->isHidden());
    ExpandItemView& list = *sheet->itemView();
    // Rows count from 0, so the middle one of the three is the odd row and takes the other colour.
    const pf::Color colours[] = {pf::Color::whiteColor(), ExpandItemView::oddRowColor(), pf::Color::whiteColor()};
    for (int r = 0; r < 3; ++r) EXPECT_EQ(row(list, r).backgroundColor(), colours[r]) << r;
    EXPECT_EQ(row(list, 1).titleLabel()->text(), "红细胞计数");
    EXPECT_EQ(row(list, 1).arrowName(), "");

    // The tap goes through the window at the label's centre, so it also proves that nothing lies
    // over the row and swallows the touch.
    tapAt(window(), centreOf(*row(list, 1).titleLabel()));
    EXPECT_EQ(screen.items, (std::vector<std::string>{"红细胞计数"}));

    // An empty sheet still shows its header.
    auto empty = place<ExpandReportItemView>(200);
    empty->setChemicalName("尿常规");
    empty->createViewForChemicalReportFromHospital({});
    EXPECT_EQ(empty->itemView()->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(empty->itemView()->tableView()->headerViewForSection(0));
}

TEST_F(ExpandItemViewTest, CategoryTablesKeepStoredAndEnteredValuesByItemNumber) {
    auto list = place<ExpandItemView>(500);
    // The delegate is set before the table is built, because the headers report their categories
    // while it is being built and laid out.
    list->setChangeDelegate(&screen);
    // The stored value goes in before the rows are made, so the row of item 202 can show its 3.5
    // at once.
    list->setOldDataSource(
        EnteredItems::fromDict(pf::Dict{{"202", pf::Dict{{"XMBH", "202"}, {"XMMC", "红细胞计数"}, {"JGZ", "3.5"}}}}));
    list->createTotalViewWithArray(ExpandReportItemView::sortData(categories(), items()), false, false);
    window().layoutIfNeeded();
    shootWindow(window(), "entry-item-table-edit");

    // Only the stored item has an entry: the eight rows without a value add none. Loading a stored
    // value does not count as a change either.
    EXPECT_EQ(list->inputDataDict().keys(), (std::vector<std::string>{"202"}));
    EXPECT_FALSE(list->isChanged());
    ASSERT_EQ(list->tableView()->numberOfSections(), 3);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(1), 3);
    // Section 1 is 血常规 with items 201, 202 and 203, so its row 1 is item 202.
    EXPECT_EQ(row(*list, 1, 1).inputTextField()->text(), "3.5");
    EXPECT_EQ(screen.categories.front(), "一般检查");
    auto header = std::dynamic_pointer_cast<ExpandCategoryView>(list->tableView()->headerViewForSection(1));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->nameLabel()->text(), "血常规");
    EXPECT_FALSE(header->inputLabel()->isHidden());

    // A value typed into 身高 is kept with its record; clearing the stored one removes it.
    pf::TextField& height = *row(*list, 0, 0).inputTextField();
    ASSERT_TRUE(tap(height));
    ASSERT_TRUE(type(height, "170"));
    pressReturn(height);
    // The lookup uses the item number, not the row. The record found carries the typed value
    // together with the item's own name.
    const EntryItem* entered = list->inputDataDict().find("101");
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->JGZ, "170");
    EXPECT_EQ(entered->XMMC, "身高");
    EXPECT_TRUE(list->isChanged());

    pf::TextField& red = *row(*list, 1, 1).inputTextField();
    ASSERT_TRUE(tap(red));
    // Emptying the field has to remove the whole entry for 202, not leave a record with an empty
    // value.
    deleteBackward(red, 0, true);
    pressReturn(red);
    EXPECT_FALSE(list->inputDataDict().contains("202"));

    // The one-category form shows the category at num only.
    auto one = place<ExpandItemView>(300);
    // With no num set, the single section shows the first category, 一般检查, and its 2 items.
    one->createTotalViewWithArray(ExpandReportItemView::sortData(categories(), items()), true, true);
    EXPECT_EQ(one->tableView()->numberOfSections(), 1);
    EXPECT_EQ(one->tableView()->numberOfRowsInSection(0), 2);
    // Changing num selects other data but the table is reloaded by hand afterwards. Index 2 is 肝功能
    // with 4 items, and its rows still sit in section 0.
    one->setNum(2);
    one->tableView()->reloadData();
    EXPECT_EQ(one->tableView()->numberOfRowsInSection(0), 4);
    EXPECT_EQ(row(*one, 0).titleLabel()->text(), "谷丙转氨酶");
}

TEST_F(ExpandItemViewTest, TheDepartmentChooserScrollsToTheChosenCategory) {
    auto view = place<ExpandReportItemView>(200);
    // The items must be there before the categories arrive, since that call groups them and builds
    // the list.
    view->setItemArray(items());
    view->createViewWithCategoryArray(categories());
    EXPECT_EQ(view->categoryButton()->titleForState(pf::ControlState::Normal), "一般检查");
    window().layoutIfNeeded();
    // Every header the list builds titles the button: the last one on screen is 血常规's.
    EXPECT_EQ(view->categoryButton()->titleForState(pf::ControlState::Normal), "血常规");

    const std::vector<EntryCategory>& grouped = view->allDataArray();
    ASSERT_EQ(grouped.size(), 3u);
    EXPECT_EQ(grouped[0].items.size(), 2u);
    EXPECT_EQ(grouped[1].items.at(0).XMMC, "白细胞计数");
    // Read mode: the list shows, the chooser waits behind the button.
    EXPECT_TRUE(view->chooseCategoryView()->isHidden());
    EXPECT_FALSE(view->itemView()->isHidden());

    // The button swaps the two views: the chooser appears, the list is hidden and the title
    // changes with them.
    ASSERT_TRUE(tap(*view->categoryButton()));
    EXPECT_FALSE(view->chooseCategoryView()->isHidden());
    EXPECT_TRUE(view->itemView()->isHidden());
    EXPECT_EQ(view->titleLabel()->text(), "科室类别");
    shootWindow(window(), "entry-department-chooser");

    // Chips are tagged by category index counted from kChipTag, so + 2 is the third category, 肝功能.
    ASSERT_TRUE(tap(*findByTag(*view->chooseCategoryView(), ExpandReportItemView::kChipTag + 2)));
    EXPECT_TRUE(view->chooseCategoryView()->isHidden());
    EXPECT_EQ(view->titleLabel()->text(), "检查项目");
    // The offset is the height of everything above the third section, with headers of 20 and rows
    // of 45: 20 + 2 * 45 + 20 + 3 * 45 = 265.
    EXPECT_EQ(view->itemView()->tableView()->contentOffset().y, 20 + 90 + 20 + 135);
    // The button's title is checked only after the delay has run on the test clock.
    advance(ExpandReportItemView::kButtonDelay);
    EXPECT_EQ(view->categoryButton()->titleForState(pf::ControlState::Normal), "肝功能");

    ASSERT_TRUE(tap(*view->categoryButton()));
    ASSERT_TRUE(tap(*findByTag(*view->chooseCategoryView(), ExpandReportItemView::kChipTag)));
    EXPECT_EQ(view->itemView()->tableView()->contentOffset().y, 0);
}

TEST_F(ExpandItemViewTest, TheDepartmentChooserForEditingShowsOneCategoryAtATime) {
    auto view = place<ExpandReportItemView>(300);
    view->setItemArray(items());
    // Both flags are set before the view is built. In this mode it opens with the chooser in front
    // and the list hidden, the reverse of read mode.
    view->setReadOrEdit(false);
    view->setIsEditing(true);
    view->createViewWithCategoryArray(categories());
    window().layoutIfNeeded();
    EXPECT_FALSE(view->chooseCategoryView()->isHidden());
    EXPECT_TRUE(view->itemView()->isHidden());

    ASSERT_TRUE(tap(*findByTag(*view->chooseCategoryView(), ExpandReportItemView::kChipTag + 1)));
    EXPECT_FALSE(view->itemView()->isHidden());
    // The chip's index becomes the list's num, so section 0 now holds the 3 items of 血常规.
    EXPECT_EQ(view->itemView()->num(), 1);
    EXPECT_EQ(view->itemView()->tableView()->numberOfRowsInSection(0), 3);
    window().layoutIfNeeded();
    shootWindow(window(), "entry-department-edit");
}

}  // namespace
