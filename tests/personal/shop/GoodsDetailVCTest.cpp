// The 商城 tab as a member meets it: the shop's home page loaded through the shop web kit's
// registration while signed in (straight in while signed out), the requests shop pages
// send (sign-in, share, payment) and from which pages they count, the sign-out, the bar's
// buttons and the reachability test; and the shop's member cache.
#include "personal/shop/GoodsDetailVC.h"

#include "doors/AccountDoors.h"
#include "foundation/Configuration.h"
#include "personal/shop/CacheUserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/ShopWebKit.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "screens/ShellTabBars.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/EdgeSwipe.h"
#include "tests/support/ScreenTest.h"

namespace {

using pf::test::navigationStackClassNames;

const pf::Dict kMember{{"HYBH", pf::Value("HY20160001")}, {"XM", pf::Value("王小悠")},
                       {"SJHM", pf::Value("13800138000")}, {"ZPURL", pf::Value("http://img.example/p.jpg")},
                       {"XB", pf::Value("女")}};

// A screen the shop opens, with its own bar and back arrow: the way the member leaves the
// shop and comes back to it.
std::shared_ptr<pf::ViewController> openedScreen() {
    return std::make_shared<QRBCustomNavigationViewController>(ScreenBar{.title = "商品"});
}

// The shell as far as the shop uses it: the tab button pressed.
class ShopShell : public pf::ApplicationDelegate, public ShellTabBars {
public:
    ShopShell() { pf::Application::shared().setDelegate(this); }
    ~ShopShell() override {
        if (pf::Application::shared().delegate() == this) pf::Application::shared().setDelegate(nullptr);
    }
    void shellPressTabButton(int tag) override { pressed.push_back(tag); }
    std::vector<int> pressed;
};

class ShopTabTest : public pf::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        kit = pf::InProcessShopWebKit::installed();
        shell = std::make_unique<ShopShell>();
    }
    void TearDown() override {
        pf::Reachability::shared().reset();
        shell.reset();
        ScreenTest::TearDown();
    }
    void open() {
        screen = std::make_shared<GoodsDetailVC>();
        showAsRoot(screen, true);
        drain();
    }
    pf::WebView& web() { return *screen->detailWebView(); }
    std::vector<std::string> loads() {
        std::vector<std::string> urls;
        for (const auto& r : web().loads()) urls.push_back(r.url);
        return urls;
    }
    // The page in front finishes loading (its address is the shop's or another).
    void showPage(const std::string& title) {
        ASSERT_TRUE(web().simulateFinishLoad("<html><head><title>" + title + "</title></head><body></body></html>"));
        drain();
    }
    // A shop page sends a request of the kit's scheme; an allowed one fails to load, as an
    // address no web server answers does, and the page stays.
    bool ask(const std::string& action, const pf::Dict& query = {}) {
        const bool started = web().simulateNavigation(pf::InProcessShopWebKit::requestUrl(action, query));
        drain();
        if (started) web().simulateFailLoad({-1002, "NSURLErrorDomain", "unsupported URL"});
        drain();
        return started;
    }
    std::shared_ptr<pf::InProcessShopWebKit> kit;
    std::shared_ptr<GoodsDetailVC> screen;
    std::unique_ptr<ShopShell> shell;
};

TEST_F(ShopTabTest, TheCacheCountsOnlyAStoredYesAsSignedIn) {
    auto& cache = CacheUserInfo::sharedManage();
    auto& defaults = pf::UserDefaults::standard();
    const struct {
        const char* stored;
        bool on;
    } flags[] = {{"YES", true}, {"yes", false}, {"1", false}, {"", false}, {"NO", false}};
    for (const auto& f : flags) {
        defaults.setObject(pf::Value(f.stored), "isLogined");
        EXPECT_EQ(cache.isLogined(), f.on) << f.stored;
    }
}

