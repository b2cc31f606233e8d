// 我的 as a member meets it: the twelve entries signed out and in, the feedback dot, the
// hotline question, sharing the application and the member header.
#include "personal/PersonalCenterVC.h"

#include "doors/AccountDoors.h"
#include "diet/HomeViewController.h"
#include "foundation/Configuration.h"
#include "personal/PersonHeaderView.h"
#include "plans/HealthTestViewController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/sdk/PushClient.h"
#include "platform/sdk/ShareKit.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "screens/ShellTabBars.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

// Drives the personal centre through taps and reads the result from the navigation stack, the user
// defaults, the shell stub and the in-process push and share services. The fixture installs the
// shell as the application's delegate, and open() puts a fresh centre at the root with an empty
// record of pushes. The tests then tap entries by tag, drain the main loop and compare what
// changed. The feedback dot, the hotline question, the share sheet and the header each have a test
// of their own beside the table of entries.
pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

// Whether a view shows the named picture.
testing::AssertionResult shows(const std::shared_ptr<pf::Image>& shown, const char* name) {
    return samePicture(shown.get(), pf::Image::imageNamed(name).get());
}

// Records whether each push was animated.
struct PushRecorder : pf::NavigationControllerDelegate {
    std::vector<std::pair<std::string, bool>> shown;
    void willShowViewController(pf::NavigationController&, pf::ViewController& vc, bool animated) override {
        shown.emplace_back(vc.className(), animated);
    }
};

// The shell as far as 我的 speaks to it: its tab bars and the dot of its 我的 button.
struct Shell : pf::ApplicationDelegate, ShellTabBars {
    std::shared_ptr<pf::View> customBar = std::make_shared<pf::View>();
    // Each call to show or hide a tab's dot is kept in order, so a test can check both the number
    // of calls and their values.
    std::vector<std::pair<int, bool>> dots;
    // Runs inside shellShowTabDot(), after the call is recorded, so a test can look at the state
    // of the screens at the very moment the dot changes.
    std::function<void()> onDot;
    pf::View* shellCustomTabBar() const override { return customBar.get(); }
    void shellShowTabDot(int tag, bool shown) override {
        dots.emplace_back(tag, shown);
        if (onDot) onDot();
    }
};

class PersonalCenterTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The application gets the address of a member of this fixture, so TearDown() has to take
        // it back before the fixture is destroyed.
        pf::Application::shared().setDelegate(&shell);
    }
    void TearDown() override {
        pf::Application::shared().setDelegate(nullptr);
        ScreenTest::TearDown();
    }
    std::shared_ptr<PersonalCenterVC> open() {
        auto centre = std::make_shared<PersonalCenterVC>();
        showAsRoot(centre);
        nav->setDelegate(&pushes);
        // The recorder outlives a single centre. Pushes left from an earlier open() in the same
        // test would break the check for exactly one push.
        pushes.shown.clear();
        return centre;
    }
    // Tags start at 867 and follow the order of the array: 871 gives index 4. A tag outside the
    // twelve entries makes at() throw instead of reading a wrong entry.
    pf::View& entry(PersonalCenterVC& centre, int tag) { return *centre.itemViewArray().at(std::size_t(tag - 867)); }
    // The member scrolls the entry into view and taps it.
    bool tapEntry(PersonalCenterVC& centre, int tag) {
        centre.scrollView()->scrollRectToVisible(entry(centre, tag).frame(), false);
        const bool ok = tap(entry(centre, tag));
        // Drained before returning, so callers can check the pushed screen or the dialog straight
        // after the tap.
        drain();
        return ok;
    }
    // The dot is the subview tagged 532. The other entries carry a view with that tag too, so the
    // search has to start from entry 876 and not from the whole screen.
    bool feedbackDotShown(PersonalCenterVC& centre) { return !entry(centre, 876).viewWithTag(532)->isHidden(); }
    void signIn(const std::string& photo = "") {
        signInAs(pf::Dict{{"HYBH", pf::Value("900")}, {"XM", pf::Value("林晓")}, {"ZPURL", pf::Value(photo)}});
    }
    // Another screen comes and goes: 我的 appears again.
    void comeBack() {
        // Both moves are made without animation and drained, so the centre has appeared again by
        // the time this returns.
        nav->pushViewController(std::make_shared<pf::ViewController>(), false);
        drain();
        nav->popViewControllerAnimated(false);
        drain();
    }
    Shell shell;
    PushRecorder pushes;
};

