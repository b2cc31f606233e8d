#pragma once
// Screens side by side, one shown at a time, chosen in a tab bar along the bottom (49
// points high). A tap on a tab asks the delegate, selects the tab and tells the
// delegate; selecting from code asks no one. The tab switch makes the appearance calls
// at once: old.viewWillDisappear, new.viewWillAppear, old.viewDidDisappear,
// new.viewDidAppear. A navigation stack whose screens ask for it
// (hidesBottomBarWhenPushed) takes the tab bar off the screen while they are in it.
#include <memory>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/ViewController.h"

namespace pf {

class Image;
class TabBarController;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool shouldSelectViewController(TabBarController&, ViewController&) { return true; }
    virtual void didSelectViewController(TabBarController&, ViewController&) {}
};

// One tab of the bar: the item's image over its title, and its badge.
class TabBarButton : public Control {
public:
    TabBarButton();
    std::string className() const override { return "TabBarButton"; }
    void show(const TabBarItem& item, bool selected, Color tint, Color unselectedTint);
    void layoutSubviews() override;

private:
    std::shared_ptr<View> image_, title_, badge_;
};

class TabBar : public View {
public:
    static constexpr double kHeight = 49;
    TabBar();
    std::string className() const override { return "TabBar"; }

    std::optional<Color> barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> c) { barTint_ = c, refresh(); }
    std::optional<Color> unselectedItemTintColor() const { return unselectedTint_; }
    void setUnselectedItemTintColor(std::optional<Color> c) { unselectedTint_ = c, refresh(); }
    std::shared_ptr<Image> backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<Image> i) { backgroundImage_ = std::move(i), refresh(); }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool t) { translucent_ = t; }

    const std::vector<TabBarItem*>& items() const { return items_; }
    int selectedIndex() const { return selected_; }
    void setItems(std::vector<TabBarItem*> items, int selected);
    void refresh();
    void layoutSubviews() override;
    // The button of a tab (what a finger taps), or null.
    TabBarButton* buttonAt(int index) const;

    // Called with the index of a tapped tab.
    std::function<void(int)> onTap;

private:
    std::optional<Color> barTint_, unselectedTint_;
    std::shared_ptr<Image> backgroundImage_;
    bool translucent_ = true;
    std::vector<TabBarItem*> items_;
    int selected_ = -1;
    std::shared_ptr<View> background_;
    std::vector<std::shared_ptr<TabBarButton>> buttons_;
};

class TabBarController : public ViewController {
public:
    TabBarController();
    ~TabBarController() override;
    std::string className() const override { return "TabBarController"; }
    void loadView() override;

    // Selects the first tab (or keeps the selected screen when it is still among them).
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> list, bool animated = false);
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return childViewControllers(); }
    // -1 when there are no tabs.
    int selectedIndex() const { return selected_; }
    // Out-of-range indexes are ignored.
    void setSelectedIndex(int index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& vc);

    TabBar& tabBar() { return *bar_; }
    TabBarControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(TabBarControllerDelegate* d) { delegate_ = d; }

    // What a tap on a tab does: asks the delegate, selects, tells the delegate. False when
    // the index is out of range or the delegate refused.
    bool selectFromTabBar(int index);

    // Places the selected screen's view and the bar (the container view's layout pass);
    // called by navigation stacks when what they show changes.
    void layoutContent();
    void updateTabBarPlacement() { layoutContent(); }

protected:
    std::vector<ViewController*> childrenForAppearance() const override;

private:
    void select(int index);
    // Shows the selected screen in place of old, with the appearance calls when visible.
    void showSelected(const std::shared_ptr<ViewController>& old);
    void installSelectedView();
    void refreshBar();
    bool barPushedAway() const;

    std::shared_ptr<TabBar> bar_;
    int selected_ = -1;
    TabBarControllerDelegate* delegate_ = nullptr;
    std::weak_ptr<View> shownView_;
};

}  // namespace pf
