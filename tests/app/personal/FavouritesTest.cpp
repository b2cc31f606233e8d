// 我的收藏 as a signed-in member uses it: the news page (empty state, paging by the server's
// count, a failed page asked again, an article's favourite and share coming back), the
// followed doctors (one doctor as a dictionary, the empty state, the refusals, the reload
// after an unfollow), and which pages load when they are shown: a screen that holds the news',
// the encyclopedia's and the diet's own pages and opens the article and the doctor's page.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "platform/ui/components/Toast.h"
#include "doors/AccountDoors.h"
#include "consultation/DoctorAddButton.h"
#include "consultation/QDExpertDetailViewController.h"
#include "screens/QRBMyQuestionTableViewCell.h"
#include "screens/CollectFoodView.h"
#include "screens/CollectEncyclopediaView.h"
#include "news/NewsContentDetailViewController.h"
#include "screens/YHNLrelateNewsTableViewCell.h"
#include "personal/favourites/CollectMavinView.h"
#include "personal/favourites/MyAllMarkAVC.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/sdk/ShareKit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/SoapReplies.h"

using namespace pf::test;

namespace {

// The tests script the server's replies on the operator stub, open the screen through the fixture,
// drive it with taps, pulls and swipes, and compare what it shows with the requests the stub
// recorded. The small builders make the reply bodies, so a test sets the rows and the total the
// server claims apart from each other. Giving the stub a new reply for the same call replaces the
// old one, which is how a page that worked is made to fail midway. Request counts run on through a
// whole test, so a test that opens several screens measures from a count taken beforehand.
constexpr const char* kFavouriteNews = "apiGene/News/Favorite//InforCollectList";
constexpr const char* kDoctorWebApi = "InterFace/WebService/WebApi.aspx";

// The id goes into both the ID and the title, so a row on the screen can be traced to the page
// that brought it. FXCS starts at 2, the value the share test sees raised to 3.
pf::Value favouriteNews(int id) {
    return pf::Value(pf::Dict{{"ID", pf::Value(id)},
                              {"Title", pf::Value("收藏资讯" + std::to_string(id))},
                              {"Style", pf::Value("TXT")},
                              {"Author", pf::Value("悠衡健康编辑部")},
                              {"Favorite", pf::Value(pf::Dict{{"Count", pf::Value(4)}, {"Have", pf::Value(1)}})},
                              {"Time", pf::Value("2016-05-03 08:30:00")},
                              {"FXCS", pf::Value(2)}});
}

// Items from..from+count-1 and the server's total.
std::string newsPage(int from, int count, int total) {
    pf::Array data;
    // A count of 0 runs the loop no times and still leaves an empty "data" list in the reply. The
    // screen treats that differently from a reply with no list: the first means no favourites, the
    // second is a failed load.
    for (int id = from; id < from + count; ++id) data.push_back(favouriteNews(id));
    return pf::Json::write(pf::Value(pf::Dict{{"data", pf::Value(std::move(data))}, {"Recordcount", pf::Value(total)}}));
}

// The arguments go into the XML unescaped, so they must hold no markup characters.
std::string doctorRow(const std::string& YSBH, const std::string& name, const std::string& ZCBH = "4") {
    return "<YSJBXX><YSBH>" + YSBH + "</YSBH><YSZP></YSZP><XM>" + name + "</XM><ZCBH>" + ZCBH +
           "</ZCBH><YYMC>浙江省人民医院</YYMC><ZXFWFS>F</ZXFWFS><SFBZ>3</SFBZ><QBZXJE>30</QBZXJE>"
           "<QBZXBKSC>10</QBZXBKSC><SC>高血压</SC><ZXCS>12</ZXCS><GZRS>88</GZRS></YSJBXX>";
}

// The record count is independent of the rows given, so a page of ten can announce 1005 doctors
// and make the screen go on paging.
std::string followedReply(const std::string& rows, int recordCount) {
    return soapReply("MyDoDudozi", statusBlock(0, "成功") + "<DoctorList>" + rows + "</DoctorList><RecordCount>" +
                                       std::to_string(recordCount) + "</RecordCount>");
}

class FavouritesTest : public ScreenTest {
protected:
    // The base fixture is set up first, then the member signs in, because the requests carry that
    // member's HYBH and the tests check it as "HY9".
    void SetUp() override {
        ScreenTest::SetUp();
        signInAs(pf::Dict{{"HYBH", pf::Value("HY9")}, {"SJHM", pf::Value("13800138000")}});
        // The other pages find nothing unless a test says otherwise.
        op.onJson("apiGene/News/InforCollectList", R"({"data":[],"Recordcount":0})");
        // A success status with no list at all is what the diet page takes as having nothing, so
        // it shows its empty state.
        op.onSoap("GetSCSWXXList", soapReply("GetSCSWXXList", statusBlock(0, "成功")));
    }
    // Each call builds a new screen over a plain controller. The fixture's pointer then moves to
    // the new screen, so references taken from an earlier one must not be used after another call.
    MyAllMarkAVC& open() {
        screen = std::make_shared<MyAllMarkAVC>();
        showOver(std::make_shared<pf::ViewController>(), screen);
        return *screen;
    }
    // Counts the requests since the test began, whichever screen sent them.
    std::size_t asked(const char* what) const { return op.requestsFor(what).size(); }
    // The index n is zero-based over all requests for that call, and at() throws if there was no
    // such request. It reads the query string, so it suits the JSON calls; the SOAP calls carry
    // their page in the body and are checked through op.sent.
    std::string pageAsked(const char* what, std::size_t n) const {
        return op.requestsFor(what).at(n).queryItem("PageIndex").value_or("");
    }
    // Swipes the pages one page at a time (negative: to the right), each swipe coming to rest.
    void swipePages(int pages) {
        auto& scroller = *screen->pageScroller();
        for (int i = 0; i < std::abs(pages); ++i) {
            // A drag of 0.6 of the width goes past the halfway point, so the scroller comes to
            // rest on the neighbouring page. A negative distance moves forward: on a width of 400
            // that is -240.
            dragScroll(scroller, {(pages > 0 ? -0.6 : 0.6) * scroller.bounds().width(), 0});
            advance(1);
            drain();
        }
    }
    // A title tap, the pages moved to its page.
    void showTab(const std::string& title) {
        // A failed ASSERT returns from this helper only, and it needs the helper to return void.
        ASSERT_TRUE(tapButton(title));
        advance(1);
        drain();
    }
    // Being attached to a superview is what counts as shown here, whichever tab is in front. The
    // page attaches its table or its empty view as replies arrive, and neither is there before the
    // first one.
    bool newsShown() const { return screen->homeTableView()->superview() != nullptr; }
    bool newsEmptyShown() const { return screen->newsEmptyView()->superview() != nullptr; }
    std::shared_ptr<MyAllMarkAVC> screen;
};

TEST_F(FavouritesTest, NoFavouriteNewsShowsTheEmptyStateAtOnce) {
    op.onJson(kFavouriteNews, R"({"data":[],"Recordcount":0})");
    open();
    ASSERT_TRUE(waitFor([&] { return asked(kFavouriteNews) == 1; }));
    // Draining inside the poll lets the reply's handling run, since the request being recorded
    // does not mean its answer has reached the screen.
    ASSERT_TRUE(waitFor([&] { drain(); return newsEmptyShown(); }));
    EXPECT_FALSE(newsShown());
    EXPECT_NE(findByText(window(), "您还没有收藏资讯"), nullptr);
    const RecordedRequest sent = op.requestsFor(kFavouriteNews)[0];
    EXPECT_EQ(sent.queryItem("user.UserID"), "HY9");
    EXPECT_EQ(sent.queryItem("PageSize"), "10");
    EXPECT_EQ(sent.queryItem("PageIndex"), "1");
    EXPECT_EQ(navigationStackTitles(window()).back(), "我的收藏");
    // Only the news page loads when the screen opens.
    EXPECT_EQ(asked("MyDoDudozi"), 0u);
    // This path differs from the favourite news path only by the missing "Favorite//" part, and it
    // belongs to the encyclopedia page.
    EXPECT_EQ(asked("apiGene/News/InforCollectList"), 0u);
    shoot("favourites-news-empty");
}

TEST_F(FavouritesTest, PullingUpFollowsTheServersCountAndAsksAFailedPageAgain) {
    // With a total of 10 the first page is also the last, so the first pull must already be
    // refused. With 25, two pulls bring pages 2 and 3 and the third is refused.
    const struct {
        int total;
        std::vector<std::string> pagesAsked;  // after page 1, one pull each, then one pull more
    } cases[] = {{10, {}}, {25, {"2", "3"}}};
    for (const auto& c : cases) {
        // The total is copied into the handler, so the handler does not depend on the loop's
        // variable.
        op.onJson(kFavouriteNews, [total = c.total](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
            const int page = std::stoi(r.queryItem("PageIndex").value_or("1"));
            // Page 3 of 25 gives min(10, 25 - 20) = 5 items, numbered from 301. Page 1 starts at
            // 101, which is the title checked on the first row further down.
            return OperatorStub::Reply{newsPage(page * 100 + 1, std::min(10, total - (page - 1) * 10), total)};
        });
        // This is also the index of the new screen's page 1 request, so the request of pull i sits
        // at before + 1 + i.
        const std::size_t before = asked(kFavouriteNews);
        open();
        auto& table = *screen->homeTableView();
        ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 10; })) << c.total;
        for (std::size_t i = 0; i < c.pagesAsked.size(); ++i) {
            pullUp(table);
            // For a total of 25 the first pull must give min(25, 20) = 20 rows and the second
            // min(25, 30) = 25.
            ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == int(std::min<std::size_t>(c.total, 10 * (i + 2))); }));
            EXPECT_EQ(pageAsked(kFavouriteNews, before + 1 + i), c.pagesAsked[i]);
        }
        // The pull past the end is answered on the screen alone: the toast shows, no request goes
        // out and the footer is at rest again.
        const std::size_t sent = asked(kFavouriteNews);
        pullUp(table);
        EXPECT_EQ(lastToast(), "已经加载到最后一条") << c.total;
        EXPECT_EQ(asked(kFavouriteNews), sent) << c.total;
        EXPECT_FALSE(screen->newsFooter()->isRefreshing());
    }
    // Dragging down by the whole offset returns the list to its top, so that row 0 is laid out and
    // has a cell to read.
    dragScroll(*screen->homeTableView(), {0, screen->homeTableView()->contentOffset().y});
    window().layoutIfNeeded();
    auto* first = dynamic_cast<YHNLrelateNewsTableViewCell*>(screen->homeTableView()->cellForRowAtIndexPath({0, 0}).get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->titleLabel()->text(), "收藏资讯101");
    EXPECT_EQ(first->frame().height(), 80);
    shoot("favourites-news");

    // A failed page stays the page asked for next.
    op.onJson(kFavouriteNews, R"({"data":[)" + pf::Json::write(favouriteNews(1)) + R"(],"Recordcount":12})");
    // One row against a total of 12 leaves the list unfinished, so the next pull asks the server
    // instead of showing the last-item toast.
    open();
    auto& table = *screen->homeTableView();
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 1; }));
    op.onJson(kFavouriteNews, "", 500);
    const std::size_t toasts = toastTexts().size();
    pullUp(table);
    ASSERT_TRUE(waitFor([&] { drain(); return !screen->newsFooter()->isRefreshing(); }));
    // The count less one is the index of the newest request.
    EXPECT_EQ(pageAsked(kFavouriteNews, asked(kFavouriteNews) - 1), "2");
    // The page number moves only when a page has arrived: it stays at 1 after the failure and
    // becomes 2 once the repeated request succeeds. Raising it when asking would skip page 2.
    EXPECT_EQ(screen->PageIndex(), 1);
    ASSERT_EQ(toastTexts().size(), toasts + 1) << "a failed load is told";
    EXPECT_EQ(toastTexts().back(), "网络不给力");
    EXPECT_EQ(table.numberOfRowsInSection(0), 1);
    op.onJson(kFavouriteNews, newsPage(2, 1, 12));
    pullUp(table);
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 2; }));
    EXPECT_EQ(pageAsked(kFavouriteNews, asked(kFavouriteNews) - 1), "2");
    EXPECT_EQ(screen->PageIndex(), 2);
}

