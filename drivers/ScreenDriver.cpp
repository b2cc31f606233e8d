/*
 * Finds the screen, dialog or control a person would be dealing with in a window, and acts on it.
 * The lookups start at the root controller, follow presentations to the front one, then go down
 * through tab and navigation containers. The searches for a way out build on them and accept a
 * control only if a hit test at its centre finds it. Dialogs come from a registry of their own and
 * not from the window passed in. Actions run the main loop before returning, so pointers obtained
 * earlier may be stale afterwards.
 */
#include "drivers/ScreenDriver.h"

#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Control.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/ModalRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/components/PhotoBrowser.h"
#include "platform/ui/Window.h"

namespace pf::driver {

// Follows the chain of presentations and stops below an alert controller, so an alert leaves the
// screen under it in front. The result is a plain pointer that the caller does not own, and null
// when the window has no root.
ViewController* frontController(Window& window) {
    auto root = rootViewController(window);
    ViewController* c = root.get();
    while (c) {
        auto p = c->presentedViewController();
        if (!p || dynamic_cast<AlertController*>(p.get())) break;
        c = p.get();
    }
    return c;
}

std::shared_ptr<ModalDialog> visibleDialog() { return ModalRegistry::top(); }

// An empty result means either that no dialog shows or that the one on top has no title.
std::optional<std::string> dialogTitle() {
    auto d = visibleDialog();
    return d ? d->dialogTitle() : std::nullopt;
}

std::optional<std::string> dialogMessage() {
    auto d = visibleDialog();
    return d ? d->dialogMessage() : std::nullopt;
}

std::vector<std::string> dialogButtonTitles() {
    auto d = visibleDialog();
    return d ? d->dialogButtonTitles() : std::vector<std::string>{};
}

// Missing or empty parts are left out. A dialog of kind AlertView with the title Pay, the message
// Sure? and the buttons Yes and No gives: AlertView "Pay": Sure? [Yes] [No].
std::string dialogSummary(const ModalDialog& d) {
    std::string out = d.dialogKind();
    if (auto t = d.dialogTitle(); t && !t->empty()) out += " \"" + *t + "\"";
    if (auto m = d.dialogMessage(); m && !m->empty()) out += ": " + *m;
    std::string buttons;
    for (auto& b : d.dialogButtonTitles()) buttons += (buttons.empty() ? "" : "] [") + b;
    if (!buttons.empty()) out += " [" + buttons + "]";
    return out;
}

bool tapDialogButton(int index) {
    // The shared pointer keeps the dialog alive through the tap, even if the tap takes it off the
    // registry.
    auto d = visibleDialog();
    if (!d) return false;
    bool ok = d->tapDialogButton(index);
    RunLoop::main().drain();
    return ok;
}

// The match is exact, and of two buttons with the same title the first is tapped.
bool tapDialogButton(const std::string& title) {
    auto titles = dialogButtonTitles();
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (titles[i] == title) return tapDialogButton(int(i));
    return false;
}

ViewController* presentedController(Window& window) {
    auto root = rootViewController(window);
    ViewController* c = frontController(window);
    return c == root.get() ? nullptr : c;
}

// A container with nothing selected or an empty stack is itself the answer, so the result is null
// only when there is no front controller.
ViewController* visibleController(Window& window) {
    ViewController* c = frontController(window);
    while (c) {
        if (auto* tab = dynamic_cast<TabBarController*>(c)) {
            auto s = tab->selectedViewController();
            if (!s) break;
            c = s.get();
        } else if (auto* nav = dynamic_cast<NavigationController*>(c)) {
            auto t = nav->topViewController();
            if (!t) break;
            c = t.get();
        } else {
            break;
        }
    }
    return c;
}

// Stops at the outermost navigation controller, looking through tab controllers on the way. A tab
// controller with no selection makes the pointer null and ends the loop.
NavigationController* visibleNavigationController(Window& window) {
    ViewController* c = frontController(window);
    while (c) {
        if (auto* nav = dynamic_cast<NavigationController*>(c)) return nav;
        auto* tab = dynamic_cast<TabBarController*>(c);
        if (!tab) return nullptr;
        c = tab->selectedViewController().get();
    }
    return nullptr;
}

// The front controller itself must be the tab controller; one nested inside a navigation stack is
// not looked for.
TabBarController* visibleTabBarController(Window& window) {
    return dynamic_cast<TabBarController*>(frontController(window));
}

std::vector<std::string> navigationStackClassNames(Window& window) {
    std::vector<std::string> out;
    if (auto* nav = visibleNavigationController(window))
        for (auto& vc : nav->viewControllers()) out.push_back(vc->className());
    return out;
}

std::vector<std::string> navigationStackTitles(Window& window) {
    std::vector<std::string> out;
    // The controller's own title wins over its navigation item's, even when it is set but empty.
    if (auto* nav = visibleNavigationController(window))
        for (auto& vc : nav->viewControllers())
            out.push_back(vc->title().value_or(vc->navigationItem().title().value_or("")));
    return out;
}

namespace {

// A finger on the middle of the view lands on it (or on something inside it).
bool fingerReaches(Window& window, View& view) {
    // These tests come before the hit test because a view of another window, or a disabled
    // control, must not count whatever lies at the point.
    if (view.window() != &window || !isShown(view) || !view.isUserInteractionEnabled()) return false;
    if (auto* control = dynamic_cast<Control*>(&view); control && !control->isEnabled()) return false;
    View* hit = window.hitTest(window.convertPoint_fromView(centreOf(view), nullptr));
    // A hit on something inside the view counts, but a hit on a view around it does not.
    return hit && (hit == &view || hit->isDescendantOfView(&view));
}

// The left-most thing at the left of the bar that takes a finger: the back button, or the
// first left item (a custom view of one included). The title stays out of it.
View* barLeftItem(NavigationBar& bar) {
    View* best = nullptr;
    const View* title = bar.titleLabel();
    NavigationItem* top = bar.items().empty() ? nullptr : bar.items().back();
    // A custom title view takes the label's place as the view to leave out, or a wide one could
    // pass for a left item.
    if (top && top->titleView()) title = top->titleView().get();
    for (auto& sub : bar.subviews()) {
        View* v = sub.get();
        if (v == title || !v->isUserInteractionEnabled() || v->isHidden()) continue;
        const Rect f = v->frame();
        // The middle decides the side: on a bar 320 points wide, an item from 100 to 200 has its
        // middle at 150 and still counts as left.
        if (f.midX() >= bar.bounds().width() / 2) continue;
        if (!best || f.minX() < best->frame().minX()) best = v;
    }
    return best;
}

// A screen's own bar: the 64 points at the top of the window. Its back control is the
// left-most control a finger reaches whose middle lies in that band, in the left quarter of
// the screen.
View* drawnBarLeftControl(Window& window, View& screen) {
    const double barBottom = NavigationBar::kStatusBarHeight + NavigationBar::kHeight;
    View* best = nullptr;
    double bestX = 0;
    for (View* v : findViews(screen, [](const View& x) { return dynamic_cast<const Control*>(&x) != nullptr; }, true)) {
        const Point c = centreOf(*v);
        // The band leaves out the status bar and the line at the bar's foot. In a window 320
        // points wide the control's middle may lie at x 80 at most.
        if (c.y < NavigationBar::kStatusBarHeight || c.y >= barBottom || c.x > window.bounds().width() / 4) continue;
        if (v->bounds().width() <= 0 || v->bounds().height() <= 0 || !fingerReaches(window, *v)) continue;
        if (!best || c.x < bestX) best = v, bestX = c.x;
    }
    return best;
}

// A page's own 返回 anywhere on the screen (a loading page's box carries one): the front-most
// control showing it that a finger reaches.
View* pageBackControl(Window& window, View& screen) {
    const auto all = findViews(screen, [](const View& x) { return dynamic_cast<const Control*>(&x) != nullptr; }, true);
    // The views are listed parents first and back to front, so the reverse order tries the
    // front-most control first.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const auto texts = (*it)->displayedTexts();
        if (std::find(texts.begin(), texts.end(), "返回") != texts.end() && fingerReaches(window, **it)) return *it;
    }
    return nullptr;
}

}  // namespace

