// The news article page as a member reads it: the header and the body fitted to the
// screen, praise, favourite, share, the related articles and the replies that go wrong.
#include "news/NewsContentDetailViewController.h"

#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "platform/sdk/ShareKit.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

// The id is a pf::Value so that a test can choose how the reply writes it, as a number or as text.
// FXCS is fixed at 4.
pf::Value record(const pf::Value& id, const std::string& title, int count = 5, int have = 0) {
    return pf::Value(pf::Dict{{"ID", id},
                              {"Title", pf::Value(title)},
                              {"Time", pf::Value("2015-06-01 08:30:00")},
                              {"Author", pf::Value("悠衡健康编辑部")},
                              {"Description", pf::Value("喝水的要点")},
                              {"Favorite", pf::Value(pf::Dict{{"Count", pf::Value(count)}, {"Have", pf::Value(have)}})},
                              {"FXCS", pf::Value(4)}});
}

// Builds a data array with one entry, in which the record, the body, the related records and the
// praise state lie side by side. The default of 17 praises gives the label 共17人点赞.
std::string detail(const pf::Value& news, pf::Array related, bool praised = false, int praises = 17,
                   const std::string& html = "<p>每天喝够水。</p>") {
    return pf::Json::write(pf::Value(pf::Dict{{"data", pf::Value(pf::Array{pf::Value(pf::Dict{
                                                           {"DSZXXX", news},
                                                           {"HTML", pf::Value(html)},
                                                           {"XGZX", pf::Value(std::move(related))},
                                                           {"IsDZ", pf::Value(praised)},
                                                           {"DZS", pf::Value(praises)},
                                                       })})}}));
}

// The opener's row: every record the page hands back, and the favourites list's notices.
struct Opener : collectionNewsDelegate, ShareNewsDelegate, QDCollectDelegate {
    // changed takes the record after an accepted favourite and after a share that went out; shared
    // takes only the shares.
    std::vector<NewsRecord> changed, shared;
    int collectNotices = 0;
    void collectionNewsChangeTheNewsInfomation(const NewsRecord& news) override { changed.push_back(news); }
    void shareNewsCountChanged(const NewsRecord& news) override { shared.push_back(news); }
    void changeCollectStateWithModel(const std::string&) override { ++collectNotices; }
};

}  // namespace

class NewsArticlePageTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        useScreen(320, 568);
        serveDetail(10, detail(record(pf::Value(10), "每天一杯温水"), {}));
    }

    void serveDetail(int id, const std::string& reply) {
        std::lock_guard lock(served_->mutex);
        served_->details[std::to_string(id)] = reply;
    }
    void serve() {
        // The handler holds its own share of the map instead of the fixture's this, so the map
        // lives as long as the handler does. It looks the id up at request time, so replies served
        // after this call count too.
        op.onJson("apiGene/News/View", [served = served_](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
            std::lock_guard lock(served->mutex);
            auto it = served->details.find(r.queryItem("NewsID").value_or(""));
            if (it == served->details.end()) return std::nullopt;
            return OperatorStub::Reply{it->second};
        });
    }

    // The news list below, the article page for `id` pushed over it, its body loaded.
    std::shared_ptr<NewsContentDetailViewController> openArticle(const pf::Value& id, bool settle = true) {
        serve();
        page = std::make_shared<NewsContentDetailViewController>();
        // The opener's record has a title of its own, different from the replies' titles, so a
        // check can tell which of the two the header shows.
        page->setModel(NewsRecord::read(pf::Value(pf::Dict{{"ID", id}, {"Title", pf::Value("列表里的标题")}})));
        page->setDelegate(opener);
        page->setCollectStateDelegate(opener);
        page->setShareDelegate(opener);
        showOver(std::make_shared<pf::ViewController>(), page);
        // A page that gets a deleted article or a failure never gets as far as the body, so this
        // wait would run out and fail; such tests pass false and wait for their own sign.
        if (settle) {
            EXPECT_TRUE(bodyShown(*page));
        }
        return page;
    }
    // The praise button stands for a finished body: it is not there until the body has loaded. The
    // page is an argument because a chain of articles has to wait on pages other than the
    // fixture's own.
    bool bodyShown(NewsContentDetailViewController& p) {
        return waitFor([&] {
            drain();
            return p.praiseButton() != nullptr;
        });
    }
    // The article opened with its detail reply held back until the page is up, so that the
    // body's width can be answered before the body finishes loading.
    void openWithBodyWidth(const std::string& reply, const std::string& width) {
        ReplyGate gate;
        // This takes the place of serve(): the reply comes from the gate, not from the map of
        // served details.
        op.onJson("apiGene/News/View", gate.hold({reply}));
        page = std::make_shared<NewsContentDetailViewController>();
        page->setModel(NewsRecord::read(pf::Value(pf::Dict{{"ID", pf::Value(10)}})));
        showOver(std::make_shared<pf::ViewController>(), page);
        // The order matters: the web view exists only after the reply, and the width must be set
        // on it before its body finishes loading and the page asks.
        gate.release();
        ASSERT_TRUE(waitFor([&] { return page->webView() != nullptr; }));
        // The script text is the key, trailing space included; without the space it would not
        // match what the page evaluates.
        page->webView()->setJavaScriptResult("document.body.scrollWidth ", width);
        ASSERT_TRUE(bodyShown(*page));
    }

    std::shared_ptr<Opener> opener = std::make_shared<Opener>();
    std::shared_ptr<NewsContentDetailViewController> page;

