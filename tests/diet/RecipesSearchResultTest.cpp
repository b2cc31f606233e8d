// The search results: the first load of a keyword or efficacy search, the strip's tabs and
// categories, pages pulled up, and rows that open the detail pages.
#include "diet/DietCells.h"
#include "diet/RecipesSearchResultViewController.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/components/Toast.h"
#include "tests/diet/FoodSearchTestSupport.h"

using namespace diettest;

namespace {

// Joins n category entries coded C0 to C(n-1), all with the same name and the number 3, so the
// layout cases below differ only in how many labels the strip has to place.
std::string names(int n, const std::string& name = "鸡蛋") {
    std::string cats;
    for (int i = 0; i < n; ++i) cats += cat("C" + std::to_string(i), name, 3);
    return cats;
}

// Both openers show the results over a plain controller, so goBack has a screen to return to and a
// loop can open a new search for each case.
class RecipesSearchResultTest : public DietTest {
protected:
    // The keyword and its flag are set before the screen is shown, because showing it starts the
    // first load. A test therefore registers its GetFLListByGJZ reply before calling this.
    std::shared_ptr<RecipesSearchResultViewController> openKeyword(const std::string& keyword) {
        auto results = std::make_shared<RecipesSearchResultViewController>();
        results->setSearchString(keyword);
        results->setKeyWordORNot(true);
        showOver(std::make_shared<pf::ViewController>(), results, true);
        settle();
        return results;
    }
    // Leaves the keyword flag alone. That is what sends this search to GetFLList and GetSWXXList
    // instead of their ByGJZ counterparts.
    std::shared_ptr<RecipesSearchResultViewController> openFilter(std::vector<std::string> filter) {
        auto results = std::make_shared<RecipesSearchResultViewController>();
        results->setSearcharFilterArray(std::move(filter));
        showOver(std::make_shared<pf::ViewController>(), results, true);
        settle();
        return results;
    }
    // Returns the decoded body of one page request: the latest by default, or the i-th counted
    // from 0. An explicit index must be below the number of requests sent, since it is not checked
    // here.
    pf::Value sentPage(std::size_t i = SIZE_MAX) {
        auto all = requests("GetSWXXListByGJZ");
        // An empty value makes the caller's comparison fail with a readable message, where back()
        // on an empty list would be undefined.
        if (all.empty()) return {};
        return detailJson(i == SIZE_MAX ? all.back() : all[i], ConfigKey::kCipherDietSWXXListByGJZ);
    }
    // A failed ASSERT leaves only this helper, so the test that called it runs on with the strip
    // unchanged.
    void tapTab(RecipesSearchResultViewController& r, int tag) {
        ASSERT_TRUE(tap(*r.topView()->tab(tag)));
        settle();
    }
    // Reads the controller's data, not the cells on screen, so rows scrolled out of sight are
    // included and the order is that of the list.
    std::vector<std::string> rowNames(RecipesSearchResultViewController& r) {
        std::vector<std::string> out;
        for (const auto& record : r.foodDataSource()) out.push_back(record.MC);
        return out;
    }
    // The numbers are chosen to add up: 12 + 23 = 35 for both kinds, and 20 + 0 + 3 = 23 inside
    // 食材. SC2 has no results on purpose, as the category that must not react to a tap.
    const std::string kTwoKinds = group("食谱", 12, cat("SP1", "家常菜", 12)) +
                                  group("食材", 23, cat("SC1", "蔬菜", 20) + cat("SC2", "菌藻", 0) + cat("SC3", "水果", 3));
};

TEST_F(RecipesSearchResultTest, AKeywordSearchShowsItsRowsCountAndMarksTheSearchScreen) {
    // Cleared first, so the true read back further down can only have been written by opening the
    // search.
    pf::UserDefaults::standard().setBool(false, "isFromSearchResultVC");
    // One hand-made row plus nine generated ones fill a page of ten. The third group holds 100, so
    // a total that wrongly took it in would read 135 and not 35.
    op.onSoap("GetFLListByGJZ",
              firstReply("GetFLListByGJZ", food("SP9", "山药排骨汤", "健脾<br> 益胃<br>补肾", "1") + foodsFrom(1, 9, "山药"),
                         kTwoKinds + group("其它", 100, "")));
    // The quote would end a JSON string early, and < and & would break the XML envelope, so this
    // keyword tests both layers of escaping at once.
    auto r = openKeyword("山药\"<&");
    // The keyword goes through the JSON writer and arrives whole.
    const auto sent = detailJson(requests("GetFLListByGJZ").back(), ConfigKey::kCipherDietFLListByGJZ);
    EXPECT_EQ(sent, json(R"({"pagesize":10,"SearcharFilter":null,"GJZ":"山药\"<&"})"));
    EXPECT_TRUE(pf::UserDefaults::standard().boolForKey("isFromSearchResultVC"));
    // Only the first two groups count.
    EXPECT_EQ(r->headLabel()->text(), " '山药\"<&' 全部筛选结果: 35");
    // The folded strip is 40 high from y 5, and the summary line starts 5 below it: 5 + 40 + 5 =
    // 50.
    EXPECT_EQ(r->topView()->frame(), pf::Rect(0, 5, 320, 40));
    EXPECT_EQ(r->headLabel()->frame(), pf::Rect(0, 50, 320, 40));
    EXPECT_EQ(r->foodTableView()->numberOfRowsInSection(0), 10);
    // The raw text has a break followed by a blank and a break without one. Both must come out as
    // exactly one blank between the words.
    auto texts = textsIn(*r->foodTableView());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "健脾 益胃 补肾"), texts.end());
    shoot("diet-search-results");
}