TEST_F(ShopTabTest, ARefreshTakesTheAccountAndWithoutOneKeepsWhatItHad) {
    auto& cache = CacheUserInfo::sharedManage();
    pf::test::signInAs(kMember);
    cache.setIsValid(true);
    CacheUserInfo::updateDefaultValue();
    EXPECT_EQ(cache.gender(), "2");
    EXPECT_EQ(cache.bid(), "HY20160001");
    EXPECT_EQ(cache.name(), "王小悠");
    EXPECT_EQ(cache.telephone(), "13800138000");
    EXPECT_EQ(cache.avatar(), "http://img.example/p.jpg");
    EXPECT_TRUE(cache.isLogined());
    EXPECT_FALSE(cache.isValid());
    const pf::ShopUser user = CacheUserInfo::shopUser(cache);
    EXPECT_EQ(user, (pf::ShopUser{"HY20160001", "王小悠", "王小悠", "2", "http://img.example/p.jpg", "13800138000"}));

    // Without a sign-in reply: gender "1", the rest and isLogined as they were.
    cache.setIsLogined(false);
    pf::UserDefaults::standard().removeObjectForKey("DoctorDict");
    CacheUserInfo::updateDefaultValue();
    EXPECT_EQ(cache.gender(), "1");
    EXPECT_EQ(cache.name(), "王小悠");
    EXPECT_FALSE(cache.isLogined());
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("isLogined"), "NO");
}

TEST_F(ShopTabTest, SignedInTheHomePageWaitsForTheRegistrationOfTheAccountsMember) {
    pf::test::signInAs(kMember);
    open();
    EXPECT_EQ(screen->detailWebUrl(), Configuration::shared().string(ConfigKey::kShopSite) +
                                          "v2/showcase/homepage?alias=" +
                                          Configuration::shared().string(ConfigKey::kShopAlias));
    EXPECT_TRUE(loads().empty()) << "nothing before the shop knows the member";
    // The view's loading and its appearance each register while the member is not valid yet.
    ASSERT_EQ(kit->pendingRegistrations(), 2u);
    EXPECT_EQ(kit->registrations().front().userId, "HY20160001");
    EXPECT_EQ(kit->registrations().front().gender, "2");
    ASSERT_TRUE(kit->answerRegistration(0));
    drain();
    EXPECT_EQ(loads(), std::vector<std::string>{screen->detailWebUrl()});
    EXPECT_TRUE(CacheUserInfo::sharedManage().isValid());
    // A refused registration loads nothing and takes the member's validity away.
    ASSERT_TRUE(kit->answerRegistration(3, "refused"));
    drain();
    EXPECT_EQ(loads().size(), 1u);
    EXPECT_FALSE(CacheUserInfo::sharedManage().isValid());

    // While valid, the bridge loads at once.
    CacheUserInfo::sharedManage().setIsValid(true);
    screen->loadRequestFromString(screen->detailWebUrl());
    EXPECT_EQ(loads().size(), 2u);
    EXPECT_EQ(kit->pendingRegistrations(), 0u);
    drain();

    // The bar: the loading title, then the page's; its progress along the bar's foot.
    EXPECT_EQ(screen->titleLbl()->text(), GoodsDetailVC::kLoadingTitle);
    EXPECT_EQ(screen->webViewProgressView()->frame(), pf::Rect(0, 62, 320, 2));
    ASSERT_TRUE(web().simulateProgress(0.6));
    EXPECT_DOUBLE_EQ(screen->webViewProgressView()->progress(), 0.6);
    showPage("悠衡健康商城");
    EXPECT_EQ(screen->titleLbl()->text(), "悠衡健康商城");
    EXPECT_EQ(web().evaluatedScripts().back(), kit->pageLoadedScript());
    EXPECT_FALSE(pf::Application::shared().isNetworkActivityIndicatorVisible());
}

