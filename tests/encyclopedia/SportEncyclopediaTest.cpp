// The sport encyclopedia as a person meets it: the categories kept for a visit without
// network, a category's sports and the search page by page, a sport's page with its calories,
// collect and share, against the operator stub in a fresh home.
#include <gtest/gtest.h>

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "encyclopedia/exam_nutrition_sport/YDBKDetailViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKFLViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKSearchViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKViewController.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "platform/ui/components/Toast.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/SoapReplies.h"

using namespace pf::test;

namespace {

std::string sportRow(const std::string& number, const std::string& name, const std::string& kind = "") {
    return "<BK_YDFL><YDBH>" + number + "</YDBH><MC>" + name + "</MC><TPLJ></TPLJ>" +
           (kind.empty() ? "" : "<YDLB>" + kind + "</YDLB>") + "</BK_YDFL>";
}
std::string sportList(const std::string& method, const std::string& rows) {
    return soapReply(method, rows.empty() ? std::string("<YDFLList/>") : "<YDFLList>" + rows + "</YDFLList>");
}
std::string sportPage(const std::string& method, int from, int count, const std::string& kind = "2") {
    std::string rows;
    for (int i = from; i < from + count; ++i) rows += sportRow("S" + std::to_string(i), "运动" + std::to_string(i), kind);
    return sportList(method, rows);
}
std::string pagedKeyword(const std::string& keyword, int page) {
    return BaiKeNetworkService::searchString(
        BaiKeNetworkService::plainText({{"Keyword", keyword}, {"PageIndex", std::to_string(page), true}, {"PageSize", "20", true}}),
        "GetYDJGList");
}
std::string sportRecord(const std::string& fields) {
    return soapReply("GetYDXXModel", "<YDXXModel>" + fields + "</YDXXModel>");
}

class SportEncyclopediaTest : public ScreenTest {
protected:
    template <class Screen>
    std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen) {
        nav_ = showOver(std::make_shared<pf::ViewController>(), screen);
        return screen;
    }
    std::shared_ptr<YDBKDetailViewController> openSport(const std::string& fields) {
        op.onSoap("GetYDXXModel", sportRecord(fields));
        auto page = std::make_shared<YDBKDetailViewController>();
        page->setYDXXBH("YD7");
        page->setBarTitle("跑步");
        return open(page);
    }
    bool search(pf::SearchBar& bar, const std::string& text) {
        if (!tap(bar.textField())) return false;
        bar.setText(text);
        pressReturn(bar.textField());
        drain();
        return true;
    }
    std::shared_ptr<pf::NavigationController> nav_;
};

