#include "app/AppDelegate.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "account/GesturePasswordStore.h"
#include "account/LoginAccount.h"
#include "app/ShellScreens.h"
#include "account/SudokuLockViewController.h"
#include "app/isPushModel.h"
#include "doors/PersonalDoors.h"
#include "screens/HealthCheckNameViewController.h"
#include "foundation/SignedInAccount.h"
#include "foundation/ui/ActivityIndicatorView.h"
#include "foundation/ui/NewsCategoryButton.h"
#include "platform/core/NotificationCenter.h"
#include "news/NewsContentDetailViewController.h"
#include "news/messages/TitleeViewController.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/LocalNotificationCenter.h"
#include "platform/sdk/PushClient.h"
#include "platform/sdk/SystemSound.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/Toast.h"
#include "services/GetGUID.h"
#include "services/ServiceStore.h"
#include "tests/services/ServiceTestSupport.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/UiDriver.h"
#include "tools/OperatorReplies.h"
#include "tests/support/Gallery.h"
#include "tests/support/FullDisk.h"

namespace {

namespace ops = operator_replies;
using namespace pf::test;
pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

// Whether a view shows the named picture.
testing::AssertionResult shows(const std::shared_ptr<pf::Image>& shown, const char* name) {
    return samePicture(shown.get(), pf::Image::imageNamed(name).get());
}

class AppDelegateTest : public servicetest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        Configuration::shared().set(ConfigKey::kUpdateHost, server.baseUrl());
        server.answer("/apk/iphoneyhnl.xml", 200, "text/xml", ops::versionFile());
        storeFreshKey("KEY");
        answerSoap("YHJK_BGLR.asmx", "GetMemberList", ops::family());
        answerSoap("YHJK_BGLR.asmx", "GetReportList", ops::holderReports());
        answerDoctorStrip();
    }
    // The report home's doctor strip (it tells a failure with a toast).
    void answerDoctorStrip() {
        server.answer("/InterFace/WebService/WebApi.aspx", 200, "application/json", ops::coverDoctors());
    }
    void TearDown() override {
        pf::Application::shared().setDelegate(nullptr);
        delegate_.reset();
        ServiceTest::TearDown();
    }

    // A start as a phone makes it; returns the shell.
    AppDelegate& launch(pf::Dict options = {}) {
        if (delegate_) pf::Application::shared().setDelegate(nullptr);
        pf::Application::resetForTesting();
        delegate_ = std::make_unique<AppDelegate>();
        pf::Application::shared().setDelegate(delegate_.get());
        pf::Application::shared().launch(options);
        drain();
        return *delegate_;
    }
    void signedInBefore() {
        defaults().setObject(pf::Value("37"), "Local_Verson_Code");
        defaults().setObject(pf::Value(ops::kMobile), "APP_Mobile_Number");
        pf::SecureStore::shared().set(SignInKey::kPassword, ops::kPassword);
    }
    // The sign-in restore's answer waits until the promise is kept.
    std::promise<void> holdSignIn() {
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        server.setFallback([released](const pf::test::RecordedRequest& r) -> std::optional<pf::test::LoopbackAnswer> {
            if (r.path != "/InterFace/WebService/Consultant.asmx") return std::nullopt;
            released.wait_for(std::chrono::seconds(10));
            return pf::test::LoopbackAnswer{200, "text/xml; charset=utf-8", ops::signIn(), {}, 0};
        });
        return release;
    }
    pf::Window& win() { return *delegate_->window(); }
    NewsCategoryButton* tabButton(int tag) {
        return delegate_->customTabBar() ? dynamic_cast<NewsCategoryButton*>(delegate_->customTabBar()->viewWithTag(tag))
                                         : nullptr;
    }
    int selectedTab() { return delegate_->tabBarController()->selectedIndex(); }
    std::string presentedTitle() {
        auto* c = presentedController(win());
        return c && c->title() ? *c->title() : "";
    }
    // Swipes the guide one page on, as a finger does.
    void swipeGuide() {
        const pf::Rect b = win().bounds();
        drag(win(), pf::Point{b.width() * 0.8, b.midY()}, pf::Point{b.width() * 0.1, b.midY()});
        advance(pf::ScrollView::kDecelerationDuration + 0.001);
    }

    std::unique_ptr<AppDelegate> delegate_;
};

