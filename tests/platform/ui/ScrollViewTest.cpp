#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/support/ListDriver.h"
#include "tests/support/PictureCompare.h"

using namespace pf;
using namespace pf::test;

namespace {

class Recorder : public ScrollViewDelegate {
public:
    std::vector<std::string> events;
    void scrollViewDidScroll(ScrollView& sv) override {
        events.push_back("scroll " + std::to_string(int(sv.contentOffset().y)));
    }
    void scrollViewWillBeginDragging(ScrollView&) override { events.push_back("begin"); }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
        events.push_back(decelerate ? "end decelerate" : "end");
    }
    void scrollViewWillBeginDecelerating(ScrollView&) override { events.push_back("decelerating"); }
    void scrollViewDidEndDecelerating(ScrollView&) override { events.push_back("rest"); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { events.push_back("animation end"); }
};

class ScrollViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        sv = std::make_shared<ScrollView>(Rect(0, 0, 100, 100));
        sv->setContentSize({100, 300});
        sv->setDelegate(&recorder);
        window().addSubview(sv);
    }
    std::shared_ptr<ScrollView> sv;
    Recorder recorder;
};

TEST_F(ScrollViewTest, DragTellsTheDelegateAsAFingerDoes) {
    dragScroll(*sv, {0, -50});  // finger up by 50: content moves on by 50
    EXPECT_EQ(sv->contentOffset(), (Point{0, 50}));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin", "scroll 10", "scroll 20", "scroll 30", "scroll 40",
                                                         "scroll 50", "end"}));
    EXPECT_FALSE(sv->isDragging());

    // Pulled past the top, it springs back on the clock.
    recorder.events.clear();
    dragScroll(*sv, {0, 100});
    EXPECT_EQ(sv->contentOffset().y, -50);
    EXPECT_TRUE(sv->isDecelerating());
    EXPECT_EQ(recorder.events.back(), "decelerating");
    advance(ScrollView::kDecelerationDuration);
    EXPECT_EQ(sv->contentOffset().y, 0);
    EXPECT_FALSE(sv->isDecelerating());
    EXPECT_EQ(std::vector<std::string>(recorder.events.end() - 4, recorder.events.end()),
              (std::vector<std::string>{"end decelerate", "decelerating", "scroll 0", "rest"}));

    // A throw carries the content on, but never past the end.
    dragScroll(*sv, {0, -10}, {0, -2000});
    advance(ScrollView::kDecelerationDuration);
    EXPECT_EQ(sv->contentOffset().y, 200);
}

TEST_F(ScrollViewTest, BouncesAndScrollEnabledLimitTheDrag) {
    sv->setBounces(false);
    dragScroll(*sv, {0, 80});
    EXPECT_EQ(sv->contentOffset().y, 0);
    dragScroll(*sv, {0, -500});
    EXPECT_EQ(sv->contentOffset().y, 200);
    EXPECT_EQ(recorder.events.back(), "end");

    sv->setScrollEnabled(false);
    recorder.events.clear();
    dragScroll(*sv, {0, 50});
    EXPECT_EQ(sv->contentOffset().y, 200);
    EXPECT_TRUE(recorder.events.empty());

    // Content no wider than the view does not move sideways.
    sv->setScrollEnabled(true);
    dragScroll(*sv, {-40, 0});
    EXPECT_EQ(sv->contentOffset().x, 0);
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesOnTheClock) {
    sv->setContentOffset({0, 120}, true);
    EXPECT_EQ(sv->contentOffset().y, 0);
    advance(0.1);
    sv->setContentOffset({0, 150}, true);  // replaces the first
    advance(0.25);
    EXPECT_EQ(sv->contentOffset().y, 0);
    advance(0.05);
    EXPECT_EQ(sv->contentOffset().y, 150);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"scroll 150", "animation end"}));
    advance(1);
    EXPECT_EQ(recorder.events.size(), 2u);
}

TEST_F(ScrollViewTest, AFingerDragThroughTheWindowScrolls) {
    drag(window(), {50, 90}, {50, 30});
    EXPECT_EQ(sv->contentOffset().y, 60);
    EXPECT_EQ(recorder.events.front(), "begin");
}