TEST_F(PersonalCenterTest, EveryEntryOpensItsScreenOrTheSignInScreen) {
    const struct {
        int tag;
        const char* title;
        const char* opens;     // signed in
        bool needsSignIn;
        bool animated;
    } cases[] = {
        {867, "我的财务", "MyFinancialVC", true, true},
        {868, "成员管理", "FamilyMemberListVC", true, true},
        {869, "设备管理", "QDEquipmentViewController", true, true},
        {870, "个人社区", "QDPesonnalCommunityVC", true, false},
        {871, "我的饮食", "HomeViewController", true, true},
        {872, "我的自测", "HealthTestViewController", false, true},
        {873, "健康习惯", "QRBHealthySelfTestViewController", false, false},
        {875, "我的收藏", "MyAllMarkAVC", true, true},
        {876, "建议反馈", "MyFeedbackViewController", false, true},
        {878, "设置", "PrivateSetupViewController", false, true},
    };
    for (bool signedIn : {false, true}) {
        if (signedIn) signIn();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.title) + (signedIn ? " signed in" : " signed out"));
            // The code must come from this row's tap alone. A "2" left by a signed-out row would
            // otherwise fail the next row that opens its screen without a sign-in.
            defaults().removeObjectForKey("LoginAccount_Success_Back");
            auto centre = open();
            EXPECT_EQ(entry(*centre, c.tag).tag(), c.tag);
            EXPECT_NE(findByText(entry(*centre, c.tag), c.title), nullptr);
            ASSERT_TRUE(tapEntry(*centre, c.tag));
            if (c.needsSignIn && !signedIn) {
                EXPECT_EQ(nav->topViewController()->className(), "UserLoginViewController");
                EXPECT_EQ(defaults().stringForKey("LoginAccount_Success_Back"), "2");
                // The checks below describe an opened entry, so a row that ended on the sign-in
                // screen skips them.
                continue;
            }
            ASSERT_EQ(pushes.shown.size(), 1u);
            EXPECT_EQ(pushes.shown[0].first, c.opens);
            EXPECT_EQ(pushes.shown[0].second, c.animated);
            EXPECT_FALSE(defaults().objectForKey("LoginAccount_Success_Back").has_value());
            EXPECT_TRUE(shell.customBar->isHidden());
            if (c.tag == 871) {
                auto diet = std::dynamic_pointer_cast<HomeViewController>(nav->topViewController());
                EXPECT_EQ(diet->contentOffsetX(), std::int64_t(2 * pf::Screen::main().size().width));
            }
            if (c.tag == 872) {
                EXPECT_TRUE(std::dynamic_pointer_cast<HealthTestViewController>(nav->topViewController())->iskey());
            }
            // Whatever the opened screen asked settles, and what it says is put away.
            pf::OutsideWork::runMainLoopUntilIdle();
            // Dialogs are closed by their first button, five at most, so that none covers the
            // centre of the next row.
            for (int i = 0; i < 5 && visibleDialog(); ++i) tapDialogButton(0);
        }
    }
}

TEST_F(PersonalCenterTest, TheGridFillsThreeColumnsAndTheScrollRangeEndsWithTheFourthRow) {
    auto centre = open();
    const double side = window().bounds().width() / 3;
    EXPECT_EQ(centre->itemViewArray().size(), 12u);
    const pf::Rect diet = entry(*centre, 871).frame();
    // Entry 871 has index 4, which is column 1 of row 1. On a window 375 points wide the side is
    // 125, so x is 124.5 and y is 158 + 125 - 0.5 = 282.5.
    EXPECT_NEAR(diet.x(), side - 0.5, 1e-9);
    EXPECT_NEAR(diet.y(), 158 + side - 0.5, 1e-9);
    EXPECT_NEAR(diet.width(), side, 1e-9);
    // Twelve entries in three columns make four rows: with a side of 125 the content ends at 158 +
    // 500 - 0.5 = 657.5.
    EXPECT_NEAR(centre->scrollView()->contentSize().height, 158 + 4 * side - 0.5, 1e-9);
    shoot("personal-centre-signed-out");
}

