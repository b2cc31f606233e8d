// Two accounts on one phone. The first signs in, looks at every tab and at the screens that
// keep his things (his circles, a shop order, his news subscriptions, wallet, favourites,
// plans) and signs out through 个人信息 as a person does.
// The second signs in while every service but the sign-in fails. Nothing the first was
// shown that a signed-out visitor is not shown as well is on any tab of the second.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "doors/AccountDoors.h"
#include "app/AppDelegate.h"
#include "community/circles/CommunityRootViewController.h"
#include "foundation/Configuration.h"
#include "news/NewsList1ViewController.h"
#include "news/messages/TitleeViewController.h"
#include "personal/InputCodeViewController.h"
#include "reports/archive/NewTopViewController.h"
#include "personal/shop/GoodsDetailVC.h"
#include "screens/HealthCheckNameViewController.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/UserDefaults.h"
#include "platform/sdk/ShopWebKit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "screens/IntroduceView.h"
#include "tests/app/WholeAppFixture.h"
#include "tests/support/Gallery.h"
#include "tests/support/ListDriver.h"
#include "tests/support/OperatorConfiguration.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/UiDriver.h"
#include "tools/DemoOperatorService.h"
#include "tools/OperatorReplies.h"

namespace {

namespace ops = operator_replies;
using namespace pf::test;

constexpr const char* kSecondMobile = "13900139000";
constexpr const char* kSecondAccount = "HY20160002";
constexpr const char* kOrderPage = "<html><head><title>我的订单</title></head><body><p>订单 E201605010017</p>"
                                   "<p>收货人 张伟 13800138000</p></body></html>";

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The second account's sign-in: another member, name and mobile.
std::string secondSignIn() {
    std::string reply = ops::signIn(kSecondAccount);
    replaceAll(reply, "张伟", "李娜");
    replaceAll(reply, "阿伟", "娜娜");
    replaceAll(reply, ops::kMobile, kSecondMobile);
    return reply;
}

class SignOutAcrossAccountsTest : public WholeAppTest {};

TEST_F(SignOutAcrossAccountsTest, NothingOfTheFirstAccountIsShownToTheSecondWhoseServicesFail) {
    launch();
    ASSERT_TRUE(delegate_->customTabBar());

    // What anybody sees signed out.
    const std::set<std::string> visitor = everyTab([&](int tab) {
        if (tab == 0) return shows("更多医生");  // the doctors' strip
        if (tab == 1) return !root<NewsList1ViewController>(1).categoryArray().empty() && newsSettled();
        if (tab == 3) return !root<CommunityRootViewController>(3).recommandArr().empty();
        return true;
    });

    // The first account, every tab loaded for him.
    signInThroughTheForm(ops::kMobile, ops::kPassword);
    std::set<std::string> first = everyTab([&](int tab) {
        switch (tab) {
            case 0: return shows("张伟");
            case 1: return shows("饮食") && !root<NewsList1ViewController>(1).categoryArray().empty() && newsSettled();
            case 2: return kit_->pendingRegistrations() > 0;
            case 3: return !root<CommunityRootViewController>(3).myCircleArr().empty() &&
                           !root<CommunityRootViewController>(3).recommandArr().empty();
            default: return shows("张伟");
        }
    });
    // 商城: registered with the shop, the member opens his order.
    openTab(2);
    while (kit_->answerRegistration(0)) drain();
    pf::WebView* shop = frontWebView(win());
    ASSERT_TRUE(shop);
    ASSERT_TRUE(shop->simulateFinishLoad("<html><head><title>商城首页</title></head><body>首页</body></html>"));
    drain();
    ASSERT_TRUE(shop->simulateNavigation(Configuration::shared().string(ConfigKey::kShopSite) + "v2/trade/order/list"));
    ASSERT_TRUE(shop->simulateFinishLoad(kOrderPage));
    drain();
    ASSERT_TRUE(shows("收货人 张伟 13800138000"));
    for (auto& t : shownTexts()) first.insert(t);

    // 我的: his wallet, favourites and plans, each opened and closed again.
    openTab(4);
    struct Entry {
        std::string title, loaded;  // what the screen shows once its load came in ("" nothing)
    };
    for (const Entry& e : {Entry{"我的财务", "128.50"}, Entry{"我的收藏", ""}, Entry{"健康习惯", ""}}) {
        const std::string& entry = e.title;
        const std::string& loaded = e.loaded;
        ASSERT_TRUE(tapShown(entry)) << entry;
        EXPECT_TRUE(waitFor([&] {
            drain();
            return loaded.empty() || shows(loaded);
        })) << entry;
        advance(1);
        drain();
        for (auto& t : shownTexts()) first.insert(t);
        ASSERT_TRUE(goBack(win())) << entry;
        drain();
    }
    // 社区: one of his circles.
    openTab(3);
    auto& circles = root<CommunityRootViewController>(3);
    const std::string myCircle = circles.myCircleArr().front()->circleName();
    ASSERT_TRUE(selectRow(*circles.tableView(), {0, 0}));
    drain();
    ASSERT_GT(stack(3).viewControllers().size(), 1u);
    advance(1);
    drain();
    for (auto& t : shownTexts()) first.insert(t);
    ASSERT_TRUE(goBack(win()));
    drain();

    // He signs out through 个人信息, as a person does.
    openTab(4);
    tapAt(win(), pf::Point{160, 143});
    drain();
    ASSERT_TRUE(waitFor([&] {
        drain();
        return frontMostShowing(win(), "退出登录", false) != nullptr;
    }));
    if (auto* scroll = frontScrollView(win())) {
        const pf::Rect b = scroll->bounds();
        drag(win(), pf::Point{b.midX(), 400}, pf::Point{b.midX(), 100});
        advance(1);
        drain();
    }
    ASSERT_TRUE(tapShown("退出登录"));
    ASSERT_TRUE(tapDialogButton("确定"));
    drain();
    advance(1);
    drain();
    EXPECT_FALSE(pf::UserDefaults::standard().stringForKey("SQL__LOCAL_HYBH").has_value());

    // The second account: only the sign-in answers; everything else fails.
    OperatorStub second;
    second.onSoap("IsRegisterByMobile", ops::registered(true));
    second.onSoap("ConsultantLogin", secondSignIn());
    second.onSoap("Login", ops::loginKey());
    second.setFallback([](const RecordedRequest&) {
        LoopbackAnswer down;
        down.status = 500;
        down.body = "down";
        return std::optional<LoopbackAnswer>(down);
    });
    pointServicesAt(second.server(), ops::kSoapNamespace);
    signInThroughTheForm(kSecondMobile, "ln654321");
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("SQL__LOCAL_HYBH"), std::optional<std::string>(kSecondAccount));

