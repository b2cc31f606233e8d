// 我的 as a member meets it: the grid, the feedback dot, the hotline question, sharing the
// application and the member header.
#include "personal/PersonalCenterVC.h"

#include "foundation/Configuration.h"
#include "personal/PersonHeaderView.h"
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
#include "tests/personal/PersonalCentreTestSupport.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

using namespace personaltest;

// Adds nothing of its own: the steps the tests share, such as opening the centre and finding an
// entry by its tag, come from the support header.
class PersonalCenterTest : public PersonalCentreTest {};

pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

// Whether a view shows the named picture.
testing::AssertionResult shows(const std::shared_ptr<pf::Image>& shown, const char* name) {
    // Returns an AssertionResult instead of a bool, so a failed EXPECT_TRUE can print the
    // explanation samePicture gives.
    return samePicture(shown.get(), pf::Image::imageNamed(name).get());
}


TEST_F(PersonalCenterTest, TheGridFillsThreeColumnsAndTheScrollRangeEndsWithTheFourthRow) {
    auto centre = open();
    // Three columns share the width. Tags run from 867, so 871 is the fifth entry: second row,
    // second column. With a width of 375, side is 125, the entry sits at x 124.5 and y 158 + 125 -
    // 0.5 = 282.5, and the four rows end at 158 + 500 - 0.5 = 657.5.
    const double side = window().bounds().width() / 3;
    EXPECT_EQ(centre->itemViewArray().size(), 12u);
    const pf::Rect diet = entry(*centre, 871).frame();
    EXPECT_NEAR(diet.x(), side - 0.5, 1e-9);
    EXPECT_NEAR(diet.y(), 158 + side - 0.5, 1e-9);
    EXPECT_NEAR(diet.width(), side, 1e-9);
    EXPECT_NEAR(centre->scrollView()->contentSize().height, 158 + 4 * side - 0.5, 1e-9);
    shoot("personal-centre-signed-out");
}

TEST_F(PersonalCenterTest, AFeedbackReplyLightsTheDotUntilTheMemberOpensFeedback) {
    // Stored before the screen opens, so the dot must come from the saved value and not from a
    // message arriving later.
    defaults().setObject(pf::Value("1"), "ispushValue");
    auto centre = open();
    EXPECT_TRUE(feedbackDotShown(*centre));
    EXPECT_TRUE(shell.dots.empty());  // the shell's own dot stays as it is
    // The twelve entries carry tags 867 to 878, and each has its own dot view under tag 532. 876
    // is the feedback entry, whose dot is meant to be lit here.
    for (int tag = 867; tag <= 878; ++tag)
        if (tag != 876) {
            EXPECT_TRUE(entry(*centre, tag).viewWithTag(532)->isHidden()) << tag;
        }

    // Opening 建议反馈 hides both dots before the feedback screen comes in.
    std::size_t stackWhenHidden = 0;
    // Notes how many screens are on the stack at the moment the shell's dot is changed. 1 means
    // the feedback screen was not there yet; 0 would mean the callback had not run.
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
    // The unknown kind is sent once while the dot is dark and again after it is lit, which shows
    // that it neither lights the dot nor clears it.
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
    // 取消 comes first and 拨打 second on the same screen, so the second round also shows that the
    // dimming view is made again after being taken away. The list of opened addresses is compared
    // after both rounds: one entry means that cancelling dialled nothing.
    for (const char* answer : {"取消", "拨打"}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(tapEntry(*centre, 874));
        ASSERT_TRUE(centre->alertBackView());
        // The dimming view hangs on the window itself, not on the centre's view, and so covers the
        // bars too.
        EXPECT_EQ(centre->alertBackView()->superview(), &window());
        EXPECT_DOUBLE_EQ(centre->alertBackView()->alpha(), 0.6);
        EXPECT_EQ(centre->alertBackView()->frame(), window().bounds());
        EXPECT_EQ(dialogTitle(), "在线客服");
        EXPECT_EQ(dialogMessage(), "是否拨打客服电话400-660-8855");
        EXPECT_EQ(dialogButtonTitles(), (std::vector<std::string>{"拨打", "取消"}));
        // Keeps the view alive past the answer. The centre lets go of its own pointer, and the
        // check that the view has left the window still needs the object.
        auto dim = centre->alertBackView();
        ASSERT_TRUE(tapDialogButton(answer));
        drain();
        EXPECT_FALSE(centre->alertBackView());
        EXPECT_EQ(dim->superview(), nullptr);
    }
    // The question shows the number with dashes, while the dialled address has the digits alone.
    EXPECT_EQ(pf::Application::shared().openedURLs(), std::vector<std::string>{"tel://4006608855"});
    EXPECT_TRUE(nav->viewControllers().size() == 1);
}

