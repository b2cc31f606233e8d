// The nutrition encyclopedia on the food table made at build time: the table's fixed rows
// and counts, the categories, a category's foods, the name search and a food's values.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <unistd.h>

#include "tests/encyclopedia/SearchBackChecks.h"
#include "encyclopedia/exam_nutrition_sport/FoodDetailTVC.h"
#include "encyclopedia/exam_nutrition_sport/FoodListTVC.h"
#include "encyclopedia/exam_nutrition_sport/FoodViewController.h"
#include "encyclopedia/exam_nutrition_sport/YYBKSql3.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/Gallery.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

// One shared table serves the fixed-row tests and gives the screen tests their expected values;
// only the creation-script test opens a table of its own by path.
YYBKSql3& foodTable() { return YYBKSql3::YYBKSql3SaveSql3(); }

TEST(FoodTableTest, HoldsTheCategoriesInOrderWithTheirCountsAndFixedRows) {
    // The 21 counts add up to 1506, the length asked of the name list below, so a row added or
    // dropped has to change both numbers. A food named twice counts once for each of its rows.
    const std::vector<std::pair<std::string, std::size_t>> counts = {
        {"鱼虾蟹贝", 137}, {"油脂类", 26},   {"婴幼儿食品", 10}, {"药食及其它", 46}, {"畜肉类", 138}, {"小吃甜饼", 83},
        {"糖蜜饯类", 33},  {"速食食品", 36}, {"水果类", 162},   {"薯类淀粉", 18},   {"蔬菜类", 256}, {"软饮料", 54},
        {"乳类", 38},      {"禽肉类", 59},   {"菌藻类", 35},     {"酒精饮料", 56},   {"坚果种子", 44}, {"谷类", 87},
        {"干豆类", 72},    {"调味品类", 95}, {"蛋类", 21}};
    const auto categories = foodTable().onlySelectAllYYFL();
    // Asserted rather than expected, because the loop indexes categories by the length of counts.
    ASSERT_EQ(categories.size(), counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(categories[i], counts[i].first);
        EXPECT_EQ(foodTable().onlySelectModelsWithYYFLName(counts[i].first).size(), counts[i].second) << counts[i].first;
    }
    const auto names = foodTable().selectAllYYFLName();
    ASSERT_EQ(names.size(), 1506u);
    EXPECT_EQ(names.front(), "白条鱼(裸鱼)");
    EXPECT_EQ(names.back(), "鹌鹑蛋(五香罐头)");
    // No stored name holds a single quote, the character that delimits text in SQL, so "A'B" in
    // the next test is certain to be an unknown food.
    for (const auto& n : names) EXPECT_EQ(n.find('\''), std::string::npos) << n;
    // The first three names of the category run together without a separator; the same text is the
    // detail line of its row on the categories screen.
    EXPECT_EQ(foodTable().onlySelectOneYYFLName("蛋类", 3), "鸡蛋(均值)鸡蛋(白皮)鸡蛋(红皮)");

    // Each description is a whole record joined by commas, so a value that slipped into a
    // neighbouring column fails here. The 900 of 胡麻油 is also the highest rl that the loop below
    // may find.
    const struct {
        const char* name;
        const char* description;
    } rows[] = {
        {"白条鱼(裸鱼)", "白条鱼(裸鱼),鱼虾蟹贝,103,16.6,3.3,1.6,0,11,1.7,76.8,0,0.07,1.9,0,0.86,129,331,68,58,13,1.7,0.03,3.22,0.16,224,12"},
        {"胡麻油", "胡麻油,油脂类,900,0,100,0,0,0,0,0,0,0,0,0,389.9,0,0,1,3,1,0.2,0.03,0.3,0.02,5,0"},
        {"鹌鹑蛋(五香罐头)", "鹌鹑蛋(五香罐头),蛋类,152,11.6,11.7,0,0,98,2.3,74.4,0,0.06,0.3,0,5.34,480,41,712,157,8,2.6,0.03,1.43,0.13,209,12"}};
    for (const auto& r : rows) {
        auto info = foodTable().onlySelectModelsWithYYMCName(r.name);
        ASSERT_TRUE(info) << r.name;
        EXPECT_EQ(info->description(), r.description);
    }
    double highest = 0;
    // std::stod throws when it can read no number, so this also demands a numeric rl of each name.
    // A name that occurs twice is looked up twice and gives its last row both times; the rl of its
    // earlier row is not compared.
    for (const auto& n : names) highest = std::max(highest, std::stod(foodTable().onlySelectModelsWithYYMCName(n)->rl));
    EXPECT_EQ(highest, 900);
}

