// The first-use guide overlays: shown once per installation by their owners, a tap takes
// them away only when the owner answers, the hand pulses on the clock, and the pulse
// stops once the overlay is gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "screens/IntroduceView.h"
#include "screens/ShellTabBars.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/ScreenDriver.h"

using namespace pf::test;

namespace {

using Overlay = IntroduceView::Overlay;

// A screen that shows the report home's overlay when its view is loaded and removes it
// when told, as the owning screens do.
class GuidedScreen : public pf::ViewController, public tapIntroduceViewProtocol {
public:
    std::string className() const override { return "GuidedScreen"; }
    void viewDidLoad() override {
        view()->setBackgroundColor(pf::Color::rgb(238, 239, 243));
        // The result is null when the key is already stored, so overlay also tells whether this
        // screen showed the guide.
        overlay = IntroduceView::showOnce(*view(), view()->frame(), Overlay::ReportRight,
                                          IntroduceView::kReportListKey, this);
    }
    // Removal is the owner's job: the overlay reports the tap and this call takes it off the
    // screen. The member above still holds the object afterwards.
    void tapintroduceView(IntroduceView& v) override { v.removeFromSuperview(); }
    std::shared_ptr<IntroduceView> overlay;
};

class IntroduceViewTest : public UiTest {
protected:
    // Each call makes a new screen and a new root, while the stored defaults carry over between
    // calls. A second call in the same test therefore acts like returning to the screen later.
    std::shared_ptr<GuidedScreen> openGuided() {
        auto screen = std::make_shared<GuidedScreen>();
        setRootViewController(window(), pf::NavigationController::initWithRootViewController(screen));
        drain();
        return screen;
    }
    // Builds the overlay directly instead of through showOnce, so no stored key stands in the way
    // and no delegate is set. Tests can put up any overlay as often as they need.
    std::shared_ptr<IntroduceView> overlayOver(Overlay which) {
        auto v = std::make_shared<IntroduceView>(window().bounds());
        v->build(which);
        window().addSubview(v);
        return v;
    }
    // A removed overlay may still be held by a pointer, so having a superview is what counts as
    // shown.
    static bool shown(const std::shared_ptr<IntroduceView>& v) { return v && v->superview(); }
};

TEST_F(IntroduceViewTest, TheOwnersOverlayShowsOncePerInstallationTappedOrNot) {
    auto first = openGuided();
    ASSERT_TRUE(shown(first->overlay));
    // The key is checked before any tap, which shows that displaying the overlay stores it, not
    // dismissing it.
    EXPECT_TRUE(pf::UserDefaults::standard().boolForKey(IntroduceView::kReportListKey)) << "stored at once";
    // Left untapped, it does not come back when the screen is made again.
    EXPECT_EQ(openGuided()->overlay, nullptr);

    // Each overlay has its own key, so showing one does not use up the next. For each key the
    // first call gives an overlay and the second gives null.
    const struct {
        Overlay overlay;
        const char* key;
    } owners[] = {{Overlay::ReportDetail, IntroduceView::kReportDetailKey},
                  {Overlay::FamilyEdit, IntroduceView::kFamilyKey},
                  {Overlay::NewsList, IntroduceView::kNewsListKey}};
    for (const auto& o : owners) {
        tapIntroduceViewProtocol owner;
        EXPECT_TRUE(IntroduceView::showOnce(window(), window().bounds(), o.overlay, o.key, &owner)) << o.key;
        EXPECT_FALSE(IntroduceView::showOnce(window(), window().bounds(), o.overlay, o.key, &owner)) << o.key;
    }
}

TEST_F(IntroduceViewTest, AKeyAlreadySetShowsNothing) {
    // The key has to be set before the screen is opened, because viewDidLoad is where it is looked
    // up.
    pf::UserDefaults::standard().setBool(true, IntroduceView::kReportListKey);
    EXPECT_EQ(openGuided()->overlay, nullptr);
    EXPECT_EQ(findByClass(window(), "IntroduceView"), nullptr);
}

TEST_F(IntroduceViewTest, ATapAnywhereTakesItAwayOnlyWhenTheOwnerAnswers) {
    auto screen = openGuided();
    // The weak pointer watches the overlay's lifetime without prolonging it. The timer is held
    // separately so that it can still be questioned once the overlay is off the screen.
    std::weak_ptr<IntroduceView> weak = screen->overlay;
    auto timer = screen->overlay->pulseTimer();
    ASSERT_TRUE(timer && timer->isValid());
    // The point is well away from the hand, which starts at (160, 230) and is 42 by 60, so the
    // whole overlay must take the tap.
    tapAt(window(), {40, 500});
    EXPECT_EQ(findByClass(window(), "IntroduceView"), nullptr);
    EXPECT_FALSE(timer->isValid()) << "the pulse stops with the overlay";
    // The screen's pointer should be the last one left. If the timer or the window still held the
    // overlay, the weak pointer would not expire.
    screen->overlay.reset();
    EXPECT_TRUE(weak.expired()) << "nothing keeps the removed overlay";
    advance(5);  // no pulse runs for it any more

    // An owner that does not answer this overlay's message, or none at all: it stays.
    tapIntroduceViewProtocol silent;
    // The cast gives both entries the same pointer type; a bare nullptr would leave the loop's
    // list without a type to deduce.
    for (tapIntroduceViewProtocol* owner : {&silent, static_cast<tapIntroduceViewProtocol*>(nullptr)}) {
        auto overlay = overlayOver(Overlay::NewsList);
        overlay->setDelegate(owner);
        tapAt(window(), {160, 400});
        EXPECT_TRUE(shown(overlay));
        EXPECT_TRUE(overlay->pulseTimer()->isValid());
        // The overlay stayed up by design, so it is taken down here to keep it from catching the
        // next round's tap.
        overlay->removeFromSuperview();
    }
}

TEST_F(IntroduceViewTest, EachHandPressesAndReleasesOnTheClock) {
    // w is the window's width and s the height of the status band; places written with s move with
    // that band.
    const double w = 320, s = 20;
    using Hand = std::function<std::shared_ptr<pf::ImageView>(IntroduceView&)>;
    // The pressed hand is 0.7 of its full size: 42 * 0.7 = 29.4 and 60 * 0.7 = 42. The release
    // restores the size but not always the place: the family hand starts at (100, 170) and comes
    // back to (96, 180).
    const struct {
        const char* name;
        Overlay overlay;
        Hand hand;
        pf::Rect start, press, release;
        double releaseAlpha;
    } cases[] = {
        {"report home", Overlay::ReportRight, [](IntroduceView& v) { return v.tapRightReportImageView(); },
         {w / 2, 230, 42, 60}, {w / 2 + 6, 250, 29.4, 42}, {w / 2, 230, 42, 60}, 1},
        {"report detail", Overlay::ReportDetail, [](IntroduceView& v) { return v.tapReportDetailImageView(); },
         {60, 20, 42, 60}, {66, s + 10, 29.4, 42}, {60, s, 42, 60}, 1},
        {"family", Overlay::FamilyEdit, [](IntroduceView& v) { return v.tapFamilyEditImageView(); },
         {100, 170, 42, 60}, {90, 170, 29.4, 42}, {96, 180, 42, 60}, 1},
        {"news", Overlay::NewsList, [](IntroduceView& v) { return v.tapNewsListImageView(); },
         {w - 80, 74, 42, 60}, {w - 74, 94, 29.4, 42}, {w - 80, 84, 42, 60}, 0.5},
        {"member side", Overlay::ReportLeft, [](IntroduceView& v) { return v.tapLeftReportImageView(); },
         {30, s, 42, 60}, {36, s + 10, 29.4, 42}, {30, s, 42, 60}, 1},
        {"report hub", Overlay::RelateReport, [](IntroduceView& v) { return v.tapRelateReportImageView(); },
         {70, s + 70, 42, 60}, {76, s + 90, 29.4, 42}, {70, s + 80, 42, 60}, 1},
    };
    for (const auto& c : cases) {
        auto overlay = overlayOver(c.overlay);
        auto hand = c.hand(*overlay);
        ASSERT_TRUE(hand) << c.name;
        EXPECT_EQ(hand->frame(), c.start) << c.name;
        // By 1.7 seconds the press has ended, with the hand small and half faded. The next 0.8
        // brings the clock to 2.5, when the release has ended too.
        advance(1.7);
        EXPECT_EQ(hand->frame(), c.press) << c.name;
        EXPECT_EQ(hand->alpha(), 0.5) << c.name;
        advance(0.8);
        EXPECT_EQ(hand->frame(), c.release) << c.name;
        // The news hand is the exception: it stays at half strength after the release, while the
        // others return to 1.
        EXPECT_EQ(hand->alpha(), c.releaseAlpha) << c.name;
        overlay->removeFromSuperview();
    }
}

TEST_F(IntroduceViewTest, TheNewsSwipePictureSwingsWithThePulse) {
    auto overlay = overlayOver(Overlay::NewsList);
    auto swipe = overlay->swipeNewsListImageView();
    EXPECT_EQ(swipe->frame(), pf::Rect(160, 200, 42, 60));
    advance(1.7);
    // The press carries the picture 100 points to the left, from x 160 to 60, at an unchanged
    // size; the release brings it back.
    EXPECT_EQ(swipe->frame(), pf::Rect(60, 200, 42, 60));
    advance(0.8);
    EXPECT_EQ(swipe->frame(), pf::Rect(160, 200, 42, 60));
}

TEST_F(IntroduceViewTest, BeforeSystemSevenOnlyTheStatusBandPlacesMoveUp) {
    // Start-up on a system before 7 reserves no status band.
    const double saved = StatusBarOffset;
    StatusBarOffset = 0;
    auto news = overlayOver(Overlay::NewsList);
    // The ring is found by its exact frame, so a match proves both its size and its new height of
    // 44.
    EXPECT_NE(findView(*news, [](const pf::View& v) { return v.frame() == pf::Rect(270, 44, 50, 50); }), nullptr)
        << "the ring 20 points higher";
    EXPECT_EQ(news->tapNewsListImageView()->frame(), pf::Rect(240, 74, 42, 60)) << "the hand stays";
    auto side = overlayOver(Overlay::ReportLeft);
    EXPECT_EQ(side->tapLeftReportImageView()->frame(), pf::Rect(30, 0, 42, 60));
    StatusBarOffset = saved;
}

TEST_F(IntroduceViewTest, TheOverlaysLookFinished) {
    const struct {
        Overlay overlay;
        const char* file;
        const char* line;
    } cases[] = {{Overlay::ReportRight, "IntroduceView-report-home", "点击添加按钮"},
                 {Overlay::NewsList, "IntroduceView-news", "左右滑动,会有更多的讯息"},
                 {Overlay::ReportDetail, "IntroduceView-report-detail", "点击科室按钮"},
                 {Overlay::FamilyEdit, "IntroduceView-family", "点击添加成员"},
                 {Overlay::ReportLeft, "IntroduceView-member-side", "对该账号的成员进行管理"},
                 {Overlay::RelateReport, "IntroduceView-report-hub", "点击添加医院或体检中心的报告"}};
    // The grey check further down needs a known colour under the layer: half of 30 plus half of
    // 255 is 142.5, within the tolerance around 142.
    window().setBackgroundColor(pf::Color::whiteColor());
    for (const auto& c : cases) {
        auto overlay = overlayOver(c.overlay);
        EXPECT_NE(findByText(*overlay, c.line), nullptr) << c.file;
        auto picture = window().renderImage();
        writeGalleryImage(*picture, c.file);
        // White under the layer reads as a mid grey: 30 at half strength over 255.
        EXPECT_TRUE(regionShows(*picture, pf::Rect(0, 560, 8, 8), pf::Color::rgb(142, 142, 142), {0.05})) << c.file;
        // Each picture must hold one layer only. A second one over the first would darken the
        // corner to about 15 + 71 = 86 and fail the grey check.
        overlay->removeFromSuperview();
    }
}

}  // namespace