TEST_F(ShopTabTest, SignedOutThePageLoadsStraightInAndNothingIsRegistered) {
    // A cache of an earlier member stays out of the pages of nobody.
    CacheUserInfo::setProperty("bid", "HY1");
    CacheUserInfo::sharedManage().setIsLogined(true);
    open();
    EXPECT_EQ(kit->pendingRegistrations(), 0u);
    ASSERT_FALSE(loads().empty());
    EXPECT_EQ(loads().front(), screen->detailWebUrl());
    showPage("悠衡健康商城");
    EXPECT_FALSE(ask("check_login")) << "the sign-in screen instead";
    drain();
    EXPECT_EQ(door_fakes::screenName(pf::driver::visibleController(window())), "AccountDoors::openSignInThen");
    EXPECT_EQ(door_fakes::callsOf("AccountDoors::openSignInThen").size(), 1u);
    EXPECT_TRUE(door_fakes::callsOf("AccountDoors::openSignIn").empty()) << "no place to return to is handed";
    EXPECT_TRUE(kit->registrations().empty());
}

TEST_F(ShopTabTest, ShopPagesSignInShareAndPayButOtherPagesAreRefused) {
    pf::test::signInAs(kMember);
    open();
    // Not registered: the shop's own "check_login" signs the page in.
    ASSERT_TRUE(kit->answerRegistration(1));
    ASSERT_TRUE(kit->answerRegistration(1));
    drain();
    ASSERT_TRUE(web().simulateNavigation(screen->detailWebUrl()));
    showPage("悠衡健康商城");
    const std::string signIn = kit->loginScript(CacheUserInfo::shopUser(CacheUserInfo::sharedManage()));
    auto signIns = [&] { return std::count(web().evaluatedScripts().begin(), web().evaluatedScripts().end(), signIn); };
    EXPECT_TRUE(ask("check_login"));
    EXPECT_EQ(signIns(), 1);

    EXPECT_TRUE(ask("share_data", {{"title", pf::Value("电子血压计")}, {"link", pf::Value("http://shop/x")}}));
    EXPECT_EQ(pf::test::dialogTitle(), "数据已经获取到了,赶紧来分享吧");
    EXPECT_EQ(pf::test::dialogMessage(), "title:电子血压计 \n 链接: http://shop/x ");
    ASSERT_TRUE(pf::test::tapDialogButton("好的"));

    EXPECT_TRUE(ask("wx_pay", {{"order", pf::Value("8801")}}));
    EXPECT_EQ(kit->wxPayRequests().size(), 1u);
    EXPECT_TRUE(web().simulateNavigation(pf::InProcessShopWebKit::requestUrl("wx_pay") + "/common/prefetching"));
    web().simulateFailLoad({-1002, "NSURLErrorDomain", "unsupported URL"});
    EXPECT_EQ(kit->wxPayRequests().size(), 1u) << "prefetching is ignored";
    EXPECT_TRUE(ask("web_ready"));
    EXPECT_TRUE(web().simulateNavigation("weixin://unknown/page")) << "no shop request: allowed";
    web().simulateFailLoad({-1002, "NSURLErrorDomain", "unsupported URL"});

    // While valid, check_login asks nothing more.
    CacheUserInfo::sharedManage().setIsValid(true);
    EXPECT_TRUE(ask("check_login"));
    EXPECT_EQ(signIns(), 1);
    CacheUserInfo::sharedManage().setIsValid(false);

    // A page of another host gets nothing.
    ASSERT_TRUE(web().simulateLinkTap("http://elsewhere.example/page"));
    showPage("别处");
    EXPECT_FALSE(ask("check_login"));
    EXPECT_FALSE(ask("share_data", {{"title", pf::Value("x")}}));
    EXPECT_FALSE(ask("wx_pay"));
    EXPECT_EQ(signIns(), 1);
    EXPECT_EQ(pf::test::visibleDialog(), nullptr);
    EXPECT_EQ(kit->wxPayRequests().size(), 1u);
}