TEST_F(FavouritesTest, ANewsReplyWithoutItsListChangesNoCountAndItsPageIsAskedAgain) {
    // Ten rows of 12 leave exactly one page to fetch, so the same page 2 is wanted in every round
    // below.
    op.onJson(kFavouriteNews, newsPage(1, 10, 12));
    open();
    auto& table = *screen->homeTableView();
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 10; }));
    // The second reply claims a total of 0. If the screen took it over, the ten rows would already
    // exceed the total and the next pull would stop at the last-item toast instead of asking page
    // 2.
    for (const char* reply : {R"({"ReturnSuccess":1,"ReturnMsg":"验证失败"})", R"({"Recordcount":0})"}) {
        op.onJson(kFavouriteNews, reply);
        const std::size_t sent = asked(kFavouriteNews);
        pullUp(table);
        // Both conditions are needed: the request shows that the pull asked, and the resting
        // footer shows that the reply was dealt with before the rows are counted.
        ASSERT_TRUE(waitFor([&] { drain(); return asked(kFavouriteNews) == sent + 1 && !screen->newsFooter()->isRefreshing(); }))
            << reply << ": the pull asks page 2";
        EXPECT_EQ(pageAsked(kFavouriteNews, sent), "2") << reply;
        EXPECT_EQ(table.numberOfRowsInSection(0), 10) << reply;
    }
    op.onJson(kFavouriteNews, newsPage(11, 2, 12));
    pullUp(table);
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 12; }));
    EXPECT_EQ(pageAsked(kFavouriteNews, asked(kFavouriteNews) - 1), "2");
}

