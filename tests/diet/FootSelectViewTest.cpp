// The food catalogue 吃啥好 driven as a member uses it on the diet home, against the diet
// service on a loopback server.
#include "diet/DietCells.h"
#include "diet/FootSearchViewController.h"
#include "diet/RecipesSearchResultViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/components/ImageDownloader.h"
#include "platform/ui/components/Toast.h"
#include <algorithm>
#include <set>
#include "tests/diet/DietTestSupport.h"

using namespace diettest;

namespace {

// Drives the catalogue's two halves, recipes as kind 1 and food materials as kind 2, each with a
// category list on the left and a food list on the right. Opening the home asks for both kinds'
// categories, and each list that arrives leads to a search for the first page of its first
// category. Pulling up a food list asks for its next page, and picking a category starts over.
// Both kinds load side by side and may answer in either order, so tests wait for both or compare
// sets before relying on request counts or on the last search sent.
class FootSelectViewTest : public DietTest {
protected:
    // Categories for both kinds; foods by category and page (first page without PageIndex).
    void answerCatalogue() {
        op.onSoap("GetFLDetailList", [](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
            // FLDH tells the kinds apart: 1 gets the two recipe categories, and any other value
            // gets the two of the food materials.
            if (elementOf(r, "FLDH") == "1")
                return OperatorStub::Reply{categories(category("SP01", "家常菜", "http://127.0.0.1:1/b1.png") +
                                                      category("SP02", "汤羹", "http://127.0.0.1:1/b2.png"))};
            return OperatorStub::Reply{categories(category("SC01", "蔬菜", "http://127.0.0.1:1/v.png") +
                                                  category("SC07", "菌藻"))};
        });
        op.onSoap("GetSWXXList", [](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
            const pf::Value p = searchJson(r);
            const std::string FLBH = p.text("FLBH").value_or("");
            // A first page is asked for without PageIndex, so an absent value counts as page 1.
            const std::string page = p.text("PageIndex").value_or("1");
            std::string rows;
            if (FLBH == "SC07" || page == "4") return OperatorStub::Reply{foods("")};
            // Pages 1 and 2 bring ten foods and page 3 one, while page 4 has already been answered
            // with an empty list above. That takes a category through full, short and empty pages.
            const int count = page == "1" ? 10 : page == "3" ? 1 : 10;
            for (int i = 0; i < count; ++i) {
                // The number names its origin: SP01-2-3 is the food at index 3 of page 2 in
                // category SP01. A test can thus tell which request a row came from.
                const std::string n = FLBH + "-" + page + "-" + std::to_string(i);
                // The kind follows the category's prefix, SC giving 2 and the rest 1, and it
                // decides which page a picked food opens. The texts carry a line break mark for
                // the test of how each kind shows it.
                rows += food(n, "菜" + n, FLBH == "SC01" ? "生津<br>止渴" : "开胃<br>健脾", FLBH.substr(0, 2) == "SC" ? "2" : "1");
            }
            return OperatorStub::Reply{foods(rows)};
        });
    }
    FootSelectView& catalogue(HomeViewController& home) { return *home.footSelectView(); }
    // kind is 1 for recipes or 2 for food materials, the same numbers that FLDH carries in the
    // requests.
    pf::TableView& foodList(HomeViewController& home, int kind) { return *catalogue(home).page(kind).right; }
    pf::TableView& categoryList(HomeViewController& home, int kind) { return *catalogue(home).page(kind).left; }
    std::vector<pf::Value> sentSearches() {
        std::vector<pf::Value> out;
        // Keeps the order of the recorded requests, so back() is the latest search sent.
        for (const auto& r : requests("GetSWXXList")) out.push_back(searchJson(r));
        return out;
    }
};

TEST_F(FootSelectViewTest, CreationAsksForBothKindsAndTheFirstPageOfEachFirstCategory) {
    answerCatalogue();
    auto home = openHome(320);
    ASSERT_TRUE(waitFor([&] { return requests("GetSWXXList").size() == 2 && foodList(*home, 2).numberOfRowsInSection(0) == 10; }));
    const auto kinds = requests("GetFLDetailList");
    ASSERT_EQ(kinds.size(), 2u);
    // The two requests may arrive in either order, hence a set. Together with the count of two it
    // shows that each kind was asked for once.
    std::set<std::string> sent{elementOf(kinds[0], "FLDH").value_or(""), elementOf(kinds[1], "FLDH").value_or("")};
    EXPECT_EQ(sent, (std::set<std::string>{"1", "2"}));
    std::set<std::string> firstPages;
    for (const pf::Value& p : sentSearches()) firstPages.insert(pf::Json::write(p));
    // Compared as whole JSON texts, so a PageSize or PageIndex sent with a first page would fail
    // the test.
    EXPECT_EQ(firstPages, (std::set<std::string>{R"({"FLDH":"1","FLBH":"SP01"})", R"({"FLDH":"2","FLBH":"SC01"})"}));
    // The banner shows the first recipe category's picture; the materials leave it alone.
    EXPECT_EQ(pf::ImageDownloader::imageURL(*catalogue(*home).imageView()), "http://127.0.0.1:1/b1.png");
    // The wait above covered the food list of the materials only, and the recipes may come later.
    ASSERT_TRUE(waitFor([&] { return foodList(*home, 1).numberOfRowsInSection(0) == 10; }));
    EXPECT_EQ(categoryList(*home, 1).numberOfRowsInSection(0), 2);
    shoot("diet-catalogue-recipes");
}

TEST_F(FootSelectViewTest, PullingUpAsksForPageTwoOfTenAndAdvancesOnlyWhenAPageBringsRecords) {
    answerCatalogue();
    auto home = openHome(320);
    auto& list = foodList(*home, 1);
    // Both kinds' first pages are in before the pull, so the next search sent is page 2.
    ASSERT_TRUE(waitFor([&] { return requests("GetSWXXList").size() == 2 && list.numberOfRowsInSection(0) == 10; }));
    pullUp(list);
    ASSERT_TRUE(waitFor([&] { return list.numberOfRowsInSection(0) == 20; }));
    // Unlike a first page, a further one names both its size and its index.
    EXPECT_EQ(pf::Json::write(sentSearches().back()), R"({"FLDH":"1","FLBH":"SP01","PageSize":"10","PageIndex":"2"})");
    pullUp(list);  // page 3: one record
    // A short page still counts as one that brought records: 20 + 1 = 21 rows, and the next pull
    // asks for page 4.
    ASSERT_TRUE(waitFor([&] { return list.numberOfRowsInSection(0) == 21; }));
    pullUp(list);  // page 4: nothing
    // The end of the list is told by the footer's title alone, and the footer has to stop
    // refreshing or the next pull could not start.
    ASSERT_TRUE(waitFor([&] { return list.refreshFooter()->titleForState(pf::RefreshState::Refreshing) == "没有啦..."; }));
    EXPECT_FALSE(list.refreshFooter()->isRefreshing());
    // The end notice is temporary: a second later the usual title is back.
    advance(1);
    drain();
    EXPECT_EQ(list.refreshFooter()->titleForState(pf::RefreshState::Refreshing), "正在刷新...");
    pullUp(list);  // the empty page is asked for again
    // Two first pages, then pages 2, 3, 4 and 4 again make six searches. The index stayed at 4
    // because the empty page did not advance it.
    ASSERT_TRUE(waitFor([&] { return requests("GetSWXXList").size() == 6; }));
    EXPECT_EQ(sentSearches().back().text("PageIndex"), "4");

    // Picking the category again starts from page 2 once more.
    window().layoutIfNeeded();
    ASSERT_TRUE(selectRow(categoryList(*home, 1), pf::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(waitFor([&] { return list.numberOfRowsInSection(0) == 10; }));
    pullUp(list);
    // Picking the category was the seventh search and replaced 21 rows with 10. This pull is the
    // eighth, and it asks for page 2 because the pick set the paging back.
    ASSERT_TRUE(waitFor([&] { return requests("GetSWXXList").size() == 8; }));
    EXPECT_EQ(sentSearches().back().text("PageIndex"), "2");
}

TEST_F(FootSelectViewTest, AnAwkwardCategoryNumberArrivesWhole) {
    op.onSoap("GetFLDetailList", [](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        // In the reply's markup the number is escaped, and it reads as a"b<c& once parsed. Its
        // quote, angle bracket and ampersand then have to survive both the JSON of the search and
        // the markup around it.
        if (elementOf(r, "FLDH") == "1") return OperatorStub::Reply{categories(category("a\"b&lt;c&amp;", "家常菜"))};
        // With no categories for the other kind there is only one search, so the first one
        // recorded is the one to read.
        return OperatorStub::Reply{categories("")};
    });
    openHome(320);
    ASSERT_TRUE(waitFor([&] { return requests("GetSWXXList").size() == 1; }));
    EXPECT_EQ(searchJson(requests("GetSWXXList")[0]).text("FLBH"), "a\"b<c&");
}

TEST_F(FootSelectViewTest, WithTheServiceUnreachableTheCategoryLoadRunsFiveTimesThenStopsAndIsTold) {
    op.onSoap("GetFLDetailList", [](const RecordedRequest&) -> std::optional<OperatorStub::Reply> { return std::nullopt; });
    openHome(320);
    // Two kinds at five attempts each make ten requests. The settling that follows would let an
    // eleventh show itself.
    ASSERT_TRUE(waitFor([&] { return requests("GetFLDetailList").size() == 10; }));
    settle();
    EXPECT_EQ(requests("GetFLDetailList").size(), 10u);
    EXPECT_EQ(visibleDialog(), nullptr);
    EXPECT_EQ(lastToast(), "网络异常");
    // Without categories there is no first category to search in.
    EXPECT_TRUE(requests("GetSWXXList").empty());
}

TEST_F(FootSelectViewTest, FailedFirstPagesAreResentTwiceThenAlertOnceInTheLifeOfTheProcess) {
    answerCatalogue();
    // Replaces only the food search of the catalogue's answers. The categories still arrive, so it
    // is the first pages that fail.
    op.onSoap("GetSWXXList", [](const RecordedRequest&) -> std::optional<OperatorStub::Reply> { return std::nullopt; });
    auto home = openHome(320);
    // Two first pages, two re-sends between them, then the alert.
    ASSERT_TRUE(waitFor([&] { return dialogMessage() == std::optional<std::string>("网络异常"); }));
    settle();
    // The two repeats are shared by both kinds, 2 + 2 = 4. A separate allowance for each would
    // give six.
    EXPECT_EQ(requests("GetSWXXList").size(), 4u);
    EXPECT_EQ(dialogTitle(), "提示");
    EXPECT_EQ(dialogButtonTitles(), std::vector<std::string>{"确定"});
    ASSERT_TRUE(tapDialogButton("确定"));
    // A later failure, even on a new home, shows no alert: a toast tells it.
    goBack(window());
    drain();
    // Clears the toasts of the first home, so that the one read at the end belongs to the second.
    pf::Toast::resetForTesting();
    openHome(320);
    // The new home adds only its two first pages, 4 + 2 = 6. Neither the repeats nor the alert
    // start afresh with a new page.
    ASSERT_TRUE(waitFor([&] { return requests("GetSWXXList").size() == 6; }));
    settle();
    EXPECT_EQ(visibleDialog(), nullptr);
    EXPECT_EQ(lastToast(), "网络异常");
}

TEST_F(FootSelectViewTest, RowsAlternateColoursAndFoodMaterialsLoseTheirLineBreakMarks) {
    answerCatalogue();
    auto home = openHome(320);
    auto& recipes = foodList(*home, 1);
    auto& materials = foodList(*home, 2);
    ASSERT_TRUE(waitFor([&] { return recipes.numberOfRowsInSection(0) == 10 && materials.numberOfRowsInSection(0) == 10; }));
    // Cells are asked for by index path next, and the lists have them only once their rows are
    // laid out.
    window().layoutIfNeeded();
    auto* even = dynamic_cast<SWTableViewCell*>(recipes.cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0)).get());
    auto* odd = dynamic_cast<SWTableViewCell*>(recipes.cellForRowAtIndexPath(pf::IndexPath::forRow(1, 0)).get());
    // The casts give null for an absent cell or one of another class, so this has to hold before
    // the cells are used.
    ASSERT_TRUE(even && odd);
    EXPECT_TRUE(colorsNear(even->contentView()->backgroundColor().value_or(pf::Color::clear()), pf::Color::whiteColor()));
    EXPECT_TRUE(colorsNear(odd->contentView()->backgroundColor().value_or(pf::Color::clear()), pf::Color::rgb(240, 240, 240)));
    EXPECT_EQ(even->detailLabel()->text(), "开胃<br>健脾");  // recipes unchanged
    // Turns to the materials' page through its tab, so that its cells are on screen before one is
    // read and the picture is taken.
    tap(*findByText(window(), "食材"));
    drain();
    window().layoutIfNeeded();
    auto* material = dynamic_cast<SWTableViewCell*>(materials.cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0)).get());
    ASSERT_TRUE(material);
    // The mark is removed without putting anything in its place, so the two halves of the text
    // join up.
    EXPECT_EQ(material->detailLabel()->text(), "生津止渴");
    shoot("diet-catalogue-materials");
}