TEST(FoodTableTest, ATwiceNamedFoodGivesItsLastRowAndMissingValuesAreEmpty) {
    auto broadBean = foodTable().onlySelectModelsWithYYMCName("蚕豆");
    ASSERT_TRUE(broadBean);
    // 蚕豆 is also listed under 蔬菜类, which comes before 干豆类 in the table's order; the lookup by name
    // gives the later row.
    EXPECT_EQ(broadBean->swfl, "干豆类");
    auto flour = foodTable().onlySelectModelsWithYYMCName("小麦粉(富强粉，特一粉)");
    ASSERT_TRUE(flour);
    EXPECT_EQ(flour->rl, "350");
    // A stored "0" is a value and must stay apart from the empty string of a missing one.
    EXPECT_EQ(flour->wssA, "0");
    EXPECT_EQ(flour->hlbs, "0.7");
    const auto& columns = YYBKSql3::columnNames();
    // Columns are counted from 0, so this flour has nothing from the eleventh column on, and a
    // missing value reads as an empty string.
    for (std::size_t i = 10; i < columns.size(); ++i) EXPECT_EQ(flour->column(columns[i]), "") << columns[i];
    // A gap may also lie between values: las and Gai are empty here while Mei is filled, so a
    // missing value must not take over its neighbour's.
    for (const char* wild : {"大巢菜[野苕子，野豌豆]", "掐不齐[鸡眼草，牛黄草]"}) {
        auto info = foodTable().onlySelectModelsWithYYMCName(wild);
        ASSERT_TRUE(info) << wild;
        EXPECT_EQ(info->las, "");
        EXPECT_EQ(info->Gai, "");
        EXPECT_NE(info->Mei, "");
    }
    // Quotes have to stay part of the name looked for. Pasted unescaped into a quoted condition, '
    // OR '1'='1 would hold for every row and return some food.
    for (const char* unknown : {"不存在的食物", "A'B", "' OR '1'='1"})
        EXPECT_FALSE(foodTable().onlySelectModelsWithYYMCName(unknown)) << unknown;
    EXPECT_TRUE(foodTable().onlySelectModelsWithYYFLName("蛋类' OR '1'='1").empty());
}

// The first script fails only at its third statement, after a table and a row were made. The
// half-filled file must go, so that the second call can build at the same path.
TEST(FoodTableTest, AFailedCreationScriptLeavesNoFile) {
    // Its own folder: copies of the test binary run side by side.
    const auto folder = scratchFolder("food-table-" + std::to_string(::getpid()));
    const std::string path = (folder / "yybk.sqlite3").string();
    // Clears what an earlier run with the same process number may have left; removing a missing
    // file is no error.
    std::filesystem::remove(path);
    EXPECT_FALSE(YYBKSql3::createYYBKSql3DatabaseIfNotExists(
        path, "CREATE TABLE swyy512(swmc text);insert into [swyy512] values('a');insert into nothing values(1);"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(YYBKSql3::createYYBKSql3DatabaseIfNotExists(path, "CREATE TABLE swyy512(swmc text,swfl text);"
                                                                  "insert into [swyy512] values('a', 'b');"));
    // The table object is a temporary that ends with this statement, before its folder is deleted.
    EXPECT_EQ(YYBKSql3(path).selectAllYYFLName(), (std::vector<std::string>{"a"}));
    std::filesystem::remove_all(folder);
}

// Tests that follow the navigation call openCategories first, since it alone sets nav_; the test
// that shows a food directly leaves nav_ null.
class NutritionEncyclopediaTest : public ScreenTest {
protected:
    std::shared_ptr<FoodViewController> openCategories() {
        auto screen = std::make_shared<FoodViewController>();
        nav_ = showOver(std::make_shared<pf::ViewController>(), screen);
        return screen;
    }
    std::vector<std::pair<std::string, std::string>> shownValues(FoodDetailTVC& detail) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& [title, rows] : detail.sections())
            for (const auto& r : rows) out.push_back({r.label, r.value});
        return out;
    }
    std::string valueOf(FoodDetailTVC& detail, const std::string& label) {
        for (const auto& [l, v] : shownValues(detail))
            if (l == label) return v;
        return "<none>";
    }
    std::shared_ptr<pf::NavigationController> nav_;
};