TEST_F(PersonalCenterTest, AFeedbackReplyLightsTheDotUntilTheMemberOpensFeedback) {
    // Stored before the centre is built, as if the reply had come earlier: the centre has to read
    // it when it opens.
    defaults().setObject(pf::Value("1"), "ispushValue");
    auto centre = open();
    EXPECT_TRUE(feedbackDotShown(*centre));
    EXPECT_TRUE(shell.dots.empty());  // the shell's own dot stays as it is
    for (int tag = 867; tag <= 878; ++tag)
        if (tag != 876) {
            EXPECT_TRUE(entry(*centre, tag).viewWithTag(532)->isHidden()) << tag;
        }

    // Opening 建议反馈 hides both dots before the feedback screen comes in.
    std::size_t stackWhenHidden = 0;
    // Notes the depth of the stack while the dot is being hidden. The later check for 1 proves
    // that the feedback screen was not yet pushed then.
    shell.onDot = [&] { stackWhenHidden = nav->viewControllers().size(); };
    ASSERT_TRUE(tapEntry(*centre, 876));
    EXPECT_EQ(defaults().stringForKey("ispushValue"), "0");
    EXPECT_FALSE(feedbackDotShown(*centre));
    ASSERT_EQ(shell.dots.size(), 1u);
    EXPECT_EQ(shell.dots[0], std::make_pair(104, false));
    EXPECT_EQ(stackWhenHidden, 1u);
    ASSERT_TRUE(goBack(window()));

    // A custom message "YS" "F" lights it at once; another kind changes nothing.
    auto push = pf::InProcessPushClient::installed();
    // A foreign kind is sent twice, here with the dot off and below with the dot on, to show that
    // it neither lights the dot nor puts it out.
    push->deliverCustomMessage("t", "c", pf::Dict{{"YS", pf::Value("X")}});
    drain();
    EXPECT_FALSE(feedbackDotShown(*centre));
    EXPECT_EQ(defaults().stringForKey("ispushValue"), "0");
    push->deliverCustomMessage("t", "c", pf::Dict{{"YS", pf::Value("F")}});
    drain();
    EXPECT_TRUE(feedbackDotShown(*centre));
    EXPECT_EQ(defaults().stringForKey("ispushValue"), "1");
    push->deliverCustomMessage("t", "c", pf::Dict{{"YS", pf::Value("X")}});
    drain();
    EXPECT_TRUE(feedbackDotShown(*centre));
}

TEST_F(PersonalCenterTest, TheHotlineQuestionDimsTheWindowOnceAndOnlyItsCallButtonDials) {
    auto centre = open();
    // 取消 comes first, so the second round also proves that the question can be asked again after a
    // refusal. Both rounds share the one check on opened URLs at the end, where a single entry
    // means that only 拨打 dialled.
    for (const char* answer : {"取消", "拨打"}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(tapEntry(*centre, 874));
        ASSERT_TRUE(centre->alertBackView());
        EXPECT_EQ(centre->alertBackView()->superview(), &window());
        EXPECT_DOUBLE_EQ(centre->alertBackView()->alpha(), 0.6);
        EXPECT_EQ(centre->alertBackView()->frame(), window().bounds());
        EXPECT_EQ(dialogTitle(), "在线客服");
        EXPECT_EQ(dialogMessage(), "是否拨打客服电话400-660-8855");
        EXPECT_EQ(dialogButtonTitles(), (std::vector<std::string>{"拨打", "取消"}));
        // Taken before the answer, because the centre no longer hands the view out afterwards and
        // its removal from the window is still to be checked.
        auto dim = centre->alertBackView();
        ASSERT_TRUE(tapDialogButton(answer));
        drain();
        EXPECT_FALSE(centre->alertBackView());
        EXPECT_EQ(dim->superview(), nullptr);
    }
    EXPECT_EQ(pf::Application::shared().openedURLs(), std::vector<std::string>{"tel://4006608855"});
    EXPECT_TRUE(nav->viewControllers().size() == 1);
}

