// The keyword search screen, the efficacy page of the diet home and the collected foods.
#include <tuple>

#include "doors/DietDoors.h"
#include "screens/CollectFoodView.h"
#include "diet/DietWidgets.h"
#include "diet/EfficacyView.h"
#include "diet/FootSearchViewController.h"
#include "diet/RecipesSearchResultViewController.h"
#include "foundation/ui/NewsCategoryButton.h"
#include "platform/core/UserDefaults.h"
#include "tests/diet/FoodSearchTestSupport.h"
#include "tests/support/ListDriver.h"

using namespace diettest;

namespace {

// The stored search history in its stored order, oldest first. A missing key reads as an empty
// list, and an entry that is not a string becomes "", so a wrongly typed entry still shows up in a
// comparison instead of being dropped.
std::vector<std::string> history() {
    std::vector<std::string> out;
    for (const auto& v : pf::UserDefaults::standard().arrayForKey("searchHistoryKeyPath").value_or(pf::Array{}))
        out.push_back(v.string() ? *v.string() : "");
    return out;
}

// Drives the keyword search screen through its field, panels and back arrow. SetUp answers the
// search itself with no foods and no groups, so a results page can open in any test here. The
// keyword list reply, GetCXGJZList, is left to the tests, which must set it before openSearch().
class FootSearchTest : public DietTest {
protected:
    void SetUp() override {
        DietTest::SetUp();
        op.onSoap("GetFLListByGJZ", firstReply("GetFLListByGJZ", "", "none"));
    }
    // Opening the screen sends the keyword list request, and settle() waits until its reply has
    // been handled. The panels can be read as soon as this returns.
    std::shared_ptr<FootSearchViewController> openSearch() {
        auto s = std::make_shared<FootSearchViewController>();
        showOver(std::make_shared<pf::ViewController>(), s, true);
        settle();
        return s;
    }
    // Types and submits with the return key, as a member would. The field is found by its
    // placeholder, so a change of that text breaks this helper before any expectation is reached.
    void search(const std::string& text) {
        type(*field("请输入食材/食谱的关键字"), text);
        pressReturn(*field("请输入食材/食谱的关键字"));
        settle();
    }
    std::string openedKeyword() {
        auto* r = dynamic_cast<RecipesSearchResultViewController*>(nav->topViewController().get());
        return r && r->KeyWordORNot() ? r->searchString() : "<none>";
    }
    // Settles on both sides of the step back: first so the results page's own reply is not still
    // out when it is left, then because the search screen asks for its keywords again on return
    // and rebuilds its panels.
    void back() {
        settle();
        goBack(window());
        settle();
    }
    // The button titles of the history panel from top to bottom. The clearing button is a
    // NewsCategoryButton too, so it comes last in the list. After clearing, the panel object may
    // still exist without a superview, and that counts as no rows.
    std::vector<std::string> historyRows(FootSearchViewController& s) {
        std::vector<std::string> out;
        if (!s.historyView() || !s.historyView()->superview()) return out;
        for (const auto& v : s.historyView()->subviews())
            if (auto* b = dynamic_cast<NewsCategoryButton*>(v.get())) out.push_back(b->label()->text());
        return out;
    }
};

TEST_F(FootSearchTest, TypedSearchesJoinTheHistoryOnceAsTypedAndTapsLeaveItAlone) {
    op.onSoap("GetCXGJZList", keywordReply(keyword("鸡蛋") + keyword("(null)") + keyword("豆腐") + keyword("山药") +
                                           keyword("小米")));
    auto s = openSearch();
    // Keywords stand four to a row, each row 40 high, under 40 more for the top of the panel. Five
    // keywords need two rows: 40 + 2 * 40 = 120. The fifth cell therefore starts the second row at
    // x 0, y 40 + 40 = 80, with a width of 300 / 4 = 75.
    EXPECT_EQ(s->GJZHeight(), 120);
    EXPECT_EQ(s->searchGjzView()->frame(), pf::Rect(10, 6, 300, 120));
    auto cells = findAllByClass(*s->searchGjzView(), "GjzView");
    ASSERT_EQ(cells.size(), 5u);
    // A keyword sent as the text "(null)" keeps its cell but shows nothing, so the cells after it
    // do not move up.
    EXPECT_EQ(static_cast<GjzView*>(cells[1])->text(), "");
    EXPECT_EQ(static_cast<GjzView*>(cells[2])->text(), "豆腐");
    EXPECT_EQ(cells[4]->frame(), pf::Rect(0, 80, 75, 40));
    EXPECT_EQ(s->historyHeght(), 0);

    // The second "鸡蛋" checks that a repeat is not stored twice, " 苦瓜 " that surrounding spaces
    // survive into the request and the history, and the blank text that nothing is searched or
    // stored.
    const struct {
        const char* typed;
        const char* opened;
    } cases[] = {{"鸡蛋", "鸡蛋"}, {" 苦瓜 ", " 苦瓜 "}, {"鸡蛋", "鸡蛋"}, {"   ", "<none>"}};
    for (const auto& c : cases) {
        search(c.typed);
        EXPECT_EQ(openedKeyword(), c.opened) << c.typed;
        if (std::string(c.opened) == "<none>") {
            EXPECT_EQ(lastToast(), "请输入内容");
        } else {
            ASSERT_FALSE(requests("GetFLListByGJZ").empty());
            EXPECT_EQ(detailJson(requests("GetFLListByGJZ").back(), ConfigKey::kCipherDietFLListByGJZ).text("GJZ"),
                      c.typed);
            // Only a search that opened a page is stepped back from. After the blank text the
            // search screen is still on top, and going back would leave it.
            back();
            field("请输入食材/食谱的关键字")->setText("");
        }
    }
    // The repeated "鸡蛋" keeps its first place in the store; searching it again does not move it to
    // the end. The panel shows the same two entries reversed.
    EXPECT_EQ(history(), (std::vector<std::string>{"鸡蛋", " 苦瓜 "}));
    // Back from a keyword search the panels are built again: newest first, 40 a row + 50.
    EXPECT_EQ(historyRows(*s), (std::vector<std::string>{" 苦瓜 ", "鸡蛋", "清空搜索历史"}));
    EXPECT_EQ(s->historyHeght(), 130);
    EXPECT_FALSE(pf::UserDefaults::standard().boolForKey("isFromSearchResultVC"));
    shoot("diet-keyword-search");

    // The text found is a label inside the cell, so the tap goes to its parent. A keyword tapped
    // in either panel opens the results but is not written to the history, which is checked after
    // both taps.
    ASSERT_TRUE(tap(*findByText(*s->searchGjzView(), "豆腐")->superview()));
    drain();
    EXPECT_EQ(openedKeyword(), "豆腐");
    back();
    ASSERT_TRUE(tap(*findByText(*s->historyView(), "鸡蛋")->superview()));
    drain();
    EXPECT_EQ(openedKeyword(), "鸡蛋");
    back();
    EXPECT_EQ(history(), (std::vector<std::string>{"鸡蛋", " 苦瓜 "}));

    ASSERT_TRUE(tap(*findByText(*s->historyView(), "清空搜索历史")->superview()));
    drain();
    EXPECT_TRUE(history().empty());
    // Clearing takes the history panel off the screen without destroying the object, so the
    // superview is what tells. The container then shrinks to the 120 of the keyword panel alone.
    EXPECT_EQ(s->historyView()->superview(), nullptr);
    EXPECT_EQ(s->cotainView()->frame().height(), 120);
}

// Writes the history straight into the store, so the heights depend on known counts. Three entries
// give 3 * 40 + 50 = 170 in every case, while the keyword panel goes from 80 for one full row to
// 120 for a fifth keyword and down to 40 with none.
TEST_F(FootSearchTest, PanelHeightsFollowTheKeywordsAndTheHistory) {
    pf::UserDefaults::standard().setObject(pf::Value(pf::Array{"a", "b", "c"}), "searchHistoryKeyPath");
    const struct {
        int keywords;
        double panel;
    } cases[] = {{4, 80}, {5, 120}, {0, 40}};
    for (const auto& c : cases) {
        std::string records;
        for (int i = 0; i < c.keywords; ++i) records += keyword("词" + std::to_string(i));
        op.onSoap("GetCXGJZList", keywordReply(records));
        auto s = openSearch();
        EXPECT_EQ(s->GJZHeight(), c.panel) << c.keywords;
        EXPECT_EQ(s->historyHeght(), 170) << c.keywords;
        // The history panel follows the keyword panel: 6 above it, then its height, then a gap of
        // 10. With five keywords that is 6 + 120 + 10 = 136, and the container is 120 + 170 + 20 =
        // 310 high.
        EXPECT_EQ(s->historyView()->frame().y(), 6 + c.panel + 10) << c.keywords;
        EXPECT_EQ(historyRows(*s).front(), "c");
        EXPECT_EQ(s->cotainView()->frame().height(), c.panel + 170 + 20) << c.keywords;
        EXPECT_EQ(s->searchBar()->frame(), pf::Rect(50, 24, 250, 35));
        if (c.keywords == 5) shoot("diet-keyword-search-opened");
        goBack(window());
        drain();
    }
}

// The keyword list carries no verdict: a reply's keywords are shown and kept whatever its
// status says, its words never; a reply without keywords leaves those shown as they are,
// and what is shown is kept for a later failure.
TEST_F(FootSearchTest, AReplysKeywordsAreKeptWhateverItsStatusAndShownAfterALaterFailure) {
    // The names in the kept keyword list. A missing key and a stored empty list both come out
    // empty here, so where the difference matters the test also asks the store whether the key has
    // a value.
    const auto kept = [] {
        std::vector<std::string> out;
        for (const auto& v : pf::UserDefaults::standard().arrayForKey("k_search_gjz_array").value_or(pf::Array{}))
            out.push_back(v.text("GJZMC").value_or(""));
        return out;
    };
    const auto shownKeywords = [](FootSearchViewController& s) {
        std::vector<std::string> out;
        for (pf::View* v : findAllByClass(*s.searchGjzView(), "GjzView")) out.push_back(static_cast<GjzView*>(v)->text());
        return out;
    };
    // A failure before anything was kept: the bar alone, not even the history.
    pf::UserDefaults::standard().setObject(pf::Value(pf::Array{"a"}), "searchHistoryKeyPath");
    // The history is filled first to show that it does not appear by itself: without a keyword
    // list, fresh or kept, the scroll view holding both panels is not built at all.
    op.onSoap("GetCXGJZList", "", 500);
    auto s = openSearch();
    EXPECT_EQ(s->bottomScrollView(), nullptr);
    EXPECT_EQ(lastToast(), "网络不给力");
    goBack(window());
    drain();

    // A reply whose status refuses, with its keywords: they are the answer.
    pf::Toast::resetForTesting();
    op.onSoap("GetCXGJZList", soapReply("GetCXGJZList", statusBlock(1, "服务维护中") + "<GJZList>" + keyword("鸡蛋") +
                                                            keyword("豆腐") + "</GJZList>"));
    s = openSearch();
    ASSERT_NE(s->searchGjzView(), nullptr);
    EXPECT_EQ(shownKeywords(*s), (std::vector<std::string>{"鸡蛋", "豆腐"}));
    EXPECT_EQ(kept(), (std::vector<std::string>{"鸡蛋", "豆腐"}));
    EXPECT_EQ(findByText(window(), "服务维护中"), nullptr);
    EXPECT_TRUE(toastTexts().empty());

    // Back from a keyword search the list is asked again; a reply without keywords (a status
    // with words alone) leaves them shown, and kept.
    op.onSoap("GetCXGJZList", soapReply("GetCXGJZList", "<Status><ReturnMsg>成功</ReturnMsg></Status>"));
    ASSERT_TRUE(tap(*findByText(*s->searchGjzView(), "豆腐")->superview()));
    drain();
    EXPECT_EQ(openedKeyword(), "豆腐");
    back();
    // Three requests so far: the opening that failed, the opening that brought the keywords, and
    // the return from the results page. The third proves that the reply without keywords really
    // was received by this screen.
    EXPECT_EQ(requests("GetCXGJZList").size(), 3u);
    EXPECT_EQ(shownKeywords(*s), (std::vector<std::string>{"鸡蛋", "豆腐"}));
    EXPECT_EQ(kept(), (std::vector<std::string>{"鸡蛋", "豆腐"}));
    const auto toasts = toastTexts();
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "成功"), 0);
    goBack(window());
    drain();

    // A later failure, or a reply that does not read, shows the kept keywords.
    for (const auto& [body, status] : {std::pair{std::string(), 500}, std::pair{std::string("<html>网关错误</html>"), 200}}) {
        op.onSoap("GetCXGJZList", body, status);
        s = openSearch();
        ASSERT_NE(s->searchGjzView(), nullptr) << status;
        EXPECT_EQ(shownKeywords(*s), (std::vector<std::string>{"鸡蛋", "豆腐"})) << status;
        goBack(window());
        drain();
    }

    // On a screen that shows none yet, a reply without keywords is kept as it is: nothing found.
    op.onSoap("GetCXGJZList", soapReply("GetCXGJZList", statusBlock(1, "服务维护中")));
    s = openSearch();
    ASSERT_NE(s->searchGjzView(), nullptr);
    EXPECT_NE(findByText(*s->searchGjzView(), "常用关键字搜索"), nullptr);
    EXPECT_TRUE(shownKeywords(*s).empty());
    EXPECT_TRUE(kept().empty());
    // The key must still hold a value, an empty list, for the next step to test what it claims: a
    // kept list with nothing in it is treated like no kept list at all.
    EXPECT_TRUE(pf::UserDefaults::standard().objectForKey("k_search_gjz_array").has_value());
    EXPECT_EQ(findByText(window(), "服务维护中"), nullptr);
    goBack(window());
    drain();

    // What was kept then is no keyword to show: a later failure is told, as before anything
    // was kept, and never shown as a panel without keywords.
    pf::Toast::resetForTesting();
    op.onSoap("GetCXGJZList", "", 500);
    s = openSearch();
    EXPECT_EQ(lastToast(), "网络不给力");
    EXPECT_EQ(s->bottomScrollView(), nullptr);
}