TEST_F(AppDelegateTest, FirstStartShowsTheGuideOncePerVersionAndEndsOnTheHomeTab) {
    auto& shell = launch();
    ASSERT_TRUE(shell.guideView());
    EXPECT_FALSE(shell.customTabBar());
    EXPECT_EQ(defaults().stringForKey("Local_Verson_Code"), "37");
    EXPECT_EQ(defaults().stringForKey("HRSQL_Update_Time_Str"), "2010-11-14 16:26:36");
    ASSERT_TRUE(screenshot(win(), pf::test::galleryPath("shell-guide-first")));
    auto guide = pf::Image::imageWithContentsOfFile(pf::test::galleryPath("shell-guide-first"));
    ASSERT_TRUE(guide);

    // Four pictures: each swipe moves the black dot; reaching the last one closes the guide.
    swipeGuide();
    auto* dot = dynamic_cast<pf::ImageView*>(shell.guideView()->viewWithTag(1001));
    ASSERT_TRUE(dot);
    EXPECT_TRUE(shows(dot->image(), "focus_black.PNG"));
    swipeGuide();
    swipeGuide();
    ASSERT_TRUE(shell.guideView());
    swipeGuide();
    EXPECT_FALSE(shell.guideView());
    EXPECT_FALSE(shell.customTabBar());  // built 0.02 s later
    advance(0.05);
    ASSERT_TRUE(shell.customTabBar());
    EXPECT_EQ(selectedTab(), 0);
    EXPECT_TRUE(tabButton(100)->isSelected());
    EXPECT_EQ(win().backgroundColor(), pf::Color::whiteColor());

    // The next start of this version goes straight to the tabs.
    for (const char* mark : {"37", "38"}) {
        defaults().setObject(pf::Value(mark), "Local_Verson_Code");
        auto& again = launch();
        EXPECT_FALSE(again.guideView()) << mark;
        EXPECT_TRUE(again.customTabBar()) << mark;
    }
    defaults().setObject(pf::Value("36"), "Local_Verson_Code");
    EXPECT_TRUE(launch().guideView());
}

