/*
 * Checks helpers that keep a screen's content out from under the navigation bar and store two
 * flags for each view controller. The layout is tested on pushed screens, the flags on bare
 * controllers, as they need no window.
 */
#include "foundation/ui/UIViewController_UIViewController_FullScreen.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/UiDriver.h"

namespace {

using FullScreen = UIViewController_UIViewController_FullScreen;

class FullScreenTest : public pf::test::UiTest {};

TEST_F(FullScreenTest, FullScreenModeLaysTheContentOutBelowTheBar) {
    auto nav = std::make_shared<pf::NavigationController>();
    pf::setRootViewController(window(), nav);
    auto plain = std::make_shared<pf::ViewController>();
    nav->pushViewController(plain, false);
    EXPECT_EQ(plain->view()->frame().y(), 0) << "under the translucent bar";

    auto full = std::make_shared<pf::ViewController>();
    // Set before the push, so that the first layout already uses it; the plain screen above gives
    // the default to compare with.
    FullScreen::setFullScreenMode(*full);
    nav->pushViewController(full, false);
    drain();
    EXPECT_EQ(full->edgesForExtendedLayout(), pf::RectEdge::None);
    EXPECT_EQ(full->view()->frame().y(), 64);

    FullScreen::restoreFullScreenMode(*full);
    // Restoring leaves the edges at None and does not bring back the extended layout.
    EXPECT_EQ(full->edgesForExtendedLayout(), pf::RectEdge::None);
}

TEST_F(FullScreenTest, FlagsBelongToOneScreenAndEndWithIt) {
    auto first = std::make_shared<pf::ViewController>();
    auto second = std::make_shared<pf::ViewController>();
    EXPECT_FALSE(FullScreen::wasStatusBarHidden(*first));
    EXPECT_FALSE(FullScreen::wasFullScreenLayout(*first));

    // Different flags go on the two screens, so a mix-up between screens or between flags would
    // both show.
    FullScreen::setWasStatusBarHidden(*first, true);
    FullScreen::setWasFullScreenLayout(*second, true);
    EXPECT_TRUE(FullScreen::wasStatusBarHidden(*first));
    EXPECT_FALSE(FullScreen::wasFullScreenLayout(*first));
    EXPECT_FALSE(FullScreen::wasStatusBarHidden(*second));
    EXPECT_TRUE(FullScreen::wasFullScreenLayout(*second));
    FullScreen::setWasStatusBarHidden(*first, false);
    EXPECT_FALSE(FullScreen::wasStatusBarHidden(*first));

    // Screens made after others were released start clean, even at a reused address.
    FullScreen::setWasStatusBarHidden(*first, true);
    // Each screen is released with one flag still true, so both kinds of stale value could turn
    // up.
    first.reset();
    second.reset();
    for (int i = 0; i < 8; ++i) {
        // Released at the end of each pass, which lets the next one land on the same address.
        auto fresh = std::make_shared<pf::ViewController>();
        EXPECT_FALSE(FullScreen::wasStatusBarHidden(*fresh));
        EXPECT_FALSE(FullScreen::wasFullScreenLayout(*fresh));
    }
}

}  // namespace