// ---- the efficacy page ----

class EfficacyViewTest : public DietTest {
protected:
    EfficacyView& page(HomeViewController& home) {
        return *dynamic_cast<EfficacyView*>(findByClass(*home.view(), "EfficacyView"));
    }
    // Toggles one keyword button. The same title can appear in several groups, so index picks
    // among the matches in the order they are found. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    void choose(EfficacyView& e, const std::string& title, int index = 0) {
        std::vector<EfficacyButton*> found;
        for (auto* v : findAllByClass(e, "EfficacyButton")) {
            auto* b = static_cast<EfficacyButton*>(v);
            if (b->titleForState(pf::ControlState::Normal) == title) found.push_back(b);
        }
        ASSERT_GT(found.size(), static_cast<std::size_t>(index)) << title;
        ASSERT_TRUE(tap(*found[static_cast<std::size_t>(index)])) << title;
    }
    std::vector<std::string> searched() {
        EXPECT_TRUE(tap(*page(*home_).searchButton()));
        drain();
        auto* r = dynamic_cast<RecipesSearchResultViewController*>(nav->topViewController().get());
        if (!r) return {"<none>"};
        auto out = r->searcharFilterArray();
        // The results load under a progress view; the back arrow is in reach.
        EXPECT_TRUE(goBack(window()));
        drain();
        return out;
    }
    std::shared_ptr<HomeViewController> home_;
};