// A guide picture is several megabytes decoded: only the page in view holds one, the next
// once a swipe brings it in, and none is left once the guide has gone.
TEST_F(AppDelegateTest, TheGuideDecodesAPictureAsItsPageComesIntoViewAndDropsThemAllWhenItGoes) {
    auto& shell = launch();
    ASSERT_EQ(shell.guidePages().size(), 5u);
    auto decoded = [&] {
        std::vector<bool> out;
        for (const auto& page : shell.guidePages()) out.push_back(page->image() != nullptr);
        return out;
    };
    EXPECT_EQ(decoded(), (std::vector<bool>{true, false, false, false, false}));
    swipeGuide();
    EXPECT_EQ(decoded(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_TRUE(shows(shell.guidePages()[1]->image(),
                      AppDelegate::guidePictures(pf::Window::screenBounds().height())[1].c_str()));
    swipeGuide();
    swipeGuide();
    EXPECT_EQ(decoded(), (std::vector<bool>{true, true, true, true, false}));
    std::vector<std::weak_ptr<pf::Image>> pictures;
    for (const auto& page : shell.guidePages()) pictures.push_back(page->image());
    swipeGuide();  // the last page closes the guide
    EXPECT_FALSE(shell.guideView());
    EXPECT_TRUE(shell.guidePages().empty());
    for (std::size_t i = 0; i < pictures.size(); ++i) EXPECT_TRUE(pictures[i].expired()) << i;
    advance(0.05);
    EXPECT_TRUE(shell.customTabBar());
}

TEST_F(AppDelegateTest, GuideAndSplashPicturesFollowTheScreenHeight) {
    EXPECT_EQ(AppDelegate::guidePictures(480).front(), "4s-1");
    EXPECT_EQ(AppDelegate::guidePictures(480).back(), "Default");
    EXPECT_EQ(AppDelegate::guidePictures(568).front(), "help1_6plus.jpg");
    EXPECT_EQ(AppDelegate::guidePictures(568).back(), "Default-568h");
    for (auto [height, name] : std::initializer_list<std::pair<double, const char*>>{
             {480, "iphone4s"}, {568, "iphone5s"}, {667, "iphone6"}, {736, "iphone6plus"}})
        EXPECT_EQ(AppDelegate::splashPicture(height), name) << height;
}

TEST_F(AppDelegateTest, VersionCheckOffersOrForcesTheUpdate) {
    struct Case {
        const char* name;
        int status;
        std::string file;
        std::optional<std::string> title;
        std::vector<std::string> buttons;
    } cases[] = {
        {"same version", 200, ops::versionFile(37), std::nullopt, {}},
        {"newer, compulsory", 200, ops::versionFile(38, "true\n"), "更新版本", {"版本升级"}},
        {"newer, optional", 200, ops::versionFile(38, "false"), std::nullopt, {"确定", "取消"}},
        {"no file", 404, "", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        defaults().setObject(pf::Value("37"), "Local_Verson_Code");
        server.answer("/apk/iphoneyhnl.xml", c.status, "text/xml", c.file);
        launch();
        auto dialog = visibleDialog();
        if (c.buttons.empty()) {
            EXPECT_FALSE(dialog) << c.name;
            continue;
        }
        ASSERT_TRUE(dialog) << c.name;
        EXPECT_EQ(dialogTitle(), c.title) << c.name;
        EXPECT_EQ(dialogMessage(), "1. 报告解读更清晰\n2. 修复已知问题") << c.name;
        EXPECT_EQ(dialogButtonTitles(), c.buttons) << c.name;
        ASSERT_TRUE(tapDialogButton(0));
        EXPECT_EQ(pf::Application::shared().openedURLs().size(), 1u) << c.name;
    }
}

TEST_F(AppDelegateTest, PasswordRestoreSignsInBehindTheSplash) {
    signedInBefore();
    // The server holds its answer until the test has looked at the waiting state.
    std::promise<void> release = holdSignIn();
    auto& shell = launch();
    // Until the answer: signed out, the splash over everything.
    EXPECT_EQ(defaults().stringForKey("isload"), "0");
    ASSERT_TRUE(shell.splashView());
    EXPECT_EQ(win().subviews().back(), shell.splashView());

    release.set_value();
    ASSERT_TRUE(waitFor([&] { return !shell.splashView(); }));
    EXPECT_TRUE(LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes());
    EXPECT_EQ(defaults().objectForKey("DoctorDict")->text("XM"), "张伟");
    EXPECT_TRUE(waitFor([&] { return defaults().objectForKey("Return_Report_Number").has_value(); }));
}

TEST_F(AppDelegateTest, ThePreviousRunsSignInTouchesNoReportTimesUntilTheRestoreAnswers) {
    // The last run ended signed in, its report lists downloaded a while ago.
    signedInBefore();
    defaults().setObject(pf::Value("1"), "isload");
    defaults().setObject(pf::Value(ops::kAccount), SignedInAccount::kMemberNumberKey);
    const pf::Value times(pf::Array{pf::Value("2016-06-01 08:00:00"), pf::Value("2016-06-01 08:00:05")});
    defaults().setObject(times, "AllMember_UpdateTime_List");
    std::promise<void> release = holdSignIn();
    auto& shell = launch();
    ASSERT_TRUE(shell.splashView());
    // The report home is in front, signed out until the restore answers: the times stay.
    EXPECT_EQ(selectedTab(), 0);
    EXPECT_EQ(defaults().stringForKey("isload"), "0");
    EXPECT_EQ(defaults().objectForKey("AllMember_UpdateTime_List"), times);
    EXPECT_TRUE(requestsTo("YHJK_BGLR.asmx").empty());

    release.set_value();
    ASSERT_TRUE(waitFor([&] { return !shell.splashView(); }));
    EXPECT_TRUE(LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes());
    EXPECT_NE(defaults().objectForKey("AllMember_UpdateTime_List"), times);
}

TEST_F(AppDelegateTest, PasswordRestoreFailures) {
    struct Case {
        const char* name;
        std::string reply;
        int status;
        std::optional<std::string> toast;
    } cases[] = {
        {"refused", ops::signInRefused("密码已修改，请重新登录"), 200, "密码已修改，请重新登录"},
        // No answer leaves him signed out for this run: he is told, once, and not signed
        // out for good.
        {"no connection", "", 500, "网络不给力哦"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Toast::resetForTesting();
        signedInBefore();
        defaults().setObject(pf::Value("1"), "isload");
        answerSoap("Consultant.asmx", "ConsultantLogin", c.reply, c.status);
        auto& shell = launch();
        ASSERT_TRUE(waitFor([&] { return !shell.splashView(); }));
        // What else the start asks has come and gone: the member was told once.
        waitFor([] { return false; }, 0.3);
        advance(1);
        drain();
        EXPECT_EQ(defaults().stringForKey("isload"), "0");
        EXPECT_FALSE(defaults().objectForKey("DoctorDict"));
        // The stored account stays, so the next start tries again; no sign-out ran.
        EXPECT_EQ(defaults().stringForKey("APP_Mobile_Number"), ops::kMobile);
        EXPECT_EQ(pf::SecureStore::shared().get(SignInKey::kPassword), ops::kPassword);
        EXPECT_FALSE(defaults().objectForKey("MObile_number_Resign"));
        const auto& toasts = pf::Toast::shownToasts();
        if (c.toast) {
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_EQ(toasts[0].text, *c.toast);
            EXPECT_EQ(toasts[0].position, pf::ToastPosition::Center);
        } else {
            EXPECT_TRUE(toasts.empty());
        }
    }
}

TEST_F(AppDelegateTest, AStoredGesturePatternShowsTheLockBeforeTheTabs) {
    defaults().setObject(pf::Value("37"), "Local_Verson_Code");
    pf::SecureStore::shared().set(SignInKey::kGesturePattern, "14789");
    auto& shell = launch();
    auto* lock = presentedController(win());
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->className(), "SudokuLockViewController");
    EXPECT_FALSE(shell.customTabBar());

    // Without a pattern the tabs come at once.
    pf::SecureStore::shared().remove(SignInKey::kGesturePattern);
    auto& plain = launch();
    EXPECT_FALSE(presentedController(win()));
    EXPECT_TRUE(plain.customTabBar());
}

// The start-up lock of a signed-in member whose pattern is the middle dot.
class StartUpLockTest : public AppDelegateTest {
protected:
    AppDelegate& launchLocked() {
        signedInBefore();
        answerSoap("Consultant.asmx", "ConsultantLogin", ops::signIn());
        return launch();
    }
    // Relaunches as after the application ended: nothing kept in memory.
    AppDelegate& restart() {
        pf::SecureStore::resetForTesting();
        return launch();
    }
    SudokuLockViewController* lock() { return dynamic_cast<SudokuLockViewController*>(presentedController(win())); }
    // A finger on one dot of the pad: a one-dot pattern.
    void draw(int dot) {
        auto& pad = lock()->lockview();
        tapAt(win(), pad.convertPoint_toView(pad.centerOfDot(dot), nullptr));
        drain();
    }
    bool restoreSent() {
        for (const auto& r : server.requests())
            if (r.path == "/InterFace/WebService/Consultant.asmx") return true;
        return false;
    }
    // A finger on the notice's button: the notice stands over the main interface made
    // behind it, so the finger reaches it and it goes.
    void fingerOnNoticeButton() {
        pf::View* ok = findByText(win(), "确定");
        ASSERT_TRUE(ok);
        EXPECT_TRUE(tap(*ok)) << "the notice is covered";
        drain();
        EXPECT_FALSE(visibleDialog());
    }
};

TEST_F(StartUpLockTest, OnlyThePatternPassesItAndNothingOfTheMemberIsMadeBehindIt) {
    pf::SecureStore::shared().set(SignInKey::kGesturePattern, "5");
    auto& shell = launchLocked();
    ASSERT_TRUE(lock());
    advance(1);
    drain();

    // Behind the lock: the empty start-up screen, no stacks, no sign-in restore, no splash.
    EXPECT_NE(pf::rootViewController(win()), shell.tabBarController());
    EXPECT_TRUE(shell.tabBarController()->viewControllers().empty());
    EXPECT_FALSE(restoreSent());
    EXPECT_FALSE(shell.splashView());
    EXPECT_EQ(describe(win()).find("首页"), std::string::npos) << describe(win());

    // Neither back, a tab, a swipe across the screen's edge nor a push takes it away.
    EXPECT_FALSE(goBack(win()));
    EXPECT_FALSE(switchTab(win(), 0));
    drag(win(), pf::Point{2, 40}, pf::Point{300, 40});
    drain();
    shell.receiveRemoteNotification({{"YS", pf::Value("Z")}, {"ID", pf::Value("N9")}}, pf::ApplicationState::Inactive);
    shell.receiveRemoteNotification({{"YS", pf::Value("页")}, {"WZ", pf::Value("www.example-operator.cn/1.html")}},
                                    pf::ApplicationState::Inactive);
    advance(3);
    drain();
    ASSERT_TRUE(lock());
    EXPECT_EQ(lock()->presentedViewController(), nullptr);
    EXPECT_TRUE(shell.tabBarController()->viewControllers().empty());

    // The right pattern: the member's screens, the restore, then the push held meanwhile.
    draw(5);
    advance(1);
    drain();
    EXPECT_EQ(pf::rootViewController(win()), shell.tabBarController());
    ASSERT_TRUE(shell.customTabBar());
    EXPECT_TRUE(waitFor([&] { return restoreSent(); }));
    auto* page = dynamic_cast<TitleeViewController*>(presentedController(win()));
    ASSERT_TRUE(page) << "the last push opens its page once the lock is passed";
    EXPECT_EQ(page->urlString(), "http://www.example-operator.cn/1.html");
}

TEST_F(StartUpLockTest, ForgettingThePatternLeavesItsNoticeOverTheSignedOutShell) {
    pf::SecureStore::shared().set(SignInKey::kGesturePattern, "5");
    auto& shell = launchLocked();
    pf::View* forget = findByText(win(), "忘记手势密码");
    ASSERT_TRUE(forget);
    ASSERT_TRUE(tap(*forget));
    drain();
    EXPECT_FALSE(lock());
    EXPECT_EQ(dialogTitle(), "已注销该用户登录，手势密码已重置");
    fingerOnNoticeButton();
    EXPECT_EQ(pf::rootViewController(win()), shell.tabBarController());
}

TEST_F(StartUpLockTest, WrongPatternsCountAcrossRestartsUntilARightOne) {
    // Four wrong, a restart: one more wrong signs out, and the pattern and its count go.
    pf::SecureStore::shared().set(SignInKey::kGesturePattern, "5");
    launchLocked();
    for (int i = 0; i < 4; ++i) draw(1);
    restart();
    ASSERT_TRUE(lock());
    EXPECT_EQ(lock()->nRetryTimesRemain(), 1);
    draw(1);
    EXPECT_EQ(dialogMessage(), "超过最大次数，为保护用户隐私，已自动注销登录");
    EXPECT_FALSE(lock());
    EXPECT_FALSE(pf::SecureStore::shared().get(SignInKey::kGesturePattern));
    EXPECT_EQ(GesturePasswordStore::wrongTries(), 0);
    EXPECT_FALSE(pf::SecureStore::shared().get(SignInKey::kPassword));
    fingerOnNoticeButton();
    restart();
    EXPECT_FALSE(lock());

    // Four wrong, a restart, the right one: the count starts again from five.
    pf::SecureStore::shared().set(SignInKey::kGesturePattern, "5");
    launchLocked();
    for (int i = 0; i < 4; ++i) draw(9);
    restart();
    draw(5);
    EXPECT_FALSE(lock());
    EXPECT_EQ(GesturePasswordStore::wrongTries(), 0);
    restart();
    ASSERT_TRUE(lock());
    EXPECT_EQ(lock()->tipLable().text(), "请绘制解锁密码");
    for (int i = 0; i < 4; ++i) draw(9);
    EXPECT_TRUE(lock()) << "four wrong after a right one leave the last try";
    EXPECT_EQ(lock()->tipLable().text(), "最后的机会咯>_<!");

    // Tries used up by a start that ended before its sign-out: the next drawing signs out,
    // even the right one.
    GesturePasswordStore::setWrongTries(5);
    restart();
    draw(5);
    EXPECT_EQ(dialogMessage(), "超过最大次数，为保护用户隐私，已自动注销登录");
    EXPECT_FALSE(pf::SecureStore::shared().get(SignInKey::kGesturePattern));
}

TEST_F(AppDelegateTest, NoStoredAccountSendsNothingAndShowsNoSplash) {
    defaults().setObject(pf::Value("37"), "Local_Verson_Code");
    defaults().setObject(pf::Value("(null)"), "APP_Mobile_Number");
    pf::SecureStore::shared().set(SignInKey::kPassword, ops::kPassword);
    server.clear();
    auto& shell = launch();
    EXPECT_FALSE(shell.splashView());
    waitFor([] { return false; }, 0.2);
    EXPECT_TRUE(requestsTo("Consultant.asmx").empty());
}

TEST_F(AppDelegateTest, SocialRestoreSignsInOnlyWithAnAccount) {
    struct Case {
        const char* name;
        std::string answer;
        int status;
        bool signedIn;
        std::optional<std::string> toast;
    } cases[] = {
        {"bound account", ops::socialSignIn(), 200, true, std::nullopt},
        {"no account number", R"({"ReturnSuccess":1,"HYBH":"","HYJBXX":{"HYBH":"","SJHM":""}})", 200, false, "登录异常"},
        {"refused", R"({"ReturnSuccess":0,"ReturnMsg":"失败"})", 200, false, "登录异常"},
        // The operator's refusal is no sign-in, whatever record it carries.
        {"the operator's refusal", R"({"ReturnSuccess":-1,"ReturnMsg":"系统维护中","HYJBXX":{"HYBH":"HY20160001","SJHM":"13800138000"}})",
         200, false, "登录异常"},
        {"no connection", "", 500, false, "网络不给力哦"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Toast::resetForTesting();
        defaults().setObject(pf::Value("37"), "Local_Verson_Code");
        defaults().setObject(pf::Value("1"), "IS_ThirdLogin");
        defaults().setObject(pf::Value("0"), "DLType");
        defaults().setObject(pf::Value("QQ-OPENID-1"), "OpenId");
        pf::SecureStore::shared().set(SignInKey::kAccessToken, "TOKEN-1");
        server.clear();
        server.answer("/InterFace/WebService/Api.aspx", c.status, "application/json", c.answer);
        answerDoctorStrip();
        launch();
        ASSERT_TRUE(server.waitForRequests(1));
        ASSERT_TRUE(waitFor([&] { return LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes() == c.signedIn &&
                                         pf::Toast::shownToasts().size() == (c.toast ? 1u : 0u); },
                            2));
        if (c.toast) {
            EXPECT_EQ(pf::Toast::shownToasts()[0].text, *c.toast);
        }
        EXPECT_EQ(defaults().stringForKey("IS_ThirdLogin"), "1");
        EXPECT_EQ(pf::SecureStore::shared().get(SignInKey::kAccessToken), "TOKEN-1");
        defaults().setObject(pf::Value("0"), "isload");
    }
}

TEST_F(AppDelegateTest, TabButtonsSelectTheirStackAndDots) {
    defaults().setObject(pf::Value("37"), "Local_Verson_Code");
    auto& shell = launch();
    ASSERT_TRUE(tap(*tabButton(102)));
    drain();
    EXPECT_EQ(selectedTab(), 2);
    EXPECT_EQ(shell.btnTag(), 102);
    EXPECT_TRUE(tabButton(102)->isSelected());
    EXPECT_FALSE(tabButton(100)->isSelected());
    EXPECT_TRUE(shows(tabButton(102)->imgView()->image(), "shagncheng0"));

    // The 我的 dot: a personal custom message lights it; another message does not.
    auto push = pf::InProcessPushClient::installed();
    push->deliverCustomMessage("通知", "系统消息", pf::Dict{{"YS", pf::Value("X")}});
    drain();
    EXPECT_TRUE(tabButton(104)->pointView()->isHidden());
    push->deliverCustomMessage("提醒", "您有一条新的私信", pf::Dict{{"YS", pf::Value("F")}});
    drain();
    EXPECT_EQ(defaults().stringForKey("ispushValue"), "1");
    EXPECT_FALSE(tabButton(104)->pointView()->isHidden());
    shell.hideOrShowPointView(104, true);
    EXPECT_TRUE(tabButton(104)->pointView()->isHidden());

    // A later start shows the stored dot again.
    launch();
    EXPECT_FALSE(tabButton(104)->pointView()->isHidden());
    EXPECT_TRUE(screenshot(win(), pf::test::galleryPath("shell-tabbar-dot")));
}

TEST_F(AppDelegateTest, PushesAreRoutedByKind) {
    defaults().setObject(pf::Value("37"), "Local_Verson_Code");
    auto& shell = launch();
    auto open = [&](pf::Dict payload) {
        shell.receiveRemoteNotification(payload, pf::ApplicationState::Inactive);
        drain();
    };

    open({{"YS", pf::Value("Z")}, {"ID", pf::Value("N20160615")}, {"aps", pf::Value(pf::Dict{{"alert", pf::Value("新资讯")}})}});
    EXPECT_EQ(selectedTab(), 1);
    EXPECT_EQ(shell.btnTag(), 101);
    // The news tab took the article's number and opened it.
    EXPECT_EQ(isPushModel::shareInstance().dicIsPushUserInfo().find("ID")->description(), "");
    auto* article = dynamic_cast<PushNewsViewController*>(visibleController(win()));
    ASSERT_TRUE(article);
    EXPECT_EQ(article->model().idText(), "N20160615");
    ASSERT_TRUE(goBack(win()));
    EXPECT_EQ(defaults().objectForKey("Receive_Remote_Notification")->text("YS"), "Z");

    for (const char* quiet : {"TZ", "XX"}) {
        open({{"YS", pf::Value(quiet)}});
        EXPECT_FALSE(presentedController(win())) << quiet;
    }

    // A report message while signed out is dropped; the payload stays stored.
    open({{"YS", pf::Value("Report")}, {"WZ", pf::Value(server.url("push/confirm"))}});
    EXPECT_FALSE(presentedController(win()));
    EXPECT_FALSE(defaults().objectForKey("YHNL_UserName_AddReport"));

    // Signed in: confirmed to the server and marked for the find screen.
    server.answer("/push/confirm", 200, "application/json", "{}");
    server.clear();
    defaults().setObject(pf::Value("1"), "isload");
    defaults().setObject(pf::Value(pf::Dict{{"HYBH", pf::Value(ops::kAccount)}}), "DoctorDict");
    open({{"YS", pf::Value("Report")}, {"WZ", pf::Value(server.url("push/confirm"))}});
    EXPECT_EQ(defaults().stringForKey("YHNL_UserName_AddReport"), "1");
    // (The report home, signed in now, may ask for its doctors meanwhile.)
    EXPECT_TRUE(waitFor([&] {
        for (const auto& r : server.requests())
            if (r.path == "/push/confirm") return true;
        return false;
    }));
    // The screen it opens: the find screen, told it came from a push.
    auto find = std::dynamic_pointer_cast<HealthCheckNameViewController>(ShellScreens::makeFindReportScreen("push"));
    ASSERT_TRUE(find);
    EXPECT_EQ(find->pushTag(), std::optional<std::string>("push"));
    if (auto* still = presentedController(win())) still->dismissViewControllerAnimated(false);
    drain();

    // Any other kind (or none): the page of its address, titled with the alert text.
    open({{"WZ", pf::Value("www.example-operator.cn/news/1.html")}});
    auto* page = dynamic_cast<TitleeViewController*>(presentedController(win()));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "你有一条新消息，请注意查收");
    EXPECT_EQ(page->urlString(), "http://www.example-operator.cn/news/1.html");
    EXPECT_TRUE(shell.customTabBar()->isHidden());
    // Its back button closes it once the page has loaded.
    ASSERT_TRUE(page->webView()->simulateFinishLoad("<p>新消息</p>"));
    ASSERT_TRUE(tap(*page->leftBarButton()));
    drain();
    EXPECT_FALSE(presentedController(win()));
}

TEST_F(AppDelegateTest, APushInFrontIsOfferedUnlessTheNewsTabShows) {
    defaults().setObject(pf::Value("37"), "Local_Verson_Code");
    auto& shell = launch();
    const pf::Dict news{{"YS", pf::Value("Z")}, {"ID", pf::Value("N1")}, {"aps", pf::Value(pf::Dict{{"alert", pf::Value("两会健康提案")}})}};

    pf::Application::shared().deliverRemoteNotification(news);
    ASSERT_TRUE(visibleDialog());
    EXPECT_EQ(dialogTitle(), "悠衡家园消息");
    EXPECT_EQ(dialogMessage(), "两会健康提案");
    ASSERT_TRUE(tapDialogButton("取消"));
    EXPECT_EQ(selectedTab(), 0);

    pf::Application::shared().deliverRemoteNotification(news);
    ASSERT_TRUE(tapDialogButton("查看"));
    drain();
    EXPECT_EQ(selectedTab(), 1);

    // On the news tab nothing is shown or routed.
    isPushModel::shareInstance().setDicIsPushUserInfo(pf::Dict{{"ID", pf::Value("")}});
    pf::Application::shared().deliverRemoteNotification(news);
    EXPECT_FALSE(visibleDialog());
    EXPECT_EQ(isPushModel::shareInstance().dicIsPushUserInfo().find("ID")->description(), "");
    EXPECT_EQ(shell.btnTag(), 101);
}

TEST_F(AppDelegateTest, ALaunchPushWaitsForTheMainInterface) {
    // First start: the guide shows first; the push is routed once the tabs exist.
    const pf::Dict payload{{"YS", pf::Value("Z")}, {"ID", pf::Value("N7")}};
    auto& shell = launch(pf::Dict{{AppDelegate::kLaunchRemoteNotificationKey, pf::Value(payload)}});
    ASSERT_TRUE(shell.guideView());
    EXPECT_EQ(isPushModel::shareInstance().dicIsPushUserInfo().find("ID")->description(), "");
    for (int i = 0; i < 4; ++i) swipeGuide();
    advance(0.05);
    drain();
    EXPECT_EQ(selectedTab(), 1);
    auto* article = dynamic_cast<PushNewsViewController*>(visibleController(win()));
    ASSERT_TRUE(article) << "the news tab opens the pushed article";
    EXPECT_EQ(article->model().idText(), "N7");
    EXPECT_EQ(pf::InProcessPushClient::installed()->calls("remote").size(), 1u);
}

TEST_F(AppDelegateTest, TheActivityViewShowsWhileABlockingCallStartsAndGoesBackHalfASecondLater) {
    defaults().setObject(pf::Value("37"), "Local_Verson_Code");
    auto& shell = launch();
    ASSERT_TRUE(shell.activityView());
    auto place = [&](const pf::View* v) {
        const auto& all = win().subviews();
        return std::find_if(all.begin(), all.end(), [&](const auto& s) { return s.get() == v; }) - all.begin();
    };
    EXPECT_EQ(place(shell.activityView().get()), 0);
    // The blocking client announces its request from a worker thread.
    std::thread([] { pf::NotificationCenter::defaultCenter().post("creatNetView"); }).join();
    drain();
    EXPECT_GT(place(shell.activityView().get()), place(shell.customTabBar().get()));
    EXPECT_FALSE(shell.activityView()->isHidden());
    advance(0.5);
    EXPECT_EQ(place(shell.activityView().get()), 0);
    EXPECT_TRUE(shell.activityView()->isHidden());
}

TEST_F(AppDelegateTest, BecomingActiveDropsAnExpiredLoginKey) {
    defaults().setObject(pf::Value("37"), "Local_Verson_Code");
    launch();
    auto& app = pf::Application::shared();
    struct Case {
        const char* name;
        double age;
        bool kept;
    } cases[] = {{"exactly a day", 86400, true}, {"a day and a second", 86401, false}};
    for (const auto& c : cases) {
        GetGUID::RefreshGUIDWithString(std::string("KEY"));
        defaults().setObject(pf::Value("1"), "isload");
        advance(c.age);
        app.setApplicationIconBadgeNumber(3);
        app.enterBackground();
        EXPECT_EQ(app.applicationIconBadgeNumber(), 0) << c.name;
        app.setApplicationIconBadgeNumber(2);
        app.enterForeground();
        EXPECT_EQ(app.applicationIconBadgeNumber(), 0) << c.name;
        EXPECT_EQ(ServiceStore::loginKey().has_value(), c.kept) << c.name;
        EXPECT_EQ(defaults().stringForKey("isload"), c.kept ? "1" : "0") << c.name;
    }
}

TEST_F(AppDelegateTest, ForegroundKeepsScheduledRemindersAndLocalRemindersShowInFront) {
    defaults().setObject(pf::Value("37"), "Local_Verson_Code");
    launch();
    auto& reminders = pf::LocalNotificationCenter::shared();
    pf::LocalNotification clock;
    clock.alertBody = "该测血压了";
    clock.fireDate = pf::Date(pf::Date::now().timeIntervalSince1970() + 3600);
    clock.repeatInterval = pf::RepeatInterval::Day;
    reminders.schedule(clock);
    auto& app = pf::Application::shared();
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(reminders.scheduledLocalNotifications().size(), 1u);

    app.deliverLocalNotification(pf::Value(pf::Dict{{"alertBody", pf::Value("该吃药了")}}));
    EXPECT_EQ(pf::InProcessPushClient::installed()->calls("local").size(), 1u);
    const auto plays = pf::SystemSound::plays();
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.back().id, pf::SystemSound::kVibrate);
}

}  // namespace

namespace {

// The push registration at start-up: as always on a first start and after an "off" that came
// from the phone's permission, never while the member's own "off" of 推送设置 is stored.
TEST_F(AppDelegateTest, AStartRegistersForPushesUnlessTheMemberTurnedThemOff) {
    const struct {
        const char* what;
        std::optional<bool> switchOn, offByMember;
        bool registers;
    } cases[] = {
        {"first start", std::nullopt, std::nullopt, true},
        {"switch on", true, false, true},
        {"off for want of permission", false, false, true},
        {"off by the member", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* key : {"themessageswitch", personal_doors::kPushOffByMemberKey}) defaults().removeObjectForKey(key);
        if (c.switchOn) defaults().setBool(*c.switchOn, "themessageswitch");
        if (c.offByMember) defaults().setBool(*c.offByMember, personal_doors::kPushOffByMemberKey);
        pf::PushClient::resetForTesting();
        launch();
        const auto registrations = pf::InProcessPushClient::installed()->calls("register");
        EXPECT_EQ(registrations.size(), c.registers ? 1u : 0u);
    }
}

}  // namespace

namespace {

// A store of the home damaged before a signed-in start, and what the member is told he lost.
struct DamagedStore {
    const char* name;
    std::filesystem::path (*file)();
    std::string damage;  // "garbage", "header" (a database header, then garbage), "empty", "unwritable"
    std::optional<std::string> toast;  // none where the start does not open the store
};

std::filesystem::path memberStore() { return pf::AppHome::applicationSupport() / "DataBase" / "person.sqlite"; }
std::filesystem::path reportStore() { return pf::AppHome::applicationSupport() / "DataBase" / "physicalReport.sqlite"; }
std::filesystem::path sugarStore() { return pf::AppHome::documents() / "bloodSugar.db"; }
std::filesystem::path pressureStore() { return pf::AppHome::documents() / "bloodPressure.db"; }
std::filesystem::path dialogueStore() { return pf::AppHome::documents() / "dialogue.db"; }
std::filesystem::path planStore() { return pf::AppHome::documents() / "planDatabase.db"; }
std::filesystem::path secrets() { return pf::SecureStore::storePath(); }
std::filesystem::path settings() { return pf::UserDefaults::storePath(); }

void PrintTo(const DamagedStore& c, std::ostream* os) { *os << c.name << " " << c.damage; }

class DamagedStoreStartTest : public AppDelegateTest, public testing::WithParamInterface<DamagedStore> {};

TEST_P(DamagedStoreStartTest, TheStartShowsTheHomeAndTellsWhatWasLost) {
    const DamagedStore& c = GetParam();
    signedInBefore();
    answerSoap("Consultant.asmx", "ConsultantLogin", ops::signIn());
    // The stores as the last run left them, then the damage.
    pf::UserDefaults::resetForTesting();
    pf::SecureStore::resetForTesting();
    const std::filesystem::path file = c.file();
    std::filesystem::create_directories(file.parent_path());
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    const std::string garbage(8192, '\x5a');
    if (c.damage == "garbage") std::ofstream(file, std::ios::binary) << garbage;
    if (c.damage == "header") std::ofstream(file, std::ios::binary) << std::string("SQLite format 3\0\x10\0\x01\x01", 20) << garbage;
    if (c.damage == "empty") std::ofstream(file, std::ios::binary).flush();
    if (c.damage == "unwritable") std::filesystem::create_directories(file / "in the way");

    launch();
    // The home is in front (the guide of a first start, when the settings went), and the
    // member is told once what he lost.
    const bool firstStart = c.file == settings;
    ASSERT_TRUE(waitFor([&] {
        return !delegate_->splashView() && (firstStart ? delegate_->guideView() != nullptr : selectedTab() == 0);
    }));
    if (c.toast) {
        ASSERT_TRUE(waitFor([&] { return !pf::Toast::shownToasts().empty(); }));
        EXPECT_EQ(pf::Toast::shownToasts().front().text, *c.toast);
    }
    waitFor([] { return false; }, 0.3);
    EXPECT_LE(pf::Toast::shownToasts().size(), 1u);
    auto shot = pf::test::shootWindow(win(), std::string("DamagedStoreStart-") + c.name + "-" + c.damage);
    ASSERT_TRUE(shot);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, DamagedStoreStartTest,
    testing::Values(DamagedStore{"members", memberStore, "garbage", "本地数据出错，已丢失：家庭成员"},
                    DamagedStore{"members", memberStore, "header", "本地数据出错，已丢失：家庭成员"},
                    DamagedStore{"members", memberStore, "empty", std::nullopt},
                    DamagedStore{"members", memberStore, "unwritable", "本地数据出错，已丢失：家庭成员"},
                    DamagedStore{"reports", reportStore, "garbage", std::nullopt},
                    DamagedStore{"sugar readings", sugarStore, "header", std::nullopt},
                    DamagedStore{"pressure readings", pressureStore, "unwritable", std::nullopt},
                    DamagedStore{"dialogues", dialogueStore, "garbage", std::nullopt},
                    DamagedStore{"plans", planStore, "empty", std::nullopt},
                    DamagedStore{"secrets", secrets, "garbage", "本地数据出错，已丢失：登录信息"},
                    DamagedStore{"secrets", secrets, "empty", "本地数据出错，已丢失：登录信息"},
                    DamagedStore{"secrets", secrets, "unwritable", "本地数据出错，已丢失：登录信息"},
                    DamagedStore{"settings", settings, "garbage", "本地数据出错，已丢失：设置"},
                    DamagedStore{"settings", settings, "header", "本地数据出错，已丢失：设置"},
                    DamagedStore{"settings", settings, "unwritable", "本地数据出错，已丢失：设置"}));

// A signed-in start on a disk without room: every store is kept and read, the member stays
// signed in on the home (never the guide of a first start), and he is told once that the
// phone's storage is full, never that his settings were lost.
TEST_F(AppDelegateTest, AStartOnAFullDiskKeepsTheSignInAndTellsTheStorageFull) {
    signedInBefore();
    answerSoap("Consultant.asmx", "ConsultantLogin", ops::signIn());
    pf::UserDefaults::resetForTesting();
    // Lives as long as the process: the stores keep their connections past the test.
    static pf::test::FullDisk* const disk = new pf::test::FullDisk;
    disk->setFull(true);
    launch();
    ASSERT_TRUE(waitFor([&] { return !delegate_->splashView() && selectedTab() == 0; }));
    EXPECT_EQ(delegate_->guideView(), nullptr);
    ASSERT_TRUE(waitFor([&] { return !pf::Toast::shownToasts().empty(); }));
    EXPECT_EQ(pf::Toast::shownToasts().front().text, "手机存储空间不足，部分数据未能保存");
    waitFor([] { return false; }, 0.3);
    std::size_t told = 0;
    for (const auto& toast : pf::Toast::shownToasts()) {
        told += toast.text == "手机存储空间不足，部分数据未能保存" ? 1 : 0;
        EXPECT_EQ(toast.text.rfind("本地数据出错", 0), std::string::npos) << toast.text;
    }
    EXPECT_EQ(told, 1u);
    EXPECT_EQ(defaults().stringForKey("APP_Mobile_Number"), std::optional<std::string>(ops::kMobile));
    EXPECT_FALSE(std::filesystem::exists(settings().string() + ".damaged"));
    auto shot = pf::test::shootWindow(win(), "FullDiskStart");
    ASSERT_TRUE(shot);
    disk->setFull(false);
    pf::UserDefaults::resetForTesting();
    EXPECT_EQ(defaults().stringForKey("Local_Verson_Code"), std::optional<std::string>("37"));
}

}  // namespace