private:
    struct Served {
        std::mutex mutex;
        std::map<std::string, std::string> details;
    };
    std::shared_ptr<Served> served_ = std::make_shared<Served>();
};

TEST_F(NewsArticlePageTest, ShowsTheHeaderAndFitsAWideBodyOnce) {
    pf::Array related = {record(pf::Value(11), "饮水误区"), record(pf::Value(12), "温水与凉水"),
                         record(pf::Value(13), "早起一杯水")};
    openWithBodyWidth(detail(record(pf::Value(10), "每天一杯温水"), related), "1280");
    // An ASSERT inside the helper ends only the helper, so the test has to check for itself that
    // the body came up.
    ASSERT_TRUE(bodyShown(*page));

    EXPECT_EQ(page->titleLabel()->text(), "每天一杯温水");
    EXPECT_EQ(page->titleLabel()->frame().height(), 30) << "one short line still takes 30 points";
    EXPECT_EQ(page->timeLabel()->text(), "2015-06-01");
    // Fitting loads the body a second time. One script in the list shows that this second load
    // does not ask for the width again, which could otherwise start another fit.
    EXPECT_EQ(page->webView()->evaluatedScripts(), std::vector<std::string>{"document.body.scrollWidth "});
    const std::string fitted = page->webView()->loadedHTML().value_or("");
    // The scale times the body's width is 0.2375 * 1280 = 304, which is the screen's 320 less 16.
    EXPECT_NE(fitted.find("initial-scale=0.237500,"), std::string::npos) << fitted;
    EXPECT_NE(fitted.find("<p>每天喝够水。</p>"), std::string::npos);
    EXPECT_EQ(page->praiseCountLabel()->text(), "共17人点赞");
    ASSERT_NE(page->relateNewsView(), nullptr);
    EXPECT_EQ(page->relateNewsView()->frame().height(), 160);
    for (int tag : {1234, 1235, 1236}) EXPECT_NE(pf::driver::findByTag(*page->relateNewsView(), tag), nullptr);
    EXPECT_EQ(page->containerView()->frame().height(), page->relateNewsView()->frame().maxY() + 20);
    shoot("news-article-page");
}

// A width of 0 gives nothing to divide by, so the body has to stay exactly as the reply wrote it.
// With no related articles the page ends 20 points under the praise button.
TEST_F(NewsArticlePageTest, ABodyWithoutAWidthIsNotRefitted) {
    openWithBodyWidth(detail(record(pf::Value(10), "每天一杯温水"), {}), "0");
    ASSERT_TRUE(bodyShown(*page));
    EXPECT_EQ(page->webView()->loadedHTML(), std::optional<std::string>("<p>每天喝够水。</p>"));
    EXPECT_EQ(page->relateNewsView(), nullptr);
    EXPECT_EQ(page->containerView()->frame().height(), page->praiseButton()->frame().maxY() + 20);
}