TEST_F(PersonalCenterTest, SharingTheApplicationOffersTheTenTargetsWithTheIconAndTheDownloadLink) {
    auto centre = open();
    ASSERT_TRUE(tapEntry(*centre, 877));
    auto kit = pf::InProcessShareKit::installed();
    ASSERT_EQ(kit->sheets().size(), 1u);
    // A copy of the list, so the reference to its first sheet stays valid when the sheet is closed
    // further down.
    const auto sheets = kit->sheets();
    const auto& sheet = sheets[0];
    const std::string link = Configuration::shared().string(ConfigKey::kAppDownloadLink);
    EXPECT_EQ(sheet.text, std::string(PersonalCenterVC::kShareText) + link);
    EXPECT_EQ(sheet.appKey, "");
    EXPECT_EQ(sheet.targets, (std::vector<std::string>{"wechat_session", "wechat_timeline", "wechat_favorite", "qq",
                                                        "qzone", "sina", "tencent_weibo", "renren", "email", "sms"}));
    ASSERT_TRUE(sheet.image);
    // Only the width in pixels is compared, which tells the icon from a picture of another size
    // but not from one equally wide.
    EXPECT_EQ(sheet.image->pixelWidth(), pf::Image::imageNamed("icon")->pixelWidth());
    EXPECT_EQ(sheet.defaults.title, "可以看医生的APP");
    EXPECT_EQ(sheet.defaults.wechatMessageType, 4);
    EXPECT_EQ(sheet.defaults.qqMessageType, 0);
    // Six of the ten targets are checked for a link of their own. The shared text ends with the
    // same link for all of them.
    for (const char* target : {"wechat_session", "wechat_timeline", "wechat_favorite", "qq", "qzone", "renren"})
        EXPECT_EQ(sheet.defaults.targets.at(target).url, link) << target;
    EXPECT_EQ(sheet.defaults.targets.at("renren").appName, "可以看医生的APP");
    EXPECT_TRUE(shell.customBar->isHidden());
    ASSERT_TRUE(kit->closeSheet());
    drain();
    // Sharing hides the shell's bar like an opened entry does, but no screen is pushed, so closing
    // the sheet has to bring the bar back.
    EXPECT_FALSE(shell.customBar->isHidden());
}

TEST_F(PersonalCenterTest, TheRingAndTheEntriesShowTheirPicturesOnceDecoded) {
    // The pictures are decoded on the picture worker: what shows once it is done.
    auto centre = open();
    ASSERT_TRUE(pf::OutsideWork::runMainLoopUntilIdle());
    EXPECT_TRUE(shows(centre->personHeaderView()->iconBoundImageView()->image(), "IconBounds"));
    const std::pair<int, const char*> icons[] = {{867, "Person_FUN_1"}, {869, "mycenter_equipment_button"},
                                                 {878, "Person_FUN_8"}};
    for (const auto& [tag, name] : icons) {
        // The icon has to be the first subview of its entry. Should the order change, the cast
        // gives null and the test stops here by name.
        auto* icon = dynamic_cast<pf::ImageView*>(entry(*centre, tag).subviews().at(0).get());
        ASSERT_TRUE(icon) << name;
        EXPECT_TRUE(shows(icon->image(), name)) << name;
    }
}

TEST_F(PersonalCenterTest, TheHeaderShowsTheMemberAndOnlyItsPhotoTakesTouches) {
    auto centre = open();
    auto& header = *centre->personHeaderView();
    EXPECT_TRUE(shows(header.userIconImageView()->image(), "PersonDefaultIcon"));
    EXPECT_EQ(header.userNameLabel()->text(), "点击快速登入");
    EXPECT_EQ(header.userIconControl()->frame(), header.userIconImageView()->frame());
    // The name line and the band do not react.
    tapAt(window(), centreOf(*header.userNameLabel()));
    // A point near the header's corner, turned into window coordinates because tapAt() is given
    // the window.
    tapAt(window(), header.convertPoint_toView(pf::Point{10, 10}, nullptr));
    drain();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    ASSERT_TRUE(tap(*header.userIconControl()));
    drain();
    EXPECT_EQ(nav->topViewController()->className(), "UserLoginViewController");
    EXPECT_EQ(defaults().stringForKey("LoginAccount_Success_Back"), "2");
    nav->popToRootViewControllerAnimated(false);
    drain();

    // Signed in with an empty photo address: the default photo stays under the name.
    signIn();
    comeBack();
    EXPECT_EQ(header.userNameLabel()->text(), "林晓");
    EXPECT_TRUE(shows(header.userIconImageView()->image(), "PersonDefaultIcon"));
    // The number of subviews is compared over another appearance: refreshing the header must reuse
    // its views and not stack new ones on top.
    const std::size_t parts = header.subviews().size();
    comeBack();
    EXPECT_EQ(header.subviews().size(), parts);
    shoot("personal-centre-signed-in");
    ASSERT_TRUE(tap(*header.userIconControl()));
    drain();
    EXPECT_EQ(nav->topViewController()->className(), "PersonalInformation");
    nav->popToRootViewControllerAnimated(false);
    drain();

    // A sign-out anywhere takes the member off the header at once.
    AccountDoors::installed().signOut();
    // Read without draining, so the header has to change within signOut() itself and not on a
    // later turn of the main loop.
    EXPECT_EQ(header.userNameLabel()->text(), "点击快速登入");
}

}  // namespace