TEST_F(FootSelectViewTest, TabsTurnThePagesAndASwipeRecoloursOnlyTheBackgrounds) {
    answerCatalogue();
    auto home = openHome(320);
    auto& c = catalogue(*home);
    const pf::Color blue = FootSelectView::kTabSelectedText, pale = FootSelectView::kTabSelectedBackground;
    ASSERT_TRUE(tap(*c.rightLabel()));
    drain();
    // The pages lie side by side, 320 points each, so the second one begins at 320.
    EXPECT_EQ(c.mainScrollView()->contentOffset().x, 320);
    EXPECT_TRUE(colorsNear(c.rightLabel()->textColor(), blue));
    EXPECT_TRUE(colorsNear(*c.rightLabel()->backgroundColor(), pale));
    EXPECT_TRUE(colorsNear(c.leftLabel()->textColor(), pf::Color::black()));
    EXPECT_TRUE(colorsNear(*c.leftLabel()->backgroundColor(), pf::Color::whiteColor()));
    // Swipes back to the first page without touching a tab. The time advanced afterwards lets the
    // scrolling come to rest on a page.
    dragScroll(*c.mainScrollView(), {200, 0});
    advance(0.5);
    drain();
    EXPECT_EQ(c.mainScrollView()->contentOffset().x, 0);
    EXPECT_TRUE(colorsNear(*c.leftLabel()->backgroundColor(), pale));
    EXPECT_TRUE(colorsNear(*c.rightLabel()->backgroundColor(), pf::Color::whiteColor()));
    // After a swipe the text colours stay as the last tap left them, so the right label is still
    // blue although the left page is showing. Only a tap on a tab sets both text and background.
    EXPECT_TRUE(colorsNear(c.leftLabel()->textColor(), pf::Color::black()));
    EXPECT_TRUE(colorsNear(c.rightLabel()->textColor(), blue));
}