// Article 10 relates to 20 and 20 to 30, one each, so tag 1234 is the link to follow both times.
TEST_F(NewsArticlePageTest, RelatedArticlesChainAndTheBackArrowLeavesTheWholeChain) {
    serveDetail(10, detail(record(pf::Value(10), "A"), {record(pf::Value(20), "B")}));
    serveDetail(20, detail(record(pf::Value(20), "B"), {record(pf::Value(30), "C")}));
    serveDetail(30, detail(record(pf::Value(30), "C"), {}));
    openArticle(pf::Value(10));
    for (const char* next : {"B", "C"}) {
        // page still points at the first article, so the one on top is asked of the window on
        // every round.
        auto* current = dynamic_cast<NewsContentDetailViewController*>(pf::driver::visibleController(window()));
        ASSERT_NE(current, nullptr);
        ASSERT_TRUE(tap(*pf::driver::findByTag(*current->relateNewsView(), 1234)));
        drain();
        auto* opened = dynamic_cast<NewsContentDetailViewController*>(pf::driver::visibleController(window()));
        ASSERT_NE(opened, current);
        ASSERT_TRUE(bodyShown(*opened));
        EXPECT_EQ(opened->titleLabel()->text(), next);
    }
    // The list screen and the three articles make 4; one tap on the arrow takes off all three
    // articles.
    EXPECT_EQ(navigationStackClassNames(window()).size(), 4u);
    auto* last = dynamic_cast<NewsContentDetailViewController*>(pf::driver::visibleController(window()));
    ASSERT_TRUE(tap(*last->backButton()));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).size(), 1u);
}

// The held reply keeps the praise call out, so the second tap is sure to fall into it. The count
// shown afterwards is the reply's result, 18.
TEST_F(NewsArticlePageTest, PraisesOnceAndTakesNoSecondTapWhileTheCallIsOut) {
    ReplyGate gate;
    op.onJson("apiGene/News/ZXDZ", gate.hold({R"({"success":true,"result":18})"}));
    openArticle(pf::Value(10));
    ASSERT_TRUE(tap(*page->praiseButton()));
    drain();
    EXPECT_FALSE(tap(*page->praiseButton())) << "a second tap while the call is out";
    gate.release();
    ASSERT_TRUE(waitFor([&] { drain(); return page->isPraise(); }));
    EXPECT_EQ(lastToast(), "共18人点赞");
    EXPECT_EQ(page->praiseCountLabel()->text(), "共18人点赞");
    // This tap does land, unlike the one during the call, but the page answers it from its own
    // state, so the request count below stays at 1.
    ASSERT_TRUE(tap(*page->praiseButton()));
    EXPECT_EQ(lastToast(), "您已点赞过了");
    EXPECT_EQ(op.requestsFor("apiGene/News/ZXDZ").size(), 1u);
    EXPECT_EQ(op.requestsFor("apiGene/News/ZXDZ")[0].queryItem("ZXBH"), std::optional<std::string>("10"));
}

TEST_F(NewsArticlePageTest, AnArticlePraisedBeforeSendsNothing) {
    // The last argument goes out as IsDZ: true in the detail reply is enough for the page to turn
    // down a praise without asking the server.
    serveDetail(10, detail(record(pf::Value(10), "A"), {}, true));
    openArticle(pf::Value(10));
    ASSERT_TRUE(tap(*page->praiseButton()));
    EXPECT_EQ(lastToast(), "您已点赞过了");
    EXPECT_TRUE(op.requestsFor("apiGene/News/ZXDZ").empty());
}