TEST_F(EfficacyViewTest, ChosenKeywordsGoToTheResultsInTheOrderChosen) {
    std::string five;
    for (const char* k : {"降血压", "降血脂", "降血糖", "补钙", "补铁"}) five += efficacyKeyword(k);
    op.onSoap("GetCXLBList", efficacyReply(efficacyGroup("体质调理", five) +
                                           efficacyGroup("慢病调养", efficacyKeyword("降血压"))));
    op.onSoap("GetFLList", firstReply("GetFLList", "", "none"));
    home_ = openHome();
    settle();
    EfficacyView& e = page(*home_);
    ASSERT_EQ(e.boxes().size(), 2u);
    // A box is 36 plus 37.5 for each row of four buttons. Five keywords give 36 + 75 = 111, one
    // gives 73.5. The second box starts 10 below the first, at 10 + 111 + 10 = 131, and the fifth
    // button sits at 36 + 37.5 = 73.5 inside its box.
    EXPECT_EQ(e.boxes()[0]->frame(), pf::Rect(8, 10, 304, 111));
    EXPECT_EQ(e.boxes()[1]->frame(), pf::Rect(8, 131, 304, 73.5));
    auto buttons = findAllByClass(*e.boxes()[0], "EfficacyButton");
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_EQ(buttons[4]->frame(), pf::Rect(2, 73.5, 75, 37.5));
    EXPECT_NE(findByText(*e.boxes()[0], "体质调理关键词"), nullptr);
    EXPECT_EQ(searched(), std::vector<std::string>{"<none>"});
    EXPECT_EQ(dialogMessage(), "请选择一个或者多个关键字");
    // The dialog asking for a keyword has to be closed before the buttons below it are tapped.
    tapDialogButton("确定");

    choose(e, "降血压");
    choose(e, "降血脂");
    choose(e, "补钙");
    // The second tap on "降血脂" takes it out again, so only the first and third choices reach the
    // results. The choices also survive the trip to the results page and back, which the next
    // steps rely on.
    choose(e, "降血脂");
    EXPECT_EQ(searched(), (std::vector<std::string>{"降血压", "补钙"}));
    shoot("diet-efficacy-page");
    // The same keyword in two groups: un-choosing one leaves the other chosen and listed.
    choose(e, "降血压", 1);
    choose(e, "降血压", 0);
    // "降血压" now stands after "补钙" because the choice left is the second group's, made later.
    // Dropping the wrong one of the two would give the opposite order.
    EXPECT_EQ(searched(), (std::vector<std::string>{"补钙", "降血压"}));
    choose(e, "补钙");
    choose(e, "降血压", 1);
    EXPECT_TRUE(e.paramArray().empty());
}

