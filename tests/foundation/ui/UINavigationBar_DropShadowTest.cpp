#include "foundation/ui/UINavigationBar_DropShadow.h"

#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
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
    bar.setClipsToBounds(true);
    window().layoutIfNeeded();
    auto below = [&] { return window().snapshotImage(1)->pixelAt(160, 65); };
    const pf::Color plain = below();

    UINavigationBar_DropShadow::dropShadowWithOffset(bar, {0, 2}, 1, pf::Color::black(), 0.7);
    EXPECT_FALSE(bar.clipsToBounds());
    EXPECT_EQ(bar.layer().shadowOpacity(), static_cast<double>(0.7f));
    EXPECT_EQ(bar.layer().shadowOffset(), (pf::Size{0, 2}));
    EXPECT_EQ(bar.layer().shadowRadius(), 1);
    EXPECT_EQ(bar.layer().shadowColor(), pf::Color::black());
    ASSERT_TRUE(bar.layer().shadowPath());
    EXPECT_EQ(bar.layer().shadowPath()->bounds(), bar.bounds());
    const pf::Color shaded = below();
    EXPECT_LT(shaded.r, plain.r - 0.3) << "a dark band under the bar";
    // Blurred by the radius: it fades out a few points further down.
    const pf::Color further = window().snapshotImage(1)->pixelAt(160, 71);
    EXPECT_GT(further.r, shaded.r + 0.2);
    EXPECT_EQ(further, plain);

    UINavigationBar_DropShadow::dropShadowWithOffset(bar, {0, 0}, 1, pf::Color::black(), 0);
    EXPECT_EQ(below(), plain);
}

}  // namespace
