/*
 * Taps and drags across a row of stars and checks the score it keeps, what it reports and how much
 * of it is drawn filled. A touch becomes its x divided by the row's width, held to 0 through 1 and
 * rounded to hundredths, or raised to a whole star when partial ones are off. Touches reach both
 * the delegate and the ValueChanged target, while scores set from code go through the same limits
 * without telling the delegate. The drawing test skips touches and samples colours on either side
 * of the score's edge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/StarRatingView.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/UiDriver.h"

using namespace pf;
using namespace pf::test;

namespace {

class StarRatingViewTest : public UiTest {};


struct Scores : StarRatingViewDelegate {
    std::vector<double> reported;
    void didChangeScorePercent(StarRatingView&, double p) override { reported.push_back(p); }
};

}  // namespace

TEST_F(StarRatingViewTest, AFingerSetsTheShareOfTheWidthInHundredths) {
    // A star row of an evaluation form: 5 stars in 5 x 35 points, starting full.
    auto stars = std::make_shared<StarRatingView>(Rect(105, 6, 175, 35));
    Scores scores;
    stars->setDelegate(&scores);
    window().addSubview(stars);
    EXPECT_EQ(stars->numberOfStars(), 5);
    EXPECT_EQ(stars->scorePercent(), 1.0);
    // Counts the control's own change events next to the delegate's reports, as each tap must
    // produce one of both.
    int changes = 0;
    stars->addTarget(this, [&](Control&) { ++changes; }, ControlEvents::ValueChanged);

    struct Case {
        double x;  // in the row
        double percent;
    } taps[] = {{70, 0.4}, {87.5, 0.5}, {1, 0.01}, {0, 0}, {173.3, 0.99}, {174.9, 1.0}};
    for (auto& c : taps) {
        // The 105 is the row's left edge in the window; y = 20 falls inside its height, which runs
        // from 6 to 41.
        tapAt(window(), Point{105 + c.x, 20});
        EXPECT_DOUBLE_EQ(stars->scorePercent(), c.percent) << c.x;
        EXPECT_DOUBLE_EQ(stars->starValue(), 5 * c.percent);
    }
    EXPECT_EQ(scores.reported, (std::vector<double>{0.4, 0.5, 0.01, 0, 0.99, 1.0}));
    EXPECT_EQ(changes, 6);

    // A drag reports as it goes and holds the score within the row past its ends.
    scores.reported.clear();
    // The finger ends at x = 60, which is 45 points left of the row, so the raw share would be
    // negative and must be held at 0.
    drag(window(), Point{105 + 100, 20}, Point{60, 20}, 4);
    ASSERT_FALSE(scores.reported.empty());
    EXPECT_DOUBLE_EQ(scores.reported.front(), 0.57);  // 100 of 175 points
    EXPECT_EQ(scores.reported.back(), 0);
    EXPECT_EQ(stars->scorePercent(), 0);

    // Set from code: held to the range, not reported.
    scores.reported.clear();
    stars->setScorePercent(1.8);
    EXPECT_EQ(stars->scorePercent(), 1);
    stars->setScorePercent(0.333);
    EXPECT_DOUBLE_EQ(stars->scorePercent(), 0.33);
    EXPECT_TRUE(scores.reported.empty());

    // Whole stars only: up to the star under the finger.
    stars->setAllowsIncompleteStar(false);
    // 80 / 175 of five stars is 2.29 stars, which is raised to 3, and 3 / 5 gives 0.6.
    tapAt(window(), Point{105 + 80, 20});
    EXPECT_DOUBLE_EQ(stars->scorePercent(), 0.6);
    // The target's lambda refers to the local counter, so it is taken off before the counter goes
    // out of scope.
    stars->removeTarget(this);
}

TEST_F(StarRatingViewTest, TheFilledColourCoversTheScoresShareOfTheRow) {
    auto stars = std::make_shared<StarRatingView>(Rect(0, 0, 130, 26));
    stars->setBackgroundColor(Color::whiteColor());
    // Half of 130 points is 65, the middle of star 2, whose 26 points run from 52 to 78. That is
    // why this star is sampled 3 points to each side of its centre.
    stars->setScorePercent(0.5);  // two and a half stars
    auto img = stars->snapshotImage(2);
    writeGalleryImage(*img, "star-rating-half");
    auto at = [&](int star, double dx) {
        Rect r = stars->rectForStar(star);
        return around(r.midX() + dx, r.midY(), 2);
    };
    EXPECT_TRUE(regionShows(*img, at(0, 0), stars->fullStarColor()));
    EXPECT_TRUE(regionShows(*img, at(1, 0), stars->fullStarColor()));
    EXPECT_TRUE(regionShows(*img, at(2, -3), stars->fullStarColor()));
    EXPECT_TRUE(regionShows(*img, at(2, 3), stars->emptyStarColor()));
    EXPECT_TRUE(regionShows(*img, at(4, 0), stars->emptyStarColor()));
    EXPECT_TRUE(regionShows(*img, Rect(0, 0, 2, 2), Color::whiteColor())) << "outside the stars";

    stars->setScorePercent(1);
    writeGalleryImage(*stars->snapshotImage(2), "star-rating-full");
    stars->setScorePercent(0);
    auto none = stars->snapshotImage(2);
    // At zero even the first star must be empty; 13 is half the row's height.
    EXPECT_TRUE(regionShows(*none, around(stars->rectForStar(0).midX(), 13, 2), stars->emptyStarColor()));
}
