/*
 * Checks a helper that gives a navigation bar a drop shadow through its layer, looking both at the
 * layer's properties and at pixels of the window. The bar is made opaque white on a white screen,
 * so any darkening below it comes from the shadow.
 */
#include "foundation/ui/UINavigationBar_DropShadow.h"

#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/UiDriver.h"

namespace {

class DropShadowTest : public pf::test::UiTest {};

TEST_F(DropShadowTest, ShadowShowsUnderTheBarWhileTheScreenIsUp) {
    auto nav = std::make_shared<pf::NavigationController>();
    auto screen = std::make_shared<pf::ViewController>();
    nav->pushViewController(screen, false);
    pf::setRootViewController(window(), nav);
    auto& bar = nav->navigationBar();
    bar.setTranslucent(false);
    bar.setBarTintColor(pf::Color::whiteColor());
    ASSERT_FALSE(bar.backgroundColor()) << "a plain bar: its look is a subview, not a background";
    // Clipping would cut off everything outside the bar, shadow included; it is switched on so
    // that the helper has to switch it off.
    bar.setClipsToBounds(true);
    // The shadow path is compared with the bar's bounds, so the bar needs its final size before
    // the helper runs.
    window().layoutIfNeeded();
    // A strip across the bar's middle, just below it, and one a few points further down.
    const pf::Rect below(150, 65, 20, 1), further(150, 71, 20, 1);
    auto shows = [&](pf::Rect strip, pf::Color c) {
        return pf::test::regionShows(*window().snapshotImage(1), strip, c, {0.02});
    };
    EXPECT_TRUE(shows(below, pf::Color::whiteColor())) << "no shadow yet";

    UINavigationBar_DropShadow::dropShadowWithOffset(bar, {0, 2}, 1, pf::Color::black(), 0.7);
    EXPECT_FALSE(bar.clipsToBounds());
    // The opacity passes through a float, and 0.7f widened to double is not equal to 0.7.
    EXPECT_EQ(bar.layer().shadowOpacity(), static_cast<double>(0.7f));
    EXPECT_EQ(bar.layer().shadowOffset(), (pf::Size{0, 2}));
    EXPECT_EQ(bar.layer().shadowRadius(), 1);
    EXPECT_EQ(bar.layer().shadowColor(), pf::Color::black());
    ASSERT_TRUE(bar.layer().shadowPath());
    EXPECT_EQ(bar.layer().shadowPath()->bounds(), bar.bounds());
    EXPECT_TRUE(pf::test::regionHolds(*window().snapshotImage(1), below, [](pf::Color c) { return c.r < 0.7; },
                                      "a dark grey"))
        << "a dark band under the bar";
    // Blurred by the radius: it fades out a few points further down.
    EXPECT_TRUE(shows(further, pf::Color::whiteColor()));

    // A second call replaces the first one's settings, and opacity 0 makes the shadow vanish.
    UINavigationBar_DropShadow::dropShadowWithOffset(bar, {0, 0}, 1, pf::Color::black(), 0);
    EXPECT_TRUE(shows(below, pf::Color::whiteColor()));
}

}  // namespace
