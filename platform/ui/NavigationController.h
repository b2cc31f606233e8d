#pragma once
// A stack of screens with a navigation bar across the top: push, pop, pop to a screen or
// to the root, replace the stack. The top screen's view fills the controller's view
// (under the bar when the bar is translucent and the screen extends under top bars,
// else below it). Appearance calls follow the platform: on a push the new screen loads
// its view, then old.viewWillDisappear, new.viewWillAppear, and on the next drain of the
// main queue old.viewDidDisappear, new.viewDidAppear; a pop the same with the roles
// reversed. Screens are told only while the navigation controller itself is visible.
#include <memory>
#include <optional>
#include <vector>

#include "platform/gfx/Font.h"
#include "platform/ui/ViewController.h"

namespace pf {

class GestureRecognizer;
class GestureRecognizerDelegate;
class Image;
class Label;
class NavigationController;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController&, ViewController&, bool animated) { (void)animated; }
    virtual void didShowViewController(NavigationController&, ViewController&, bool animated) { (void)animated; }
};

// The text attributes of a bar title.
struct TitleTextAttributes {
    std::optional<Color> foregroundColor;
    std::optional<Font> font;
};

// The bar: 44 points high below the 20-point status band, its background reaching up
// under the status bar. Shows the top item's title (or title view), the back button
// (the item below's back item or title, "返回" when it has none) and the items.
class NavigationBar : public View {
public:
    static constexpr double kHeight = 44;
    static constexpr double kStatusBarHeight = 20;
    NavigationBar();
    std::string className() const override { return "NavigationBar"; }

    std::optional<Color> barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> c) { barTint_ = c, refresh(); }
    const TitleTextAttributes& titleTextAttributes() const { return titleAttributes_; }
    void setTitleTextAttributes(TitleTextAttributes a) { titleAttributes_ = std::move(a), refresh(); }
    std::shared_ptr<Image> backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<Image> i) { backgroundImage_ = std::move(i), refresh(); }
    std::shared_ptr<Image> shadowImage() const { return shadowImage_; }
    void setShadowImage(std::shared_ptr<Image> i) { shadowImage_ = std::move(i); }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool t) { translucent_ = t; }
    // The foreground colour of items and the back button (the view's tint colour).
    Color itemTintColor() const;

    // The label showing the title, when the top item has no title view.
    Label* titleLabel() const { return titleLabel_; }
    // Rebuilds the bar's contents for the stack of items (bottom first).
    void setItems(std::vector<NavigationItem*> items);
    const std::vector<NavigationItem*>& items() const { return items_; }
    void refresh();
    void layoutSubviews() override;

    // Called when the back button is tapped.
    std::function<void()> onBack;

private:
    std::optional<Color> barTint_;
    TitleTextAttributes titleAttributes_;
    std::shared_ptr<Image> backgroundImage_, shadowImage_;
    bool translucent_ = true;
    std::vector<NavigationItem*> items_;
    Label* titleLabel_ = nullptr;
    std::shared_ptr<View> background_, back_, title_;
    std::vector<std::shared_ptr<View>> left_, right_;
};

class NavigationController : public ViewController {
public:
    NavigationController();
    ~NavigationController() override;
    // A navigation controller with its root screen.
    static std::shared_ptr<NavigationController> initWithRootViewController(std::shared_ptr<ViewController> root);
    std::string className() const override { return "NavigationController"; }
    void loadView() override;

    void pushViewController(std::shared_ptr<ViewController> vc, bool animated);
    // The popped screen; null when only the root is left.
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    // The popped screens (bottom first); empty when vc is not in the stack or on top.
    std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController* vc, bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> list, bool animated = false);
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return childViewControllers(); }
    std::shared_ptr<ViewController> topViewController() const;
    // The top screen, or what is presented over the navigation controller.
    std::shared_ptr<ViewController> visibleViewController() const;

    NavigationBar& navigationBar() { return *bar_; }
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    // The edge swipe that pops the top screen; disable it to keep a screen in place.
    std::shared_ptr<GestureRecognizer> interactivePopGestureRecognizer() const { return popGesture_; }

    NavigationControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(NavigationControllerDelegate* d) { delegate_ = d; }

    // Places the bar and the top screen's view (the container view's layout pass).
    void layoutContent();

protected:
    std::vector<ViewController*> childrenForAppearance() const override;

private:
    // Replaces the stack; the old top disappears and the new one appears when they differ.
    void transition(std::vector<std::shared_ptr<ViewController>> newStack, bool animated);
    void installTopView();
    void refreshBar();
    void edgeSwipe(GestureRecognizer& g);

    std::shared_ptr<NavigationBar> bar_;
    bool barHidden_ = false;
    std::shared_ptr<GestureRecognizer> popGesture_;
    std::unique_ptr<GestureRecognizerDelegate> popGestureFilter_;
    NavigationControllerDelegate* delegate_ = nullptr;
    std::weak_ptr<View> shownView_;
};

}  // namespace pf
