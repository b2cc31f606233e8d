/*
 * Keeps the menu's items and target and shows them as a row of buttons over the target's window.
 * Items and target must be set before setMenuVisible(true), which stays hidden without them and
 * builds the bar afresh on each call. A tap and a caller naming a title both end in performItem.
 */
#include "platform/ui/MenuController.h"

#include "platform/ui/View.h"

#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"

namespace pf {

MenuController& MenuController::shared() {
    static MenuController m;
    return m;
}

namespace {
constexpr double kBarHeight = 36, kItemWidth = 60, kGap = 4;
}

void MenuController::resetForTesting() {
    auto& m = shared();
    m.removeBar();
    m.items_.clear();
    m.target_ = Rect();
    m.targetView_.reset();
    m.arrow_ = MenuArrowDirection::Default;
    m.visible_ = false;
}

void MenuController::setTargetRect(Rect rect, View* inView) {
    target_ = rect;
    targetView_ = inView ? inView->weak_from_this() : std::weak_ptr<View>();
}

void MenuController::setMenuVisible(bool visible, bool) {
    // The flag can be true with no bar up: a target outside a window gets none, yet performItem
    // still works.
    visible_ = visible && !targetView_.expired() && !items_.empty();
    removeBar();
    if (visible_) showBar();
}

void MenuController::removeBar() {
    if (auto bar = bar_.lock()) {
        bar->removeFromSuperview();
        // A tap on one of its titles may be what removes it: it goes once the tap is over.
        dispatchMainAsync([bar] {});
    }
    bar_.reset();
}

void MenuController::showBar() {
    auto target = targetView_.lock();
    Window* window = target ? target->window() : nullptr;
    if (!window) return;
    const Rect r = target->convertRect_toView(target_, window);
    const double width = kItemWidth * double(items_.size());
    // In a 320-point window three items (180 wide) centred on 300 would start at 210 and are moved
    // to 136. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp requires.
    const double x = std::clamp(r.midX() - width / 2, kGap, std::max(kGap, window->bounds().width() - width - kGap));
    double y = r.y() - kBarHeight - kGap;
    // A target at y 50 would put the bar at 10, so it goes below instead.
    if (y < 20) y = r.maxY() + kGap;
    auto bar = std::make_shared<View>(Rect(x, y, width, kBarHeight));
    bar->setBackgroundColor(Color{0.1, 0.1, 0.1, 0.9});
    bar->layer().setCornerRadius(6);
    bar->setClipsToBounds(true);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto button = std::make_shared<Button>(Rect(kItemWidth * double(i), 0, kItemWidth, kBarHeight));
        button->setTitle(items_[i].title, ControlState::Normal);
        button->setTitleColor(Color::whiteColor(), ControlState::Normal);
        button->titleLabel()->setFont(Font::systemFont(14));
        const std::string title = items_[i].title;
        button->addTarget(this, [this, title](Control&) { performItem(title); }, ControlEvents::TouchUpInside);
        bar->addSubview(button);
    }
    window->addOverlay(bar, Window::OverlayLevel::top);
    bar_ = bar;
}

bool MenuController::performItem(const std::string& title) {
    if (!visible_) return false;
    for (auto& item : items_) {
        if (item.title != title) continue;
        // The menu is hidden before the action runs, so an action that shows a new menu is not
        // undone here.
        visible_ = false;
        removeBar();
        auto action = item.action;  // the action may replace the items
        if (action) action();
        return true;
    }
    return false;
}

}  // namespace pf