TEST_F(NewsArticlePageTest, FavouriteTurnsTheStarAndMovesTheCountOnlyWhenAccepted) {
    signInAs(pf::Dict{{"HYBH", pf::Value("900")}, {"SJHM", pf::Value("13800138000")}});
    // Served under 10, since the page asks for the opener's id, while the record inside says 10+1;
    // the favourite sends the latter. A plus left unescaped in a form would be read as a space.
    serveDetail(10, detail(record(pf::Value("10+1"), "A", 5, 0), {}));
    op.onJson("apiGene/News/Favorite", R"({"success":1})");
    openArticle(pf::Value(10));
    const struct {
        int count;
        bool have;
        const char* toast;
        bool enjoy;
    } steps[] = {{6, true, "已收藏成功", true}, {5, false, "已取消收藏", false}};
    for (const auto& s : steps) {
        ASSERT_TRUE(tap(*page->collectButton()));
        EXPECT_EQ(lastToast(), s.toast);
        EXPECT_EQ(page->markStatus(), s.have);
        ASSERT_FALSE(opener->changed.empty());
        const NewsRecord& handed = opener->changed.back();
        EXPECT_EQ(handed.Favorite.Count, std::optional<std::string>(std::to_string(s.count)));
        EXPECT_EQ(handed.Favorite.Have, s.have);
        const RecordedRequest sent = op.requestsFor("apiGene/News/Favorite").back();
        std::optional<std::string> news;
        for (const auto& [k, v] : sent.formItems())
            if (k == "News") news = v;
        ASSERT_TRUE(news);
        auto parsed = pf::Json::parse(*news);
        ASSERT_TRUE(parsed) << *news;
        EXPECT_EQ(parsed->at(0)->text("ID"), std::optional<std::string>("10+1")) << "a plus arrives as a plus";
        EXPECT_EQ(parsed->at(0)->get("Enjoy")->boolValue(), s.enjoy);
    }
    EXPECT_EQ(opener->collectNotices, 2);

    // From here on the same path answers with a refusal. The star is off after the two rounds, so
    // a tap that wrongly counted would leave markStatus() true and add a record to changed.
    op.onJson("apiGene/News/Favorite", R"({"success":0,"error":"x"})");
    const std::size_t before = opener->changed.size();
    ASSERT_TRUE(tap(*page->collectButton()));
    EXPECT_EQ(lastToast(), "x");
    EXPECT_FALSE(page->markStatus());
    EXPECT_EQ(opener->changed.size(), before);
}

TEST_F(NewsArticlePageTest, FavouriteSendsTheArticlesIDInTheFormItsReplyWroteIt) {
    signInAs(pf::Dict{{"HYBH", pf::Value("900")}, {"SJHM", pf::Value("13800138000")}});
    op.onJson("apiGene/News/Favorite", R"({"success":1})");
    const struct {
        // The page is opened with the number 10 in each case; only the detail reply changes the
        // form, so a sent id in quotes or of 10.5 can only come from the reply.
        pf::Value id;
        const char* sent;
    } cases[] = {{pf::Value(10), R"([{"ID":10,"Enjoy":true}])"},
                 {pf::Value("10"), R"([{"ID":"10","Enjoy":true}])"},
                 {pf::Value(10.5), R"([{"ID":10.5,"Enjoy":true}])"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        serveDetail(10, detail(record(c.id, "A"), {}));
        openArticle(pf::Value(10));
        ASSERT_TRUE(tap(*page->collectButton()));
        std::optional<std::string> news;
        for (const auto& [k, v] : op.requestsFor("apiGene/News/Favorite").back().formItems())
            if (k == "News") news = v;
        // The raw text is compared, not a parsed one, because 10 in and out of quotes must stay
        // apart; that also fixes ID before Enjoy.
        EXPECT_EQ(news, std::optional<std::string>(c.sent));
        ASSERT_TRUE(tap(*page->backButton()));
        drain();
    }
}

TEST_F(NewsArticlePageTest, FavouriteSignedOutGoesToTheSignInAndSendsNothing) {
    openArticle(pf::Value(10));
    ASSERT_TRUE(tap(*page->collectButton()));
    drain();
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("LoginAccount_Success_Back"), std::optional<std::string>("2"));
    EXPECT_EQ(door_fakes::screenName(pf::driver::visibleController(window())), "AccountDoors::openSignIn");
    EXPECT_EQ(door_fakes::callsOf("AccountDoors::openSignIn").size(), 1u);
    EXPECT_TRUE(op.requestsFor("apiGene/News/Favorite").empty());
    const RecordedRequest asked = op.requestsFor("apiGene/News/View").front();
    EXPECT_EQ(asked.queryItem("user.UserID"), std::optional<std::string>(""));
}

