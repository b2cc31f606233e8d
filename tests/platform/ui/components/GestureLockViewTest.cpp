/*
 * Plays fingers on a gesture lock pad in a window and checks the digits it reports, the state it
 * keeps and the colours it draws. The fixture places the pad and collects what onFinish reports;
 * dot() turns a dot's number into a window point for drags, taps and picture samples. Dots count
 * from 1 along rows of three, and a pattern is the string of their digits in the order joined. The
 * indicator is drawn alone, without a window or touches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/GestureLockView.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/UiDriver.h"

using namespace pf;
using namespace pf::test;

namespace {

class GestureLockViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        pad = std::make_shared<GestureLockView>(Rect(10, 100, 300, 300));
        pad->onFinish = [this](const std::string& p) { reported.push_back(p); };
        window().addSubview(pad);
    }
    // centerOfDot answers in the pad's own coordinates while touches need the window's. The 10 and
    // 100 are the origin of the frame given in SetUp, so the two places must change together.
    Point dot(int n) const {
        Point c = pad->centerOfDot(n);
        return Point{c.x + 10, c.y + 100};
    }
    std::shared_ptr<GestureLockView> pad;
    std::vector<std::string> reported;
};

}  // namespace

TEST_F(GestureLockViewTest, AFingerJoinsTheDotsItPassesInOrder) {
    const struct {
        std::vector<int> path;
        const char* pattern;
    } cases[] = {
        {{1, 3}, "123"},      // the middle dot on the way is joined
        {{1, 9}, "159"},      // the diagonal passes the centre
        {{7, 1}, "741"},
    };
    for (const auto& c : cases) {
        // One pad serves all the cases, so the previous report has to go before the next drag.
        reported.clear();
        // Only the end dots are given, and the moves between them must cross the middle one. From
        // 7 to 1 the finger goes up the left column over 4, hence "741".
        drag(window(), dot(c.path.front()), dot(c.path.back()), 20);
        EXPECT_EQ(reported, (std::vector<std::string>{c.pattern})) << c.pattern;
        EXPECT_EQ(pad->pattern(), "") << "the pad clears itself after the report";
    }
}

TEST_F(GestureLockViewTest, ASingleDotIsAPatternAndATouchBesideTheDotsIsNot) {
    tapAt(window(), dot(5));
    EXPECT_EQ(reported, (std::vector<std::string>{"5"}));
    // Removes the "5" of the first tap, so that an empty list proves the second tap reported
    // nothing.
    reported.clear();
    Rect r1 = pad->rectForDot(1), r2 = pad->rectForDot(2);
    tapAt(window(), Point{(r1.maxX() + r2.minX()) / 2 + 10, r1.midY() + 100});  // between two dots
    EXPECT_TRUE(reported.empty());
}

TEST_F(GestureLockViewTest, AnErrorPatternStaysRedUntilTheNextTouch) {
    // Rejects from inside the finish callback. The pad must keep the pattern shown there and not
    // apply its usual clearing after the report.
    struct Reject : GestureLockViewDelegate {
        void gestureLockViewDidFinish(GestureLockView& v, const std::string& p) override { v.showErrorPattern(p); }
    } reject;
    pad->setDelegate(&reject);
    drag(window(), dot(1), dot(3), 12);
    EXPECT_TRUE(pad->isShowingError());
    EXPECT_EQ(pad->pattern(), "123");

    auto shot = window().snapshotImage(2);
    ASSERT_TRUE(shot);
    writeGalleryImage(*shot, "gesture-lock-error");
    auto at = [&](Point p) { return around(p.x, p.y); };
    EXPECT_TRUE(regionShows(*shot, at(dot(2)), Color::rgb(230, 60, 60))) << "a joined dot in red";
    EXPECT_TRUE(regionShows(*shot, at(dot(5)), Color::whiteColor())) << "a dot not joined stays white";

    // The rejecting delegate is detached before the tap. Left in place, it would reject the
    // pattern "9" as well and the pad would be showing an error again.
    pad->setDelegate(static_cast<GestureLockViewDelegate*>(nullptr));
    tapAt(window(), dot(9));
    EXPECT_FALSE(pad->isShowingError());
    EXPECT_EQ(pad->pattern(), "");
}

TEST_F(GestureLockViewTest, TheIndicatorShowsTheDotsOfItsPattern) {
    auto indicator = std::make_shared<GestureLockIndicator>(Rect(0, 0, 60, 60));
    indicator->setBackgroundColor(Color::whiteColor());
    indicator->setPattern("159");
    auto img = indicator->snapshotImage(2);
    ASSERT_TRUE(img);
    writeGalleryImage(*img, "gesture-lock-indicator-159");
    // The 60-point square splits into cells of 20 points, so a dot's centre is at 20 x column + 10
    // and 20 x row + 10, counting from 0. Dot 5 lies at (30, 30) and dot 3 at (50, 10).
    EXPECT_TRUE(regionShows(*img, around(30, 30), Color::rgb(36, 157, 216))) << "dot 5, the centre";
    EXPECT_TRUE(regionShows(*img, around(50, 10), Color::whiteColor())) << "dot 3 not in the pattern";
}
