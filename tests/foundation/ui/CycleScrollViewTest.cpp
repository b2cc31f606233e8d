/*
 * Exercises an endless carousel that holds three page views, for the previous, current and next
 * page, and returns its scroll position to the middle one after each move. The view obtains its
 * pages and their number through callbacks and reports taps through another; carousel() sets all
 * of them and records the requested and tapped indexes. The tests then move it by drags or by the
 * test clock.
 */
#include "foundation/ui/CycleScrollView.h"

#include "tests/foundation/ui/GallerySupport.h"
#include "tests/support/ListDriver.h"
#include "tests/support/UiDriver.h"

namespace {

class CycleScrollViewTest : public pf::test::UiTest {
protected:
    std::shared_ptr<CycleScrollView> carousel(std::vector<std::string> titles, int pages, double interval = 0) {
        auto view = CycleScrollView::initWithFrame(pf::Rect(0, 64, 320, 150), interval, titles);
        view->setFetchContentViewAtIndex([this](std::int64_t i) {
            asked.push_back(i);
            auto page = std::make_shared<BannerImageView>(pf::Rect(0, 0, 320, 150), "banner");
            page->setImage(pf::Image::imageNamed("banner_sample_" + std::to_string(i % 3 + 1)));
            // The tag carries the page index plus 100, which lets shownPage read back which page
            // is where.
            page->setTag(100 + int(i));
            return page;
        });
        // The count is captured by value because the view keeps the callback after this function
        // has returned.
        view->setTotalPagesCount([pages] { return std::int64_t(pages); });
        view->setTapActionBlock([this](std::int64_t i) { tapped.push_back(i); });
        window().addSubview(view);
        window().layoutIfNeeded();
        return view;
    }
    static int shownPage(CycleScrollView& v) { return v.contentViews()[1]->tag() - 100; }
    std::vector<std::int64_t> asked, tapped;
    std::shared_ptr<pf::Image> image;
};

TEST_F(CycleScrollViewTest, PagesWrapBothWaysAndTheStripFollows) {
    auto view = carousel({"第一页", "第二页", "第三页"}, 3);
    // Around page 0 of three, the previous page wraps to 2 and the next is 1.
    EXPECT_EQ(asked, (std::vector<std::int64_t>{2, 0, 1}));
    EXPECT_EQ(view->imageTitleLabel()->text(), "第一页");
    pf::test::dragScroll(view->scrollView(), {-320, 0});
    advance(1);
    EXPECT_EQ(shownPage(*view), 1);
    EXPECT_EQ(view->imageTitleLabel()->text(), "第二页");
    EXPECT_EQ(view->scrollView().contentOffset().x, 320) << "recentred";
    image = gallery::save(window(), "carousel-second-page");
    // Page 1 is the middle dot of three; dots lie right to left from x = 320 - 15.
    EXPECT_FALSE(pf::test::regionShows(*image, pf::test::around(320 - 25 + 2.5, 64 + 150 - 10), pf::Color::whiteColor(), {0.1}));
    // Two more drags lead from page 1 over page 2 back to page 0.
    pf::test::dragScroll(view->scrollView(), {-320, 0});
    pf::test::dragScroll(view->scrollView(), {-320, 0});
    advance(1);
    EXPECT_EQ(shownPage(*view), 0) << "after the last page comes the first";
    pf::test::dragScroll(view->scrollView(), {320, 0});
    advance(1);
    EXPECT_EQ(shownPage(*view), 2) << "before the first page comes the last";
    ASSERT_TRUE(pf::test::tap(*view->contentViews()[1]));
    // The report carries the page index, not the view's place among the three, which would be 1.
    EXPECT_EQ(tapped, (std::vector<std::int64_t>{2}));
}

TEST_F(CycleScrollViewTest, DotsMarkThePageFromTheLeft) {
    BannerIconView dots(pf::Rect(0, 0, 100, 20), 4);
    dots.changeIconViewImageWithTag(1);
    auto selected = pf::Image::imageNamed("focus_black1.png");
    for (auto& v : dots.subviews()) {
        auto& dot = static_cast<pf::ImageView&>(*v);
        // Dot tags start at 1, so index 1 belongs to tag 2. Encoded bytes are compared because
        // equal pictures may be separate objects.
        EXPECT_EQ(dot.image()->pngData() == selected->pngData(), dot.tag() == 2) << dot.tag();
    }
    auto one = carousel({"唯一"}, 1);
    EXPECT_EQ(one->iconsView(), nullptr);
    // With a single page, all three places are filled with page 0.
    EXPECT_EQ(asked, (std::vector<std::int64_t>{0, 0, 0}));
}

TEST_F(CycleScrollViewTest, APageWithoutATitleShowsTheEmptyText) {
    auto view = carousel({"甲", "乙"}, 4);
    // Three drags reach index 3, beyond the two titles given.
    for (int i = 0; i < 3; ++i) pf::test::dragScroll(view->scrollView(), {-320, 0});
    advance(1);
    EXPECT_EQ(shownPage(*view), 3);
    EXPECT_EQ(view->imageTitleLabel()->text(), "");
}

TEST_F(CycleScrollViewTest, TheTimerRunsOnlyInAWindowSoAClosedOwnerIsFreed) {
    // Watches the view without keeping it alive. A timer that owned its view would keep it from
    // expiring at the end.
    std::weak_ptr<CycleScrollView> weak;
    {
        auto view = carousel({"甲", "乙", "丙"}, 3, 3.0);
        weak = view;
        ASSERT_TRUE(view->animationTimer());
        // Half a second more than the interval of 3 gives exactly one tick.
        advance(3.5);
        EXPECT_EQ(shownPage(*view), 1) << "advanced by itself";
        view->removeFromSuperview();
        EXPECT_FALSE(view->animationTimer());
        advance(10);
        EXPECT_EQ(shownPage(*view), 1) << "stopped while out of the window";
        window().addSubview(view);
        advance(3.5);
        EXPECT_EQ(shownPage(*view), 2) << "started again on return";
        // The window also owns the view, so it has to let go before the end of this scope can free
        // it.
        view->removeFromSuperview();
    }
    advance(10);
    EXPECT_TRUE(weak.expired());
}

TEST_F(CycleScrollViewTest, ACarouselMovedOnlyByHand) {
    auto view = carousel({"甲", "乙"}, 2, 0);
    EXPECT_FALSE(view->animationTimer());
    advance(30);
    EXPECT_EQ(shownPage(*view), 0);
}

}  // namespace
