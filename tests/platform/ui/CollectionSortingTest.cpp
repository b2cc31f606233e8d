// Reloading single items of a collection view, and sorting its items by dragging them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/gfx/Layer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/support/UiDriver.h"

using namespace pf;
using namespace pf::test;

namespace {

// A picture grid: one label per item naming its picture; it keeps its order in `names`.
class Pictures : public CollectionViewDataSource, public CollectionViewDelegate, public CollectionViewSortingDelegate {
public:
    // The model behind the grid. The grid does not reorder it: moveItem() and exchangeItem() must
    // make the same change here that the grid makes to its cells.
    std::vector<std::string> names{"A", "B", "C", "D", "E", "F"};
    std::vector<std::string> log;
    // Paths the grid has requested cells for, in order; a test clears it to see what one reload
    // asks for.
    std::vector<IndexPath> asked;

    int numberOfItems(CollectionView&, int) override { return int(names.size()); }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& cv, const IndexPath& p) override {
        asked.push_back(p);
        auto cell = cv.dequeueReusableCellWithReuseIdentifier("pic", p);
        // A reused cell already has its label. Without this check a further label would be stacked
        // on the cell at each reuse, covering the first one, which is the one updated below.
        if (cell->contentView()->subviews().empty())
            cell->contentView()->addSubview(std::make_shared<Label>(Rect(0, 0, 90, 90)));
        static_cast<Label&>(*cell->contentView()->subviews().front()).setText(names[std::size_t(p.row)]);
        return cell;
    }
    void didBeginDraggingItem(CollectionView& cv, CollectionViewCell&, const IndexPath& p) override {
        // The suffix appears if the grid can still scroll at this moment. An expected plain "begin
        // 0" therefore also proves that scrolling was switched off before the delegate was told.
        log.push_back("begin " + std::to_string(p.row) + (cv.isScrollEnabled() ? " scrolling" : ""));
    }
    void didEndDraggingItem(CollectionView&, CollectionViewCell&, const IndexPath& p) override {
        log.push_back("end " + std::to_string(p.row));
    }
    // `to` is the place after removal, so erasing comes first and the index needs no correction.
    // Moving 2>4 in B C A D E F leaves B C D E F, then puts A at 4: B C D E A F.
    void moveItem(CollectionView&, const IndexPath& from, const IndexPath& to) override {
        log.push_back("move " + std::to_string(from.row) + ">" + std::to_string(to.row));
        auto name = names[std::size_t(from.row)];
        names.erase(names.begin() + from.row);
        names.insert(names.begin() + to.row, name);
    }
    void exchangeItem(CollectionView&, const IndexPath& a, const IndexPath& b) override {
        log.push_back("swap " + std::to_string(a.row) + "<>" + std::to_string(b.row));
        std::swap(names[std::size_t(a.row)], names[std::size_t(b.row)]);
    }
};

class CollectionSortingTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Three 90-point items with two 10-point gaps need 290 of the 300 points between the
        // insets, so the six items form two rows: 0 to 2 above, 3 to 5 below.
        auto layout = std::make_shared<CollectionViewFlowLayout>();
        layout->itemSize = {90, 90};
        layout->minimumInteritemSpacing = 10;
        layout->minimumLineSpacing = 10;
        layout->sectionInset = {10, 10, 10, 10};
        grid = std::make_shared<CollectionView>(Rect(0, 0, 320, 480), layout);
        grid->registerClass<CollectionViewCell>("pic");
        grid->setDataSource(&pictures);
        grid->setDelegate(&pictures);
        window().addSubview(grid);
        // Laying out here creates the cells, so tests start with a filled grid. The cell class,
        // data source and delegate have to be set before this point.
        grid->layoutIfNeeded();
    }
    // The names the cells show, in item order.
    std::vector<std::string> shown() {
        // An item without a cell shows up as "?", so a missing cell gives a readable mismatch
        // instead of a null dereference.
        std::vector<std::string> out;
        for (int i = 0; i < grid->numberOfItemsInSection(0); ++i) {
            auto cell = grid->cellForItemAtIndexPath(IndexPath::forItem(i, 0));
            out.push_back(cell ? static_cast<Label&>(*cell->contentView()->subviews().front()).text() : "?");
        }
        return out;
    }
    Point centre(int item) {
        // Item frames are in the grid's content coordinates, while touches are sent in window
        // coordinates; a null target converts to the window.
        Rect r = grid->frameForItemAtIndexPath(IndexPath::forItem(item, 0));
        return grid->convertPoint_toView(Point{r.midX(), r.midY()}, nullptr);
    }
    // A finger rests on one item, then carries it over others in turn and lets go.
    void pressAndCarry(int item, std::vector<int> over, double hold = 0.6) {
        Point p = centre(item);
        window().sendTouch(p, TouchPhase::Began);
        RunLoop::main().advance(hold);
        for (int o : over) {
            Point q = centre(o);
            // Five small steps let the finger touch items on the way. From item 0 (centre x 55) to
            // item 2 (265), x runs 97, 139, 181, 223, 265: 139 is over item 1 and 223 over item 2,
            // hence two moves. Going diagonally from 2 to 4, the points pass from item 2 directly
            // into item 4, hence one.
            for (int i = 1; i <= 5; ++i) {
                window().sendTouch(Point{p.x + (q.x - p.x) * i / 5, p.y + (q.y - p.y) * i / 5}, TouchPhase::Moved);
                RunLoop::main().advance(1.0 / 60);
            }
            p = q;
        }
        window().sendTouch(p, TouchPhase::Ended);
    }
    // Members are destroyed in reverse order, so the fixture's reference to the grid is released
    // before the data source it was given.
    Pictures pictures;
    std::shared_ptr<CollectionView> grid;
};

}  // namespace

TEST_F(CollectionSortingTest, ReloadingOneItemAsksOnlyForItAndKeepsTheRest) {
    // The cells from before the reload are kept for comparing pointers: items other than 1 must
    // still have one of these very objects, not a fresh cell with the same text.
    auto before = grid->visibleCells();
    grid->selectItem(IndexPath::forItem(4, 0), false, CollectionViewScrollPosition::None);
    // The first layout has already asked for cells, so the list is emptied to leave just the
    // requests caused by the reload.
    pictures.asked.clear();
    pictures.names[1] = "B2";
    grid->reloadItemsAtIndexPaths({IndexPath::forItem(1, 0)});
    EXPECT_EQ(pictures.asked, (std::vector<IndexPath>{IndexPath::forItem(1, 0)}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"A", "B2", "C", "D", "E", "F"}));
    for (int i : {0, 2, 3, 4, 5})
        EXPECT_NE(std::find(before.begin(), before.end(), grid->cellForItemAtIndexPath(IndexPath::forItem(i, 0))),
                  before.end());
    // Item 4 was selected before item 1 was reloaded; both the grid's list and the cell's own
    // state must survive that.
    EXPECT_EQ(grid->indexPathsForSelectedItems(), (std::vector<IndexPath>{IndexPath::forItem(4, 0)}));
    EXPECT_TRUE(grid->cellForItemAtIndexPath(IndexPath::forItem(4, 0))->isSelected());
}