// The same two steps as a keyword search, first load and next page, but with the array filled and
// GJZ null in both requests.
TEST_F(RecipesSearchResultTest, AFilterSearchSendsItsArrayAndShowsEachTextWithABlank) {
    op.onSoap("GetFLList", firstReply("GetFLList", food("SC1", "芹菜", "", "2"), kTwoKinds));
    auto r = openFilter({"降血压", "降血脂"});
    EXPECT_EQ(detailJson(requests("GetFLList").back(), ConfigKey::kCipherDietFLList),
              json(R"({"pagesize":10,"SearcharFilter":["降血压","降血脂"],"GJZ":null})"));
    // Each filter text is followed by its own blank, the last one too, which is why a blank stands
    // before the closing quote.
    EXPECT_EQ(r->headLabel()->text(), " '降血压 降血脂 ' 全部筛选结果: 35");
    op.onSoap("GetSWXXList", pageReply("GetSWXXList", food("SC2", "黄瓜", "", "2")));
    pullUp(*r->foodTableView());
    settle();
    // The first load counts as page 1, so the first pull asks for page 2. With no tab chosen the
    // kind is 0 and the category code is empty.
    EXPECT_EQ(detailJson(requests("GetSWXXList").back(), ConfigKey::kCipherDietSWXXList),
              json(R"({"FLDH":0,"FLBH":"","pagesize":10,"PageIndex":2,"SearcharFilter":["降血压","降血脂"],"GJZ":null})"));
    // A later page is added after the rows already there and does not replace them.
    EXPECT_EQ(rowNames(*r), (std::vector<std::string>{"芹菜", "黄瓜"}));
}