TEST_F(EfficacyViewTest, AReplyWithoutGroupsBuildsNothingAndAFailureUsesTheKeptGroups) {
    // The kept group holds its only keyword as a single dictionary under YYCF_CXGJZ, not as an
    // array. The page has to accept that shape when it falls back to the store.
    pf::UserDefaults::standard().setObject(
        pf::Value(pf::Array{pf::Value(pf::Dict{{"LBMC", pf::Value("美容养颜")},
                                               {"GJZList", pf::Value(pf::Dict{{"YYCF_CXGJZ", pf::Value(pf::Dict{
                                                                                  {"GJZMC", pf::Value("润肺止咳")}})}})}})}),
        "k_efficacy_gjz_array");
    // The groups carry no verdict: a reply without groups, whatever its status says, builds
    // nothing, says nothing (its words never) and leaves the kept groups as they were.
    for (const std::string& inner : {statusBlock(0, "成功") + "<CXLBList></CXLBList>", statusBlock(1, "服务维护中"),
                                     std::string("<Status><ReturnMsg>成功</ReturnMsg></Status>"), std::string()}) {
        pf::Toast::resetForTesting();
        op.onSoap("GetCXLBList", soapReply("GetCXLBList", inner));
        // A new home for each reply, so nothing built for the one before can be mistaken for its
        // result. The kept group is in the store all along, and a reply that was read but has no
        // groups must not bring it up.
        home_ = openHome();
        settle();
        EXPECT_EQ(page(*home_).bottomView(), nullptr) << inner;
        EXPECT_TRUE(page(*home_).boxes().empty()) << inner;
        EXPECT_FALSE(findByText(page(*home_), "重新加载")) << inner;
        EXPECT_TRUE(toastTexts().empty()) << inner;
        EXPECT_EQ(visibleDialog(), nullptr) << inner;
        goBack(window());
        drain();
    }
    // A reply whose status refuses, with its groups: they are the answer.
    op.onSoap("GetCXLBList", soapReply("GetCXLBList", statusBlock(1, "服务维护中") + "<CXLBList>" +
                                                          efficacyGroup("体质调理", efficacyKeyword("降血压")) +
                                                          "</CXLBList>"));
    home_ = openHome();
    settle();
    ASSERT_EQ(page(*home_).boxes().size(), 1u);
    EXPECT_NE(findByText(*page(*home_).boxes()[0], "体质调理关键词"), nullptr);
    EXPECT_EQ(findByText(window(), "服务维护中"), nullptr);
    goBack(window());
    drain();
    // No answer, and a reply that cannot be read, show the kept groups.
    for (const auto& [body, status] : std::vector<std::pair<std::string, int>>{{"", 500}, {"<soap:Envelope", 200}}) {
        op.onSoap("GetCXLBList", body, status);
        home_ = openHome();
        settle();
        ASSERT_EQ(page(*home_).boxes().size(), 1u) << body;
        EXPECT_EQ(findAllByClass(*page(*home_).boxes()[0], "EfficacyButton").size(), 1u);
        EXPECT_NE(page(*home_).bottomView(), nullptr);
        goBack(window());
        drain();
    }
}