TEST_F(CollectionSortingTest, PushStyleMovesTheCarriedItemAndShiftsTheOthers) {
    grid->setSortingDelegate(&pictures);
    grid->setShakesWhileMoving(true);
    // Lifted: scrolling stops and the other cells wobble while it is carried.
    Point p = centre(0);
    window().sendTouch(p, TouchPhase::Began);
    RunLoop::main().advance(0.6);
    ASSERT_EQ(pictures.log, (std::vector<std::string>{"begin 0"}));
    EXPECT_FALSE(grid->isScrollEnabled());
    EXPECT_TRUE(grid->cellForItemAtIndexPath(IndexPath::forItem(3, 0))->layer().animationForKey("shake"));
    // Letting go without having moved ends the drag where it began, restores scrolling and takes
    // the wobble off the other cells.
    window().sendTouch(p, TouchPhase::Ended);
    EXPECT_EQ(pictures.log.back(), "end 0");
    EXPECT_TRUE(grid->isScrollEnabled());
    EXPECT_FALSE(grid->cellForItemAtIndexPath(IndexPath::forItem(3, 0))->layer().animationForKey("shake"));

    // From the first place over the third (passing the second) and on to the fifth: a
    // step of the handler for each item the finger crosses.
    pictures.log.clear();
    pressAndCarry(0, {2, 4});
    // Each step starts where the last one left the item, so a move's source equals the previous
    // target. The end reports the final place, 4, and not the place where the drag began.
    EXPECT_EQ(pictures.log, (std::vector<std::string>{"begin 0", "move 0>1", "move 1>2", "move 2>4", "end 4"}));
    EXPECT_EQ(pictures.names, (std::vector<std::string>{"B", "C", "D", "E", "A", "F"}));
    // Gives the cells time to settle before their frames are compared with the layout.
    RunLoop::main().advance(0.3);
    EXPECT_EQ(shown(), pictures.names) << "each cell sits in its item's place";
    auto carried = grid->cellForItemAtIndexPath(IndexPath::forItem(4, 0));
    EXPECT_EQ(carried->frame(), grid->frameForItemAtIndexPath(IndexPath::forItem(4, 0)));
    // Whatever transform the cell had while lifted must be gone, or it would be drawn differently
    // from its neighbours.
    EXPECT_TRUE(carried->transform().isIdentity());

    // Back again the other way.
    pictures.log.clear();
    // Straight up from item 4 to item 1 crosses no other item. A leaves place 4 of B C D E A F and
    // enters at 1: B A C D E F.
    pressAndCarry(4, {1});
    EXPECT_EQ(pictures.names, (std::vector<std::string>{"B", "A", "C", "D", "E", "F"}));
    EXPECT_EQ(shown(), pictures.names);

    // Reloaded while an item is carried: the drag ends there, and the grid scrolls again.
    pictures.log.clear();
    window().sendTouch(centre(2), TouchPhase::Began);
    RunLoop::main().advance(0.6);
    // The reload ends the drag at once, at the item's current place, so "end 2" is logged before
    // the finger is lifted.
    grid->reloadData();
    EXPECT_EQ(pictures.log, (std::vector<std::string>{"begin 2", "end 2"}));
    EXPECT_TRUE(grid->isScrollEnabled());
    // The finger is still down, but its drag is over. These touches must add nothing to the log,
    // which stays at two entries.
    window().sendTouch(centre(5), TouchPhase::Moved);
    window().sendTouch(centre(5), TouchPhase::Ended);
    EXPECT_EQ(pictures.log.size(), 2u);
    EXPECT_EQ(shown(), pictures.names);
}

TEST_F(CollectionSortingTest, ExchangeStyleSwapsAndTapsStillSelect) {
    grid->setSortingDelegate(&pictures);
    grid->setSortStyle(CollectionViewSortStyle::Exchange);
    // The path runs from item 1 directly into item 5, so there is a single swap. B and F trade
    // places and the items between them stay put, unlike in the move style, where they would
    // shift.
    pressAndCarry(1, {5});
    EXPECT_EQ(pictures.log, (std::vector<std::string>{"begin 1", "swap 1<>5", "end 5"}));
    EXPECT_EQ(pictures.names, (std::vector<std::string>{"A", "F", "C", "D", "E", "B"}));
    RunLoop::main().advance(0.3);
    EXPECT_EQ(shown(), pictures.names);

    // A quick tap is no drag: the item is selected and nothing moves.
    pictures.log.clear();
    // The tap is sent while the sorting delegate is still set, so it shows that sorting does not
    // take over ordinary selection.
    ASSERT_TRUE(tap(*grid->cellForItemAtIndexPath(IndexPath::forItem(2, 0))));
    EXPECT_TRUE(pictures.log.empty());
    EXPECT_EQ(grid->indexPathsForSelectedItems(), (std::vector<IndexPath>{IndexPath::forItem(2, 0)}));
    // Without a sorting handler a long press moves nothing.
    grid->setSortingDelegate(nullptr);
    // Same hold and same kind of path as the drags above; the missing delegate is the only thing
    // that keeps the item in place.
    pressAndCarry(0, {3});
    EXPECT_TRUE(pictures.log.empty());
    EXPECT_EQ(pictures.names[0], "A");
}
