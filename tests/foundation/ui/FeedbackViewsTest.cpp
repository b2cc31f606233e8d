/*
 * Drives toasts, spinners, overlays and error placeholders in a test window and checks what they
 * show, whether they take touches and when they go away. The fixture puts a button under them, and
 * its tap counter tells whether a touch got through to the screen beneath. Delays pass through
 * advance(), and pictures of the window are saved and read back for the checks of colours. The HUD
 * helpers keep state behind static calls, so the fixture resets them both before and after a test.
 */
#include <memory>

#include "foundation/ui/ActivityIndicatorView.h"
#include "foundation/ui/QRBPointOutView.h"
#include "foundation/ui/UIView_KView_expend.h"
#include "foundation/ui/VKNLoadWaiteView.h"
#include "foundation/ui/WPGBaseObject.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/components/ProgressRing.h"
#include "tests/foundation/ui/GallerySupport.h"
#include "tests/support/ListDriver.h"
#include "tests/support/UiDriver.h"

namespace {

using pf::test::findByText;
using pf::test::tap;

class FeedbackViewsTest : public pf::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The helpers are reached through statics, so whatever an earlier test left in them is
        // cleared before this test installs its own root controller.
        WPGBaseObject::resetForTesting();
        VKNLoadWaiteView::resetForTesting();
        root = std::make_shared<pf::ViewController>();
        pf::setRootViewController(window(), root);
        root->view()->setBackgroundColor(pf::Color::whiteColor());
        button = std::make_shared<pf::Button>(pf::Rect(100, 300, 120, 44));
        button->setTitle("下一步", pf::ControlState::Normal);
        button->setTitleColor(pf::Color::black(), pf::ControlState::Normal);
        // The probe for touches: the count goes up when a tap reaches the button and stays when
        // something above it takes the tap.
        button->addTarget(this, [this](pf::Control&) { ++taps; }, pf::ControlEvents::TouchUpInside);
        root->view()->addSubview(button);
        drain();
        window().layoutIfNeeded();
    }
    void TearDown() override {
        // The helpers let go of their HUDs before the base class tears down, the reverse of the
        // order in SetUp.
        WPGBaseObject::resetForTesting();
        VKNLoadWaiteView::resetForTesting();
        UiTest::TearDown();
    }
    std::shared_ptr<pf::ViewController> root;
    std::shared_ptr<pf::Button> button;
    int taps = 0;
};

TEST_F(FeedbackViewsTest, ToastHidesAfterItsDelayAndTakesTouchesUnlessTold) {
    auto hud = WPGBaseObject::showHUDTitle("保存成功", "", nullptr, false, 0.5f);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->mode(), pf::ProgressHUDMode::Text);
    EXPECT_EQ(hud->superview(), root->view().get());
    window().layoutIfNeeded();
    auto image = gallery::save(window(), "toast-text");
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(160, 284, 2), pf::Color::black(), {0.3})) << "dark bezel in the middle";
    tap(*button);
    EXPECT_EQ(taps, 0) << "the toast takes the touch";
    // One second is past the delay of 0.5 and leaves room for a fade, so the HUD must by now be
    // hidden and out of its superview.
    advance(1);
    EXPECT_FALSE(hud->isShowing());
    EXPECT_EQ(hud->superview(), nullptr);

    WPGBaseObject::showHUDTitle("请稍候", "正在上传", nullptr, true, 0);
    tap(*button);
    EXPECT_EQ(taps, 1) << "with the flag on the screen beneath reacts";
    advance(10);
    EXPECT_TRUE(WPGBaseObject::HUD()->isShowing()) << "no delay: stays until hidden";
    WPGBaseObject::hiddenHUD();
    advance(1);
    EXPECT_FALSE(WPGBaseObject::HUD()->isShowing());
}

TEST_F(FeedbackViewsTest, ImageToastSpinnerAndPresentedScreens) {
    auto hud = WPGBaseObject::showHUDTitle("", "", pf::Image::imageNamed("140X1401.png"), false, 0);
    EXPECT_EQ(hud->mode(), pf::ProgressHUDMode::CustomView);
    window().layoutIfNeeded();
    gallery::save(window(), "hud-custom-view");

    // With a controller presented over the root, the next HUD must go on the presented view.
    // Presenting without animation and draining makes that controller the topmost one before the
    // HUD looks for its host.
    auto presented = std::make_shared<pf::ViewController>();
    root->presentViewController(presented, false);
    drain();
    hud = WPGBaseObject::showHUDModeIndeterminateTitle("加载中", "", true);
    EXPECT_EQ(hud->superview(), presented->view().get());
    EXPECT_EQ(hud->mode(), pf::ProgressHUDMode::Indeterminate);
    EXPECT_TRUE(hud->dimBackground());
    window().layoutIfNeeded();
    gallery::save(window(), "hud-spinner-dimmed");
}