// On a new home (no groups kept) a failure is said on the page, and "重新加载" asks again.
TEST_F(EfficacyViewTest, WithoutKeptGroupsAFailureIsSaidAndAskedAgain) {
    op.onSoap("GetFLList", firstReply("GetFLList", "", "none"));
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"", 500, "网络不给力"},
        {"<html><body>网关错误</body></html>", 200, "网络不给力"},
    };
    for (const auto& [body, status, text] : cases) {
        SCOPED_TRACE(text);
        op.onSoap("GetCXLBList", body, status);
        home_ = openHome();
        settle();
        EfficacyView& e = page(*home_);
        EXPECT_TRUE(e.boxes().empty());
        ASSERT_TRUE(findByText(e, "重新加载"));
        EXPECT_TRUE(findByText(e, text));
        if (status == 500) shoot("diet-efficacy-failed");
        // The good reply is put in place before the button is tapped, since the tap sends the new
        // request. The page object stays the same through the retry, so e remains valid.
        op.onSoap("GetCXLBList", efficacyReply(efficacyGroup("体质调理", efficacyKeyword("降血压"))));
        ASSERT_TRUE(tapButton("重新加载"));
        settle();
        EXPECT_FALSE(findByText(e, "重新加载"));
        ASSERT_EQ(e.boxes().size(), 1u);
        EXPECT_NE(e.bottomView(), nullptr);
        // The successful retry stored its groups. Left there, they would be shown in the next case
        // in place of the failure message it expects.
        pf::UserDefaults::standard().removeObjectForKey(EfficacyView::kStoreKey);
        goBack(window());
        drain();
    }
}