TEST_F(FootSelectViewTest, AFirstPageOfACategoryNoLongerShownIsDropped) {
    answerCatalogue();
    auto home = openHome(320);
    auto& list = foodList(*home, 1);
    ASSERT_TRUE(waitFor([&] { return list.numberOfRowsInSection(0) == 10; }));
    // 汤羹's page comes late; 家常菜 is picked again meanwhile and answers at once.
    op.onSoap("GetSWXXList", [](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        const std::string FLBH = searchJson(r).text("FLBH").value_or("");
        // Every category now has a single food named after it, and SP02's is held for 0.4 seconds.
        // The row left at the end therefore tells whose reply was applied.
        return OperatorStub::Reply{foods(food(FLBH + "-x", "菜" + FLBH)), FLBH == "SP02" ? 0.4 : 0.0};
    });
    window().layoutIfNeeded();
    ASSERT_TRUE(selectRow(categoryList(*home, 1), pf::IndexPath::forRow(1, 0)));
    window().layoutIfNeeded();
    ASSERT_TRUE(selectRow(categoryList(*home, 1), pf::IndexPath::forRow(0, 0)));
    // Two first pages from opening and one search for each pick make four, so both picks have been
    // sent.
    ASSERT_TRUE(waitFor([&] { return requests("GetSWXXList").size() == 4; }));
    // Runs the loop for 0.8 seconds on a condition that stays false, long enough for the held
    // reply to arrive and be dropped.
    waitFor([&] { return false; }, 0.8);
    drain();
    // One row rather than two also shows that the late food was not added below the right one.
    ASSERT_EQ(list.numberOfRowsInSection(0), 1);
    EXPECT_EQ(visibleCellTexts(list).front().find("菜SP01") != std::string::npos, true) << visibleCellTexts(list).front();
}