TEST_F(FavouritesTest, AnArticleOpenedHereReloadsOnAFavouriteChangeAndRaisesTheShareCount) {
    // The handler reads the flag each time a request arrives, so one handler serves both states of
    // the list. The flag is atomic so that a read from another thread is well defined.
    std::atomic<bool> removed{false};
    op.onJson(kFavouriteNews, [&](const RecordedRequest&) -> std::optional<OperatorStub::Reply> {
        return OperatorStub::Reply{removed ? newsPage(1, 0, 0) : newsPage(7, 1, 1)};
    });
    op.onJson("apiGene/News/View", pf::Json::write(pf::Value(pf::Dict{{"data", pf::Value(pf::Array{pf::Value(pf::Dict{
                                                                    {"DSZXXX", favouriteNews(7)},
                                                                    {"HTML", pf::Value("<p>正文</p>")},
                                                                    {"XGZX", pf::Value(pf::Array{})}})})}})));
    op.onJson("apiGene/News/Favorite", R"({"success":1})");
    op.onJson("apiGene/News/ShareLink", R"({"success":true,"URL":"http://share.example.net/n/7"})");
    open();
    auto& table = *screen->homeTableView();
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 1; }));
    ASSERT_TRUE(selectRow(table, {0, 0}));
    drain();
    auto* article = dynamic_cast<NewsContentDetailViewController*>(visibleController(window()));
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(article->model().idText(), "7");
    EXPECT_EQ(screen->clickRow(), 0);
    // The article must have loaded as a favourite before its button is used, since the button
    // toggles: the first tap has to remove the favourite and the second to restore it.
    ASSERT_TRUE(waitFor([&] { drain(); return article->markStatus(); }));

    // A share that went out comes back as the row's raised count, without a reload.
    auto kit = pf::InProcessShareKit::installed();
    // The baseline for the rest of the test. The share must leave it unchanged, and each of the
    // three favourite changes that follow adds exactly one load.
    const std::size_t loads = asked(kFavouriteNews);
    ASSERT_TRUE(tap(*article->shareButton()));
    ASSERT_TRUE(waitFor([&] { drain(); return kit->isSheetOpen(); }));
    ASSERT_TRUE(kit->pickSheetTarget(pf::share_target::WechatSession, pf::ShareResult::Success));
    // The row was built with FXCS 2, and one successful share makes it 3 in the list's own data.
    ASSERT_TRUE(waitFor([&] { drain(); return screen->expertArrays()[0].FXCS == "3"; }));
    EXPECT_EQ(asked(kFavouriteNews), loads);

    // Removing the last favourite empties the page; restoring it on the same page fills it.
    removed = true;
    ASSERT_TRUE(tap(*article->collectButton()));
    ASSERT_TRUE(waitFor([&] { drain(); return asked(kFavouriteNews) == loads + 1 && newsEmptyShown(); }));
    // The request at index loads is the first one after the baseline, and it shows that the reload
    // starts from page 1.
    EXPECT_EQ(pageAsked(kFavouriteNews, loads), "1");
    removed = false;
    ASSERT_TRUE(tap(*article->collectButton()));
    ASSERT_TRUE(waitFor([&] { drain(); return asked(kFavouriteNews) == loads + 2 && newsShown(); }));
    EXPECT_EQ(screen->expertArrays().size(), 1u);

    // A reload that fails is told and keeps the rows it was to replace.
    op.onJson(kFavouriteNews, "", 500);
    const std::size_t toasts = toastTexts().size();
    // This third tap removes the favourite again, but now the list's reload meets the 500 reply.
    ASSERT_TRUE(tap(*article->collectButton()));
    // The removal's own word ("已取消收藏") and the failed reload's come in either order.
    const auto toldFailure = [&] {
        const auto texts = toastTexts();
        // The search starts after the toasts that were there before the tap. The start is capped
        // at the list's length, so the iterator cannot pass the end if the list has become
        // shorter.
        return std::find(texts.begin() + static_cast<std::ptrdiff_t>(std::min(toasts, texts.size())), texts.end(),
                         std::string("网络不给力")) != texts.end();
    };
    ASSERT_TRUE(waitFor([&] { drain(); return asked(kFavouriteNews) == loads + 3 && toldFailure(); }));
    // The old row stays although the favourite was removed, because rows are replaced only by a
    // reply that arrived with a readable list.
    EXPECT_EQ(screen->expertArrays().size(), 1u);
    EXPECT_TRUE(newsShown());
    EXPECT_FALSE(newsEmptyShown());
}