TEST_F(SportEncyclopediaTest, CategoriesAreKeptForAVisitWithoutNetwork) {
    auto stored = [] { return pf::UserDefaults::standard().objectForKey("ydbk_fl_dataarray"); };
    // First visit without network: the toast over an empty list.
    op.onSoap("GetYDFLList", "", 500);
    auto screen = open(std::make_shared<YDBKViewController>());
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    ASSERT_TRUE(goBack(window()));
    drain();
    // A reply of one category shows it and keeps a list of one.
    op.onSoap("GetYDFLList", sportList("GetYDFLList", sportRow("1", "球类运动")));
    screen = open(std::make_shared<YDBKViewController>());
    ASSERT_TRUE(waitFor([&] { return screen->tableView()->numberOfRowsInSection(0) == 1; }));
    ASSERT_TRUE(stored() && stored()->array());
    EXPECT_EQ(stored()->array()->size(), 1u);
    ASSERT_TRUE(goBack(window()));
    drain();
    // A success without categories leaves the screen empty and the kept list as it was.
    op.onSoap("GetYDFLList", soapReply("GetYDFLList", statusBlock(0, "成功")));
    pf::Toast::resetForTesting();
    screen = open(std::make_shared<YDBKViewController>());
    pf::OutsideWork::runMainLoopUntilIdle();
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(lastToast(), "");
    EXPECT_EQ(stored()->array()->size(), 1u);
    ASSERT_TRUE(goBack(window()));
    drain();
    // A null result is no answer: told, the kept categories shown.
    op.onSoap("GetYDFLList", soapReply("GetYDFLList", ""));
    screen = open(std::make_shared<YDBKViewController>());
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(stored()->array()->size(), 1u);
    ASSERT_TRUE(goBack(window()));
    drain();
    // Without network again: the kept categories, and a tap opens the category's sports.
    op.onSoap("GetYDFLList", "", 500);
    op.onSoap("GetYDInfoList", sportPage("GetYDInfoList", 1, 3));
    screen = open(std::make_shared<YDBKViewController>());
    ASSERT_TRUE(waitFor([&] { return screen->tableView()->numberOfRowsInSection(0) == 1; }));
    EXPECT_EQ(visibleCellTexts(*screen->tableView()), (std::vector<std::string>{"球类运动"}));
    ASSERT_TRUE(selectRow(*screen->tableView(), {0, 0}));
    drain();
    auto* sports = dynamic_cast<YDBKFLViewController*>(nav_->topViewController().get());
    ASSERT_NE(sports, nullptr);
    EXPECT_EQ(sports->YDBH(), "1");
    EXPECT_EQ(sports->title(), "球类运动");
    ASSERT_TRUE(waitFor([&] { return sports->tableView()->numberOfRowsInSection(0) == 3; }));
    shoot("YDBKFLViewController");
}

TEST_F(SportEncyclopediaTest, TheSearchPagesOnOnlyWhenAPageBringsRowsAndOpensByKind) {
    op.onSoap("GetYDJGList", [](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        const std::string body = r.bodyText();
        if (body.find(pagedKeyword(" 跑步 ", 1)) != std::string::npos)
            return OperatorStub::Reply{sportList("GetYDJGList", sportRow("3", "跑步", "1") + sportRow("S1", "慢跑", "2") +
                                                                    sportRow("X", "未知", "3"))};
        return OperatorStub::Reply{sportList("GetYDJGList", "")};
    });
    op.onSoap("GetYDFLList", sportList("GetYDFLList", sportRow("1", "有氧运动")));
    auto home = open(std::make_shared<YDBKViewController>());
    // A text of blanks is refused; one with blanks around is sent as typed.
    ASSERT_TRUE(search(*home->searchBar(), "   "));
    EXPECT_EQ(lastToast(), "请输入内容");
    EXPECT_EQ(nav_->viewControllers().size(), 2u);
    ASSERT_TRUE(search(*home->searchBar(), " 跑步 "));
    auto* results = dynamic_cast<YDBKSearchViewController*>(nav_->topViewController().get());
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(home->searchBar()->text(), "");
    auto& table = *results->tableView();
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 3; }));
    shoot("YDBKSearchViewController");

    pullUp(table);  // page 2: nothing
    ASSERT_TRUE(waitFor([&] { return results->footer()->titleForState(pf::RefreshState::Refreshing) == "没有啦..."; }));
    EXPECT_EQ(table.numberOfRowsInSection(0), 3);
    advance(1);
    drain();
    EXPECT_EQ(results->footer()->titleForState(pf::RefreshState::Refreshing), "正在刷新...");
    pullUp(table);  // page 2 again
    ASSERT_TRUE(waitFor([&] { return op.requestsFor("GetYDJGList").size() == 3; }));
    EXPECT_NE(op.requestsFor("GetYDJGList").back().bodyText().find(pagedKeyword(" 跑步 ", 2)), std::string::npos);
    pf::OutsideWork::runMainLoopUntilIdle();

    // The unknown kind does nothing; a category and a sport open their screens.
    ASSERT_TRUE(selectRow(table, {0, 2}));
    drain();
    EXPECT_EQ(nav_->topViewController().get(), results);
    ASSERT_TRUE(selectRow(table, {0, 1}));
    drain();
    auto* sport = dynamic_cast<YDBKDetailViewController*>(nav_->topViewController().get());
    ASSERT_NE(sport, nullptr);
    EXPECT_EQ(sport->YDXXBH(), "S1");
    ASSERT_TRUE(goBack(window()));
    drain();
    ASSERT_TRUE(selectRow(table, {0, 0}));
    drain();
    auto* category = dynamic_cast<YDBKFLViewController*>(nav_->topViewController().get());
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->YDBH(), "3");
}