TEST_F(NutritionEncyclopediaTest, CategoriesRunReversedAndTheSearchFindsFoodsAcrossThem) {
    auto screen = openCategories();
    auto& table = *screen->tableView();
    ASSERT_EQ(table.numberOfRowsInSection(0), 21);
    // The table's last category comes first, and pictures are numbered by the place on screen: 蛋类,
    // 21st in the table, gets 1.jpg and 鱼虾蟹贝 gets 21.jpg.
    EXPECT_EQ(screen->rows().front().titleStr, "蛋类");
    EXPECT_EQ(screen->rows().front().imageStr, "1.jpg");
    EXPECT_EQ(screen->rows().front().detailStr, "鸡蛋(均值)鸡蛋(白皮)鸡蛋(红皮)");
    EXPECT_EQ(screen->rows().back().titleStr, "鱼虾蟹贝");
    EXPECT_EQ(screen->rows().back().imageStr, "21.jpg");
    EXPECT_FALSE(pf::Image::imageNamed("1.jpg")->isPlaceholder());
    shoot("FoodViewController");

    auto& field = screen->searchBar()->textField();
    ASSERT_TRUE(tap(field));
    ASSERT_TRUE(type(field, "鸡蛋"));
    drain();
    // The expected hits follow the table's own order; the reversal applies to the category rows
    // only.
    std::vector<std::string> expected;
    for (const auto& n : foodTable().selectAllYYFLName())
        if (n.find("鸡蛋") != std::string::npos) expected.push_back(n);
    // Keeps the comparison from passing on two empty lists, and front() below needs an element.
    ASSERT_GT(expected.size(), 3u);
    EXPECT_EQ(screen->results(), expected);
    // Latin letters match in either case here, whereas the search of PinyinSections is exact.
    EXPECT_EQ(FoodBrowseScreen::matching({"AD钙奶", "牛奶"}, "ad"), (std::vector<std::string>{"AD钙奶"}));
    shoot("FoodViewController-search");
    // A result opens its food without an analytics event.
    auto& results = screen->searchDisplayController()->searchResultsTableView();
    ASSERT_TRUE(selectRow(results, {0, 0}));
    drain();
    // A plain pointer, good only while the navigation stack holds the screen; it is not used after
    // the back button has popped it.
    auto* detail = dynamic_cast<FoodDetailTVC*>(nav_->topViewController().get());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->selectYYMC(), expected.front());
    EXPECT_TRUE(pf::InProcessAnalytics::installed()->events("WiKiDetail").empty());

    // Back by the food's arrow the search is still on, and the bar stays away from its field:
    // the search can be changed and ended.
    advance(1);
    ASSERT_TRUE(detail->backButton());
    ASSERT_TRUE(tap(*detail->backButton()));
    advance(1);
    drain();
    shoot("FoodViewController-search-back");
    baike_test::expectSearchInReachAfterBack(window(), *nav_, *screen, *screen->searchDisplayController());
}

TEST_F(NutritionEncyclopediaTest, AFoodOfACategoryIsCountedAndShowsItsValuesWithUnits) {
    auto screen = openCategories();
    // The row is looked up by title because the categories run reversed; -1 means not found and
    // stops the test before a row is selected.
    int vegetables = -1;
    for (std::size_t i = 0; i < screen->rows().size(); ++i)
        if (screen->rows()[i].titleStr == "蔬菜类") vegetables = int(i);
    ASSERT_GE(vegetables, 0);
    ASSERT_TRUE(selectRow(*screen->tableView(), {0, vegetables}));
    drain();
    auto* list = dynamic_cast<FoodListTVC*>(nav_->topViewController().get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), "蔬菜类");
    ASSERT_EQ(list->names().size(), 256u);
    shoot("FoodListTVC");
    int bean = -1;
    for (std::size_t i = 0; i < list->names().size(); ++i)
        if (list->names()[i] == "蚕豆") bean = int(i);
    ASSERT_GE(bean, 0);
    ASSERT_TRUE(selectRow(*list->tableView(), {0, bean}));
    drain();
    const auto events = pf::InProcessAnalytics::installed()->events("WiKiDetail");
    // Exactly one event: opening from a category's list is counted, while the search result in the
    // test above is not.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(pf::Value(events[0].attributes).text("NutritionName"), "蚕豆");
    auto* detail = dynamic_cast<FoodDetailTVC*>(nav_->topViewController().get());
    ASSERT_NE(detail, nullptr);
    // The row tapped stands under 蔬菜类, but the page looks its food up by name and so shows the
    // values of the last row, the one under 干豆类.
    const auto last = foodTable().onlySelectModelsWithYYMCName("蚕豆");
    EXPECT_EQ(valueOf(*detail, "热量"), last->rl + "大卡");
    // The unit of 蛋白质 follows a space; those of 热量 and 硒 follow the number directly.
    EXPECT_EQ(valueOf(*detail, "蛋白质"), last->dbz + " 克");
    EXPECT_EQ(valueOf(*detail, "硒"), last->Xi + "微克");
    ASSERT_TRUE(tap(*detail->rootButton()));
    drain();
    EXPECT_EQ(nav_->viewControllers().size(), 1u);
}

TEST_F(NutritionEncyclopediaTest, MissingValuesShowTheirUnitsAlone) {
    auto detail = std::make_shared<FoodDetailTVC>();
    // The food has to be set before the screen is shown, as the page is read right after showOver.
    detail->setSelectYYMC("小麦粉(富强粉，特一粉)");
    showOver(std::make_shared<pf::ViewController>(), detail);
    ASSERT_EQ(detail->sections().size(), 3u);
    EXPECT_EQ(detail->sections()[1].first, "纤维素");
    // A stored zero shows as "0微克", a missing value as the bare unit "毫克", so the two stay
    // distinguishable on the page.
    const std::map<std::string, std::string> expected = {
        {"热量", "350大卡"}, {"维生素A", "0微克"}, {"胡萝卜素", "0.7微克"}, {"胆固醇", "毫克"}, {"维生素C", "毫克"},
        {"维生素E", "毫克"}, {"核黄素", "毫克"},   {"烟酸", "毫克"},       {"硫胺素", "毫克"}, {"钙", "毫克"},
        {"硒", "微克"},      {"锰", "毫克"}};
    for (const auto& [label, value] : expected) EXPECT_EQ(valueOf(*detail, label), value) << label;
    EXPECT_EQ(detail->tableView()->numberOfRowsInSection(2), 10);
    shoot("FoodDetailTVC");
}

}  // namespace
