// 我的's entries as a member meets them, signed out and in: each opens its screen, another
// feature's among them (how it comes in, where it opens), or the sign-in screen.
#include "personal/PersonalCenterVC.h"

#include "diet/HomeViewController.h"
#include "plans/HealthTestViewController.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "screens/ShellTabBars.h"
#include "tests/personal/PersonalCentreTestSupport.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

// Runs one table of ten 我的 entries twice, signed out and then signed in, with a fresh personal
// centre for each row. A tap must either put the sign-in screen on top and store a return code in
// the user defaults, or push exactly one screen whose class and animation flag match the row. The
// inherited fixture supplies the shell, the record of pushes and the helpers that open the centre
// and tap its entries.
pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

using namespace personaltest;

class PersonalCenterEntriesTest : public PersonalCentreTest {};

TEST_F(PersonalCenterEntriesTest, EveryEntryOpensItsScreenOrTheSignInScreen) {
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
    // The signed-out pass has to come first: signIn() runs at the start of the second pass, and
    // nothing in the loop signs out again.
    for (bool signedIn : {false, true}) {
        if (signedIn) signIn();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.title) + (signedIn ? " signed in" : " signed out"));
            // Signed out, 我的饮食 (871) leaves "2" under this key. Without the removal, 我的自测 (872)
            // would then fail its check that no code is stored.
            defaults().removeObjectForKey("LoginAccount_Success_Back");
            auto centre = open();
            EXPECT_EQ(entry(*centre, c.tag).tag(), c.tag);
            EXPECT_NE(findByText(entry(*centre, c.tag), c.title), nullptr);
            ASSERT_TRUE(tapEntry(*centre, c.tag));
            if (c.needsSignIn && !signedIn) {
                EXPECT_EQ(nav->topViewController()->className(), "UserLoginViewController");
                EXPECT_EQ(defaults().stringForKey("LoginAccount_Success_Back"), "2");
                continue;
            }
            ASSERT_EQ(pushes.shown.size(), 1u);
            EXPECT_EQ(pushes.shown[0].first, c.opens);
            EXPECT_EQ(pushes.shown[0].second, c.animated);
            EXPECT_FALSE(defaults().objectForKey("LoginAccount_Success_Back").has_value());
            EXPECT_TRUE(shell.customBar->isHidden());
            if (c.tag == 871) {
                auto diet = std::dynamic_pointer_cast<HomeViewController>(nav->topViewController());
                // The offset is two whole screen widths, for example 750 on a screen 375 points
                // wide.
                EXPECT_EQ(diet->contentOffsetX(), std::int64_t(2 * pf::Screen::main().size().width));
            }
            if (c.tag == 872) {
                EXPECT_TRUE(std::dynamic_pointer_cast<HealthTestViewController>(nav->topViewController())->iskey());
            }
            // Whatever the opened screen asked settles, and what it says is put away.
            pf::OutsideWork::runMainLoopUntilIdle();
            // At most five dialogs are dismissed, so one that keeps coming back cannot hang the
            // loop.
            for (int i = 0; i < 5 && visibleDialog(); ++i) tapDialogButton(0);
        }
    }
}

}  // namespace