TEST_F(SportEncyclopediaTest, ASearchWithoutResultsSaysSoAndAQuoteOrBackslashArrivesWhole) {
    op.onSoap("GetYDJGList", sportList("GetYDJGList", ""));
    auto results = std::make_shared<YDBKSearchViewController>();
    results->setGjz("a\"b\\c");
    open(results);
    ASSERT_TRUE(waitFor([&] { return lastToast() == "没有数据"; }));
    EXPECT_EQ(results->title(), "a\"b\\c");
    EXPECT_NE(op.requestsFor("GetYDJGList").back().bodyText().find(pagedKeyword("a\"b\\c", 1)), std::string::npos);
}

TEST_F(SportEncyclopediaTest, AReplyThatIsNoSportReplyIsAFailureNotAnEmptyList) {
    const std::string gateway = "<html><body>502 Bad Gateway</body></html>";
    // A search page, answered by a gateway or with a result that holds nothing at all: the
    // failure toast, not "没有数据" nor "没有啦...", and no page counted.
    for (const std::string& reply : {gateway, soapReply("GetYDJGList", "")}) {
        SCOPED_TRACE(reply);
        pf::Toast::resetForTesting();
        op.onSoap("GetYDJGList", reply);
        auto results = std::make_shared<YDBKSearchViewController>();
        results->setGjz("跑步");
        open(results);
        ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
        EXPECT_NE(results->footer()->titleForState(pf::RefreshState::Refreshing), "没有啦...");
        EXPECT_EQ(results->pageIndex(), 0);
        ASSERT_TRUE(goBack(window()));
        drain();
    }
    // The categories: the kept list, as on a visit without network.
    op.onSoap("GetYDFLList", sportList("GetYDFLList", sportRow("1", "有氧运动")));
    auto home = open(std::make_shared<YDBKViewController>());
    ASSERT_TRUE(waitFor([&] { return home->tableView()->numberOfRowsInSection(0) == 1; }));
    ASSERT_TRUE(goBack(window()));
    drain();
    op.onSoap("GetYDFLList", gateway);
    home = open(std::make_shared<YDBKViewController>());
    ASSERT_TRUE(waitFor([&] { return home->tableView()->numberOfRowsInSection(0) == 1; }));
    EXPECT_EQ(visibleCellTexts(*home->tableView()), (std::vector<std::string>{"有氧运动"}));    shoot("YDBKViewController-unreadable-reply");
}