TEST_F(NewsArticlePageTest, OnlyAShareThatWentOutRaisesTheShareCount) {
    auto kit = pf::InProcessShareKit::installed();
    op.onJson("apiGene/News/ShareLink", R"({"success":true,"URL":"http://share.example.net/n/10"})");
    openArticle(pf::Value(10));
    const struct {
        pf::ShareResult result;
        std::size_t handed;
    } shares[] = {{pf::ShareResult::Cancel, 0}, {pf::ShareResult::Success, 1}};
    for (const auto& s : shares) {
        ASSERT_TRUE(tap(*page->shareButton()));
        ASSERT_TRUE(waitFor([&] { drain(); return kit->isSheetOpen(); }));
        EXPECT_EQ(kit->sheets().back().text, "喝水的要点,http://share.example.net/n/10");
        EXPECT_EQ(kit->sheets().back().targets.size(), 10u);
        ASSERT_TRUE(kit->pickSheetTarget(pf::share_target::WechatSession, s.result));
        drain();
        EXPECT_EQ(opener->shared.size(), s.handed);
    }
    // 4 from the record plus one. Had the cancelled share counted too, this would read 6.
    EXPECT_EQ(opener->changed.back().FXCS, std::optional<std::string>("5"));
    EXPECT_EQ(page->model().FXCS, std::optional<std::string>("5"));
}

TEST_F(NewsArticlePageTest, AShareLinkReplyWithoutALinkOpensNoSheetAndSaysItFailed) {
    auto kit = pf::InProcessShareKit::installed();
    openArticle(pf::Value(10));
    for (const char* reply : {R"({"success":true,"URL":""})", R"({"success":true})", R"({"success":false,"URL":"http://x"})",
                              "<html>502 Bad Gateway</html>"}) {
        SCOPED_TRACE(reply);
        // Each round raises the same words, so only a higher count tells a new toast from the last
        // round's.
        const std::size_t toasts = pf::Toast::shownToasts().size();
        op.onJson("apiGene/News/ShareLink", reply);
        ASSERT_TRUE(tap(*page->shareButton()));
        ASSERT_TRUE(waitFor([&] { drain(); return pf::Toast::shownToasts().size() > toasts; }));
        EXPECT_EQ(lastToast(), "网络不给力");
        EXPECT_FALSE(kit->isSheetOpen());
        EXPECT_TRUE(kit->sheets().empty());
    }
}

TEST_F(NewsArticlePageTest, ADeletedArticleAndAFailedReply) {
    // An empty data list with no refusal beside it means the article is gone: a dialog, not the
    // failure view.
    serveDetail(10, R"({"data":[]})");
    openArticle(pf::Value(10), false);
    ASSERT_TRUE(waitFor([&] { drain(); return pf::driver::dialogTitle().has_value(); }));
    EXPECT_EQ(pf::driver::dialogTitle(), std::optional<std::string>("此资讯已被删除"));
    EXPECT_EQ(page->titleLabel()->text(), "列表里的标题") << "the header of the opener's record";
    ASSERT_TRUE(pf::driver::tapDialogButton("确定"));

    // Nothing was served for 99, so this load fails: pointView comes up and the page has no
    // favourite button.
    openArticle(pf::Value(99), false);
    ASSERT_TRUE(waitFor([&] { drain(); return page->pointView() != nullptr; }));
    EXPECT_EQ(page->collectButton(), nullptr);
    ASSERT_TRUE(tap(*page->backButton()));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).size(), 1u);
}