// Pages side by side (a pager 100 points wide), each holding a list that scrolls up and down,
// a list too short to scroll, and a strip that only scrolls sideways lying in the long list.
class NestedScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        pager = std::make_shared<ScrollView>(Rect(0, 0, 100, 200));
        pager->setPagingEnabled(true);
        pager->setContentSize({300, 200});
        window().addSubview(pager);
        list = std::make_shared<ScrollView>(Rect(0, 0, 100, 200));
        list->setContentSize({100, 600});
        pager->addSubview(list);
        strip = std::make_shared<ScrollView>(Rect(0, 100, 100, 50));
        strip->setContentSize({400, 50});
        list->addSubview(strip);
        shortList = std::make_shared<ScrollView>(Rect(100, 0, 100, 200));
        shortList->setContentSize({100, 150});
        pager->addSubview(shortList);
    }
    // A finger's stroke; held, it rests before lifting so nothing is flung.
    void stroke(Point from, Point to, bool held = false) {
        drag(window(), from, to, 6, held);
        RunLoop::main().advance(ScrollView::kDecelerationDuration + 0.1);
    }
    std::shared_ptr<ScrollView> pager, list, strip, shortList;
};

TEST_F(NestedScrollTest, AListLeavesASidewaysStrokeToThePagesAroundItAndAStripLeavesAnUprightOne) {
    // Mostly sideways over the list (drifting a little downwards too): the page turns, the
    // list stays where it was.
    stroke({80, 40}, {10, 50});
    EXPECT_EQ(pager->contentOffset().x, 100);
    EXPECT_EQ(list->contentOffset().y, 0);
    // Over the short list that scrolls neither way, and back.
    stroke({10, 40}, {90, 40});
    EXPECT_EQ(pager->contentOffset().x, 0);
    // Upright over the strip lying in the list: the list takes it, the strip and pages stay.
    stroke({50, 130}, {50, 90}, true);
    EXPECT_EQ(list->contentOffset().y, 40);
    EXPECT_EQ(strip->contentOffset().x, 0);
    // Sideways over the strip: the strip scrolls, the pages stay.
    stroke({90, 85}, {10, 85});
    EXPECT_GT(strip->contentOffset().x, 0);
    EXPECT_EQ(pager->contentOffset().x, 0);
    EXPECT_EQ(list->contentOffset().y, 40);
}

// A banner of one picture that does not bounce lies at the top of the list: an upright
// stroke begun on it moves the list (a pull-down from the top of a news list starts there),
// while the short list beside, which bounces, keeps its own.
TEST_F(NestedScrollTest, AStripThatCannotMoveLeavesAnUprightStrokeToTheList) {
    auto banner = std::make_shared<ScrollView>(Rect(0, 0, 100, 50));
    banner->setContentSize({100, 50});
    banner->setBounces(false);
    list->addSubview(banner);
    stroke({50, 40}, {50, 10}, true);
    EXPECT_EQ(list->contentOffset().y, 30);
    EXPECT_EQ(banner->contentOffset().y, 0);
    stroke({50, 10}, {50, 40}, true);
    EXPECT_EQ(list->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, SubviewsAreDrawnShiftedByTheOffsetAndClipped) {
    auto red = std::make_shared<View>(Rect(0, 150, 100, 50));
    red->setBackgroundColor(Color::red());
    auto wide = std::make_shared<View>(Rect(0, 100, 300, 20));  // wider than the scroll view
    wide->setBackgroundColor(Color::red());
    sv->addSubview(red);
    sv->addSubview(wide);
    sv->setContentOffset({0, 120});
    auto img = window().renderImage();
    EXPECT_TRUE(pf::test::regionShows(*img, pf::test::around(50, 50), Color::red()));           // content y 170
    EXPECT_TRUE(pf::test::regionShows(*img, pf::test::around(50, 10), Color::whiteColor()));    // content y 130: nothing there
    EXPECT_TRUE(pf::test::regionShows(*img, pf::test::around(150, 90), Color::whiteColor()));   // beside the scroll view
    sv->setContentOffset({0, 95});
    img = window().renderImage();
    EXPECT_TRUE(pf::test::regionShows(*img, pf::test::around(50, 10), Color::red()));           // the wide strip, inside
    EXPECT_TRUE(pf::test::regionShows(*img, pf::test::around(150, 10), Color::whiteColor()));   // the wide strip, clipped
    // Touches find subviews at their shifted place.
    EXPECT_EQ(sv->hitTest(sv->convertPoint_fromView({50, 10}, nullptr)), wide.get());
}

}  // namespace