TEST_F(PersonalCenterTest, SharingTheApplicationOffersTheTenTargetsWithTheIconAndTheDownloadLink) {
    auto centre = open();
    ASSERT_TRUE(tapEntry(*centre, 877));
    auto kit = pf::InProcessShareKit::installed();
    ASSERT_EQ(kit->sheets().size(), 1u);
    // A local copy of the list, so the reference to its first sheet stays valid for the rest of
    // the test.
    const auto sheets = kit->sheets();
    const auto& sheet = sheets[0];
    // Read from the configuration instead of being written out, so a changed download address does
    // not break the test. The sharing text must end in it with nothing in between.
    const std::string link = Configuration::shared().string(ConfigKey::kAppDownloadLink);
    EXPECT_EQ(sheet.text, std::string("我正在使用一款手机app，能找专业医生进行咨询，可以直接给他们打电话，你也试一下吧：") + link);
    EXPECT_EQ(sheet.appKey, "");
    EXPECT_EQ(sheet.targets, (std::vector<std::string>{"wechat_session", "wechat_timeline", "wechat_favorite", "qq",
                                                        "qzone", "sina", "tencent_weibo", "renren", "email", "sms"}));
    ASSERT_TRUE(sheet.image);
    EXPECT_EQ(sheet.image->pixelWidth(), pf::Image::imageNamed("icon")->pixelWidth());
    EXPECT_EQ(sheet.defaults.title, "可以看医生的APP");
    EXPECT_EQ(sheet.defaults.wechatMessageType, 4);
    EXPECT_EQ(sheet.defaults.qqMessageType, 0);
    // Six of the ten targets are checked for a link of their own. at() throws if one of them has
    // no entry, which fails the test as well.
    for (const char* target : {"wechat_session", "wechat_timeline", "wechat_favorite", "qq", "qzone", "renren"})
        EXPECT_EQ(sheet.defaults.targets.at(target).url, link) << target;
    EXPECT_EQ(sheet.defaults.targets.at("renren").appName, "可以看医生的APP");
    // The shell's tab bar is hidden as long as the sheet is open and has to come back when the
    // sheet closes, even though nothing was shared.
    EXPECT_TRUE(shell.customBar->isHidden());
    ASSERT_TRUE(kit->closeSheet());
    drain();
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
        // The icon has to be the first subview of its entry. The cast gives null for a view of
        // another kind, and the assertion then names the entry.
        auto* icon = dynamic_cast<pf::ImageView*>(entry(*centre, tag).subviews().at(0).get());
        ASSERT_TRUE(icon) << name;
        EXPECT_TRUE(shows(icon->image(), name)) << name;
    }
}

TEST_F(PersonalCenterTest, TheHeaderShowsTheMemberAndOnlyItsPhotoTakesTouches) {
    auto centre = open();
    // One reference serves the whole test, across sign-in, returns and sign-out. That holds
    // because the centre is kept by its shared_ptr and has to go on using the same header object.
    auto& header = *centre->personHeaderView();
    EXPECT_TRUE(shows(header.userIconImageView()->image(), "PersonDefaultIcon"));
    EXPECT_EQ(header.userNameLabel()->text(), "点击快速登入");
    EXPECT_EQ(header.userIconControl()->frame(), header.userIconImageView()->frame());
    // The name line and the band do not react.
    tapAt(window(), centreOf(*header.userNameLabel()));
    // The point is given in the header's own coordinates, near its corner and away from the photo,
    // and has to be converted because the tap is aimed at the window.
    tapAt(window(), header.convertPoint_toView(pf::Point{10, 10}, nullptr));
    drain();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    ASSERT_TRUE(tap(*header.userIconControl()));
    drain();
    EXPECT_EQ(door_fakes::screenName(nav->topViewController().get()), "AccountDoors::openSignIn");
    // Asserted before back() is used on the list below, since back() on an empty vector is
    // undefined.
    ASSERT_EQ(door_fakes::callsOf("AccountDoors::openSignIn").size(), 1u);
    EXPECT_EQ(door_fakes::callsOf("AccountDoors::openSignIn").back().arguments.back(), "2");
    ASSERT_TRUE(goBack(window()));

    // Signed in with an empty photo address: the default photo stays under the name.
    signIn();
    // The name is checked after coming back to the screen, the moment at which the header must
    // take up the signed-in member.
    comeBack();
    EXPECT_EQ(header.userNameLabel()->text(), "林晓");
    EXPECT_TRUE(shows(header.userIconImageView()->image(), "PersonDefaultIcon"));
    // Coming back once more must refresh the header in place. If it added its views again, the
    // number of subviews would grow with each return.
    const std::size_t parts = header.subviews().size();
    comeBack();
    EXPECT_EQ(header.subviews().size(), parts);
    shoot("personal-centre-signed-in");
    // The same photo control now leads elsewhere: to sign-in for a guest, to the personal
    // information for a member.
    ASSERT_TRUE(tap(*header.userIconControl()));
    drain();
    EXPECT_EQ(door_fakes::screenName(nav->topViewController().get()), "AccountDoors::openPersonalInformation");
    EXPECT_EQ(door_fakes::callsOf("AccountDoors::openPersonalInformation").size(), 1u);
    ASSERT_TRUE(goBack(window()));

    // A sign-out anywhere takes the member off the header at once.
    ASSERT_EQ(header.userNameLabel()->text(), "林晓");
    // There is no comeBack() after this on purpose: the header has to change while the screen
    // stays in view. The assertion just before makes sure there was a name to take away.
    signOutAsTheAccountDoes();
    EXPECT_EQ(header.userNameLabel()->text(), "点击快速登入");
}

}  // namespace
