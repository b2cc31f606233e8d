/*
 * Plays a person's gestures on tables, collections and scroll views and reads back the texts,
 * toasts and HUDs they show. Row and item gestures check the index path, scroll the list without
 * animation, lay it out so that the cell can be found, and touch the cell through the window; a
 * list in no window gets a direct call instead. The swipes to a row, the top or the end share one
 * loop of bounded drags that drains the main queue after each drag. No state is kept here between
 * calls.
 */
#include "drivers/ListDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace pf::driver {

namespace {
// A hidden view ends the walk for its whole subtree, and a view's own texts come before those of
// its subviews.
void collectTexts(View& v, std::vector<std::string>& out) {
    if (v.isHidden()) return;
    for (auto& t : v.displayedTexts())
        if (!t.empty()) out.push_back(t);
    for (auto& s : v.subviews()) collectTexts(*s, out);
}
}  // namespace

bool selectRow(TableView& table, const IndexPath& path) {
    if (path.section < 0 || path.section >= table.numberOfSections() || path.row < 0 ||
        path.row >= table.numberOfRowsInSection(path.section))
        return false;
    // Without a window no touch is sent, so true here means that the row exists and the call was
    // made, not that a finger landed on it.
    if (!table.window()) {
        table.tapRow(path);
        return true;
    }
    // The layout pass has to follow the scroll: the cell is looked up, and its centre touched,
    // where the new offset puts it.
    table.scrollToRowAtIndexPath(path, TableViewScrollPosition::None, false);
    table.layoutIfNeeded();
    auto cell = table.cellForRowAtIndexPath(path);
    return cell && tap(*cell);
}

bool selectItem(CollectionView& collection, const IndexPath& path) {
    if (path.row < 0 || path.row >= collection.numberOfItemsInSection(path.section)) return false;
    if (!collection.window()) {
        collection.tapItem(path);
        return true;
    }
    collection.scrollToItem(path, CollectionViewScrollPosition::None, false);
    collection.layoutIfNeeded();
    auto cell = collection.cellForItemAtIndexPath(path);
    return cell && tap(*cell);
}

std::vector<std::string> textsIn(View& view) {
    std::vector<std::string> out;
    collectTexts(view, out);
    return out;
}

std::vector<std::string> visibleCellTexts(TableView& table) {
    std::vector<std::string> out;
    for (auto& cell : table.visibleCells()) {
        if (!cell->textLabel()->text().empty()) {
            out.push_back(cell->textLabel()->text());
            continue;
        }
        auto texts = textsIn(*cell);
        // A cell without any text still gets an entry, so positions in the result match positions
        // among the visible cells.
        out.push_back(texts.empty() ? std::string() : texts.front());
    }
    return out;
}

bool swipeRowLeft(TableView& table, const IndexPath& path) {
    if (path.section < 0 || path.section >= table.numberOfSections() || path.row < 0 ||
        path.row >= table.numberOfRowsInSection(path.section))
        return false;
    Window* w = table.window();
    if (!w) return table.swipeRow(path);
    table.scrollToRowAtIndexPath(path, TableViewScrollPosition::None, false);
    table.layoutIfNeeded();
    auto cell = table.cellForRowAtIndexPath(path);
    if (!cell) return false;
    // A finger from near the row's right end two thirds of the way to its left.
    const Rect b = cell->bounds();
    // On a row 320 points wide at the window's left edge, the finger goes down at x 300 and lifts
    // at about 87, at the same height.
    const Point from = cell->convertPoint_toView(Point{b.maxX() - 20, b.midY()}, nullptr);
    const Point to{from.x - b.width() * 2 / 3, from.y};
    drag(*w, from, to, 8);
    // The path is compared because another row standing open does not show that this swipe worked.
    return table.swipedRow() && *table.swipedRow() == path;
}

bool swipeAndTapAction(TableView& table, const IndexPath& path, const std::string& title) {
    if (!swipeRowLeft(table, path)) return false;
    if (!table.window()) return table.tapEditAction(title);
    table.layoutIfNeeded();
    // The button must lie directly on the table, so a button with the same title inside a cell is
    // not taken for the action.
    View* button = findView(table, [&](const View& v) {
        auto* b = dynamic_cast<const Button*>(&v);
        return b && b->superview() == &table && b->titleForState(ControlState::Normal) == title;
    });
    return button && tap(*button);
}

void dragScroll(ScrollView& scrollView, Point translation, Point velocity) {
    scrollView.dragBy(translation, velocity);
}