    const std::set<std::string> next = everyTab([&](int tab) {
        if (tab == 3)
            return root<CommunityRootViewController>(3).recommandState() ==
                   CommunityRootViewController::ListState::Failed;
        if (tab == 1) return !root<NewsList1ViewController>(1).categoryArray().empty() && newsSettled();
        return true;
    }, "sign-out-across-accounts-tab-");

    // The first account's things were on the screens...
    for (const std::string& his : {std::string("张伟"), std::string("饮食"), std::string("128.50"), myCircle})
        EXPECT_TRUE(std::any_of(first.begin(), first.end(), [&](const std::string& t) { return t.find(his) != std::string::npos; }))
            << his;
    // ...and none of what was his alone is on any screen of the second.
    // (A lone count, such as an article's "0" shares, names nobody.)
    std::vector<std::string> leaked;
    for (const std::string& t : next)
        if (first.count(t) && !visitor.count(t) && t.find_first_not_of("0123456789") != std::string::npos)
            leaked.push_back(t);
    EXPECT_TRUE(leaked.empty()) << ::testing::PrintToString(leaked);
    for (const std::string& his : {std::string("张伟"), std::string("HY20160001"), std::string("128.50"), myCircle})
        EXPECT_FALSE(std::any_of(next.begin(), next.end(), [&](const std::string& t) { return t.find(his) != std::string::npos; }))
            << his;
    EXPECT_EQ(next.count("饮食"), 0u);
    for (int tab = 0; tab < 5; ++tab) EXPECT_EQ(stack(tab).viewControllers().size(), 1u) << tab;
}

TEST_F(SignOutAcrossAccountsTest, ASignOutFromAScreenOverATabRootTakesEveryStackBackToItsRoot) {
    // The wallet finds the sign-in lost and signs the member out from where it stands.
    signedInOnMine();
    demo_->failNext("GetMyAccount", "您的登录已失效");
    ASSERT_TRUE(tapShown("我的财务"));
    ASSERT_TRUE(waitFor([&] {
        drain();
        return !pf::UserDefaults::standard().stringForKey("SQL__LOCAL_HYBH").has_value();
    }));
    drain();
    for (int tab = 0; tab < 5; ++tab) EXPECT_EQ(stack(tab).viewControllers().size(), 1u) << tab;
    EXPECT_FALSE(shows("张伟"));
    EXPECT_TRUE(shows("点击快速登入"));
}

