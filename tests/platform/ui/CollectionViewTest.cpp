/*
 * Tests the collection view with its flow layout: item frames, paging and selection. A small data
 * source supplies section counts and optional item sizes, and records what the delegate is told.
 * The fixture builds the view around it, so a test fills in the counts, calls make() with its
 * layout settings, and then checks frames, offsets or recorded selections. Layout already runs
 * inside make(), so later changes to the data need a reload.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/support/ListDriver.h"

using namespace pf;
using namespace pf::test;

namespace {

class Grid : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    // Items per section; the length of the list is the number of sections, so {5, 1} means two
    // sections.
    std::vector<int> counts;
    std::vector<IndexPath> selected;
    std::vector<int> restedPages;
    // Raised by the cell factory, so it counts cells built, not cells shown: handing out a reused
    // cell leaves it alone.
    int made = 0;
    // Sizes for single items. An item not listed falls back to the delegate's default, which
    // leaves it at the layout's itemSize.
    std::map<IndexPath, Size> sizes;

    int numberOfSections(CollectionView&) override { return int(counts.size()); }
    int numberOfItems(CollectionView&, int s) override { return counts[s]; }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& cv, const IndexPath& p) override {
        auto cell = cv.dequeueReusableCellWithReuseIdentifier("cell", p);
        cell->contentView()->setTag(p.section * 100 + p.row);
        return cell;
    }
    std::shared_ptr<CollectionReusableView> viewForSupplementaryElement(CollectionView& cv, const std::string& kind,
                                                                        const IndexPath& p) override {
        return cv.dequeueReusableSupplementaryViewOfKind(kind, "head", p);
    }
    Size sizeForItem(CollectionView& cv, const IndexPath& p) override {
        auto it = sizes.find(p);
        return it != sizes.end() ? it->second : CollectionViewDelegate::sizeForItem(cv, p);
    }
    void didSelectItem(CollectionView&, const IndexPath& p) override { selected.push_back(p); }
    void scrollViewDidEndDecelerating(ScrollView& sv) override {
        restedPages.push_back(int(sv.contentOffset().x / sv.bounds().width()));
    }
};

class CollectionViewTest : public UiTest {
protected:
    // The layout is configured before the view sees it. Registrations and data source must be in
    // place before layoutIfNeeded(), because that is when headers and cells are dequeued.
    std::shared_ptr<CollectionView> make(Rect frame, const std::function<void(CollectionViewFlowLayout&)>& setup) {
        auto layout = std::make_shared<CollectionViewFlowLayout>();
        setup(*layout);
        auto cv = std::make_shared<CollectionView>(frame, layout);
        cv->registerClass([this] {
            ++grid.made;
            return std::make_shared<CollectionViewCell>();
        }, "cell");
        cv->registerSupplementaryClass([] { return std::make_shared<CollectionReusableView>(); },
                                       kCollectionElementKindSectionHeader, "head");
        cv->setDataSource(&grid);
        cv->setDelegate(&grid);
        window().addSubview(cv);
        cv->layoutIfNeeded();
        return cv;
    }
    Grid grid;
};

TEST_F(CollectionViewTest, FlowLayoutFillsLinesAndSpreadsThemEvenly) {
    grid.counts = {5, 1};
    auto cv = make(Rect(0, 0, 320, 480), [](CollectionViewFlowLayout& l) {
        l.itemSize = {95, 95};
        l.minimumInteritemSpacing = 5;
        l.minimumLineSpacing = 10;
        l.sectionInset = {10, 10, 10, 10};
        // Only the height matters when scrolling vertically: the width is given as 0, yet the
        // header comes out 320 wide.
        l.headerReferenceSize = {0, 30};
    });
    // Three items fit in 300 points (95*3 + 5*2); the 15 left over go into the two gaps.
    struct Case {
        IndexPath path;
        Rect frame;
    } cases[] = {
        {{0, 0}, Rect(10, 40, 95, 95)},   {{0, 1}, Rect(112.5, 40, 95, 95)}, {{0, 2}, Rect(215, 40, 95, 95)},
        {{0, 3}, Rect(10, 145, 95, 95)},  {{0, 4}, Rect(215, 145, 95, 95)},
        {{1, 0}, Rect(112.5, 290, 95, 95)},  // a lone item is centred
    };
    // Each gap is 5 + 15/2 = 12.5, so the items of a full line start at 10, 112.5 and 215. The
    // last line of two puts its spare room into one gap, giving 10 and 215, and the lone item sits
    // at (320 - 95) / 2 = 112.5.
    for (auto& c : cases) {
        EXPECT_EQ(cv->frameForItemAtIndexPath(c.path), c.frame) << c.path.section << "," << c.path.row;
        auto cell = cv->cellForItemAtIndexPath(c.path);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->frame(), c.frame);
    }
    EXPECT_EQ(cv->supplementaryView(kCollectionElementKindSectionHeader, 1)->frame(), Rect(0, 250, 320, 30));
    // Down the page: header 30 and inset 10 put the first line at 40 and the second at 145. That
    // section ends at 145 + 95 + 10 = 250, where the next header starts; its item is at 290, and
    // 290 + 95 + 10 makes 395.
    EXPECT_EQ(cv->contentSize(), (Size{320, 395}));

    // Taller items in a line: the others are centred on it.
    grid.sizes[{0, 1}] = {95, 115};
    cv->reloadData();
    // The line is now 115 high, so a 95-point item starts at 40 + (115 - 95) / 2 = 50, and the
    // next line moves down by 20.
    EXPECT_EQ(cv->frameForItemAtIndexPath({0, 0}).y(), 50);
    EXPECT_EQ(cv->frameForItemAtIndexPath({0, 3}).y(), 40 + 115 + 10);
}

TEST_F(CollectionViewTest, HorizontalPagingTurnsOnePageAtATime) {
    grid.counts = {5};
    auto cv = make(Rect(0, 0, 320, 200), [](CollectionViewFlowLayout& l) {
        l.scrollDirection = CollectionViewScrollDirection::Horizontal;
        l.itemSize = {320, 200};
        l.minimumLineSpacing = 0;
        l.minimumInteritemSpacing = 0;
    });
    cv->setPagingEnabled(true);
    EXPECT_EQ(cv->contentSize(), (Size{1600, 200}));
    EXPECT_EQ(cv->frameForItemAtIndexPath({0, 3}), Rect(960, 0, 320, 200));

    // The cases build on one another: each drag starts from the page where the previous one came
    // to rest, giving 1, 1, 2, 3, 2, 3. Halfway is 160 points, so 200 turns the page and 100 falls
    // back unless there is speed behind it. A negative drag leads to later pages.
    struct Case {
        double drag, velocity;
        int page;
    } cases[] = {
        {-200, 0, 1},     // past halfway
        {-100, 0, 1},     // short of halfway: back
        {-100, -500, 2},  // a flick turns the page anyway
        {-900, 0, 3},     // never more than one page per drag
        {200, 0, 2},
        {-2000, -800, 3},
    };
    for (auto& c : cases) {
        dragScroll(*cv, {c.drag, 0}, {c.velocity, 0});
        // The page has to come to rest before the offset is read; until then it may lie between
        // two pages.
        advance(ScrollView::kDecelerationDuration);
        EXPECT_EQ(cv->contentOffset().x, c.page * 320) << c.drag << " " << c.velocity;
    }
    EXPECT_EQ(cv->indexPathsForVisibleItems(), (std::vector<IndexPath>{{0, 3}}));
    EXPECT_LE(grid.made, 3) << "cells of pages turned away are reused";
}

TEST_F(CollectionViewTest, TappedItemsAreSelectedThroughTheDelegate) {
    grid.counts = {12};
    auto cv = make(Rect(0, 0, 320, 200), [](CollectionViewFlowLayout& l) { l.itemSize = {100, 100}; });
    ASSERT_TRUE(selectItem(*cv, {0, 1}));
    ASSERT_TRUE(selectItem(*cv, {0, 10}));  // below the fold: scrolled into view
    EXPECT_EQ(grid.selected, (std::vector<IndexPath>{{0, 1}, {0, 10}}));
    // Selection is single: choosing item 10 drops item 1, although the delegate heard about both.
    EXPECT_EQ(cv->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 10}}));
    EXPECT_TRUE(cv->cellForItemAtIndexPath({0, 10})->isSelected());
    // Selecting from code replaces the selection without telling the delegate, so its record stays
    // at two entries while item 10 loses its selected state.
    cv->selectItem({0, 11}, false, CollectionViewScrollPosition::None);
    EXPECT_EQ(grid.selected.size(), 2u);
    EXPECT_FALSE(cv->cellForItemAtIndexPath({0, 10})->isSelected());
}

}  // namespace
