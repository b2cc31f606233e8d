#pragma once
// A screen: owns a root view that it builds lazily (loadView, then viewDidLoad, once),
// is told when that view comes into and goes out of sight, sits in containers
// (navigation and tab controllers, or any parent that adds it as a child) and presents
// other screens modally over the window.
//
// Timing of transitions: the "will" calls are made at once, when a screen is pushed,
// popped, presented, dismissed or made a window's root; the "did" calls, and the
// completion of a presentation or dismissal after them, run on the next drain of the
// main queue (the moment an animation would have ended). A screen that stops appearing
// before that moment does not get the "did appear" call. Tab switches have no
// animation and make all four calls at once.
//
// Controllers are held by std::shared_ptr (make them with std::make_shared); a
// container owns its children and a presenter owns what it presents.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/NavigationItem.h"
#include "platform/ui/Responder.h"
#include "platform/ui/View.h"

namespace pf {

class NavigationController;
class TabBarController;
class Window;

// Which edges of the screen a controller's view extends under (bars) (bit flags).
namespace RectEdge {
constexpr unsigned None = 0, Top = 1, Left = 2, Bottom = 4, Right = 8, All = 15;
}

enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
public:
    ViewController();
    ~ViewController() override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The name the test drivers and the runner show for the screen.
    virtual std::string className() const { return "ViewController"; }

    // ---- the view ----
    // Loads the view on first use (loadView, then viewDidLoad).
    std::shared_ptr<View> view();
    std::shared_ptr<View> viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return view_ != nullptr; }
    // Replaces the root view (a loadView override calls it); the controller becomes the
    // view's next responder.
    void setView(std::shared_ptr<View> v);
    // The default makes a plain white view of the screen's size.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    // Around each layout pass of the root view (View::layoutIfNeeded brackets it).
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}

    // After the view: its superview, then the window / parent.
    Responder* nextResponder() override;

    // ---- appearance (containers call these for their children) ----
    AppearanceState appearanceState() const { return appearance_; }
    // Appearing or appeared.
    bool isVisible() const {
        return appearance_ == AppearanceState::Appearing || appearance_ == AppearanceState::Appeared;
    }
    // Repeated or out-of-order calls are ignored (a screen that already appears is not
    // told again). Loads the view before an appearance.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();

    // ---- titles and bar items ----
    const std::optional<std::string>& title() const { return title_; }
    // Also the navigation item's and the tab bar item's title.
    void setTitle(std::optional<std::string> t);
    NavigationItem& navigationItem() { return navigationItem_; }
    TabBarItem& tabBarItem() { return tabBarItem_; }

    // ---- the controllers around this one ----
    ViewController* parentViewController() const { return parent_; }
    // The nearest navigation / tab controller among this controller's ancestors.
    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(std::shared_ptr<ViewController> child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* parent) { (void)parent; }
    virtual void didMoveToParentViewController(ViewController* parent) { (void)parent; }

    // ---- modal presentation ----
    // What this controller or one of its ancestors presents.
    std::shared_ptr<ViewController> presentedViewController() const;
    // The controller that presented this one (or an ancestor of it).
    ViewController* presentingViewController() const;
    // Presents from the outermost ancestor of this controller; its view is laid over the
    // window. Ignored (with a console line) while that ancestor already presents one.
    void presentViewController(std::shared_ptr<ViewController> vc, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this controller presents or, when it presents nothing, this
    // controller itself (its presenter dismisses it).
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});

    // ---- layout flags ----
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool h) { hidesBottomBarWhenPushed_ = h; }
    bool automaticallyAdjustsScrollViewInsets() const { return adjustsInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool a) { adjustsInsets_ = a; }
    unsigned edgesForExtendedLayout() const { return edges_; }
    void setEdgesForExtendedLayout(unsigned e) { edges_ = e; }

protected:
    // The children that share this controller's appearance calls: by default all of
    // them; a navigation controller passes them to its top screen only, a tab
    // controller to its selected one.
    virtual std::vector<ViewController*> childrenForAppearance() const;
    // Containers set and clear the parent themselves when the timing matters.
    void setParent(ViewController* p) { parent_ = p; }
    std::vector<std::shared_ptr<ViewController>>& mutableChildren() { return children_; }
    // Runs fn on the next drain of the main queue while keeping this controller alive.
    void afterTransition(std::function<void()> fn);

    friend class NavigationController;
    friend class TabBarController;

private:
    ViewController* outermost();
    void dismissPresented(bool animated, std::function<void()> completion);

    std::shared_ptr<View> view_;
    AppearanceState appearance_ = AppearanceState::Disappeared;
    bool appearanceAnimated_ = false;
    std::optional<std::string> title_;
    NavigationItem navigationItem_;
    TabBarItem tabBarItem_;
    ViewController* parent_ = nullptr;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    ViewController* presenting_ = nullptr;
    bool presentationHidHost_ = false;
    bool hidesBottomBarWhenPushed_ = false;
    bool adjustsInsets_ = true;
    unsigned edges_ = RectEdge::All;
};

// The root view the default loadView makes.
class ControllerView : public View {
public:
    using View::View;
};

// The window's root view controller: its view becomes the window's root view and the
// window keeps the controller alive. A replaced root disappears, the new one appears.
void setRootViewController(Window& window, std::shared_ptr<ViewController> vc);
std::shared_ptr<ViewController> rootViewController(const Window& window);
// The controller whose view is this view (the view's owner), or null.
ViewController* viewControllerOfView(const View& view);

}  // namespace pf