// Tries the shown navigation bar, then a bar the screen draws itself, then a labelled control
// anywhere on the page. A bar item that exists but cannot be reached does not end the search. The
// layout pass comes first because the searches compare frames and hit-test points.
View* backControl(Window& window) {
    window.layoutIfNeeded();
    ViewController* screen = visibleController(window);
    if (!screen || !screen->isViewLoaded()) return nullptr;
    NavigationController* nav = visibleNavigationController(window);
    // Something to go back from: a screen pushed onto its stack, or a presented one.
    const bool pushed = nav && nav->viewControllers().size() > 1;
    // The root screen of a navigation stack qualifies if that stack was presented, since
    // dismissing it is then the way back.
    if (!pushed && !presentedController(window)) return nullptr;
    if (nav && !nav->isNavigationBarHidden() && isShown(nav->navigationBar()))
        if (View* item = barLeftItem(nav->navigationBar()); item && fingerReaches(window, *item)) return item;
    if (View* drawn = drawnBarLeftControl(window, *screen->view())) return drawn;
    return pageBackControl(window, *screen->view());
}

View* closeControl(Window& window) {
    ViewController* presented = presentedController(window);
    if (!presented) return nullptr;
    if (View* back = backControl(window)) return back;
    if (!presented->isViewLoaded()) return nullptr;
    // The order of the words is their rank: a reachable 取消 anywhere on the screen is taken before
    // any 关闭.
    for (const char* text : {"取消", "关闭", "返回"})
        for (View* v : findViews(*presented->view(), [&](const View& x) {
                 auto texts = x.displayedTexts();
                 return std::find(texts.begin(), texts.end(), text) != texts.end();
             }, true)) {
            // The text's own control, or the control it sits on.
            View* control = v;
            while (control && !dynamic_cast<Control*>(control)) control = control->superview();
            if (control && fingerReaches(window, *control)) return control;
        }
    return nullptr;
}

