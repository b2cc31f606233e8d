#pragma once
// Drives screens as a person would, above the view-level UiDriver: taps buttons of the
// dialog on top (alert views, action sheets, alert controllers), reads the navigation
// stack and the presented screen, finds what a web view loaded, finds the back control and
// taps it, switches tabs and taps edit-menu items. Every action drains the main queue
// afterwards, so the transitions it started have completed when it returns.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drivers/UiDriver.h"

namespace pf {
class ModalDialog;
class NavigationController;
class TabBarController;
class ViewController;
class WebView;
}  // namespace pf

namespace pf::driver {

// ---- dialogs ----
std::shared_ptr<ModalDialog> visibleDialog();
std::optional<std::string> dialogTitle();
std::optional<std::string> dialogMessage();
std::vector<std::string> dialogButtonTitles();
// The dialog in a line: its kind, "title": message [button] [button].
std::string dialogSummary(const ModalDialog& dialog);
// False when no dialog shows or it has no such (enabled) button.
bool tapDialogButton(const std::string& title);
bool tapDialogButton(int index);

// ---- screens of a window ----
// The controller in front: the last one presented over the root (dialogs aside), or the root.
ViewController* frontController(Window& window);
// The last controller presented over the window's root (dialogs aside), or null.
ViewController* presentedController(Window& window);
// The screen in front: the presented one or the root, through the selected tab and
// the top of the navigation stack.
ViewController* visibleController(Window& window);
NavigationController* visibleNavigationController(Window& window);
TabBarController* visibleTabBarController(Window& window);
std::vector<std::string> navigationStackClassNames(Window& window);
// Each screen's title ("" when it has none).
std::vector<std::string> navigationStackTitles(Window& window);
// The back control a finger can reach on the screen in front, or null: on a navigation bar
// that is shown, its back button or the first item at its left; on a screen that draws its
// own bar (the stack's bar hidden), the control at the left end of that bar; else a control
// of the page itself showing 返回 (a loading page's box carries one). Only on a screen
// there is something to go back from (one pushed onto a stack, or the first of a presented
// one), and only when it is shown, enabled and is what hit testing at its centre finds (a
// dialog or a busy screen over it takes the finger instead).
View* backControl(Window& window);
// The control that closes the presented screen in front, or null: its back control, else a
// shown control a finger reaches that says 取消, 关闭 or 返回.
View* closeControl(Window& window);
// A person on the screen in front has a way out in reach: the back control, a tab bar that
// is shown and reached (the tab controller's own, or the application's own tab bar passed as
// ownTabBar), or the close control of a presented screen.
bool wayOutInReach(Window& window, View* ownTabBar = nullptr);
// A finger on the back control (backControl), the transition it starts completed; false when
// there is none in reach.
bool goBack(Window& window);
// A tap on a tab of the visible tab controller (the delegate is asked).
bool switchTab(Window& window, int index);
// The first web view of the screen in front, or null.
WebView* visibleWebView(Window& window);
// The front-most shown web view of the window, or null.
WebView* frontWebView(Window& window);
std::optional<std::string> webViewURL(Window& window);

// ---- edit menu ----
bool tapMenuItem(const std::string& title);

// ---- photo browser ----
// The position the front-most photo browser shows; none without one.
std::optional<std::size_t> photoBrowserIndex(Window& window);
// A finger's stroke across the front-most photo browser to the next photo (or the previous
// one), settled; false without a browser.
bool swipePhotos(Window& window, bool toNext);

}  // namespace pf::driver