TEST_F(FootSelectViewTest, PickingAFoodOpensItsPageByKind) {
    answerCatalogue();
    auto home = openHome(320);
    // Both kinds' first pages, which come in either order.
    ASSERT_TRUE(waitFor([&] {
        return foodList(*home, 1).numberOfRowsInSection(0) == 10 && foodList(*home, 2).numberOfRowsInSection(0) == 10;
    }));
    window().layoutIfNeeded();
    ASSERT_TRUE(selectRow(foodList(*home, 1), pf::IndexPath::forRow(2, 0)));
    drain();
    auto* recipe = dynamic_cast<RecipesDetailViewController*>(nav->topViewController().get());
    ASSERT_NE(recipe, nullptr);
    // Row 2 of the first page in SP01 carries exactly this number, so the opened page belongs to
    // the row that was picked.
    EXPECT_EQ(recipe->identifier(), "SP01-1-2");
    EXPECT_EQ(recipe->nameStr(), "菜SP01-1-2");
    goBack(window());
    drain();
    ASSERT_TRUE(tap(*catalogue(*home).rightLabel()));
    // The materials' list has come into view with the tab, and its rows need laying out before one
    // can be picked.
    window().layoutIfNeeded();
    ASSERT_TRUE(selectRow(foodList(*home, 2), pf::IndexPath::forRow(0, 0)));
    drain();
    auto* material = dynamic_cast<MaterialDetailViewController*>(nav->topViewController().get());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->identifier(), "SC01-1-0");
    EXPECT_NE(findByText(*material->view(), "食材详情"), nullptr);
}

}  // namespace