// ---- the collected foods ----

// The favourites screen's 饮食 page as its host shows it: fetched and opened through the
// diet's doors.
class FavouritesHost : public BasesViewController {
public:
    FavouritesHost() : BasesViewController(ScreenBar{.title = "我的收藏"}) {}
    std::shared_ptr<CollectFoodView> foods;
    void showFoodPage() {
        // Loads only while no foods are held, so showing the page again does not repeat a fetch
        // that already brought rows.
        if (foods->foodExpertArrays().empty()) foods->loadFoodExpertMsg();
    }

protected:
    void buildViews() override {
        const pf::Rect area = contentView()->bounds();
        foods = std::make_shared<CollectFoodView>(
            pf::Rect(0, 0, area.width(), area.height()),
            [](int page, ServiceCallback<std::vector<CollectedFood>> answer) {
                diet_doors::installed().collectedFoods(page, std::move(answer));
            },
            [this](const CollectedFood& food, std::weak_ptr<QDCollectDelegate> list) {
                diet_doors::installed().openCollectedFood(*navigationController(), food, std::move(list));
            });
        foods->setBackgroundColor(pf::Color::whiteColor());
        contentView()->addSubview(foods);
    }
};

class CollectFoodViewTest : public DietTest {
protected:
    std::shared_ptr<FavouritesHost> openFavourites() {
        auto host = std::make_shared<FavouritesHost>();
        showOver(std::make_shared<pf::ViewController>(), host, true);
        host->showFoodPage();
        settle();
        return host;
    }
    // The parameters of the i-th collected-foods request of the whole test, counted from 0 across
    // all hosts opened in it. The index must be below the number of requests sent.
    pf::Value sent(std::size_t i) {
        return detailJson(requests("GetSCSWXXList")[i], ConfigKey::kCipherDietSCSWXXList);
    }
    // The caller supplies the SWXXList element itself, so page("") is a successful reply with no
    // list in it at all, not one with an empty list.
    static std::string page(const std::string& rows) {
        return soapReply("GetSCSWXXList", statusBlock(0, "成功") + rows);
    }
};

TEST_F(CollectFoodViewTest, PagesComeInUntilTheLastAndAFailedPageIsAskedAgain) {
    signIn("HY1");
    op.onSoap("GetSCSWXXList",
              page("<SWXXList>" + food("SC1", "山药", "健脾<br> 益胃<br>补肾", "2") + foodsFrom(2, 9, "菜") + "</SWXXList>"));
    auto host = openFavourites();
    EXPECT_EQ(sent(0), json(R"({"HYBH":"HY1","PageSize":10,"PageIndex":1})"));
    EXPECT_EQ(host->foods->curCount(), 10u);
    EXPECT_TRUE(host->foods->reminderView()->isHidden());
    auto texts = textsIn(*host->foods->foodTableView());
    // Each <br> in the description becomes one space, whether or not a space already follows it:
    // "健脾<br> 益胃<br>补肾" must not show two spaces after the first word.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "健脾 益胃 补肾"), texts.end());
    shoot("diet-collected-foods");

    op.onSoap("GetSCSWXXList", "", 500);
    pullUp(*host->foods->foodTableView());
    settle();
    EXPECT_EQ(lastToast(), "网络不给力啊");
    op.onSoap("GetSCSWXXList", page(""));
    for (int i = 0; i < 2; ++i) {
        pullUp(*host->foods->foodTableView());
        settle();
    }
    EXPECT_EQ(lastToast(), "已经加载到最后一条");
    std::vector<std::int64_t> pages;
    for (std::size_t i = 0; i < requests("GetSCSWXXList").size(); ++i) pages.push_back(sent(i).get("PageIndex")->intValue());
    // The page number moves on only when a page brings foods. After page 1, the failed pull, and
    // both pulls that came back empty, ask for page 2. Reaching the end therefore does not stop a
    // later pull from asking again.
    EXPECT_EQ(pages, (std::vector<std::int64_t>{1, 2, 2, 2}));
    EXPECT_EQ(host->foods->curCount(), 10u);
}

