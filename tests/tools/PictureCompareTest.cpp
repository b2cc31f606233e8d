// The comparison the walks and screens use to tell a rendered picture from what it should be.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gfx/Font.h"
#include "platform/gfx/GraphicsContext.h"
#include "tests/support/Gallery.h"
#include "tests/support/PictureCompare.h"

namespace {

// A white card with a red disc and a line of text, the disc placed at a fraction of a point.
std::shared_ptr<pf::Image> card(double shift, bool drawn = true) {
    // The card is 120 by 60 points at scale 2, so 240 by 120 pixels.
    pf::ImageContext image({120, 60}, true, 2);
    auto& g = image.context();
    g.setFillColor(pf::Color::whiteColor());
    g.fillRect({0, 0, 120, 60});
    if (drawn) {
        g.setFillColor(pf::Color::red());
        // The shift moves the disc and the text together. Unshifted, the disc spans 10 to 40
        // points both ways, with its centre at 25, 25 and a radius of 15.
        g.fillEllipse({10 + shift, 10, 30, 30});
        g.drawTextAtPoint("心率 72", {50 + shift, 20}, pf::Font::systemFont(14), pf::Color::black());
    }
    return image.image();
}

TEST(PictureCompareTest, AntiAliasingPassesAndAMissingDrawingDoesNot) {
    auto seen = card(0);
    // A tenth of a point is a fifth of a pixel at scale 2, which changes only the blending along
    // the edges.
    EXPECT_TRUE(pf::test::samePicture(seen.get(), card(0.1).get())) << "a tenth of a point is rounding";
    const auto blank = pf::test::samePicture(card(0, false).get(), seen.get());
    EXPECT_FALSE(blank) << "a blank card passed for a drawn one";
    EXPECT_NE(std::string(blank.message()).find("cells differ"), std::string::npos) << blank.message();
    EXPECT_FALSE(pf::test::samePicture(card(6).get(), seen.get())) << "moved by six points";
    // A missing picture counts as a difference, not as a crash.
    EXPECT_FALSE(pf::test::samePicture(nullptr, seen.get()));
    // One point wider than the card, so the sizes alone decide.
    pf::ImageContext wider({121, 60}, true, 2);
    const auto sizes = pf::test::samePicture(wider.image().get(), seen.get());
    EXPECT_NE(std::string(sizes.message()).find("sizes differ"), std::string::npos) << sizes.message();
}

TEST(PictureCompareTest, ARegionWithoutAReferenceFailsAndIsKeptInTheBuildForALook) {
    const std::string kept = pf::test::galleryPath("reference-picture-compare-no-such");
    // A picture left by an earlier run would satisfy the check below, so it goes first; the file
    // read afterwards must come from this call.
    std::filesystem::remove(kept);
    const auto result = pf::test::regionLooksLike(*card(0), {0, 0, 60, 60}, "picture-compare-no-such");
    EXPECT_FALSE(result);
    auto region = pf::Image::imageWithContentsOfFile(kept);
    ASSERT_TRUE(region) << result.message();
    EXPECT_EQ(region->pixelWidth(), 120);  // the region in device pixels
    // The region would end at 100 + 60 = 160 points, beyond the card's 120.
    const auto past = pf::test::regionLooksLike(*card(0), {100, 0, 60, 60}, "picture-compare-no-such");
    EXPECT_NE(std::string(past.message()).find("does not lie within"), std::string::npos) << past.message();
}

TEST(PictureCompareTest, ARegionShowsAColourWhenEnoughOfItsPixelsDo) {
    using pf::test::around;
    using pf::test::regionShows;
    auto seen = card(0);
    // Even 10 points out in both directions, a corner is about 14.1 points from the disc's centre,
    // still within its radius of 15.
    EXPECT_TRUE(regionShows(*seen, around(25, 25, 10), pf::Color::red())) << "inside the disc";
    const auto blank = regionShows(*card(0, false), around(25, 25, 10), pf::Color::red());
    EXPECT_FALSE(blank) << "a blank card passed for a drawn one";
    EXPECT_NE(std::string(blank.message()).find("0% of the region"), std::string::npos) << blank.message();
    // The disc fills about 79% of the square round it, its edge anti-aliased.
    EXPECT_FALSE(regionShows(*seen, {10, 10, 30, 30}, pf::Color::red()));
    // The same square passes once 0.7 is given, since the red share of about 0.79 lies above it.
    EXPECT_TRUE(regionShows(*seen, {10, 10, 30, 30}, pf::Color::red(), {0.1, 0.7}));
    EXPECT_TRUE(regionShows(*seen, around(100, 50, 8), pf::Color::whiteColor())) << "beside the text";
    const auto past = regionShows(*seen, {100, 0, 60, 60}, pf::Color::whiteColor());
    EXPECT_NE(std::string(past.message()).find("does not lie within"), std::string::npos) << past.message();
}

}  // namespace