// The catalogue's lists carry no verdict: whatever a reply's status says, its records are
// the answer and a reply without any is nothing found, as the page tells it (the categories
// and a first page change nothing, a further page ends with "没有啦..."); its words, "成功"
// among them, are never shown. Only a reply that does not read is told as a failure.
TEST_F(FootSelectViewTest, AReplysStatusIsNotItsAnswerAndItsWordsAreNeverShown) {
    // Both kinds' categories: a status with words and no verdict, and no list.
    op.onSoap("GetFLDetailList", soapReply("GetFLDetailList", "<Status><ReturnMsg>成功</ReturnMsg></Status>"));
    auto home = openHome(320);
    // Nothing is expected to appear, so there is no condition to wait for, only time for the
    // replies to be taken in.
    settle();
    ASSERT_EQ(requests("GetFLDetailList").size(), 2u);
    EXPECT_EQ(categoryList(*home, 1).numberOfRowsInSection(0), 0);
    EXPECT_EQ(categoryList(*home, 2).numberOfRowsInSection(0), 0);
    // An empty category list starts no food search, and it is not told as a failure either.
    EXPECT_TRUE(requests("GetSWXXList").empty());
    EXPECT_TRUE(toastTexts().empty());
    EXPECT_EQ(visibleDialog(), nullptr);
    goBack(window());
    drain();

    // The recipes' categories under a refusing status, the food materials' first page too.
    op.onSoap("GetFLDetailList", [](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        // The refusing status stands beside a full list for the recipes, while the materials get a
        // plain one. Both kinds must end up with their one category.
        if (elementOf(r, "FLDH") == "1")
            return OperatorStub::Reply{soapReply("GetFLDetailList", statusBlock(1, "分类维护中") + "<FLXXList>" +
                                                                        category("SP01", "家常菜") + "</FLXXList>")};
        return OperatorStub::Reply{categories(category("SC01", "蔬菜"))};
    });
    op.onSoap("GetSWXXList", [](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        // The kind is read from the JSON inside the search, so each list gets a food of its own
        // and a mix-up between them would show.
        const bool materials = searchJson(r).text("FLDH") == "2";
        return OperatorStub::Reply{soapReply("GetSWXXList", statusBlock(3, "查询失败") + "<SWXXList>" +
                                                                food(materials ? "S2" : "S1", materials ? "芹菜" : "番茄炒蛋") +
                                                                "</SWXXList>")};
    });
    home = openHome(320);
    ASSERT_TRUE(waitFor([&] {
        return foodList(*home, 1).numberOfRowsInSection(0) == 1 && foodList(*home, 2).numberOfRowsInSection(0) == 1;
    }));
    // Lets any toast or dialog caused by the refusing status appear before the checks that there
    // is none.
    settle();
    EXPECT_EQ(categoryList(*home, 1).numberOfRowsInSection(0), 1);
    EXPECT_EQ(categoryList(*home, 2).numberOfRowsInSection(0), 1);
    EXPECT_NE(findByText(foodList(*home, 1), "番茄炒蛋"), nullptr);
    EXPECT_TRUE(toastTexts().empty());
    EXPECT_EQ(findByText(window(), "分类维护中"), nullptr);
    EXPECT_EQ(findByText(window(), "查询失败"), nullptr);
    EXPECT_EQ(visibleDialog(), nullptr);
    shoot("diet-catalogue-status-refusing");
    goBack(window());
    drain();

    // Restores the ordinary answers, so the further pages are tried on a list that already shows
    // ten foods.
    answerCatalogue();
    home = openHome(320);
    auto& list = foodList(*home, 1);
    ASSERT_TRUE(waitFor([&] { return list.numberOfRowsInSection(0) == 10; }));
    settle();
    // A later page without a list (an empty result, a refusing status alone): the end of
    // the list, as the page says it, never a failure and never the status' words.
    for (const std::string& inner : {std::string(), statusBlock(1, "查询失败")}) {
        // Installed once the first page is in, so it answers only the further pages pulled below.
        op.onSoap("GetSWXXList", soapReply("GetSWXXList", inner));
        pullUp(list);
        // The row count does not change in these cases, so the test settles and then reads the
        // footer.
        settle();
        EXPECT_EQ(list.refreshFooter()->titleForState(pf::RefreshState::Refreshing), "没有啦...") << inner;
        EXPECT_FALSE(list.refreshFooter()->isRefreshing()) << inner;
        EXPECT_EQ(list.numberOfRowsInSection(0), 10) << inner;
        EXPECT_TRUE(toastTexts().empty()) << inner;
        // Lets the end notice pass before the next pull. Otherwise the second case could find the
        // title left by the first.
        advance(1);
        drain();
    }

    // A later page that does not read is told, and the foods shown stay.
    op.onSoap("GetSWXXList", "<html><body>网关错误</body></html>");
    // The index has not moved through the empty replies, and this pull gets a reply that is no
    // service answer at all. That is told by a toast, where an empty page is told by the footer.
    pullUp(list);
    ASSERT_TRUE(waitFor([&] { return !toastTexts().empty(); }));
    settle();
    EXPECT_EQ(toastTexts().back(), "网络异常");
    EXPECT_EQ(list.numberOfRowsInSection(0), 10);
    // The footer must be released after a failure too, or it would go on spinning and hold up
    // later pulls.
    EXPECT_FALSE(list.refreshFooter()->isRefreshing());
    EXPECT_EQ(visibleDialog(), nullptr);
}
