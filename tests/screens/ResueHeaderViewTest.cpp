// The discover header: its grid of six entries on a 320-point screen, and every tap
// reaching the delegate (or nothing without one).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/ResueHeaderView.h"
#include "platform/ui/Window.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/UiDriver.h"

using namespace pf::test;

namespace {

// Records the callbacks as strings in arrival order, so one comparison shows which taps arrived,
// in what order, and that none came twice. A tile appears as its decimal tag.
class DiscoverOwner : public ResueHeaderViewDelegate {
public:
    void ResueHeaderViewShake(ResueHeaderView&) override { taps.push_back("shake"); }
    void ResueHeaderViewTestClicked(ResueHeaderView&) override { taps.push_back("test"); }
    void ResueHeaderViewChoooseClicked_viewTag(ResueHeaderView&, int tag) override {
        taps.push_back(std::to_string(tag));
    }
    std::vector<std::string> taps;
};

class ResueHeaderViewTest : public UiTest {
protected:
    // The height of 485 is the 445-point container plus the 40-point caption strip.
    std::shared_ptr<ResueHeaderView> header = std::make_shared<ResueHeaderView>(pf::Rect(0, 20, 320, 485));
    void SetUp() override {
        UiTest::SetUp();
        window().addSubview(header);
        window().layoutIfNeeded();
    }
    pf::View& tile(int position) { return *findByTag(*header, ResueHeaderView::kFirstEntryTag + position); }
};

TEST_F(ResueHeaderViewTest, TheGridHasFourTilesAcrossAndTwoBelow) {
    // Four tiles of 61.25 and five gaps of 15 fill the width: 4 * 61.25 + 5 * 15 = 320. The step
    // is therefore 76.25, and the second row starts at 15 + 100 + 15 = 130.
    const double xs[] = {15, 91.25, 167.5, 243.75, 15, 91.25};
    const char* captions[] = {"百科", "义诊", "糖尿病", "健康体检", "智能健康", "营养保健"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(tile(i).frame(), pf::Rect(xs[i], i < 4 ? 15 : 130, 61.25, 100)) << i;
        EXPECT_NE(findByText(tile(i), captions[i]), nullptr) << captions[i];
    }
    // The container's parts stack from y 40 without gaps: 40 + 160 + 245 = 445.
    EXPECT_EQ(header->containerView()->frame(), pf::Rect(0, 0, 320, 445));
    EXPECT_EQ(header->topImageView()->frame(), pf::Rect(0, 40, 320, 160));
    EXPECT_EQ(header->chooseView()->frame(), pf::Rect(0, 200, 320, 245));
    // The caption strip lies below the container's 445 points, drawn all the same.
    EXPECT_EQ(header->remindView()->frame(), pf::Rect(0, 445, 320, 40));
    auto* caption = findByText(*header, "你可能需要");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->frame(), pf::Rect(0, 0, 320, 40));

    auto picture = window().renderImage();
    writeGalleryImage(*picture, "ResueHeaderView-discover");
    // The picture is in window coordinates, so the header's own y of 20 is added: 20 + 445 + 3 =
    // 468, three points inside the strip.
    EXPECT_TRUE(regionShows(*picture, around(160, 20 + 445 + 3), pf::Color::whiteColor())) << "the caption strip is drawn";
    EXPECT_TRUE(regionShows(*picture, around(5, 20 + 45), pf::Color::rgb(255, 211, 107), {0.15})) << "the self-test picture";
}

TEST_F(ResueHeaderViewTest, TapsReachTheDelegate) {
    DiscoverOwner owner;
    header->setDelegate(&owner);
    ASSERT_TRUE(tap(*findByText(*header, "摇一摇，奖品/特惠")));
    ASSERT_TRUE(tap(*header->topImageView()));
    ASSERT_TRUE(tap(tile(3)));
    ASSERT_TRUE(tap(tile(5)));
    // A tile's tag is the first entry's tag plus its position, so positions 3 and 5 give 14546 and
    // 14548.
    EXPECT_EQ(owner.taps, (std::vector<std::string>{"shake", "test", "14546", "14548"}));
}

TEST_F(ResueHeaderViewTest, WithoutAnAnsweringDelegateTapsDoNothing) {
    ASSERT_TRUE(tap(tile(0)));
    // A plain base object overrides nothing, so these taps run the interface's default methods.
    ResueHeaderViewDelegate silent;
    header->setDelegate(&silent);
    ASSERT_TRUE(tap(tile(0)));
    ASSERT_TRUE(tap(*header->topImageView()));
    auto owner = std::make_shared<DiscoverOwner>();
    // The header gets only a weak pointer, so the reset below destroys the owner. The next tap
    // must find no delegate instead of a dead one.
    header->setDelegate(std::weak_ptr<ResueHeaderViewDelegate>(owner));
    owner.reset();
    ASSERT_TRUE(tap(tile(1)));
    EXPECT_EQ(header->delegate(), nullptr);
}

}  // namespace
