#pragma once
// The edit menu that pops up over a target rectangle (copy, paste and items a screen
// adds). One per process. While visible it stands over the target's window as a dark bar of
// item titles just above the rectangle (under it when there is no room): a tap on a title,
// or a test or driver naming it, runs the item.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"

namespace pf {

class View;

struct MenuItem {
    std::string title;
    std::function<void()> action;
};

enum class MenuArrowDirection { Default, Up, Down, Left, Right };

class MenuController {
public:
    static MenuController& shared();
    static void resetForTesting();

    const std::vector<MenuItem>& menuItems() const { return items_; }
    void setMenuItems(std::vector<MenuItem> items) { items_ = std::move(items); }
    // The rectangle the menu points at, in the view's coordinates.
    void setTargetRect(Rect rect, View* inView);
    Rect targetRect() const { return target_; }
    std::shared_ptr<View> targetView() const { return targetView_.lock(); }
    MenuArrowDirection arrowDirection() const { return arrow_; }
    void setArrowDirection(MenuArrowDirection d) { arrow_ = d; }

    bool isMenuVisible() const { return visible_; }
    // Showing needs a target view that is still there.
    void setMenuVisible(bool visible, bool animated = false);
    void update() {}

    // What a tap on an item of the visible menu does: hides the menu, then runs the
    // item's action. False when the menu is hidden or has no such item.
    bool performItem(const std::string& title);

private:
    MenuController() = default;
    std::vector<MenuItem> items_;
    Rect target_;
    void showBar();
    void removeBar();
    std::weak_ptr<View> targetView_;
    std::weak_ptr<View> bar_;
    MenuArrowDirection arrow_ = MenuArrowDirection::Default;
    bool visible_ = false;
};

}  // namespace pf