// A reply that cannot be read is a failure, never the end of the list: the rows stay and
// the next pull asks the same page again. The list carries no verdict: a page whose status
// refuses is the page it holds, its words never shown.
TEST_F(CollectFoodViewTest, AnUnreadablePageIsAFailureAndAPagesStatusIsNotItsAnswer) {
    signIn("HY1");
    op.onSoap("GetSCSWXXList", page("<SWXXList>" + foodsFrom(1, 10, "菜") + "</SWXXList>"));
    auto host = openFavourites();
    ASSERT_EQ(host->foods->curCount(), 10u);
    op.onSoap("GetSCSWXXList", "<html>busy</html>");
    pullUp(*host->foods->foodTableView());
    settle();
    EXPECT_EQ(lastToast(), "网络不给力啊");
    EXPECT_EQ(host->foods->curCount(), 10u);
    EXPECT_FALSE(host->foods->foodTableView()->isHidden());

    op.onSoap("GetSCSWXXList", soapReply("GetSCSWXXList", statusBlock(1, "服务繁忙") + "<SWXXList>" +
                                                              foodsFrom(11, 2, "菜") + "</SWXXList>"));
    pullUp(*host->foods->foodTableView());
    settle();
    // The unreadable reply did not use up page 2, so this pull asks for it again. Its two foods
    // are added to the ten held, giving 12, although the status refuses.
    EXPECT_EQ(sent(requests("GetSCSWXXList").size() - 1).get("PageIndex")->intValue(), 2);
    EXPECT_EQ(host->foods->curCount(), 12u);

    // A later page without foods, whatever its status says, is the end of the list.
    pf::Toast::resetForTesting();
    op.onSoap("GetSCSWXXList", soapReply("GetSCSWXXList", statusBlock(1, "服务繁忙")));
    pullUp(*host->foods->foodTableView());
    settle();
    EXPECT_EQ(lastToast(), "已经加载到最后一条");
    EXPECT_EQ(host->foods->curCount(), 12u);
    const auto toasts = toastTexts();
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "服务繁忙"), 0);
}

// A first page that did not come is never a list without foods: its failure and 重新加载
// stand where "您还没有收藏饮食" stands for a list the server said is empty.
TEST_F(CollectFoodViewTest, AFailedFirstPageIsToldWithAWayToAskAgain) {
    signIn("HY1");
    op.onSoap("GetSCSWXXList", page(""));
    auto empty = openFavourites();
    EXPECT_NE(findByText(window(), "您还没有收藏饮食"), nullptr);
    EXPECT_EQ(findByText(window(), "重新加载"), nullptr);

    for (const auto& [name, body, status] : {std::tuple<const char*, std::string, int>{"no answer", "", 500},
                                             {"unreadable", "<html>busy</html>", 200}}) {
        SCOPED_TRACE(name);
        pf::Toast::resetForTesting();
        op.onSoap("GetSCSWXXList", body, status);
        auto host = openFavourites();
        EXPECT_NE(findByText(window(), "网络不给力啊"), nullptr);
        EXPECT_NE(findByText(window(), "重新加载"), nullptr);
        EXPECT_EQ(findByText(window(), "您还没有收藏饮食"), nullptr);
        // A failed first page is told in the page itself and not by a toast as well. A failed
        // later page, which has rows to leave in place, uses the toast.
        EXPECT_TRUE(pf::Toast::shownToasts().empty());

        op.onSoap("GetSCSWXXList", page("<SWXXList>" + food("SC1", "山药", "健脾", "2") + "</SWXXList>"));
        ASSERT_TRUE(tapButton("重新加载"));
        settle();
        EXPECT_EQ(host->foods->curCount(), 1u);
        EXPECT_FALSE(host->foods->foodTableView()->isHidden());
        EXPECT_EQ(findByText(window(), "重新加载"), nullptr);
    }
}

