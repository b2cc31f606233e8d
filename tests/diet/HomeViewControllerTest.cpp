// The diet home 个人饮食: its opening page, the title strip, swipes and taps, and where its
// pages lead.
#include "diet/FootSearchViewController.h"
#include "diet/RecipesSearchResultViewController.h"
#include "tests/diet/DietTestSupport.h"

using namespace diettest;

namespace {

class HomeViewControllerTest : public DietTest {
protected:
    pf::Label& title(HomeViewController& home, int tag) {
        return *dynamic_cast<pf::Label*>(home.homeNavigationBar()->viewWithTag(tag));
    }
    // The tag of the one blue title; 0 when none or several are.
    int markedTag(HomeViewController& home) {
        int marked = 0;
        for (int tag = 100; tag <= 102; ++tag) {
            if (!colorsNear(title(home, tag).textColor(), HomeViewController::kMarker)) continue;
            if (marked) return 0;
            marked = tag;
        }
        return marked;
    }
    pf::Rect line(HomeViewController& home) { return home.lineView()->frame(); }
};

TEST_F(HomeViewControllerTest, TheOpeningOffsetChoosesThePageAndItsMark) {
    const struct {
        std::int64_t offset;
        int marked;
        double lineX, lineWidth;
    } cases[] = {
        {0, 100, 20, 60},      // the report detail and the self-test link
        {640, 102, 240, 60},   // the personal centre: twice the screen width
        {500, 102, 240, 60},   // between pages: the meal record stays marked
    };
    for (const auto& c : cases) {
        auto home = openHome(c.offset);
        EXPECT_EQ(home->mainScrollView()->contentOffset().x, c.offset) << c.offset;
        EXPECT_EQ(markedTag(*home), c.marked) << c.offset;
        EXPECT_EQ(line(*home), pf::Rect(c.lineX, 34, c.lineWidth, 2)) << c.offset;
        goBack(window());
        drain();
    }
    auto home = openHome(640);
    shoot("diet-home-record");
}

TEST_F(HomeViewControllerTest, BeforeItsFirstAppearanceTheAreaSnapsBackAfterwardsSwipesAreFree) {
    auto home = std::make_shared<HomeViewController>();
    home->setContentOffsetX(640);
    home->view();
    // Not yet on screen, where no finger reaches it: only code can move the area now.
    home->mainScrollView()->setContentOffset({320, 0});
    EXPECT_EQ(home->mainScrollView()->contentOffset().x, 640);
    EXPECT_FALSE(home->isSwitch());
    showOver(std::make_shared<pf::ViewController>(), home, true);
    drain();
    EXPECT_TRUE(home->isSwitch());
    dragScroll(*home->mainScrollView(), {200, 0});  // a swipe back from the meal record to 吃啥好
    advance(0.3);
    drain();
    EXPECT_EQ(home->mainScrollView()->contentOffset().x, 320);
    EXPECT_EQ(markedTag(*home), 101);
    EXPECT_EQ(line(*home), pf::Rect(137.5, 34, 45, 2));
}

TEST_F(HomeViewControllerTest, ATappedTitleTurnsToItsPageAtOnce) {
    auto home = openHome();
    for (int tag : {102, 101, 100}) {
        ASSERT_TRUE(tap(title(*home, tag))) << tag;
        EXPECT_EQ(home->mainScrollView()->contentOffset().x, (tag - 100) * 320.0) << tag;
        EXPECT_EQ(markedTag(*home), tag);
    }
    ASSERT_TRUE(tap(title(*home, 101)));
    shoot("diet-home-catalogue");
}

TEST_F(HomeViewControllerTest, FoodsOpenTheirPagesByKindAndSearchesOpenTheResults) {
    auto home = openHome();
    const struct {
        const char* kind;
        const char* page;
    } cases[] = {{"1", "RecipesDetailViewController"}, {"2", "MaterialDetailViewController"}, {"3", "HomeViewController"}};
    for (const auto& c : cases) {
        home->footDidselectedWithidentfier("N" + std::string(c.kind), "名" + std::string(c.kind), c.kind);
        drain();
        EXPECT_EQ(nav->topViewController()->className(), c.page) << c.kind;
        if (auto* detail = dynamic_cast<FoodDetailPage*>(nav->topViewController().get())) {
            EXPECT_EQ(detail->identifier(), "N" + std::string(c.kind));
            EXPECT_EQ(detail->nameStr(), "名" + std::string(c.kind));
            goBack(window());
            drain();
        }
    }
    home->searchButtonClcik(nullptr, {"降血压", "补钙"});
    drain();
    auto* results = dynamic_cast<RecipesSearchResultViewController*>(nav->topViewController().get());
    ASSERT_NE(results, nullptr);
    EXPECT_FALSE(results->KeyWordORNot());
    EXPECT_EQ(results->searcharFilterArray(), (std::vector<std::string>{"降血压", "补钙"}));
    // The results load under a progress view; the back arrow is in reach.
    ASSERT_TRUE(goBack(window()));
    drain();
    // The search picture on the bar opens the keyword search.
    window().layoutIfNeeded();
    tapAt(window(), {300, 40});
    drain();
    EXPECT_EQ(nav->topViewController()->className(), "FootSearchViewController");
}

TEST_F(HomeViewControllerTest, EveryAppearanceLoadsTheMealRecordsDayAgain) {
    signIn();
    auto home = openHome(640);
    ASSERT_TRUE(waitFor([&] { return requests("GetSYJLList").size() == 1; }));
    home->footDidselectedWithidentfier("SP1", "番茄炒蛋", "1");
    drain();
    goBack(window());
    drain();
    ASSERT_TRUE(waitFor([&] { return requests("GetSYJLList").size() == 2; }));
}

// The day's share waits for its picture; one that cannot be had leaves the picture out and
// the sheet opens all the same.
TEST_F(HomeViewControllerTest, TheDaysShareOpensItsSheetWithoutAPictureThatCannotBeHad) {
    signIn();
    auto kit = pf::InProcessShareKit::installed();
    server.answer("/share/empty.png", 200, "image/png", "");
    server.answer("/share/refused.png", 200, "text/xml", statusBlock(-1, "系统维护中"));
    auto home = openHome(640);
    settle();
    for (const char* path : {"/share/empty.png", "/share/refused.png"}) {
        SCOPED_TRACE(path);
        op.onSoap("Share", soapReply("Share", "<BT>我的饮食记录</BT><NR>一起来健康饮食</NR><url>http://127.0.0.1:1/d</url>"
                                              "<TPLJ>" + server.url(path) + "</TPLJ>" + statusBlock(0, "成功")));
        const std::size_t sheets = kit->sheets().size();
        ASSERT_TRUE(tapButton("分享"));
        ASSERT_TRUE(waitFor([&] { return kit->sheets().size() == sheets + 1; }));
        EXPECT_EQ(kit->sheets().back().text, "一起来健康饮食");
        EXPECT_EQ(kit->sheets().back().image, nullptr);
    }
}

}  // namespace