TEST_F(SportEncyclopediaTest, ASportShowsItsCaloriesAndCollectsByItsFlag) {
    const struct {
        const char* units;
        const char* shown;
    } calories[] = {{"<RLDW>大卡</RLDW><SJDW>分钟</SJDW>", "100大卡/30分钟"}, {"", "100/30"}};
    for (const auto& c : calories) {
        auto page = openSport(std::string("<MC>跑步</MC><RL>100</RL><SJ>30</SJ>") + c.units +
                              "<ZYSX>跑步前做好热身，循序渐进。</ZYSX><IsSC>0</IsSC>");
        ASSERT_TRUE(waitFor([&] { return page->shareView() != nullptr; }));
        EXPECT_EQ(page->caloriesLabel()->text(), c.shown);
        EXPECT_EQ(page->nameLabel()->text(), "跑步");
        if (std::string(c.units).empty()) shoot("YDBKDetailViewController");
        ASSERT_TRUE(goBack(window()));
        drain();
    }

    signInAs(pf::Dict{{"HYBH", pf::Value("HY9")}, {"SJHM", pf::Value("13800138000")}});
    op.onJson("InforCollect", R"({"success":true})");
    const struct {
        const char* flag;
        const char* image;
        const char* sent;
    } flags[] = {{"1", "news_collect_click", "1"}, {"2", "", "2"}};
    for (const auto& f : flags) {
        server.clear();
        auto page = openSport(std::string("<MC>跑步</MC><IsSC>") + f.flag + "</IsSC>");
        ASSERT_TRUE(waitFor([&] { return page->shareView() != nullptr; }));
        EXPECT_EQ(page->shareView()->collectImageName(), f.image);
        ASSERT_TRUE(tap(*page->shareView()->collectButton()));
        ASSERT_TRUE(waitFor([&] { return page->isCollect() == 0 && lastToast() == "取消收藏成功"; })) << f.flag;
        const auto sent = op.requestsFor("InforCollect");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].queryItem("SFSC"), f.sent);
        EXPECT_EQ(sent[0].queryItem("XXLB"), "4");
        EXPECT_EQ(sent[0].queryItem("XXBH"), "YD7");
        EXPECT_EQ(page->shareView()->collectImageName(), "news_collect");
        ASSERT_TRUE(goBack(window()));
        drain();
    }
}

TEST_F(SportEncyclopediaTest, ARefusedCollectIsToldAndKeepsTheFlag) {
    signInAs(pf::Dict{{"HYBH", pf::Value("HY9")}, {"SJHM", pf::Value("13800138000")}});
    for (const char* reply : {R"({"success":false})", R"({"success":"true"})", "{}", "null"}) {
        SCOPED_TRACE(reply);
        op.onJson("InforCollect", reply);
        pf::Toast::resetForTesting();
        auto page = openSport("<MC>跑步</MC><IsSC>0</IsSC>");
        ASSERT_TRUE(waitFor([&] { return page->shareView() != nullptr; }));
        ASSERT_TRUE(tap(*page->shareView()->collectButton()));
        ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
        EXPECT_EQ(page->isCollect(), 0);
        EXPECT_EQ(page->shareView()->collectImageName(), "news_collect");
        EXPECT_TRUE(page->shareView()->collectButton()->isUserInteractionEnabled());
        ASSERT_TRUE(goBack(window()));
        drain();
    }
}

TEST_F(SportEncyclopediaTest, AReplyWithoutTheRecordLeavesThePageEmptyAndAShareWithoutLinkSaysSo) {
    // A success without the sport leaves the page empty; a null result is told as well.
    const struct {
        std::string inner;
        const char* told;
    } cases[] = {{statusBlock(0, "成功"), ""}, {"", "网络不给力"}};
    for (const auto& c : cases) {
        op.onSoap("GetYDXXModel", soapReply("GetYDXXModel", c.inner));
        pf::Toast::resetForTesting();
        auto page = std::make_shared<YDBKDetailViewController>();
        page->setYDXXBH("YD0");
        open(page);
        pf::OutsideWork::runMainLoopUntilIdle();
        EXPECT_EQ(page->shareView(), nullptr);
        EXPECT_EQ(lastToast(), c.told);
        ASSERT_TRUE(goBack(window()));
        drain();
    }

    op.onJson("ShareLink", R"({"success":true,"URL":""})");
    pf::Toast::resetForTesting();
    auto shared = openSport("<MC>跑步</MC><IsSC>0</IsSC>");
    ASSERT_TRUE(waitFor([&] { return shared->shareView() != nullptr; }));
    ASSERT_TRUE(tap(*shared->shareView()->shareButton()));
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    EXPECT_TRUE(shared->shareView()->shareButton()->isUserInteractionEnabled());
    EXPECT_EQ(op.requestsFor("ShareLink").size(), 1u);
}

}  // namespace