TEST_F(CollectFoodViewTest, AThousandCollectedFoodsPageInWholeInTheServersOrder) {
    constexpr int kPages = 105;
    signIn("HY1");
    op.onSoap("GetSCSWXXList", page("<SWXXList>" + foodsFrom(0, 10, "菜") + "</SWXXList>"));
    auto host = openFavourites();
    auto& table = *host->foods->foodTableView();
    // Forgets the table changes made by the first page, so the record compared at the end covers
    // only pages 2 to 105.
    table.clearUpdates();
    // The last food of the first page, in view at the foot of the list.
    dragScroll(table, {0, table.contentOffset().y - std::max(0.0, table.contentSize().height - table.bounds().height())});
    table.layoutIfNeeded();
    const auto lastShown = table.cellForRowAtIndexPath(pf::IndexPath::forRow(9, 0));
    ASSERT_NE(lastShown, nullptr);
    for (int p = 2; p <= kPages; ++p) {
        op.onSoap("GetSCSWXXList", page("<SWXXList>" + foodsFrom((p - 1) * 10, 10, "菜") + "</SWXXList>"));
        pullUp(table);
        settle();
        // Requests count from 0 and pages from 1, so page p is request p - 1. Asserting inside the
        // loop stops at the first page asked out of turn.
        ASSERT_EQ(sent(std::size_t(p - 1)).get("PageIndex")->intValue(), p);
        if (p == 2) {
            // Compares the cell objects, not their texts. lastShown keeps the old cell alive, so a
            // rebuilt cell cannot happen to get the same address and pass.
            EXPECT_EQ(table.cellForRowAtIndexPath(pf::IndexPath::forRow(9, 0)).get(), lastShown.get())
                << "a page arriving below leaves the foods shown as they are";
        }
    }
    // Each page went in below the foods shown; the list was never shown again whole.
    EXPECT_EQ(rowChanges(table), pagesAddedBelow(10, kPages * 10, 10));
    const auto& held = host->foods->foodExpertArrays();
    ASSERT_EQ(held.size(), std::size_t(kPages * 10));
    // Page p brings the numbers from (p - 1) * 10, so the last page holds F1040 to F1049 and
    // position and number agree throughout. A lost, repeated or misplaced page shows at the first
    // index that differs.
    for (std::size_t i = 0; i < held.size(); ++i) ASSERT_EQ(held[i].SWBH, "F" + std::to_string(i)) << i;

    // Down at the end the rows follow the records' order.
    ASSERT_EQ(table.numberOfRowsInSection(0), kPages * 10);
    const int last = kPages * 10 - 1;
    dragScroll(table, {0, table.contentOffset().y - std::max(0.0, table.contentSize().height - table.bounds().height())});
    table.layoutIfNeeded();
    // Only cells in view can be fetched, so the last two rows are checked after scrolling to the
    // end. Food names carry the same number as their row, which ties each cell to its record.
    for (int row : {last, last - 1}) {
        auto cell = table.cellForRowAtIndexPath(pf::IndexPath::forRow(row, 0));
        ASSERT_NE(cell, nullptr) << row;
        const auto texts = textsIn(*cell);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "菜" + std::to_string(row)), texts.end()) << row;
    }
}

TEST_F(CollectFoodViewTest, UncollectingOnADetailPageReloadsFromTheFirstPage) {
    signIn("HY1");
    op.onSoap("GetSCSWXXList", page(""));
    auto host = openFavourites();
    EXPECT_FALSE(host->foods->reminderView()->isHidden());
    EXPECT_EQ(lastToast(), "");
    shoot("diet-collected-foods-empty");
    goBack(window());
    drain();

    op.onSoap("GetSCSWXXList", page("<SWXXList>" + food("SC1", "山药", "", "2") + "</SWXXList>"));
    op.onSoap("GetSCXXDetail", materialReply("<SFSC>true</SFSC>"));
    op.onSoap("OperateSWSC", statusReply("OperateSWSC", 0));
    host = openFavourites();
    ASSERT_EQ(host->foods->curCount(), 1u);
    ASSERT_TRUE(selectRow(*host->foods->foodTableView(), pf::IndexPath{0, 0}));
    settle();
    auto* detail = dynamic_cast<MaterialDetailViewController*>(nav->topViewController().get());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->identifier(), "SC1");
    // The empty reply is set before the food is un-collected, so whichever moment the list
    // reloads, during the tap or on the way back, it finds the food gone.
    op.onSoap("GetSCSWXXList", page(""));
    ASSERT_TRUE(tap(*detail->foodTopView()->collectionBtn()));
    settle();
    EXPECT_EQ(lastToast(), "取消收藏成功");
    goBack(window());
    settle();
    // The reload starts over at page 1 and replaces the food held. Asking for page 2 instead would
    // leave the un-collected food in the list, and the reminder would stay hidden.
    EXPECT_EQ(sent(requests("GetSCSWXXList").size() - 1).get("PageIndex")->intValue(), 1);
    EXPECT_EQ(host->foods->curCount(), 0u);
    EXPECT_FALSE(host->foods->reminderView()->isHidden());
}

}  // namespace