TEST_F(NewsArticlePageTest, ARefusalOrAReplyThatDoesNotReadIsAFailureNeverADeletedArticle) {
    // The first four carry the same empty data list as a deleted article, so the refusal or the
    // error has to count for more than the missing entry. The second text is the toast expected;
    // null means none is checked.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"success":false,"ReturnSuccess":1,"ReturnMsg":"系统维护中","data":[]})", "系统维护中"},
        {R"({"success":false,"ReturnSuccess":-1,"data":[]})", nullptr},
        {R"({"success":false,"data":[]})", nullptr},
        {R"({"error":"参数错误","data":[]})", "参数错误"},
        {"null", nullptr},
        {R"({"data":"没有"})", nullptr},
        {R"({"data":[17]})", nullptr},
    };
    // Raised before use, so the cases run under 51 to 57, each with its own reply, and the picture
    // taken at 51 is the first case.
    int id = 50;
    for (const auto& [reply, said] : cases) {
        SCOPED_TRACE(reply);
        serveDetail(++id, reply);
        const std::size_t toasts = toastTexts().size();
        openArticle(pf::Value(id), false);
        ASSERT_TRUE(waitFor([&] { drain(); return page->pointView() != nullptr; }));
        EXPECT_NE(findByText(window(), "网络异常,请检查你的网络"), nullptr);
        EXPECT_FALSE(pf::driver::dialogTitle().has_value()) << "never 此资讯已被删除";
        if (said) {
            ASSERT_GT(toastTexts().size(), toasts);
            EXPECT_EQ(lastToast(), said);
        }
        if (id == 51) shoot("news-article-refused");
        ASSERT_TRUE(tap(*page->backButton()));
        drain();
        advance(2.5);  // the toast goes
    }
}

TEST_F(NewsArticlePageTest, ARefusedPraiseIsToldAndLeavesThePraiseOpen) {
    openArticle(pf::Value(10));
    // The first two carry a result of 18 that must not be shown: a success that is missing counts
    // as a refusal just like false. The server's ReturnMsg, where there is one, takes the place of
    // the general words.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"success":false,"result":18})", "网络不给力"},
        {R"({"result":18})", "网络不给力"},
        {R"({"success":false,"ReturnSuccess":1,"ReturnMsg":"点赞太频繁"})", "点赞太频繁"},
        {"null", "网络不给力"},
    };
    for (const auto& [reply, told] : cases) {
        SCOPED_TRACE(reply);
        op.onJson("apiGene/News/ZXDZ", std::string(reply));
        const std::size_t toasts = toastTexts().size();
        // The same page is tapped for every reply, so a refusal that left the button locked would
        // fail the next round here.
        ASSERT_TRUE(tap(*page->praiseButton()));
        ASSERT_TRUE(waitFor([&] { drain(); return toastTexts().size() > toasts; }));
        EXPECT_EQ(lastToast(), told);
        EXPECT_FALSE(page->isPraise());
        EXPECT_EQ(page->praiseCountLabel()->text(), "共17人点赞");
        advance(2.5);  // the toast goes
    }
}

TEST_F(NewsArticlePageTest, AReplyForAClosedPageIsDropped) {
    ReplyGate gate;
    op.onJson("apiGene/News/View", gate.hold({detail(record(pf::Value(10), "A"), {})}));
    page = std::make_shared<NewsContentDetailViewController>();
    page->setModel(NewsRecord::read(pf::Value(pf::Dict{{"ID", pf::Value(10)}})));
    showOver(std::make_shared<pf::ViewController>(), page);
    // The request has to be out before the page goes, or there would be no late reply to drop.
    ASSERT_TRUE(server.waitForRequests(1));
    std::weak_ptr<NewsContentDetailViewController> gone = page;
    ASSERT_TRUE(goBack(window()));
    drain();
    // The fixture's own pointer must go as well, or the page could not expire. What is checked
    // then is that neither the navigation stack nor the answered call still keeps it alive.
    page.reset();
    gate.release();
    drain();
    EXPECT_TRUE(gone.expired());
}