TEST_F(FavouritesTest, AFailedNewsLoadIsToldAndNeverShownAsNoFavourites) {
    const std::string listed = pf::Json::write(pf::Value(pf::Array{favouriteNews(9)}));
    // Each case must end with a toast, no rows and no empty state. The refused case carries a
    // usable row as well, so it shows that the refusal outweighs the data. The last two have a
    // list whose entries cannot be read as news, which counts as a failed load and not as an empty
    // one.
    const struct {
        const char* name;
        std::string body;
        int status;
        const char* told;
    } cases[] = {
        {"failed", "", 500, "网络不给力"},
        {"refused", R"({"ReturnSuccess":1,"ReturnMsg":"验证失败","Recordcount":1,"data":)" + listed + "}", 200, "验证失败"},
        {"unreadable", "<html>busy</html>", 200, "网络不给力"},
        {"without its list", R"({"Recordcount":0})", 200, "网络不给力"},
        {"entries that are no records", R"({"data":["收藏资讯1",7],"Recordcount":2})", 200, "网络不给力"},
        {"every value's type changed", R"({"data":[{"ID":"1","Title":12345,"Time":20160503}],"Recordcount":"1"})", 200,
         "网络不给力"},
    };
    for (const auto& c : cases) {
        op.onJson(kFavouriteNews, c.body, c.status);
        const std::size_t toasts = toastTexts().size();
        open();
        // Toasts from the earlier cases are still in the history, so the wait looks for growth and
        // not for any toast at all.
        ASSERT_TRUE(waitFor([&] { drain(); return toastTexts().size() > toasts; })) << c.name;
        EXPECT_EQ(toastTexts().back(), c.told) << c.name;
        EXPECT_FALSE(newsEmptyShown()) << c.name;
        EXPECT_EQ(findByText(window(), "您还没有收藏资讯"), nullptr) << c.name;
        EXPECT_EQ(screen->homeTableView()->numberOfRowsInSection(0), 0) << c.name;
        if (std::string(c.name) == "refused") shoot("favourites-news-refused");
    }
}

