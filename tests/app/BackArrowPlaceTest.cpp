// Every screen's back arrow lies where the drawn bar puts its own: the screens that draw a
// bar of their own or place their back button themselves, each opened as a member opens it.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "diet/FootSearchViewController.h"
#include "diet/RecipesSearchResultViewController.h"
#include "doors/DietDoors.h"
#include "doors/EncyclopediaDoors.h"
#include "news/NewsCateViewController.h"
#include "news/NewsContentDetailViewController.h"
#include "platform/net/Http.h"
#include "screens/BasesViewController.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

// The back arrow's picture in the window: of the visible picture buttons in the top 64
// points, the leftmost whose picture is an arrow's (some 10 by 17 points).
std::optional<pf::Rect> backArrowIn(pf::Window& window) {
    // Frames are read below, so any pending layout must be settled first, or they could be stale.
    window.layoutIfNeeded();
    std::optional<pf::Rect> arrow;
    for (pf::View* v : pf::driver::findAllByClass(window, "Button")) {
        auto* button = static_cast<pf::Button*>(v);
        if (!button->currentImage() || !button->window()) continue;
        bool hidden = false;
        // Being hidden is inherited: the walk starts at the button and climbs to the root, and one
        // hidden or fully transparent ancestor rules the button out.
        for (pf::View* up = button; up && !hidden; up = up->superview()) hidden = up->isHidden() || up->alpha() <= 0;
        if (hidden) continue;
        const pf::Size picture = button->currentImage()->size();
        // Both limits are inclusive and width has no lower one: a 10 by 17 picture passes, while a
        // 24 by 24 icon fails on width.
        if (picture.width > 12 || picture.height < 15 || picture.height > 20) continue;
        pf::ImageView* shown = button->imageView();
        // The image view is measured rather than the button, so a larger touch area around the
        // arrow does not shift the result.
        const pf::Rect r = shown->convertRect_toView(shown->bounds(), nullptr);
        // The whole picture must fit: one 17 points tall starting at 33 ends at 50 and counts, but
        // starting at 50 it ends at 67 and does not.
        if (r.maxY() > 64 || r.width() <= 0) continue;
        if (!arrow || r.x() < arrow->x()) arrow = r;
    }
    // Empty when no button passes, so callers must check before dereferencing.
    return arrow;
}

class BackArrowPlaceTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        useScreen(320, 568);
        op.answerFromCatalogue();
        signInAs(pf::Dict{{"HYBH", pf::Value("900")}, {"SJHM", pf::Value("13800138000")}});
    }
};

}  // namespace

// The drawn bar is measured first, on the same 320 by 568 screen as the rest, and its rectangle is
// kept by value while later screens replace it.
TEST_F(BackArrowPlaceTest, EveryScreensBackArrowLiesWhereTheDrawnBarPutsIt) {
    showOver(std::make_shared<pf::ViewController>(),
             std::make_shared<QRBCustomNavigationViewController>(ScreenBar{.title = "设备详情"}), true);
    drain();
    const std::optional<pf::Rect> expected = backArrowIn(window());
    ASSERT_TRUE(expected);

    struct Screen {
        const char* name;
        std::function<void()> open;
    };
    // Building the list opens nothing: make runs only when the entry's turn comes, and is captured
    // by value because the returned lambda outlives this call.
    const auto pushed = [this](std::function<std::shared_ptr<pf::ViewController>()> make, bool barHidden) {
        return [this, make, barHidden] { showOver(std::make_shared<pf::ViewController>(), make(), barHidden); };
    };
    const auto through = [this](std::function<void(pf::NavigationController&)> door) {
        return [this, door] {
            // The root must be shown before nav is dereferenced, since the door pushes onto the
            // controller in place at that moment.
            showAsRoot(std::make_shared<pf::ViewController>(), true);
            door(*nav);
        };
    };
    // Only the first entry leaves the stack's bar visible.
    const std::vector<Screen> screens = {
        {"the stack bar's back item",
         pushed([] { return std::make_shared<BasesViewController>(ScreenBar{.title = "咨询"}); }, false)},
        {"the abnormality page",
         through([this](pf::NavigationController& n) {
             encyclopedia_doors::installed().openAbnormality(n, pf::HttpRequest(server.url("jibing")));
         })},
        {"the photo report's keyword page",
         through([this](pf::NavigationController& n) {
             encyclopedia_doors::installed().openAbnormality(n, pf::HttpRequest(server.url("jibing")), "血压偏高");
         })},
        {"the diet home", through([](pf::NavigationController& n) { diet_doors::installed().openDietHome(n); })},
        {"the food search", pushed([] { return std::make_shared<FootSearchViewController>(); }, true)},
        {"the food search results", pushed([] { return std::make_shared<RecipesSearchResultViewController>(); }, true)},
        {"the news subscription", pushed([] { return std::make_shared<NewsCateViewController>(); }, true)},
        {"the news article", pushed([] { return std::make_shared<NewsContentDetailViewController>(); }, true)},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        screen.open();
        drain();
        advance(1);
        drain();
        const std::optional<pf::Rect> arrow = backArrowIn(window());
        // A missing arrow ends the whole test, leaving later screens unchecked, whereas a
        // misplaced one is recorded and the loop goes on.
        ASSERT_TRUE(arrow);
        // Centres are compared, so arrows of slightly different sizes can still agree; with an
        // expected midY of 42, 43.5 passes and 44 fails.
        EXPECT_NEAR(arrow->midX(), expected->midX(), 0.5);
        EXPECT_NEAR(arrow->midY(), expected->midY(), 1.5);
        shoot(std::string("back-arrow-") + nav->topViewController()->className());
    }
}
