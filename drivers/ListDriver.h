#pragma once
// Drives lists and reads the ready-made components as a person sees them: taps table
// rows and collection items, reads the texts of the visible cells, swipes a row and taps
// one of its actions, drags a scroll view, and reads the toasts, HUDs and the progress
// ring shown so far, in order.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/components/ProgressHUD.h"
#include "platform/ui/components/ProgressRing.h"
#include "platform/ui/components/Toast.h"
#include "drivers/UiDriver.h"

namespace pf {
class TableView;
class CollectionView;
class ScrollView;
}  // namespace pf

namespace pf::driver {

// Scrolls the row into view and taps it (through the window when the table is in one,
// else as the table's own tap handling does). False when the row does not exist or the
// tap did not land on it.
bool selectRow(TableView& table, const IndexPath& path);
bool selectItem(CollectionView& collection, const IndexPath& path);

// The main text of each visible cell, top to bottom: its text label's text, else the
// first text shown anywhere in the cell.
std::vector<std::string> visibleCellTexts(TableView& table);
// Every text shown in a view's subtree, depth first.
std::vector<std::string> textsIn(View& view);

// A finger swiping the row to the left, through the window when the table is in one:
// true when the row's edit actions show.
bool swipeRowLeft(TableView& table, const IndexPath& path);
// Swipes the row to reveal its edit actions and taps the one with the title.
bool swipeAndTapAction(TableView& table, const IndexPath& path, const std::string& title);

// A finger drag on the scroll view by a translation (positive y pulls the content down).
void dragScroll(ScrollView& scrollView, Point translation, Point velocity = {});
// A finger swipes the table up or down, a stroke at a time and never past its ends, until the
// row shows whole (a row taller than the table: its top shows); false when it does not exist
// or the strokes leave it out of sight.
bool swipeRowIntoSight(TableView& table, const IndexPath& path);
// A finger swipes the scroll view, a stroke at a time, to its top or to its end (not past it).
void swipeToTop(ScrollView& scrollView);
void swipeToEnd(ScrollView& scrollView);
// A finger pulls the scroll view up past its end by 90 points (a load-more footer's pull,
// from the end of the content however far it is scrolled), then the main queue drains.
void pullUp(ScrollView& scrollView);
// Two fingers spreading (factor > 1) or closing about a point of the visible area.
void pinchScroll(ScrollView& scrollView, double factor, Point focus);

// Toasts made so far, oldest first, and the texts of those still showing.
std::vector<std::string> toastTexts();
std::vector<std::string> visibleToastTexts();

struct HUDState {
    bool showing = false;
    ProgressHUDMode mode = ProgressHUDMode::Indeterminate;
    std::string labelText, detailsLabelText;
};
// The top-most HUD on the view, else the front-most one inside it (a screen's busy
// indicator sits on its content view), if any.
std::optional<HUDState> hudState(View& view);
// Every HUD showing and hiding so far, in order.
const std::vector<HUDRecord>& hudHistory();

}  // namespace pf::driver