TEST_F(FavouritesTest, FollowedDoctorsLoadWhenTheirPageIsFirstShown) {
    // The news page needs a row here so that it does not reload whenever its tab is shown again.
    op.onJson(kFavouriteNews, newsPage(1, 1, 1));
    op.onSoap("MyDoDudozi", followedReply(doctorRow("D4", "张丽华"), 1));  // one doctor as a dictionary
    open();
    CollectMavinView& experts = *screen->collectMavinTV();
    EXPECT_TRUE(experts.subviews().empty()) << "nothing shows before the first reply";
    showTab("专家");
    EXPECT_EQ(screen->selectedTab(), 2);
    EXPECT_TRUE(screen->titleButton(2)->isSelected());
    EXPECT_FALSE(screen->titleButton(1)->isSelected());
    // The underline moves by a fifth of the width per tab, so tab 2 puts it at one fifth: 75 on a
    // width of 375.
    EXPECT_EQ(screen->underline()->frame().x(), screen->pageScroller()->bounds().width() / 5);
    ASSERT_TRUE(waitFor([&] { drain(); return experts.mavinExpertArrays().size() == 1; }));
    EXPECT_EQ(op.sent("MyDoDudozi", "HYBH"), "HY9");
    EXPECT_EQ(op.sent("MyDoDudozi", "PageIndex"), "1");
    EXPECT_EQ(op.sent("MyDoDudozi", "PageSize"), "10");
    ASSERT_NE(experts.mavinTableView()->superview(), nullptr);
    window().layoutIfNeeded();
    auto* row = dynamic_cast<QRBMyQuestionTableViewCell*>(experts.mavinTableView()->cellForRowAtIndexPath({0, 0}).get());
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isDoctorListRow());
    EXPECT_EQ(row->frame().height(), 185);
    EXPECT_EQ(row->dAddressLbl()->text(), "浙江省人民医院");
    // A field missing from the reply must not be printed into the row as the text "(null)".
    for (const std::string& text : textsIn(*row)) EXPECT_EQ(text.find("(null)"), std::string::npos) << text;
    // The reply holds no count of picture-text consultations: none is shown, not a zero.
    EXPECT_EQ(row->questionCountTextView()->textLbl()->text(), "  图文咨询 ");
    shoot("favourites-experts");

    // A page with rows never reloads by being shown; one that found nothing asks each time.
    showTab("资讯");
    showTab("专家");
    EXPECT_EQ(asked("MyDoDudozi"), 1u);
    auto& entries = dynamic_cast<CollectEncyclopediaView&>(*screen->collectEncyView());
    auto& foods = dynamic_cast<CollectFoodView&>(*screen->collectFoodTV());
    // A page counts as settled when it has no progress view or a hidden one. The encyclopedia must
    // also have hidden its table, which is how it looks after finding nothing.
    auto settled = [&](pf::View& page) {
        return waitFor([&] {
            drain();
            auto hud = hudState(page);
            return (!hud || !hud->showing) && (&page != &entries || entries.tableView()->isHidden());
        });
    };
    showTab("百科");  // finds nothing
    ASSERT_TRUE(settled(entries));
    EXPECT_EQ(asked("apiGene/News/InforCollectList"), 1u);
    EXPECT_NE(findByText(window(), "您还没有收藏百科"), nullptr);
    // The encyclopedia is tab 5, so one swipe back lands on the diet page, tab 4. Swiping has to
    // trigger the same loading as tapping a title.
    swipePages(-1);
    EXPECT_EQ(screen->selectedTab(), 4);
    ASSERT_TRUE(settled(foods));
    EXPECT_EQ(asked("GetSCSWXXList"), 1u);
    EXPECT_NE(findByText(window(), "您还没有收藏饮食"), nullptr);
    swipePages(1);
    EXPECT_EQ(screen->selectedTab(), 5);
    // The encyclopedia found nothing the first time, so coming back to it sends a second request.
    // The diet page does the same below, while the doctors, who have a row, stay at one.
    EXPECT_TRUE(waitFor([&] { return asked("apiGene/News/InforCollectList") == 2; }));
    swipePages(-1);
    ASSERT_TRUE(settled(foods));
    EXPECT_TRUE(waitFor([&] { return asked("GetSCSWXXList") == 2; }));
    EXPECT_EQ(asked("MyDoDudozi"), 1u);
}