TEST_F(ShopTabTest, ASignOutSignsTheShopOutEvenBeforeTheTabWasShown) {
    pf::test::signInAs(kMember);
    CacheUserInfo::updateDefaultValue();
    CacheUserInfo::sharedManage().setIsValid(true);
    auto unseen = std::make_shared<GoodsDetailVC>();
    pf::test::signOutAsTheAccountDoes();
    drain();
    EXPECT_EQ(kit->logouts().size(), 1u);
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("isLogined"), "NO");
    EXPECT_FALSE(CacheUserInfo::sharedManage().isValid());
    EXPECT_EQ(CacheUserInfo::sharedManage().bid(), "HY20160001") << "the other values stay";

    // A kit that refuses leaves the cache as it was.
    CacheUserInfo::sharedManage().setIsLogined(true);
    kit->setLogoutAnswer(false);
    pf::NotificationCenter::defaultCenter().post(GoodsDetailVC::kLogoutNotification);
    EXPECT_TRUE(CacheUserInfo::sharedManage().isLogined());
}

TEST_F(ShopTabTest, ASignOutForgetsTheMembersPagesAndTheNextMemberGetsTheHomePageForHim) {
    pf::test::signInAs(kMember);
    open();
    ASSERT_TRUE(kit->answerRegistration(0));
    ASSERT_TRUE(kit->answerRegistration(0));
    drain();
    showPage("悠衡健康商城");
    ASSERT_TRUE(web().simulateLinkTap("v2/trade/order/list"));
    ASSERT_TRUE(web().simulateFinishLoad("<html><head><title>我的订单</title></head><body><p>收货人 王小悠</p></body></html>"));
    drain();
    ASSERT_NE(pf::test::findByText(window(), "收货人 王小悠"), nullptr);

    pf::test::signOutAsTheAccountDoes();
    drain();
    // His order and the pages behind it are gone; the home page loads for nobody.
    EXPECT_EQ(pf::test::findByText(window(), "收货人 王小悠", false), nullptr);
    EXPECT_FALSE(web().canGoBack());
    EXPECT_EQ(loads(), std::vector<std::string>{screen->detailWebUrl()});
    EXPECT_NE(screen->titleLbl()->text(), "我的订单");
    EXPECT_EQ(kit->pendingRegistrations(), 0u);

    // The next member signs in on another tab and comes to the shop: the home page, for him.
    pf::test::signInAs(pf::Dict{{"HYBH", pf::Value("HY20160002")}, {"XM", pf::Value("李明")}});
    screen->navigationController()->pushViewController(openedScreen(), false);
    drain();
    ASSERT_TRUE(pf::test::goBack(window()));
    drain();
    ASSERT_EQ(kit->pendingRegistrations(), 1u);
    EXPECT_EQ(kit->registrations().back().userId, "HY20160002");
    ASSERT_TRUE(kit->answerRegistration(0));
    drain();
    EXPECT_EQ(loads(), std::vector<std::string>{screen->detailWebUrl()});
    EXPECT_FALSE(web().canGoBack());
    EXPECT_EQ(pf::test::findByText(window(), "收货人 王小悠", false), nullptr);

    // Coming back again while he is the member asks nothing more.
    screen->navigationController()->pushViewController(openedScreen(), false);
    drain();
    ASSERT_TRUE(pf::test::goBack(window()));
    drain();
    EXPECT_EQ(kit->pendingRegistrations(), 0u);
}

TEST_F(ShopTabTest, TheLeftButtonGoesBackAPageOrLikeHomeSelectsTheHomeTab) {
    open();
    showPage("悠衡健康商城");
    ASSERT_TRUE(pf::test::tap(*screen->leftBarButton()));
    EXPECT_EQ(shell->pressed, std::vector<int>{100});
    ASSERT_TRUE(web().simulateLinkTap("goods?alias=xyj02"));
    showPage("电子血压计");
    ASSERT_TRUE(pf::test::tap(*screen->leftBarButton()));
    drain();
    EXPECT_EQ(shell->pressed.size(), 1u);
    EXPECT_FALSE(web().canGoBack());
    ASSERT_TRUE(pf::test::tap(*screen->rightBarButton()));
    EXPECT_EQ(shell->pressed, (std::vector<int>{100, 100}));
}