// Looks without touching anything, though the searches behind it may lay the window out.
bool wayOutInReach(Window& window, View* ownTabBar) {
    if (backControl(window) || closeControl(window)) return true;
    if (ownTabBar && fingerReaches(window, *ownTabBar)) return true;
    auto* tabs = visibleTabBarController(window);
    return tabs && fingerReaches(window, tabs->tabBar());
}

bool goBack(Window& window) {
    View* back = backControl(window);
    if (back) tapAt(window, centreOf(*back));
    RunLoop::main().drain();
    // After the drain the view may be gone, so the pointer is just compared with null.
    return back != nullptr;
}

bool switchTab(Window& window, int index) {
    auto* tab = visibleTabBarController(window);
    bool ok = tab && tab->selectFromTabBar(index);
    RunLoop::main().drain();
    return ok;
}

WebView* visibleWebView(Window& window) {
    auto* vc = visibleController(window);
    if (!vc || !vc->isViewLoaded()) return nullptr;
    return findFirst<WebView>(*vc->view());
}

WebView* frontWebView(Window& window) {
    window.layoutIfNeeded();
    // The whole window is searched, so a web view outside the visible controller's own view can be
    // found too. Walking the list backwards meets the views drawn last first.
    std::vector<View*> all = findViews(window, [](const View&) { return true; });
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (!(*it)->isHidden())
            if (auto* web = dynamic_cast<WebView*>(*it)) return web;
    return nullptr;
}

std::optional<std::string> webViewURL(Window& window) {
    // No web view and a web view without a request give the same empty result.
    auto* w = visibleWebView(window);
    return w ? w->request() : std::nullopt;
}

bool tapMenuItem(const std::string& title) {
    bool ok = MenuController::shared().performItem(title);
    RunLoop::main().drain();
    return ok;
}

namespace {
// The browser must be the visible controller itself, so one covered by another presented screen is
// not found.
PhotoBrowser* frontPhotoBrowser(Window& window) { return dynamic_cast<PhotoBrowser*>(visibleController(window)); }
}  // namespace

std::optional<std::size_t> photoBrowserIndex(Window& window) {
    auto* browser = frontPhotoBrowser(window);
    if (!browser) return std::nullopt;
    return browser->currentIndex();
}

bool swipePhotos(Window& window, bool toNext) {
    auto* browser = frontPhotoBrowser(window);
    if (!browser || !browser->pagingView()) return false;
    const Rect b = window.bounds();
    // In a window 320 points wide, the stroke to the next photo runs from x 256 to x 64, and the
    // one back runs the other way.
    const double from = toNext ? b.width() * 0.8 : b.width() * 0.2;
    const double to = toNext ? b.width() * 0.2 : b.width() * 0.8;
    drag(window, Point{from, b.height() / 2}, Point{to, b.height() / 2});
    // The clock runs a little past the deceleration time so that the page has come to rest. True
    // says that the stroke was made, not that the photo changed, as at the last one.
    RunLoop::main().advance(ScrollView::kDecelerationDuration + 0.1);
    return true;
}

}  // namespace pf::test