// Every page of the screen forgets the member's rows at the sign-out notice, the pages of
// the other features as well as its own.
TEST_F(FavouritesTest, EveryPageForgetsTheMembersRowsAtSignOut) {
    op.onJson(kFavouriteNews, newsPage(1, 2, 2));
    op.onSoap("MyDoDudozi", followedReply(doctorRow("D4", "张丽华"), 1));
    op.onJson("apiGene/News/InforCollectList",
              R"({"data":[{"BKXXLB":"3","XXBH":"ZZ1","Title":"症状1","SCLB":"百科","SCSJ":"2016-06-01 08:00:00","SCCS":3}],"Recordcount":1})");
    open();
    auto& entries = dynamic_cast<CollectEncyclopediaView&>(*screen->collectEncyView());
    showTab("专家");
    showTab("百科");
    // Both lists must hold their row before the notice is posted, or finding them empty afterwards
    // would prove nothing.
    ASSERT_TRUE(waitFor([&] {
        drain();
        return screen->collectMavinTV()->mavinExpertArrays().size() == 1 && entries.dataSourceArrays().size() == 1;
    }));
    window().layoutIfNeeded();
    entries.tableView()->layoutIfNeeded();
    ASSERT_NE(findByText(window(), "症状1"), nullptr);
    // The doctor's row reads "张丽华  主任医师".
    const auto doctorShown = [&] {
        window().layoutIfNeeded();
        screen->collectMavinTV()->mavinTableView()->layoutIfNeeded();
        const auto texts = textsIn(window());
        return std::any_of(texts.begin(), texts.end(),
                           [](const std::string& t) { return t.find("张丽华") != std::string::npos; });
    };
    // The doctor's row is confirmed on the screen first, so that its absence after the notice
    // means it was removed and not that the search could never find it.
    showTab("专家");
    ASSERT_TRUE(doctorShown());
    showTab("百科");
    // Only the notice is posted, without going through a sign-out, so the pages must clear
    // themselves by listening to it.
    pf::NotificationCenter::defaultCenter().post(AccountDoors::kDidSignOutNotification);
    drain();
    EXPECT_TRUE(screen->collectMavinTV()->mavinExpertArrays().empty());
    EXPECT_TRUE(entries.dataSourceArrays().empty());
    EXPECT_EQ(findByText(window(), "症状1"), nullptr);
    EXPECT_FALSE(doctorShown());
}

TEST_F(FavouritesTest, AThousandFollowedDoctorsPageInBelowThoseShownInTheServersOrder) {
    // Adding 9 before dividing rounds up: (1005 + 9) / 10 = 101 pages, the last one holding 5
    // doctors.
    static constexpr int kTotal = 1005, kPages = (kTotal + 9) / 10;
    op.onJson(kFavouriteNews, newsPage(1, 1, 1));
    op.onSoap("MyDoDudozi", [](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        const std::string body = r.bodyText();
        const auto at = body.find("<PageIndex>");
        // The SOAP request carries its page number in the body. "<PageIndex>" is 11 characters
        // long, so the number starts 11 after the match, and atoi stops at the closing tag.
        const int page = at == std::string::npos ? 1 : std::atoi(body.c_str() + at + 11);
        std::string rows;
        // Page 101 runs from 1000 up to min(1005, 1010), which gives doctors 1000 to 1004.
        for (int i = (page - 1) * 10; i < std::min(kTotal, page * 10); ++i)
            rows += doctorRow("D" + std::to_string(i), "医生" + std::to_string(i));
        return OperatorStub::Reply{followedReply(rows, kTotal)};
    });
    open();
    showTab("专家");
    CollectMavinView& experts = *screen->collectMavinTV();
    ASSERT_TRUE(waitFor([&] { drain(); return experts.mavinExpertArrays().size() == 10; }));
    auto& table = *experts.mavinTableView();
    // Forgets the table changes of the first load, so that the check after the loop sees only what
    // the later pages did.
    table.clearUpdates();
    window().layoutIfNeeded();
    // The last doctor of the first page, in view at the foot of the list.
    dragScroll(table, {0, table.contentOffset().y - (table.contentSize().height - table.bounds().height())});
    table.layoutIfNeeded();
    // The cell is held on to so that it can be compared by address after page 2 arrives. The same
    // object means the row was not rebuilt.
    const auto lastShown = table.cellForRowAtIndexPath(pf::IndexPath::forRow(9, 0));
    ASSERT_NE(lastShown, nullptr);
    for (int page = 2; page <= kPages; ++page) {
        pullUp(table);
        // Each page must have arrived before the next pull, so every pull asks for exactly one new
        // page. The cap matters on page 101, where 1005 doctors are expected and not 1010.
        ASSERT_TRUE(waitFor([&] { drain(); return experts.mavinExpertArrays().size() == std::size_t(std::min(kTotal, page * 10)); }))
            << page;
        ASSERT_EQ(op.sent("MyDoDudozi", "PageIndex"), std::to_string(page));
        if (page == 2) {
            EXPECT_EQ(table.cellForRowAtIndexPath(pf::IndexPath::forRow(9, 0)).get(), lastShown.get())
                << "a page arriving below leaves the doctors shown as they are";
        }
    }
    // Each page went in below the doctors shown; the list was never shown again whole.
    EXPECT_EQ(rowChanges(table), pagesAddedBelow(10, kTotal, 10));
    ASSERT_EQ(table.numberOfRowsInSection(0), kTotal);
    // Walking the whole list catches a page that was repeated, lost or put in the wrong place,
    // which the row count alone could miss.
    for (int i = 0; i < kTotal; ++i)
        ASSERT_EQ(experts.mavinExpertArrays()[std::size_t(i)]->dNameStr(), "医生" + std::to_string(i)) << i;
    // The drag is the current offset less the largest possible one. At offset 0, with content 1850
    // high in a table 600 high, it is -1250, which brings the foot into view.
    dragScroll(table, {0, table.contentOffset().y - (table.contentSize().height - table.bounds().height())});
    table.layoutIfNeeded();
    const auto shown = visibleCellTexts(table);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& text) {
        return text.find("医生" + std::to_string(kTotal - 1)) != std::string::npos;
    })) << "the last doctor shows at the foot";
    const std::size_t sent = asked("MyDoDudozi");
    pullUp(table);
    EXPECT_EQ(lastToast(), "已经加载到最后一条");
    EXPECT_EQ(asked("MyDoDudozi"), sent);
}