namespace {

// A picture page that zooms: the image view is the zoomed view.
class ZoomRecorder : public ScrollViewDelegate {
public:
    std::shared_ptr<View> page;
    std::vector<std::string> events;
    View* viewForZoomingInScrollView(ScrollView&) override { return page.get(); }
    void scrollViewWillBeginZooming(ScrollView&, View*) override { events.push_back("begin"); }
    void scrollViewDidEndZooming(ScrollView&, View* v, double scale) override {
        events.push_back((v == page.get() ? "end " : "end other ") + std::to_string(scale).substr(0, 4));
    }
};

class ScrollViewZoomTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        sv = std::make_shared<ScrollView>(Rect(0, 0, 300, 400));
        recorder.page = std::make_shared<View>(Rect(0, 0, 300, 400));
        sv->addSubview(recorder.page);
        sv->setContentSize({300, 400});
        sv->setMinimumZoomScale(1);
        sv->setMaximumZoomScale(3);
        sv->setDelegate(&recorder);
        window().addSubview(sv);
    }
    std::shared_ptr<ScrollView> sv;
    ZoomRecorder recorder;
};

TEST_F(ScrollViewZoomTest, APinchScalesThePageAboutTheFingersAndSettlesInsideTheLimits) {
    // Spread about (100, 100): the content point under the fingers stays under them.
    pinchScroll(*sv, 2, {100, 100});
    EXPECT_DOUBLE_EQ(sv->zoomScale(), 2);
    EXPECT_EQ(sv->contentSize(), (Size{600, 800}));
    EXPECT_EQ(sv->contentOffset(), (Point{100, 100}));
    EXPECT_EQ(recorder.page->frame(), (Rect{0, 0, 600, 800}));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin", "end 2.00"}));

    // Past the largest scale it springs back to it; the offset stays inside the content.
    pinchScroll(*sv, 4, {300, 400});
    EXPECT_DOUBLE_EQ(sv->zoomScale(), 3);
    EXPECT_LE(sv->contentOffset().x, 900 - 300);
    EXPECT_LE(sv->contentOffset().y, 1200 - 400);

    // Closing far below the smallest scale comes back to 1 with the content at its origin.
    pinchScroll(*sv, 0.1, {150, 200});
    EXPECT_DOUBLE_EQ(sv->zoomScale(), 1);
    EXPECT_EQ(sv->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(recorder.page->frame(), (Rect{0, 0, 300, 400}));
}

TEST_F(ScrollViewZoomTest, ZoomToRectFillsTheViewAndAnimatedZoomsArriveOnTheClock) {
    // A double tap near the bottom-right corner: the rectangle is kept inside the page.
    sv->zoomToRect({250, 350, 100, 400.0 / 3}, true);
    EXPECT_DOUBLE_EQ(sv->zoomScale(), 1);
    advance(ScrollView::kAnimationDuration);
    EXPECT_DOUBLE_EQ(sv->zoomScale(), 3);
    EXPECT_EQ(sv->contentOffset(), (Point{600, 800}));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"end 3.00"}));

    // Asked for more than the limits allow: clamped.
    sv->setZoomScale(10, true);
    advance(ScrollView::kAnimationDuration);
    EXPECT_DOUBLE_EQ(sv->zoomScale(), 3);
    sv->setZoomScale(0.2);
    EXPECT_DOUBLE_EQ(sv->zoomScale(), 1);

    // A scroll view gone before its zoom animation ends is not touched by it.
    sv->setZoomScale(2, true);
    sv->removeFromSuperview();
    sv.reset();
    advance(ScrollView::kAnimationDuration);
}

TEST_F(ScrollViewZoomTest, WithoutAZoomedViewOrRoomToZoomNothingZooms) {
    ScrollViewDelegate plain;
    sv->setDelegate(&plain);
    pinchScroll(*sv, 2, {100, 100});
    EXPECT_DOUBLE_EQ(sv->zoomScale(), 1);
    EXPECT_EQ(sv->contentSize(), (Size{300, 400}));

    sv->setDelegate(&recorder);
    sv->setMaximumZoomScale(1);
    pinchScroll(*sv, 2, {100, 100});
    EXPECT_DOUBLE_EQ(sv->zoomScale(), 1);
    EXPECT_TRUE(recorder.events.empty());
}

}  // namespace