// A page that does not come is told over the page area with 重新加载, which asks for it
// again, as coming back to the tab does; the bar no longer says 载入中.... A request of the
// kit's scheme, which ends as a failed load, is no such failure.
TEST_F(ShopTabTest, AFailedPageIsToldWithAWayToLoadItAgain) {
    // The member is registered with the shop: later loads go at once, and an appearance
    // alone loads nothing more.
    pf::test::signInAs(kMember);
    open();
    while (kit->pendingRegistrations() > 0) ASSERT_TRUE(kit->answerRegistration(0));
    drain();
    const std::size_t first = loads().size();
    ASSERT_GT(first, 0u);
    EXPECT_EQ(screen->titleLbl()->text(), GoodsDetailVC::kLoadingTitle);
    ASSERT_TRUE(web().simulateFailLoad({pf::WebView::kErrorNotConnectedToInternet, "NSURLErrorDomain", "offline"}));
    drain();
    ASSERT_TRUE(screen->isShowingLoadFailure());
    EXPECT_NE(pf::test::findByText(window(), "网络不给力哦"), nullptr);
    // The network-failure look every page shows: its picture above the words.
    const auto networkPicture = pf::Image::imageNamed("rwifi")->pngData();
    bool pictured = false;
    for (pf::View* v : pf::test::findAllByClass(window(), "ImageView")) {
        auto* picture = static_cast<pf::ImageView*>(v);
        if (picture->image() && !picture->isHidden() && picture->image()->pngData() == networkPicture) pictured = true;
    }
    EXPECT_TRUE(pictured);
    EXPECT_EQ(screen->titleLbl()->text(), "商城");
    EXPECT_FALSE(pf::Application::shared().isNetworkActivityIndicatorVisible());
    shoot("shop-load-failed");

    // 重新加载 asks for the same page again.
    ASSERT_TRUE(tapButton("重新加载"));
    drain();
    ASSERT_EQ(loads().size(), first + 1);
    EXPECT_EQ(loads().back(), screen->detailWebUrl());
    EXPECT_FALSE(screen->isShowingLoadFailure());
    EXPECT_EQ(pf::test::findByText(window(), "网络不给力哦"), nullptr);

    // Failed again, then the member leaves the tab's page and comes back: it loads again.
    ASSERT_TRUE(web().simulateFailLoad({-1001, "NSURLErrorDomain", "timed out"}));
    drain();
    ASSERT_TRUE(screen->isShowingLoadFailure());
    auto* nav = screen->navigationController();
    nav->pushViewController(std::make_shared<pf::ViewController>(), false);
    drain();
    pf::test::swipeBackFromEdge(window());
    ASSERT_EQ(nav->topViewController(), screen);
    EXPECT_EQ(loads().size(), first + 2);
    EXPECT_FALSE(screen->isShowingLoadFailure());
    showPage("悠衡健康商城");
    EXPECT_EQ(screen->titleLbl()->text(), "悠衡健康商城");

    // A shop request "fails" as a load without being one: the page stays as it is.
    EXPECT_TRUE(ask("web_ready"));
    EXPECT_FALSE(screen->isShowingLoadFailure());
    EXPECT_EQ(screen->titleLbl()->text(), "悠衡健康商城");
}

TEST_F(ShopTabTest, AnUnreachableNetworkSaysSoAndTheNextAppearanceLoadsAgain) {
    pf::Reachability::shared().setStatus(pf::NetworkStatus::NotReachable);
    pf::test::signInAs(kMember);
    open();
    EXPECT_EQ(lastToast(), "网络不给力哦");
    EXPECT_FALSE(screen->isNetworkAvailable());
    const std::size_t registrations = kit->pendingRegistrations();
    EXPECT_EQ(registrations, 1u) << "only the view's loading";
    pf::Reachability::shared().reset();
    auto* nav = screen->navigationController();
    nav->pushViewController(std::make_shared<pf::ViewController>(), false);
    drain();
    pf::test::swipeBackFromEdge(window());  // the stand-in screen shows no bar of its own
    ASSERT_EQ(nav->topViewController(), screen);
    EXPECT_TRUE(screen->isNetworkAvailable());
    EXPECT_EQ(kit->pendingRegistrations(), 2u);
}

}  // namespace