TEST_F(FavouritesTest, ShowingTheDoctorsAgainWhileTheirFirstPageIsOutAsksOnce) {
    op.onJson(kFavouriteNews, newsPage(1, 1, 1));
    ReplyGate gate;
    // The gate holds the reply back until it is released, so the tab can be left and shown again
    // while the first request is still unanswered.
    op.onSoap("MyDoDudozi", gate.hold({followedReply(doctorRow("D4", "张丽华"), 1)}));
    open();
    showTab("专家");
    showTab("资讯");
    // The list has no rows at this moment, just like a page that found nothing, yet the load
    // already under way must keep it from asking again.
    showTab("专家");
    ASSERT_TRUE(waitFor([&] { return asked("MyDoDudozi") == 1; }));
    // Counting the times a progress view was shown, and not looking at the present one, also
    // reveals a second view that took the place of the first.
    const auto loadingShown = std::count_if(hudHistory().begin(), hudHistory().end(), [](const pf::HUDRecord& r) {
        return r.event == pf::HUDRecord::Event::Shown;
    });
    EXPECT_EQ(loadingShown, 1) << "one load, one progress view";
    gate.release();
    CollectMavinView& experts = *screen->collectMavinTV();
    ASSERT_TRUE(waitFor([&] { drain(); return experts.mavinExpertArrays().size() == 1; }));
    // Gives a second request time to appear after the reply, since the counts below would
    // otherwise be read too early to notice it.
    advance(1);
    drain();
    EXPECT_EQ(asked("MyDoDudozi"), 1u);
    EXPECT_EQ(experts.mavinExpertArrays().size(), 1u);
}