// With a single element there is nothing in the XML to show that it belongs to a list, so one
// record and one group must still be read as lists of one.
TEST_F(RecipesSearchResultTest, OneRecordOrOneGroupIsTakenAsAListAndNoGroupsCountNothing) {
    const struct {
        const char* name;
        std::string groups;
        const char* summary;
        std::int64_t recipes, food;
        std::size_t recipeCategories;
    } cases[] = {
        {"one group", group("食谱", 7, cat("SP1", "家常菜", 7)), " '山药' 全部筛选结果: 7", 7, 0, 1},
        {"no groups", "none", " '山药' 全部筛选结果: 0", 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The food part is the same single record in both cases, so a difference in the counts can
        // only come from the groups.
        op.onSoap("GetFLListByGJZ", firstReply("GetFLListByGJZ", food("SP1", "山药炖鸡", "", "1"), c.groups));
        auto r = openKeyword("山药");
        EXPECT_EQ(r->headLabel()->text(), c.summary) << c.name;
        EXPECT_EQ(r->foodTableView()->numberOfRowsInSection(0), 1) << c.name;
        // The strip keeps a count for each kind, and a kind missing from the reply counts 0 and
        // has no categories.
        EXPECT_EQ(r->topView()->recipesNumber(), c.recipes) << c.name;
        EXPECT_EQ(r->topView()->foodNumber(), c.food) << c.name;
        EXPECT_EQ(r->topView()->recipesArr().size(), c.recipeCategories) << c.name;
        EXPECT_TRUE(r->topView()->foodArr().empty()) << c.name;
        goBack(window());
        drain();
    }
}

// The strip, the summary and the table are built from the first reply. When it fails, the
// accessors return null, and code that uses them has to allow for that.
TEST_F(RecipesSearchResultTest, AFailedFirstLoadLeavesTheBareScreen) {
    op.onSoap("GetFLListByGJZ", "", 500);
    auto r = openKeyword("山药");
    EXPECT_EQ(lastToast(), "网络不给力");
    EXPECT_EQ(r->topView(), nullptr);
    EXPECT_EQ(r->foodTableView(), nullptr);
    // Passes both when no progress display was ever made and when one exists but has been hidden.
    EXPECT_FALSE(hudState(*r->view()).has_value() && hudState(*r->view())->showing);
}

// The three bodies fail at different depths: no XML, an envelope that holds a fault, and a sound
// result named for GetFLList although GetFLListByGJZ was asked. The last shows that the reply must
// match the method of the request.
TEST_F(RecipesSearchResultTest, AFirstReplyThatIsNoResultFailsAndShowsNoEmptyList) {
    const struct {
        const char* kind;
        std::string body;
    } cases[] = {{"not XML", "<html><body>502 Bad Gateway</body></html>"},
                 {"a fault", "<soap:Envelope><soap:Body><soap:Fault/></soap:Body></soap:Envelope>"},
                 {"another method's reply", firstReply("GetFLList", food("SP1", "山药炖鸡", "", "1"), kTwoKinds)}};
    for (const auto& c : cases) {
        // Without the reset, the message left by the case before would satisfy the check on its
        // own.
        pf::Toast::resetForTesting();
        op.onSoap("GetFLListByGJZ", c.body);
        auto r = openKeyword("山药");
        EXPECT_EQ(lastToast(), "网络不给力") << c.kind;
        EXPECT_EQ(r->topView(), nullptr) << c.kind;
        EXPECT_EQ(r->foodTableView(), nullptr) << c.kind;
        goBack(window());
        drain();
    }
}

// The search replies carry no verdict: whatever their status says, the results they hold
// are the answer, and a result without any is a search that found nothing; their words are
// never shown.
TEST_F(RecipesSearchResultTest, AFirstReplysStatusIsNotItsAnswer) {
    // Only the first case holds results beside its refusal, and they are shown in full. The others
    // hold none and end in a count of 0 over an empty table, which differs from a failed load,
    // where no table exists at all.
    const struct {
        const char* kind;
        std::string inner;
        const char* summary;
        std::vector<std::string> rows;
    } cases[] = {
        {"a refusal with results",
         statusBlock(1, "服务维护中") + "<SWXXList>" + food("SP1", "山药炖鸡", "", "1") + "</SWXXList><FLLBList>" +
             kTwoKinds + "</FLLBList>",
         " '山药' 全部筛选结果: 35", {"山药炖鸡"}},
        {"a refusal alone", statusBlock(1, "服务维护中"), " '山药' 全部筛选结果: 0", {}},
        {"words without a verdict", "<Status><ReturnMsg>成功</ReturnMsg></Status>", " '山药' 全部筛选结果: 0", {}},
        {"an empty result", "", " '山药' 全部筛选结果: 0", {}},
    };
    for (const auto& c : cases) {
        pf::Toast::resetForTesting();
        op.onSoap("GetFLListByGJZ", soapReply("GetFLListByGJZ", c.inner));
        auto r = openKeyword("山药");
        // Stops here if the screen was not built, since the next line would follow a null pointer.
        ASSERT_NE(r->headLabel(), nullptr) << c.kind;
        EXPECT_EQ(r->headLabel()->text(), c.summary) << c.kind;
        EXPECT_EQ(rowNames(*r), c.rows) << c.kind;
        ASSERT_NE(r->foodTableView(), nullptr) << c.kind;
        EXPECT_EQ(r->foodTableView()->numberOfRowsInSection(0), static_cast<int>(c.rows.size())) << c.kind;
        EXPECT_TRUE(toastTexts().empty()) << c.kind;
        // The whole window is searched as well as the toasts, so the status words cannot slip in
        // through a label either.
        EXPECT_EQ(findByText(window(), "服务维护中"), nullptr) << c.kind;
        EXPECT_EQ(findByText(window(), "成功"), nullptr) << c.kind;
        if (c.rows.empty()) shoot("diet-search-found-nothing");
        goBack(window());
        drain();
    }
}

// Two heights are checked. The content grows by 35 for every row of three names: 4 or 5 names take
// two rows and 65, 7 or 9 take three and 100, and 10 take four and 135. The strip's own height
// does not follow the row count alone: 4 names give 90 and 5 give 125, and at 10 the content is
// taller than the strip's 130.
TEST_F(RecipesSearchResultTest, TheStripUnfoldsToTheHeightItsNamesNeed) {
    const struct {
        const char* name;
        std::string recipes;
        double height, content;
        int labels;
    } cases[] = {
        {"four short names", names(4), 90, 65, 4},
        {"five break once", names(5), 125, 65, 5},
        {"nine break twice", names(9), 130, 100, 9},
        {"seven fill three rows", names(7), 125, 100, 7},
        {"ten need a fourth row", names(10), 130, 135, 10},
        {"an empty kind", "", 90, 30, 0},
    };
    for (const auto& c : cases) {
        // The kind claims 30 results whatever its categories add up to, so the empty kind still
        // has a count while it has no names to show.
        op.onSoap("GetFLListByGJZ", firstReply("GetFLListByGJZ", "", group("食谱", 30, c.recipes)));
        auto r = openKeyword("鸡蛋");
        tapTab(*r, SearchResultTopView::kRecipesTag);
        EXPECT_EQ(r->topView()->frame().height(), c.height) << c.name;
        EXPECT_EQ(r->topView()->containerView()->frame().height(), c.content) << c.name;
        // The array holds one label more than there are categories, so the empty kind still has
        // one.
        EXPECT_EQ(r->topView()->labelArr().size(), static_cast<std::size_t>(c.labels) + 1) << c.name;
        EXPECT_EQ(r->topView()->concreteCategoryLabel()->text(), "食谱") << c.name;
        // The summary line follows the strip.
        EXPECT_EQ(r->headLabel()->frame().y(), 5 + c.height + 5) << c.name;
        if (c.labels == 10) {
            // Category labels are tagged from 460 in reply order, so the tenth carries 469.
            auto* tenth = r->topView()->containerView()->viewWithTag(469);
            ASSERT_NE(tenth, nullptr);
            // Index 9 in rows of three is row 3, column 0. Hence x is 0, y is 3 × 35 = 105, and
            // the width is a third of 260.
            EXPECT_EQ(tenth->frame(), pf::Rect(0, 105, 260.0 / 3, 20));
        }
        goBack(window());
        drain();
    }
}

// One pass through the strip: a kind, a category inside it, its later pages, and back to
// everything. Each step starts from the state the last one left, so the order of the blocks
// matters.
TEST_F(RecipesSearchResultTest, KindsAndCategoriesReplaceTheRowsAndAskTheirPages) {
    op.onSoap("GetFLListByGJZ", firstReply("GetFLListByGJZ", foodsFrom(1, 3, "汤", "1"), kTwoKinds));
    auto r = openKeyword("山药");
    // Replaced before the tap, because the tap sends a request that the stub answers with what is
    // registered at that moment. The first load used another method, so these requests are counted
    // from 0.
    op.onSoap("GetSWXXListByGJZ", pageReply("GetSWXXListByGJZ", foodsFrom(20, 2, "菜")));
    tapTab(*r, SearchResultTopView::kFoodTag);
    // 食材 is kind 2. The empty category code asks for the whole kind, and the page number starts at
    // 1 again.
    EXPECT_EQ(sentPage(), json(R"({"FLDH":2,"FLBH":"","pagesize":10,"PageIndex":1,"SearcharFilter":null,"GJZ":"山药"})"));
    EXPECT_EQ(rowNames(*r), (std::vector<std::string>{"菜20", "菜21"}));
    // Name and count both change to those of the chosen kind, 23 here, though only two rows have
    // been loaded.
    EXPECT_EQ(r->headLabel()->text(), " '山药' 食材筛选结果: 23");
    shoot("diet-search-results-food-unfolded");

    // A category with no results is grey and does nothing; one with results folds the strip.
    auto* empty = dynamic_cast<ConcreteLabel*>(r->topView()->containerView()->viewWithTag(461));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(colorsNear(empty->textColor(), SearchResultTopView::kInert));
    // The result of the tap is not checked. What counts is that the number of requests stays at 1
    // afterwards.
    tap(*empty);
    settle();
    EXPECT_EQ(requests("GetSWXXListByGJZ").size(), 1u);
    auto* vegetables = r->topView()->containerView()->viewWithTag(460);
    ASSERT_TRUE(tap(*vegetables));
    settle();
    EXPECT_EQ(sentPage(), json(R"({"FLDH":2,"FLBH":"SC1","pagesize":10,"PageIndex":1,"SearcharFilter":null,"GJZ":"山药"})"));
    // Choosing a category folds the strip to its first height and empties its label array, while
    // the tab of the kind stays marked as selected.
    EXPECT_EQ(r->topView()->frame().height(), 40);
    EXPECT_TRUE(r->topView()->labelArr().empty());
    EXPECT_TRUE(colorsNear(r->topView()->tab(SearchResultTopView::kFoodTag)->textColor(), SearchResultTopView::kSelected));
    EXPECT_EQ(r->headLabel()->text(), " '山药' 蔬菜筛选结果: 20");

    // Pages follow the category; one that fails is asked again.
    op.onSoap("GetSWXXListByGJZ", pageReply("GetSWXXListByGJZ", foodsFrom(30, 1, "页")));
    pullUp(*r->foodTableView());
    settle();
    op.onSoap("GetSWXXListByGJZ", "", 500);
    pullUp(*r->foodTableView());
    settle();
    EXPECT_EQ(lastToast(), "网络不给力");
    op.onSoap("GetSWXXListByGJZ", pageReply("GetSWXXListByGJZ", foodsFrom(40, 1, "页")));
    pullUp(*r->foodTableView());
    settle();
    std::vector<std::int64_t> pages;
    // Requests 0 and 1 were the first pages of the kind and of the category, so the three pulls
    // are 2, 3 and 4.
    for (std::size_t i = 2; i < requests("GetSWXXListByGJZ").size(); ++i) {
        EXPECT_EQ(sentPage(i).text("FLBH"), "SC1");
        pages.push_back(sentPage(i).get("PageIndex")->intValue());
    }
    // The failed pull asked for page 3 and did not use it up, so the next pull asks for 3 again.
    // If the number moved on at sending, this would read 2, 3, 4 and a page of rows would be lost.
    EXPECT_EQ(pages, (std::vector<std::int64_t>{2, 3, 3}));
    EXPECT_EQ(rowNames(*r).back(), "页40");

    // 全部 asks everything again and counts both kinds.
    op.onSoap("GetSWXXListByGJZ", pageReply("GetSWXXListByGJZ", foodsFrom(50, 1, "全")));
    tapTab(*r, SearchResultTopView::kAllTag);
    EXPECT_EQ(sentPage(), json(R"({"FLDH":0,"FLBH":"","pagesize":10,"PageIndex":1,"SearcharFilter":null,"GJZ":"山药"})"));
    EXPECT_EQ(r->headLabel()->text(), " '山药' 全部筛选结果: 35");
}

// The choice, the summary and the rows may change only together and only once a good reply is in.
// Both halves test that, first with replies that fail and then with one that comes too late.
TEST_F(RecipesSearchResultTest, AFailedOrOvertakenChangeLeavesTheChoiceThatWasShown) {
    op.onSoap("GetFLListByGJZ", firstReply("GetFLListByGJZ", foodsFrom(1, 2, "汤", "1"), kTwoKinds));
    auto r = openKeyword("山药");
    // No answer, or a reply that does not read, neither for a change nor for a later page:
    // told, and the rows shown stay.
    const std::vector<std::pair<std::string, int>> failed = {{"", 500}, {"<html><body>网关错误</body></html>", 200}};
    for (const auto& [body, status] : failed) {
        pf::Toast::resetForTesting();
        op.onSoap("GetSWXXListByGJZ", body, status);
        tapTab(*r, SearchResultTopView::kFoodTag);
        EXPECT_EQ(lastToast(), "网络不给力") << status;
        EXPECT_EQ(r->headLabel()->text(), " '山药' 全部筛选结果: 35");
        EXPECT_EQ(r->categoryNumber(), 0);
        EXPECT_EQ(rowNames(*r), (std::vector<std::string>{"汤1", "汤2"}));
        // Cleared between the two steps, so that the second message can only come from the pull
        // and not from the tab.
        pf::Toast::resetForTesting();
        pullUp(*r->foodTableView());
        settle();
        EXPECT_EQ(lastToast(), "网络不给力") << status;
        EXPECT_EQ(rowNames(*r), (std::vector<std::string>{"汤1", "汤2"}));
    }

    // A slow 食材 reply that comes after the 食谱 one is dropped.
    op.onSoap("GetSWXXListByGJZ", [](const RecordedRequest& q) -> std::optional<OperatorStub::Reply> {
        // Answers by the kind in the request: 2 gets its reply after 0.6, the other at once, so
        // the replies come back in the opposite order to the taps.
        const auto sent = detailJson(q, ConfigKey::kCipherDietSWXXListByGJZ);
        if (sent.get("FLDH")->intValue() == 2)
            return OperatorStub::Reply{pageReply("GetSWXXListByGJZ", foodsFrom(60, 1, "慢")), 0.6};
        return OperatorStub::Reply{pageReply("GetSWXXListByGJZ", foodsFrom(70, 1, "快", "1"))};
    });
    // There is no settle between the two taps, since waiting would let the slow reply arrive
    // before the second choice is made.
    ASSERT_TRUE(tap(*r->topView()->tab(SearchResultTopView::kFoodTag)));
    ASSERT_TRUE(tap(*r->topView()->tab(SearchResultTopView::kRecipesTag)));
    ASSERT_TRUE(waitFor([&] { return rowNames(*r) == std::vector<std::string>{"快70"}; }));
    // The condition never holds, so this just lets 1.0 pass. That is longer than the slow reply's
    // 0.6, which must have arrived before the rows are checked again.
    waitFor([] { return false; }, 1.0);
    drain();
    EXPECT_EQ(rowNames(*r), (std::vector<std::string>{"快70"}));
    EXPECT_EQ(r->categoryNumber(), 1);
    EXPECT_EQ(r->headLabel()->text(), " '山药' 食谱筛选结果: 12");
}

// The last argument of each food is its kind. Kinds 1 and 2 have a detail page and 3 has none, so
// its row must leave the results on top.
TEST_F(RecipesSearchResultTest, RowsOpenTheirDetailPagesByKind) {
    op.onSoap("GetFLListByGJZ", firstReply("GetFLListByGJZ",
                                           food("SP1", "山药炖鸡", "", "1") + food("SC1", "山药", "", "2") +
                                               food("X1", "别的", "", "3"),
                                           kTwoKinds));
    auto r = openKeyword("山药");
    const struct {
        int row;
        const char* screen;
    } cases[] = {{0, "RecipesDetailViewController"}, {1, "MaterialDetailViewController"}, {2, "RecipesSearchResultViewController"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(selectRow(*r->foodTableView(), pf::IndexPath{0, c.row}));
        drain();
        EXPECT_EQ(nav->topViewController()->className(), c.screen) << c.row;
        // For the third row the cast gives null, because the results screen is no detail page.
        // Nothing is then checked or closed, and goBack would otherwise leave the results
        // themselves.
        if (auto* page = dynamic_cast<FoodDetailPage*>(nav->topViewController().get())) {
            EXPECT_EQ(page->identifier(), c.row == 0 ? "SP1" : "SC1");
            goBack(window());
            drain();
        }
    }
}

}  // namespace