// Without a key window there is no controller to carry a HUD, so both calls return null and a
// caller has to check the result.
TEST_F(FeedbackViewsTest, NoKeyWindowShowsNothing) {
    pf::Application::shared().setKeyWindow(nullptr);
    EXPECT_EQ(WPGBaseObject::showHUDTitle("a", "b", nullptr, false, 1), nullptr);
    EXPECT_EQ(WPGBaseObject::topMostController(), nullptr);
}

TEST_F(FeedbackViewsTest, WaitingSpinnerLetsTouchesThrough) {
    // No text at all becomes an empty label text, not a missing HUD state.
    VKNLoadWaiteView::waitingWithText(std::nullopt);
    auto state = pf::test::hudState(window());
    ASSERT_TRUE(state);
    EXPECT_EQ(state->labelText, "");
    tap(*button);
    EXPECT_EQ(taps, 1);
    window().layoutIfNeeded();
    gallery::save(window(), "hud-waiting");
    VKNLoadWaiteView::dismiss();
    advance(1);
    // The lookup still finds the HUD after dismissal; it is its showing state that has changed.
    EXPECT_FALSE(pf::ProgressHUD::HUDForView(window())->isShowing());
}

TEST_F(FeedbackViewsTest, ActivityOverlayAndTheRing) {
    // Over white, a box of half-transparent black comes out as 0.5 grey, the value read from the
    // picture below.
    window().setBackgroundColor(pf::Color::whiteColor());
    auto overlay = std::make_shared<ActivityIndicatorView>(pf::Rect(0, 0, 320, 568));
    window().addSubview(overlay);
    overlay->start();
    EXPECT_TRUE(overlay->myActivityIndicatorView()->isAnimating());
    auto image = gallery::save(window(), "activity-overlay");
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(120, 250), pf::Color{0.5, 0.5, 0.5, 1}, {0.1})) << "half-black box";
    // A separate indicator: start() ran the overlay's own activity view, while this call shows the
    // shared ring, which the static stopAnimatingRing() takes away again.
    overlay->startAnimating();
    EXPECT_TRUE(pf::ProgressRing::isVisible());
    overlay->stopAnimating();
    EXPECT_TRUE(overlay->isHidden());
    ActivityIndicatorView::stopAnimatingRing();
    EXPECT_FALSE(pf::ProgressRing::isVisible());
}

struct Reload : QRBPointOutViewDelegate {
    int calls = 0;
    void refurbishValue() override { ++calls; }
};

TEST_F(FeedbackViewsTest, ErrorPlaceholderReloadsOnceThroughItsButton) {
    auto error = std::make_shared<QRBPointOutView>(pf::Rect(0, 64, 320, 504));
    Reload reload;
    error->setDelegate(&reload);
    root->view()->addSubview(error);
    window().layoutIfNeeded();
    EXPECT_NE(findByText(window(), "网络异常,请检查你的网络"), nullptr);
    EXPECT_EQ(findByText(window(), "重新加载"), nullptr);
    // The first call puts the reload button on the screen, which is why its title was not found a
    // line earlier; the later call reads the button's frame.
    error->refurbishBtn();
    window().layoutIfNeeded();
    // Frames are in the placeholder's own coordinates and centred on its width of 320: (320 - 100)
    // / 2 = 110 for the picture, (320 - 120) / 2 = 100 for the button.
    EXPECT_EQ(error->imgView()->frame(), pf::Rect(110, 100, 100, 89));
    EXPECT_EQ(error->refurbishBtn()->frame(), pf::Rect(100, 279, 120, 40));
    auto image = gallery::save(window(), "errorview-reload");
    // The placeholder starts 64 points down the window. The picture covers 100 to 189 inside it,
    // so 150 there is 214 in the window and must not be white.
    EXPECT_FALSE(pf::test::regionShows(*image, pf::test::around(160, 64 + 150), pf::Color::whiteColor(), {0.05})) << "the picture";
    ASSERT_TRUE(tap(*findByText(window(), "重新加载")));
    EXPECT_EQ(reload.calls, 1);
}

TEST_F(FeedbackViewsTest, NetworkErrorPageFollowsTheScreenHeight) {
    struct Case {
        pf::Size screen;
        double picture, messageTop;
    } cases[] = {{{320, 480}, 160, 200}, {{320, 568}, 210, 250}};
    for (const auto& c : cases) {
        // The size is set before the page is made because the page takes its frame from the
        // screen: 480 - 64 = 416 points high, or 568 - 64 = 504. In both cases the message starts
        // 40 points below the picture's height.
        ASSERT_TRUE(pf::Screen::main().setSize(c.screen));
        auto page = UIView_KView_expend::getWebServerErrorViewUseReturnMessage("加载失败");
        EXPECT_EQ(page->frame(), pf::Rect(0, 64, 320, c.screen.height - 64));
        EXPECT_EQ(page->subviews()[0]->frame().height(), c.picture);
        EXPECT_EQ(page->subviews()[1]->frame().y(), c.messageTop);
        if (c.screen.height == 568) {
            root->view()->addSubview(page);
            gallery::save(window(), "errorpage-568");
        }
    }
}

}  // namespace