namespace {
// Finger strokes of at most four fifths of the visible height, never past the ends (no
// bounce, no pull), until the content offset reaches y or the view stops moving.
void strokeTo(ScrollView& scrollView, double y) {
    // With 500 points visible, a target of 1000 is reached from 0 by way of 400 and 800.
    for (;;) {
        scrollView.layoutIfNeeded();
        const double at = scrollView.contentOffset().y;
        // The floor of one point keeps a view without height from getting strokes of no length.
        const double stroke = std::max(1.0, scrollView.bounds().height() * 0.8);
        const double to = std::clamp(std::clamp(y, at - stroke, at + stroke), scrollView.minimumContentOffset().y,
                                     scrollView.maximumContentOffset().y);
        if (std::fabs(to - at) < 0.5) return;
        // The translation is the opposite of the change in offset: going from 0 to 400 drags by
        // -400.
        dragScroll(scrollView, {0, at - to});
        RunLoop::main().drain();
        // A view that does not follow the drag would otherwise keep this loop running for ever.
        if (std::fabs(scrollView.contentOffset().y - at) < 0.5) return;
    }
}
}  // namespace

void swipeToTop(ScrollView& scrollView) { strokeTo(scrollView, scrollView.minimumContentOffset().y); }

// The target is read once, at the call, so content added during the strokes is not followed any
// further.
void swipeToEnd(ScrollView& scrollView) { strokeTo(scrollView, scrollView.maximumContentOffset().y); }

bool swipeRowIntoSight(TableView& table, const IndexPath& path) {
    if (path.section < 0 || path.section >= table.numberOfSections() || path.row < 0 ||
        path.row >= table.numberOfRowsInSection(path.section))
        return false;
    // The rows laid out on the way may change their heights: measured again after each move.
    for (int tries = 0; tries < 8; ++tries) {
        table.layoutIfNeeded();
        const Rect row = table.rectForRowAtIndexPath(path);
        const double y = table.contentOffset().y, top = table.contentInset().top;
        const double height = table.bounds().height() - top - table.contentInset().bottom;
        // With a table 568 points high, a top inset of 64 and no bottom inset, 504 points are
        // free. From offset 0, a row at 1000 to 1044 ends below 568, so the target is 1044 - 64 -
        // 504 = 476, which puts its foot on the lower edge. A row taller than the free height is
        // aligned by its top.
        if (row.minY() < y + top || row.height() > height) strokeTo(table, row.minY() - top);
        else if (row.maxY() > y + top + height) strokeTo(table, row.maxY() - top - height);
        if (std::fabs(table.contentOffset().y - y) < 0.5) break;
    }
    table.layoutIfNeeded();
    const Rect row = table.rectForRowAtIndexPath(path);
    const double y = table.contentOffset().y;
    // Overlapping the area between the insets is enough here, which also lets a row taller than
    // that area pass.
    return row.maxY() > y + table.contentInset().top &&
           row.minY() < y + table.bounds().height() - table.contentInset().bottom;
}

void pullUp(ScrollView& scrollView) {
    scrollView.layoutIfNeeded();
    // Content of 900 points in a view of 500 starts the pull at 400; content shorter than the view
    // starts it at 0.
    const double end = std::max(0.0, scrollView.contentSize().height - scrollView.bounds().height());
    scrollView.setContentOffset({0, end});
    dragScroll(scrollView, {0, -90});
    RunLoop::main().drain();
}

void pinchScroll(ScrollView& scrollView, double factor, Point focus) { scrollView.zoomBy(factor, focus); }

std::vector<std::string> toastTexts() {
    std::vector<std::string> out;
    for (auto& t : Toast::shownToasts()) out.push_back(t.text);
    return out;
}

std::vector<std::string> visibleToastTexts() {
    std::vector<std::string> out;
    for (auto& t : Toast::visibleToasts()) out.push_back(t.text);
    return out;
}

namespace {
// The top-most HUD on the view, else the front-most one inside it.
std::shared_ptr<ProgressHUD> hudOnOrIn(View& view) {
    if (auto hud = ProgressHUD::HUDForView(view)) return hud;
    const auto& subviews = view.subviews();
    // Later subviews are drawn over earlier ones, so the search runs from the last to the first.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (auto hud = hudOnOrIn(**it)) return hud;
    return nullptr;
}
}  // namespace

std::optional<HUDState> hudState(View& view) {
    auto hud = hudOnOrIn(view);
    if (!hud) return std::nullopt;
    return HUDState{hud->isShowing(), hud->mode(), hud->labelText(), hud->detailsLabelText()};
}

const std::vector<HUDRecord>& hudHistory() { return ProgressHUD::history(); }

}  // namespace pf::driver
