#include "platform/ui/MenuController.h"

#include "platform/ui/View.h"

namespace pf {

MenuController& MenuController::shared() {
    static MenuController m;
    return m;
}

void MenuController::resetForTesting() {
    auto& m = shared();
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
    visible_ = visible && !targetView_.expired();
}

bool MenuController::performItem(const std::string& title) {
    if (!visible_) return false;
    for (auto& item : items_) {
        if (item.title != title) continue;
        visible_ = false;
        auto action = item.action;  // the action may replace the items
        if (action) action();
        return true;
    }
    return false;
}

}  // namespace pf