TEST_F(SignOutAcrossAccountsTest, ASessionTheServerEndsIsASignOutLikeHisOwn) {
    // 我的 > 我的财务 > 使用优惠码, over his balance.
    signedInOnMine();
    ASSERT_TRUE(tapShown("我的财务"));
    ASSERT_TRUE(showsSoon("128.50"));
    // 使用优惠码 is below the fold of the wallet's list.
    auto* wallet = dynamic_cast<pf::TableView*>(findView(win(), [](const pf::View& v) {
        return dynamic_cast<const pf::TableView*>(&v) != nullptr;
    }, true));
    ASSERT_TRUE(wallet && selectRow(*wallet, {2, 2}));
    drain();
    auto* code = field("    请输入体验码或邀请码");
    ASSERT_TRUE(code && tap(*code));
    ASSERT_TRUE(type(*code, "YH2016EXPIRED"));
    // Meanwhile the server has ended his session: the code's reply asks him to sign in again.
    demo_->failNext("MemberUseRegCode", "登录已失效，请重新登录");
    ASSERT_TRUE(tapShown("提交"));
    advance(1);
    drain();

    EXPECT_EQ(toastTexts().back(), "登录已失效，请重新登录");
    for (int tab = 0; tab < 5; ++tab) EXPECT_EQ(stack(tab).viewControllers().size(), 1u) << tab;
    auto& d = pf::UserDefaults::standard();
    EXPECT_FALSE(d.stringForKey("SQL__LOCAL_HYBH").has_value());
    EXPECT_FALSE(d.stringForKey("APP_Mobile_Number").has_value());
    // Nothing of him on any tab.
    const std::set<std::string> after = everyTab([](int) { return true; }, "session-ended-tab-");
    for (const std::string& his : {std::string("张伟"), std::string("HY20160001"), std::string("128.50")})
        EXPECT_FALSE(std::any_of(after.begin(), after.end(), [&](const std::string& t) { return t.find(his) != std::string::npos; }))
            << his;
    openTab(4);
    EXPECT_TRUE(shows("点击快速登入"));
    // 首页's 查报告 asks a visitor for a mobile number: none is filled in for him.
    openTab(0);
    ASSERT_TRUE(tap(*root<NewTopViewController>(0).rightBarButton()));
    drain();
    ASSERT_TRUE(tapShown("查报告"));
    advance(1);
    drain();
    auto* number = field("请输入手机号码");
    ASSERT_TRUE(number) << describe(win());
    EXPECT_EQ(number->text(), "");
}

TEST_F(SignOutAcrossAccountsTest, TheCommunityServersRefusalIsToldAsTheProfilesFailureAndSignsNobodyOut) {
    // 社区 with his circles, then 我的 > 个人社区 with his community head.
    signedInOnMine();
    openTab(3);
    ASSERT_TRUE(waitFor([&] {
        drain();
        return !root<CommunityRootViewController>(3).myCircleArr().empty();
    }));
    openTab(4);
    ASSERT_TRUE(tapShown("个人社区"));
    ASSERT_TRUE(showsSoon("每天走一万步"));  // his signature
    // The community server refuses his profile in its own form ("result" other than
    // "success"): it keeps no session of his to end, so its refusal is told as the profile's
    // failure and his operator sign-in stays.
    demo_->failNext("yhHomeServer/zero/getPersonInfo_PersonalCenter.do", DemoOperatorService::Failure::SignInLost);
    const std::size_t toldBefore = toastTexts().size();
    ASSERT_TRUE(tapShown("个人资料")) << describe(win());
    ASSERT_TRUE(waitFor([&] {
        drain();
        return toastTexts().size() > toldBefore;
    }));
    // Whatever else the refusal brings has come before it is judged.
    EXPECT_TRUE(pf::OutsideWork::runMainLoopUntilIdle());
    drain();
    const auto told = toastTexts();
    EXPECT_EQ(std::vector<std::string>(told.begin() + std::ptrdiff_t(toldBefore), told.end()),
              std::vector<std::string>{"网络不给力"});
    EXPECT_TRUE(AccountDoors::installed().isSignedIn());
    EXPECT_TRUE(pf::UserDefaults::standard().stringForKey("SQL__LOCAL_HYBH").has_value());
}

TEST_F(SignOutAcrossAccountsTest, ASignOutTakesAwayTheScreensPresentedOverTheTabs) {
    launch();
    signInThroughTheForm(ops::kMobile, ops::kPassword);
    // A report message opens the find screen over the tabs; he types his name into it. A
    // second message opens its page over that one, about him.
    delegate_->receiveRemoteNotification({{"YS", pf::Value("Report")}}, pf::ApplicationState::Inactive);
    drain();
    auto* find = dynamic_cast<HealthCheckNameViewController*>(presentedController(win()));
    ASSERT_TRUE(find) << describe(win());
    ASSERT_TRUE(tap(*find->nameTextField()->obTextField()));
    ASSERT_TRUE(type(*find->nameTextField()->obTextField(), "张伟"));
    delegate_->receiveRemoteNotification({{"WZ", pf::Value("www.example-operator.cn/msg/1.html")}},
                                         pf::ApplicationState::Inactive);
    drain();
    auto* page = dynamic_cast<TitleeViewController*>(presentedController(win()));
    ASSERT_TRUE(page) << describe(win());
    ASSERT_TRUE(page->webView()->simulateFinishLoad("<p>张伟 您的体检报告已出</p>"));
    drain();
    ASSERT_TRUE(shows("张伟 您的体检报告已出"));
    ASSERT_TRUE(delegate_->customTabBar()->isHidden());

    // His sign-in is found lost by a reply behind them.
    AccountDoors::installed().signOut();
    drain();
    advance(1);
    drain();
    EXPECT_FALSE(presentedController(win())) << describe(win());
    EXPECT_FALSE(shows("张伟")) << describe(win());
    // The home is back under the tab bar, signed out.
    EXPECT_FALSE(delegate_->customTabBar()->isHidden());
    openTab(4);
    EXPECT_TRUE(shows("点击快速登入"));
}

}  // namespace
