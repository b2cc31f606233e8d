/*
 * Runs a stack of screens inside one container view, under a bar built from the screens'
 * navigation items. Push, pop and replace each make a new list and hand it to transition, which
 * works out who joined and who left, swaps the top view, rebuilds the bar and leaves the closing
 * calls for afterTransition. The stack itself is the base class's child list; shownView_ remembers
 * which view was last put in the container. A change to an item reaches the bar through the
 * handler set in refreshBar, and the back button and the edge swipe both end in
 * popViewControllerAnimated.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/gfx/TextMeasure.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

namespace pf {

namespace {

// The phone's bar: items 16 in from the sides, 8 apart; a fixed space takes its own width
// (negative: closer to the edge) in the row with the same gap after it.
constexpr double kSideMargin = 16;
constexpr double kItemGap = 8;
constexpr double kEdgeSwipeWidth = 20;

// The navigation controller's own view: its layout places the bar and the top screen.
class NavigationContainerView : public View {
public:
    using View::View;
    // The bar and the top screen get their frames before the base pass runs, so a resized
    // container is arranged again on its next layout. With no navigation controller as view
    // delegate only the base pass is left.
    void layoutSubviews() override {
        auto* nav = dynamic_cast<NavigationController*>(viewDelegate());
        if (nav) nav->layoutContent();
        View::layoutSubviews();
    }
};

// Lets only touches that start at the left edge reach the pop gesture.
class EdgeFilter : public GestureRecognizerDelegate {
public:
    explicit EdgeFilter(NavigationController& nav) : nav_(nav) {}
    // Needs a second screen to pop to, so the gesture never starts on the root. The edge is
    // exclusive: a touch at x 19.9 passes, one at 20 does not.
    bool shouldReceiveTouch(GestureRecognizer& g, const Touch& t) override {
        return g.view() && nav_.viewControllers().size() > 1 && t.locationInView(g.view()).x < kEdgeSwipeWidth;
    }

private:
    NavigationController& nav_;
};

// Makes the button used both for bar items and for the back button.
std::shared_ptr<Button> barButton(const std::string& title, std::shared_ptr<Image> image, Color tint, bool bold) {
    auto b = std::make_shared<Button>(ButtonType::System);
    if (image) b->setImage(std::move(image), ControlState::Normal);
    if (!title.empty()) b->setTitle(title, ControlState::Normal);
    b->setTitleColor(tint, ControlState::Normal);
    b->setTitleColor(tint.withAlpha(0.3), ControlState::Highlighted);
    b->titleLabel()->setFont(bold ? Font::boldSystemFont(17) : Font::systemFont(17));
    // The 1000 stands for unlimited width, so the title is measured uncut. Ten points are added
    // and 30 is the least width: a 15-point title gives 25 and becomes 30, a 50-point one gives
    // 60.
    Size s = b->sizeThatFits(Size{1000, NavigationBar::kHeight});
    b->setFrame(Rect(0, 0, std::max(s.width + 10, 30.0), NavigationBar::kHeight));
    return b;
}

// A fixed space of the bar: no view on the bar, only the room it takes in the row (negative:
// the next item closer to the edge).
struct FixedSpace : View {
    explicit FixedSpace(double w) : width(w) {}
    double width;
};

// Turns an item into the view that stands for it in the row. A fixed space wins over a custom
// view, and a custom view is used as it is, without the tint, tag or enabled state set below. The
// system item's title steps in only when the item has neither text nor image.
std::shared_ptr<View> viewForItem(const std::shared_ptr<BarButtonItem>& item, Color barTint) {
    if (item->isFixedSpace()) return std::make_shared<FixedSpace>(item->width());
    if (auto cv = item->customView()) return cv;
    std::string title = item->title().value_or("");
    if (title.empty() && item->systemItem() && !item->image()) title = BarButtonItem::systemItemTitle(*item->systemItem());
    auto b = barButton(title, item->image(), item->tintColor().value_or(barTint),
                       item->style() == BarButtonItemStyle::Done);
    b->setEnabled(item->isEnabled());
    b->setTag(item->tag());
    // The button holds its item weakly, so a tap after the item is gone does nothing and the
    // button does not keep the item alive.
    std::weak_ptr<BarButtonItem> weak = item;
    b->addTarget(b.get(), [weak](Control&) {
        if (auto i = weak.lock()) i->performAction();
    }, ControlEvents::TouchUpInside);
    return b;
}

}  // namespace

// ---- NavigationBar ----

NavigationBar::NavigationBar() : View(Rect(0, kStatusBarHeight, Window::screenBounds().width(), kHeight)) {
    // No colour of its own: the background is a separate subview, because it has to reach above
    // the bar's bounds. The refresh at the end creates it, so even a bar without items has one.
    setBackgroundColor(std::nullopt);
    setAutoresizingMask(Autoresizing::FlexibleWidth);
    refresh();
}

Color NavigationBar::itemTintColor() const { return tintColor(); }

void NavigationBar::setItems(std::vector<NavigationItem*> items) {
    items_ = std::move(items);
    refresh();
}

// Throws away every subview and builds the bar again from items_, then places it. Nothing is
// carried over between calls, so a changed title, colour or item needs no update of its own. The
// items are bare pointers and must still be alive whenever this runs.
void NavigationBar::refresh() {
    removeAllSubviews();
    back_.reset(), title_.reset(), left_.clear(), right_.clear();
    // The label is owned through title_, which was just released, so this bare pointer must be
    // cleared with it. It stays null when the top item brings its own title view, and
    // layoutSubviews uses that to tell the two cases apart.
    titleLabel_ = nullptr;

    if (backgroundImage_) {
        auto iv = std::make_shared<ImageView>(backgroundImage_);
        background_ = iv;
    } else {
        background_ = std::make_shared<View>();
        background_->setBackgroundColor(barTint_.value_or(Color::rgb(247, 247, 247, translucent_ ? 0.96 : 1.0)));
    }
    // Added first, so it lies behind everything else, and it takes no touches itself.
    background_->setUserInteractionEnabled(false);
    addSubview(background_);

    NavigationItem* top = items_.empty() ? nullptr : items_.back();
    NavigationItem* below = items_.size() > 1 ? items_[items_.size() - 2] : nullptr;
    Color tint = itemTintColor();
    if (top) {
        if (auto tv = top->titleView()) {
            title_ = tv;
        } else {
            auto l = std::make_shared<Label>();
            l->setText(top->title().value_or(""));
            l->setFont(titleAttributes_.font.value_or(Font::boldSystemFont(17)));
            l->setTextColor(titleAttributes_.foregroundColor.value_or(Color::black()));
            l->setTextAlignment(TextAlignment::Center);
            l->setUserInteractionEnabled(false);
            titleLabel_ = l.get();
            title_ = l;
        }
        addSubview(title_);
        for (auto& item : top->leftBarButtonItems()) left_.push_back(viewForItem(item, tint));
        for (auto& item : top->rightBarButtonItems()) right_.push_back(viewForItem(item, tint));
        // Items on the left take the place of the back button; a lone fixed space in left_ is
        // enough for that.
        if (below && !top->hidesBackButton() && left_.empty()) {
            std::string t;
            if (auto bb = below->backBarButtonItem()) t = bb->title().value_or("");
            else t = below->title().value_or("");
            // A text wider than 100 points is replaced as a whole, not shortened.
            if (t.empty() || TextMeasure::sizeWithFont(t, Font::systemFont(17)).width > 100) t = "返回";
            auto b = barButton("‹ " + t, nullptr, tint, false);
            // onBack is looked up at the time of the tap, so clearing it later also silences a
            // button that already exists.
            b->addTarget(this, [this](Control&) {
                if (onBack) onBack();
            }, ControlEvents::TouchUpInside);
            back_ = b;
            addSubview(back_);
        }
        // Fixed spaces remain in left_ and right_, where the layout reads their width, but never
        // become subviews.
        for (auto& v : left_)
            if (!dynamic_cast<FixedSpace*>(v.get())) addSubview(v);
        for (auto& v : right_)
            if (!dynamic_cast<FixedSpace*>(v.get())) addSubview(v);
    }
    setNeedsLayout();
    // Placed right away as well, so the new views have their frames when refresh returns.
    layoutSubviews();
}

// Fills the bar from both sides and gives the title what is left in the middle. In a 320-point bar
// a 60-point back button moves x to 16 + 60 + 8 = 84, and a 40-point right item starts at 264 and
// leaves r at 256.
void NavigationBar::layoutSubviews() {
    View::layoutSubviews();
    double w = bounds().width(), h = bounds().height();
    // Starts above the bar's own top edge, so that the same background also covers the status
    // band.
    if (background_) background_->setFrame(Rect(0, -kStatusBarHeight, w, h + kStatusBarHeight));
    double x = kSideMargin;
    auto place = [&](View& v, double at) {
        Rect f = v.frame();
        v.setFrame(Rect(at, (h - f.height()) / 2, f.width(), f.height()));
    };
    if (back_) {
        place(*back_, x);
        x += back_->frame().width() + kItemGap;
    }
    auto room = [](const View& v) {
        auto* space = dynamic_cast<const FixedSpace*>(&v);
        return space ? space->width : v.frame().width();
    };
    // With a fixed space of -10 in front, the first item lands at 16 - 10 + 8 = 14 instead of 16.
    for (auto& v : left_) {
        place(*v, x);
        x += room(*v) + kItemGap;
    }
    double r = w - kSideMargin;
    for (auto& v : right_) {
        r -= room(*v);
        place(*v, r);
        r -= kItemGap;
    }
    if (title_) {
        // The wider side is reserved on both sides to keep the title centred in the bar. With 84
        // taken on the left and 64 on the right, side is 84 and 320 - 168 = 152 points remain;
        // avail stops at 0 when the sides meet.
        double side = std::max(x, w - r);
        double avail = std::max(0.0, w - 2 * side);
        if (titleLabel_) {
            double tw = std::min(avail, titleLabel_->sizeThatFits(Size{1000, h}).width);
            titleLabel_->setFrame(Rect((w - tw) / 2, 0, tw, h));
        } else {
            // A title view keeps its own size and is only centred; avail does not narrow it.
            Rect f = title_->frame();
            title_->setFrame(Rect((w - f.width()) / 2, (h - f.height()) / 2, f.width(), f.height()));
        }
    }
}

// ---- NavigationController ----

NavigationController::NavigationController() : bar_(std::make_shared<NavigationBar>()) {
    bar_->onBack = [this] { popViewControllerAnimated(true); };
    popGestureFilter_ = std::make_unique<EdgeFilter>(*this);
    auto pan = std::make_shared<PanGestureRecognizer>([this](GestureRecognizer& g) { edgeSwipe(g); });
    pan->setDelegate(popGestureFilter_.get());
    popGesture_ = pan;
}

// The screens, the bar and the gesture are shared and may outlive the controller, while their
// callbacks hold a bare pointer to it. They are cut off here so that none can call into a
// destroyed object. viewIfLoaded is used so that no view is created just to be torn down.
NavigationController::~NavigationController() {
    for (auto& c : childViewControllers()) c->navigationItem().setChangeHandler({});
    bar_->onBack = nullptr;
    if (auto v = viewIfLoaded()) v->removeGestureRecognizer(popGesture_.get());
}

std::shared_ptr<NavigationController> NavigationController::initWithRootViewController(
    std::shared_ptr<ViewController> root) {
    auto nav = std::make_shared<NavigationController>();
    if (root) nav->setViewControllers({std::move(root)}, false);
    return nav;
}

// setView comes first because installTopView and layoutContent find the container through
// viewIfLoaded, and the bar goes in before the screen because the screen is inserted below it. The
// last layoutContent matters for an empty stack, where installTopView returns before placing
// anything.
void NavigationController::loadView() {
    auto v = std::make_shared<NavigationContainerView>(Window::screenBounds());
    v->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    setView(v);
    v->addSubview(bar_);
    v->addGestureRecognizer(popGesture_);
    installTopView();
    layoutContent();
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    auto& s = childViewControllers();
    return s.empty() ? nullptr : s.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    if (auto p = presentedViewController()) return p;
    return topViewController();
}

// Covered screens are left out, so appearance changes of the controller concern the top one alone.
std::vector<ViewController*> NavigationController::childrenForAppearance() const {
    auto top = topViewController();
    if (!top) return {};
    return {top.get()};
}

// Works on a copy, since transition compares the new list with the stack that is still in place. A
// null screen or one already in the stack leaves everything as it is.
void NavigationController::pushViewController(std::shared_ptr<ViewController> vc, bool animated) {
    if (!vc) return;
    auto& s = childViewControllers();
    if (std::find(s.begin(), s.end(), vc) != s.end()) return;  // already in the stack
    auto list = s;
    list.push_back(std::move(vc));
    transition(std::move(list), animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    auto list = childViewControllers();
    if (list.size() < 2) return nullptr;
    auto popped = list.back();
    list.pop_back();
    transition(std::move(list), animated);
    return popped;
}

// The popped screens are copied out before the erase, which would otherwise release them and make
// the iterator useless. With a stack A, B, C and vc = A the result is B, C and the stack keeps A.
std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(const ViewController* vc,
                                                                                     bool animated) {
    auto list = childViewControllers();
    auto it = std::find_if(list.begin(), list.end(), [vc](auto& c) { return c.get() == vc; });
    if (it == list.end()) return {};
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, list.end());
    if (popped.empty()) return {};
    list.erase(it + 1, list.end());
    transition(std::move(list), animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(bool animated) {
    auto& s = childViewControllers();
    if (s.empty()) return {};
    return popToViewController(s.front().get(), animated);
}

// Drops nulls and repeated screens, keeping the first place of each, because the stack relies on
// holding a screen once. An empty list is accepted and leaves no top screen.
void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> list, bool animated) {
    std::vector<std::shared_ptr<ViewController>> unique;
    for (auto& vc : list)
        if (vc && std::find(unique.begin(), unique.end(), vc) == unique.end()) unique.push_back(vc);
    transition(std::move(unique), animated);
}

// Order matters here: parents are set and the leaving screens are warned before the child list is
// swapped, and views and appearance calls follow after it. Only a different top screen counts as a
// change; replacing screens further down updates parents and the bar but sends no appearance
// calls.
void NavigationController::transition(std::vector<std::shared_ptr<ViewController>> newStack, bool animated) {
    auto oldStack = childViewControllers();
    auto oldTop = topViewController();
    auto contains = [](const auto& list, const std::shared_ptr<ViewController>& vc) {
        return std::find(list.begin(), list.end(), vc) != list.end();
    };
    std::vector<std::shared_ptr<ViewController>> added, removed;
    for (auto& vc : newStack)
        if (!contains(oldStack, vc)) added.push_back(vc);
    for (auto& vc : oldStack)
        if (!contains(newStack, vc)) removed.push_back(vc);
    for (auto& vc : added) {
        // A screen from another container is taken out of it first. One whose parent is already
        // this controller can be a popped screen that is pushed again before its closing step ran.
        if (vc->parentViewController() && vc->parentViewController() != this) vc->removeFromParentViewController();
        vc->willMoveToParentViewController(this);
        vc->setParent(this);
    }
    for (auto& vc : removed) {
        vc->navigationItem().setChangeHandler({});
        vc->willMoveToParentViewController(nullptr);
    }
    mutableChildren() = std::move(newStack);
    auto newTop = topViewController();
    bool visible = isVisible();
    bool changed = oldTop != newTop;

    if (changed) {
        if (newTop && visible) newTop->view();
        if (delegate_ && newTop) delegate_->willShowViewController(*this, *newTop, animated);
        // Taken before installTopView overwrites shownView_, which is a weak pointer; the old view
        // is needed below to remove it from the container.
        std::shared_ptr<View> keepOld = shownView_.lock();
        installTopView();
        if (visible && oldTop) oldTop->beginAppearanceTransition(false, animated);
        if (visible && newTop) newTop->beginAppearanceTransition(true, animated);
        if (keepOld && keepOld != shownView_.lock() && keepOld->superview() == viewIfLoaded().get())
            keepOld->removeFromSuperview();
    }
    refreshBar();
    if (auto* tab = tabBarController()) tab->updateTabBarPlacement();

    // The closing half of the change. The captured shared pointers keep the screens alive until
    // then, and the captured visible flag makes the end calls match the begin calls even if the
    // visibility has changed in between.
    afterTransition([this, oldTop, newTop, added, removed, visible, changed, animated] {
        if (changed && visible) {
            if (oldTop) oldTop->endAppearanceTransition();
            if (newTop) newTop->endAppearanceTransition();
        }
        // Read afresh, because another transition may have run meanwhile: a screen popped and then
        // pushed back is in the stack again and must keep its parent.
        auto& now = childViewControllers();
        for (auto& vc : removed) {
            if (vc->parentViewController() == this && std::find(now.begin(), now.end(), vc) == now.end()) {
                vc->setParent(nullptr);
                vc->didMoveToParentViewController(nullptr);
            }
        }
        for (auto& vc : added)
            if (vc->parentViewController() == this) vc->didMoveToParentViewController(this);
        if (changed && delegate_ && newTop) delegate_->didShowViewController(*this, *newTop, animated);
    });
}

// Does nothing until the container exists; loadView calls it again then. The view goes below the
// bar, so the bar stays on top of a screen that extends under it. The previous view is not removed
// here, that is left to transition.
void NavigationController::installTopView() {
    auto container = viewIfLoaded();
    if (!container) return;
    auto top = topViewController();
    std::shared_ptr<View> v = top ? top->view() : nullptr;
    if (v == shownView_.lock() && (!v || v->superview() == container.get())) return;
    if (v) container->insertSubviewBelow(v, bar_.get());
    shownView_ = v;
    layoutContent();
}

// A screen below the bar starts at 20 + 44 = 64, so a container 480 high leaves it 416. It starts
// at 0 when the bar is hidden, or translucent with the screen extending under the top. A top
// screen without a loaded view is skipped, so layout never forces one to load.
void NavigationController::layoutContent() {
    auto container = viewIfLoaded();
    if (!container) return;
    Rect b = container->bounds();
    bar_->setHidden(barHidden_);
    bar_->setFrame(Rect(0, NavigationBar::kStatusBarHeight, b.width(), NavigationBar::kHeight));
    if (auto top = topViewController(); top && top->isViewLoaded()) {
        bool under = barHidden_ || (bar_->isTranslucent() && (top->edgesForExtendedLayout() & RectEdge::Top));
        double y = under ? 0 : NavigationBar::kStatusBarHeight + NavigationBar::kHeight;
        top->view()->setFrame(Rect(0, y, b.width(), std::max(0.0, b.height() - y)));
    }
}

// The second argument is ignored: the bar and the screen's frame switch at once.
void NavigationController::setNavigationBarHidden(bool hidden, bool) {
    barHidden_ = hidden;
    layoutContent();
}

// Every screen is listened to, not just the top one, since the title or back item of the screen
// below appears in the back button.
void NavigationController::refreshBar() {
    std::vector<NavigationItem*> items;
    for (auto& vc : childViewControllers()) {
        items.push_back(&vc->navigationItem());
        vc->navigationItem().setChangeHandler([this] { refreshBar(); });
    }
    bar_->setItems(std::move(items));
}

// Nothing follows the finger; the decision falls once, when the swipe ends. In a container 320
// wide it must have moved more than 106.7 points to the right, and a cancelled swipe pops nothing.
void NavigationController::edgeSwipe(GestureRecognizer& g) {
    if (g.state() != GestureState::Ended) return;
    auto* pan = dynamic_cast<PanGestureRecognizer*>(&g);
    auto container = viewIfLoaded();
    if (!pan || !container) return;
    if (pan->translationInView(container.get()).x > container->bounds().width() / 3) popViewControllerAnimated(true);
}

}  // namespace pf
