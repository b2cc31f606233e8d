/*
 * Checks a loading view made of two stacked layers: a two-coloured ring that turns, and a masked
 * picture layer above it. Geometry and animation are read straight from the layers, the colours
 * from a rendered snapshot. Ring, picture and animation are expected right after construction,
 * with no further call to start them.
 */
#include "foundation/ui/MZLoadingCricleView.h"

#include <limits>

#include "platform/core/Device.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/UiDriver.h"

namespace {

class LoadingCircleTest : public pf::test::UiTest {};

TEST_F(LoadingCircleTest, RingSitsInTheMiddleFifthOfTheView) {
    struct Case {
        pf::Rect frame;
        pf::Rect oval;
    };
    // Each oval is the view's bounds inset on all four sides by two fifths of the width, cut to a
    // whole number. For 101 wide that is 40, leaving 101 - 80 = 21; for 320 by 480 it is 128,
    // leaving 64 by 224. The frame's origin of 10, 20 must not shift the oval.
    const Case cases[] = {
        {{0, 0, 100, 100}, {40, 40, 20, 20}},
        {{10, 20, 101, 101}, {40, 40, 21, 21}},  // 40.4 cut to 40
        {{0, 0, 320, 480}, {128, 128, 64, 224}},
    };
    for (const auto& c : cases) {
        MZLoadingCricleView view(c.frame);
        auto ring = view.customLayer();
        ASSERT_TRUE(ring);
        EXPECT_EQ(ring->ovalRect(), c.oval);
        EXPECT_EQ(ring->frame(), pf::Rect(0, 0, c.frame.width(), c.frame.height()));
        EXPECT_EQ(ring->lineWidth(), 5);
    }
}

TEST_F(LoadingCircleTest, PictureAtTheScreenCentreAndAnEndlessTurn) {
    ASSERT_TRUE(pf::Screen::main().setSize({375, 667}));
    auto view = std::make_shared<MZLoadingCricleView>(pf::Rect(0, 0, 375, 667));
    const auto& sublayers = view->layer().sublayers();
    ASSERT_EQ(sublayers.size(), 2u);
    EXPECT_EQ(sublayers[0], view->customLayer());
    // Centred 60-point square: (375 - 60) / 2 = 157.5 and (667 - 60) / 2 = 303.5.
    EXPECT_EQ(sublayers[1]->frame(), pf::Rect(157.5, 303.5, 60, 60));
    EXPECT_TRUE(sublayers[1]->masksToBounds());

    auto turn = view->customLayer()->animationForKey(MZLoadingCricleView::kRotationKey);
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->keyPath, "transform.rotation");
    const double largest = std::numeric_limits<float>::max();
    EXPECT_EQ(std::get<double>(*turn->fromValue), 0);
    EXPECT_EQ(std::get<double>(*turn->toValue), largest);
    EXPECT_DOUBLE_EQ(std::get<double>(*turn->toValue) / turn->duration, 5) << "5 radians a second";
    // A week is 604800 seconds, about 3 million radians at this speed, nowhere near the float
    // maximum at which the animation would end.
    advance(7 * 24 * 3600);
    EXPECT_TRUE(view->customLayer()->animationForKey(MZLoadingCricleView::kRotationKey)) << "still turning";
}

TEST_F(LoadingCircleTest, UpperHalfWhiteLowerHalfGreen) {
    auto view = std::make_shared<MZLoadingCricleView>(pf::Rect(0, 0, 200, 200));
    view->setBackgroundColor(pf::Color::black());
    // Oval 80, 80, 40, 40: radius 20 about (100, 100).
    auto picture = view->snapshotImage(1);
    ASSERT_TRUE(picture);
    // Small squares inside the ring's 5-point band, clear of its edges and of the halves' seam.
    using pf::test::around;
    using pf::test::regionShows;
    EXPECT_TRUE(regionShows(*picture, around(100.5, 80.5, 2), pf::Color::whiteColor()));
    EXPECT_TRUE(regionShows(*picture, around(100.5, 119.5, 2), pf::Color::rgb(0, 255, 0)));
    EXPECT_TRUE(regionShows(*picture, around(80, 96, 2), pf::Color::whiteColor()));
    EXPECT_TRUE(regionShows(*picture, around(80, 104, 2), pf::Color::rgb(0, 255, 0)));
    EXPECT_TRUE(regionShows(*picture, around(100, 100, 8), pf::Color::black())) << "the middle stays open";
}

}  // namespace