TEST_F(FavouritesTest, TheFollowedDoctorsRepliesAndTheirFailures) {
    // Only an empty list and a lost sign-in bring up the reminder view. Another status or an
    // unreadable reply gives just a toast, so a failure is not taken for having no followed
    // doctors. An empty toast text means that none may show.
    const struct {
        const char* name;
        std::string body;
        int status;
        const char* toast;
        bool reminder, signedIn;
    } cases[] = {
        {"none", followedReply("", 0), 200, "", true, true},
        {"sign-in lost", soapReply("MyDoDudozi", statusBlock(-1, "登录已失效")), 200, "登录已失效", true, false},
        {"sign-in lost without words", soapReply("MyDoDudozi", statusBlock(-1, "")), 200, "登录已失效，请重新登录", true,
         false},
        {"other status", soapReply("MyDoDudozi", statusBlock(1, "繁忙")), 200, "繁忙", false, true},
        {"a null result", soapReply("MyDoDudozi", ""), 200, "网络不给力啊", false, true},
        {"an empty body", "", 200, "网络不给力啊", false, true},
        {"cut off", followedReply("", 0).substr(0, 60), 200, "网络不给力啊", false, true},
        {"failed", "", 500, "网络不给力啊", false, true},
    };
    for (const auto& c : cases) {
        // Clearing the toasts lets the first case expect no toast at all and keeps one case's
        // words out of the next.
        pf::Toast::resetForTesting();
        // The lost sign-in cases sign the account out, so every case signs in afresh.
        signInAs(pf::Dict{{"HYBH", pf::Value("HY9")}, {"SJHM", pf::Value("13800138000")}});
        op.onJson(kFavouriteNews, newsPage(1, 1, 1));
        op.onSoap("MyDoDudozi", c.body, c.status);
        const std::size_t before = asked("MyDoDudozi");
        open();
        ASSERT_TRUE(tapButton("专家"));
        ASSERT_TRUE(waitFor([&] { return asked("MyDoDudozi") == before + 1; })) << c.name;
        CollectMavinView& experts = *screen->collectMavinTV();
        // The hidden progress view marks the end of the load, for failures and empty replies
        // alike, where there are no rows to wait for.
        ASSERT_TRUE(waitFor([&] {
            drain();
            auto hud = hudState(experts);
            return !hud || !hud->showing;
        })) << c.name;
        EXPECT_EQ(experts.mavinReminderView()->superview() != nullptr, c.reminder) << c.name;
        EXPECT_EQ(experts.mavinTableView()->superview(), nullptr) << c.name;
        if (*c.toast) {
            EXPECT_EQ(lastToast(), c.toast) << c.name;
        } else {
            EXPECT_EQ(lastToast(), "") << c.name;
        }
        EXPECT_EQ(AccountDoors::installed().isSignedIn(), c.signedIn) << c.name;
        // Signed out, the news page lets its favourites go too.
        EXPECT_EQ(newsEmptyShown(), !c.signedIn) << c.name;
        if (std::string(c.name) == "none") {
            EXPECT_NE(findByText(experts, "您还没有收藏专家"), nullptr);
            shoot("favourites-experts-empty");
        }
    }
}

TEST_F(FavouritesTest, UnfollowingOnTheDoctorsPageReloadsTheDoctorsFromPageOne) {
    op.onJson(kFavouriteNews, newsPage(1, 1, 1));
    op.onSoap("MyDoDudozi", followedReply(doctorRow("D4", "张丽华") + doctorRow("D6", "赵文静", "3"), 2));
    op.onJson(kDoctorWebApi, [](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        // One address answers several calls, told apart by the type in the query: 19 gets a plain
        // success and the others get the doctor's details.
        if (r.queryItem("type") == "19") return OperatorStub::Reply{R"({"ReturnSuccess":0,"ReturnMsg":"成功"})"};
        const pf::Value detail(pf::Dict{{"YSBH", pf::Value("D4")}, {"XM", pf::Value("张丽华")}, {"ZCMC", pf::Value("主任医师")},
                                        {"YYMC", pf::Value("浙江省人民医院")}, {"IsGZ", pf::Value("1")}, {"PJCS", pf::Value(0)},
                                        {"PJXXList", pf::Value(pf::Array{})}});
        return OperatorStub::Reply{pf::Json::write(pf::Value(pf::Dict{
            {"ReturnSuccess", pf::Value(0)},
            {"ResultList", pf::Value(pf::Array{pf::Value(pf::Dict{{"YSDetial", detail}})})}}))};
    });
    open();
    showTab("专家");
    CollectMavinView& experts = *screen->collectMavinTV();
    ASSERT_TRUE(waitFor([&] { drain(); return experts.mavinExpertArrays().size() == 2; }));
    window().layoutIfNeeded();
    ASSERT_TRUE(selectRow(*experts.mavinTableView(), {0, 0}));
    drain();
    auto* page = dynamic_cast<QDExpertDetailViewController*>(visibleController(window()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->model()->dIdStr(), "D4");
    // The doctor's details must have arrived before the page's buttons are used.
    ASSERT_TRUE(waitFor([&] { drain(); return page->doctorModel() != nullptr; }));
    // The shorter list is put in place after the first load and before the taps, so the reload is
    // bound to find only the doctor who remains.
    op.onSoap("MyDoDudozi", followedReply(doctorRow("D6", "赵文静", "3"), 1));
    ASSERT_TRUE(tap(*page->addButton()));
    ASSERT_TRUE(tap(*page->collectButton()));
    // The reload goes out while the doctor's page is still in front, before the member goes back
    // to the list.
    ASSERT_TRUE(waitFor([&] { return asked("MyDoDudozi") == 2; }));
    EXPECT_EQ(op.sent("MyDoDudozi", "PageIndex"), "1");
    goBack(window());
    // One doctor where there were two shows that the reloaded first page replaced the old rows and
    // was not added below them.
    ASSERT_TRUE(waitFor([&] { drain(); return experts.mavinExpertArrays().size() == 1; }));
    EXPECT_EQ(experts.mavinExpertArrays()[0]->dNameStr(), "赵文静");
}

}  // namespace
