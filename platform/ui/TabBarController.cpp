/*
 * Keeps a set of child screens, shows the selected one in a container view and mirrors their tab
 * items in a bar. A tap runs from a button through the bar's onTap to selectFromTabBar, which
 * consults the delegate; selection from code skips that step. Both paths meet in showSelected,
 * which swaps the views between the appearance calls and then refreshes the bar. The selected
 * index refers to the child list, and the bar's items follow the same order.
 */
#include "platform/ui/TabBarController.h"

#include <algorithm>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace pf {

namespace {

// Passes its layout on to the controller, so the bar and the selected screen follow changes of the
// container's size.
class TabBarContainerView : public View {
public:
    using View::View;
    void layoutSubviews() override {
        auto* tab = dynamic_cast<TabBarController*>(viewDelegate());
        if (tab) tab->layoutContent();
        View::layoutSubviews();
    }
};

}  // namespace

// ---- TabBarButton ----

TabBarButton::TabBarButton() {
    setBackgroundColor(std::nullopt);
    auto iv = std::make_shared<ImageView>();
    iv->setContentMode(ContentMode::Center);
    auto title = std::make_shared<Label>();
    title->setFont(Font::systemFont(10));
    title->setTextAlignment(TextAlignment::Center);
    auto badge = std::make_shared<Label>();
    badge->setFont(Font::systemFont(13));
    badge->setTextColor(Color::whiteColor());
    badge->setTextAlignment(TextAlignment::Center);
    badge->setBackgroundColor(Color::rgb(255, 59, 48));
    // Half the badge's height of 18, which gives it round ends.
    badge->layer().setCornerRadius(9);
    badge->setClipsToBounds(true);
    for (auto v : std::initializer_list<std::shared_ptr<View>>{iv, title, badge}) {
        // Lets touches land on the button itself rather than on its parts.
        v->setUserInteractionEnabled(false);
        addSubview(v);
    }
    image_ = iv, title_ = title, badge_ = badge;
}

void TabBarButton::show(const TabBarItem& item, bool selected, Color tint, Color unselectedTint) {
    auto& iv = static_cast<ImageView&>(*image_);
    iv.setImage(selected ? item.selectedImage() : item.image());
    auto& t = static_cast<Label&>(*title_);
    t.setText(item.title().value_or(""));
    t.setTextColor(selected ? tint : unselectedTint);
    auto& b = static_cast<Label&>(*badge_);
    b.setText(item.badgeValue().value_or(""));
    // Only an absent value hides the badge; an empty string still shows one, at its minimum width.
    badge_->setHidden(!item.badgeValue());
    setSelected(selected);
    setEnabled(item.isEnabled());
    setNeedsLayout();
    // Laid out at once because the badge's width depends on the text just set.
    layoutSubviews();
}

void TabBarButton::layoutSubviews() {
    Control::layoutSubviews();
    double w = bounds().width();
    image_->setFrame(Rect(0, 4, w, 28));
    title_->setFrame(Rect(0, 33, w, 14));
    auto& b = static_cast<Label&>(*badge_);
    // Text 20 wide gives a badge of 30; text 5 wide would give 15 and is raised to 18, a circle.
    double bw = std::max(18.0, b.sizeThatFits(Size{100, 18}).width + 10);
    badge_->setFrame(Rect(w / 2 + 6, 2, bw, 18));
}

// ---- TabBar ----

TabBar::TabBar() : View(Rect(0, 0, Window::screenBounds().width(), kHeight)) {
    setBackgroundColor(std::nullopt);
    refresh();
}

// The bar stores plain pointers and does not own the items, so each must stay alive for as long as
// it is listed.
void TabBar::setItems(std::vector<TabBarItem*> items, int selected) {
    items_ = std::move(items);
    selected_ = selected;
    refresh();
}

TabBarButton* TabBar::buttonAt(int index) const {
    return index >= 0 && index < int(buttons_.size()) ? buttons_[index].get() : nullptr;
}

void TabBar::refresh() {
    // Buttons are rebuilt only when the number of tabs changes. A tap that just switches tabs
    // comes back here while the tapped button is still sending its event, and that button must
    // stay in place.
    if (buttons_.size() != items_.size()) {
        for (auto& b : buttons_) b->removeFromSuperview();
        buttons_.clear();
        for (std::size_t i = 0; i < items_.size(); ++i) {
            auto b = std::make_shared<TabBarButton>();
            int index = int(i);
            // The index stays right because buttons match items by position. onTap is looked up at
            // tap time, so it can be set after the buttons exist.
            b->addTarget(this, [this, index](Control&) {
                if (onTap) onTap(index);
            }, ControlEvents::TouchUpInside);
            buttons_.push_back(b);
            addSubview(b);
        }
    }
    // The background is made anew each time, since it may change between an image view and a plain
    // coloured view. It goes in at index 0 to stay behind the buttons.
    if (background_) background_->removeFromSuperview();
    if (backgroundImage_) {
        background_ = std::make_shared<ImageView>(backgroundImage_);
    } else {
        background_ = std::make_shared<View>();
        background_->setBackgroundColor(barTint_.value_or(Color::rgb(247, 247, 247, translucent_ ? 0.96 : 1.0)));
    }
    background_->setUserInteractionEnabled(false);
    insertSubview(background_, 0);
    for (std::size_t i = 0; i < items_.size(); ++i)
        buttons_[i]->show(*items_[i], int(i) == selected_, tintColor(), unselectedTint_.value_or(Color::rgb(146, 146, 146)));
    setNeedsLayout();
    layoutSubviews();
}

void TabBar::layoutSubviews() {
    View::layoutSubviews();
    Rect b = bounds();
    if (background_) background_->setFrame(b);
    // Avoids dividing by zero when there are no tabs. Otherwise the width is shared equally: four
    // tabs over 320 points get 80 each.
    if (buttons_.empty()) return;
    double w = b.width() / double(buttons_.size());
    for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setFrame(Rect(w * double(i), 0, w, b.height()));
}

// ---- TabBarController ----

TabBarController::TabBarController() : bar_(std::make_shared<TabBar>()) {
    bar_->onTap = [this](int index) { selectFromTabBar(index); };
}

// The bar and the children are shared and can outlive the controller, so the callbacks that hold
// its plain pointer are cleared here.
TabBarController::~TabBarController() {
    for (auto& c : childViewControllers()) c->tabBarItem().setChangeHandler({});
    bar_->onTap = nullptr;
}

void TabBarController::loadView() {
    auto v = std::make_shared<TabBarContainerView>(Window::screenBounds());
    v->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    // The view must be set first, as installSelectedView reaches it through viewIfLoaded. The bar
    // goes in next because the selected view is placed below it.
    setView(v);
    v->addSubview(bar_);
    installSelectedView();
    layoutContent();
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    auto& list = childViewControllers();
    return selected_ >= 0 && selected_ < int(list.size()) ? list[selected_] : nullptr;
}

std::vector<ViewController*> TabBarController::childrenForAppearance() const {
    auto s = selectedViewController();
    if (!s) return {};
    return {s.get()};
}

// Drops nulls and repeats, so A, null, B, A becomes A, B. Children in both lists keep their parent
// and get no move calls. Leaving and joining screens hear willMove before the child list is
// replaced and didMove after it.
void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> list, bool) {
    auto oldSelected = selectedViewController();
    std::vector<std::shared_ptr<ViewController>> unique;
    for (auto& vc : list)
        if (vc && std::find(unique.begin(), unique.end(), vc) == unique.end()) unique.push_back(vc);
    // A copy, because the child list is replaced below while the old one is still needed for
    // comparison.
    auto old = childViewControllers();
    for (auto& vc : old) {
        if (std::find(unique.begin(), unique.end(), vc) != unique.end()) continue;
        vc->tabBarItem().setChangeHandler({});
        vc->willMoveToParentViewController(nullptr);
        if (vc->isViewLoaded() && vc->view()->superview() == viewIfLoaded().get()) vc->view()->removeFromSuperview();
    }
    for (auto& vc : unique) {
        if (std::find(old.begin(), old.end(), vc) != old.end()) continue;
        if (vc->parentViewController()) vc->removeFromParentViewController();
        vc->willMoveToParentViewController(this);
        vc->setParent(this);
    }
    mutableChildren() = unique;
    for (auto& vc : old)
        if (std::find(unique.begin(), unique.end(), vc) == unique.end()) {
            vc->setParent(nullptr);
            vc->didMoveToParentViewController(nullptr);
        }
    for (auto& vc : unique)
        if (std::find(old.begin(), old.end(), vc) == old.end()) vc->didMoveToParentViewController(this);

    auto it = std::find(unique.begin(), unique.end(), oldSelected);
    // With A, B, C and B selected, a new list B, D keeps B, now at index 0. If B is gone the first
    // tab is taken, or -1 for an empty list.
    int index = it != unique.end() ? int(it - unique.begin()) : (unique.empty() ? -1 : 0);
    selected_ = index;
    showSelected(oldSelected);
}

void TabBarController::setSelectedIndex(int index) {
    // Choosing the current index does nothing here, unlike a tap on the selected tab, which pops
    // its navigation stack.
    if (index < 0 || index >= int(childViewControllers().size()) || index == selected_) return;
    select(index);
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& vc) {
    auto& list = childViewControllers();
    auto it = std::find(list.begin(), list.end(), vc);
    if (it != list.end()) setSelectedIndex(int(it - list.begin()));
}

void TabBarController::select(int index) {
    auto old = selectedViewController();
    selected_ = index;
    showSelected(old);
}

// The views are swapped between the begin and end calls, which gives the will and did callbacks
// their order. When the same screen stays selected no appearance calls are made, but the view and
// the bar are still brought up to date.
void TabBarController::showSelected(const std::shared_ptr<ViewController>& old) {
    auto now = selectedViewController();
    bool tell = isVisible() && old != now;
    if (tell && old) old->beginAppearanceTransition(false, false);
    if (tell && now) now->beginAppearanceTransition(true, false);
    installSelectedView();
    if (tell && old) old->endAppearanceTransition();
    if (tell && now) now->endAppearanceTransition();
    refreshBar();
}

bool TabBarController::selectFromTabBar(int index) {
    auto& list = childViewControllers();
    if (index < 0 || index >= int(list.size())) return false;
    // Holds the screen itself, not just its index, so it stays alive through the delegate calls
    // even if the delegate changes the tabs.
    auto vc = list[index];
    if (!vc->tabBarItem().isEnabled()) return false;
    if (delegate_ && !delegate_->shouldSelectViewController(*this, *vc)) return false;
    if (index == selected_) {
        // A tap on the selected tab takes its navigation stack back to the root.
        if (auto* nav = dynamic_cast<NavigationController*>(vc.get())) nav->popToRootViewControllerAnimated(true);
    } else {
        select(index);
    }
    if (delegate_) delegate_->didSelectViewController(*this, *vc);
    return true;
}

void TabBarController::installSelectedView() {
    auto container = viewIfLoaded();
    if (!container) return;
    auto s = selectedViewController();
    std::shared_ptr<View> v = s ? s->view() : nullptr;
    // Takes out only a view that was installed here, is no longer wanted and still sits in the
    // container; one that has since moved elsewhere is left alone.
    if (auto shown = shownView_.lock(); shown && shown != v && shown->superview() == container.get())
        shown->removeFromSuperview();
    shownView_ = v;
    if (v && v->superview() != container.get()) container->insertSubviewBelow(v, bar_.get());
    layoutContent();
}

// Looks at the whole stack, not just the top screen, so the bar stays away for screens pushed on
// top of the one that asked for it.
bool TabBarController::barPushedAway() const {
    auto* nav = dynamic_cast<NavigationController*>(selectedViewController().get());
    if (!nav) return false;
    for (auto& vc : nav->viewControllers())
        if (vc->hidesBottomBarWhenPushed()) return true;
    return false;
}

void TabBarController::layoutContent() {
    auto container = viewIfLoaded();
    if (!container) return;
    Rect b = container->bounds();
    bool away = barPushedAway();
    if (away && bar_->superview()) bar_->removeFromSuperview();
    if (!away && !bar_->superview()) container->addSubview(bar_);
    bar_->setFrame(Rect(0, b.height() - TabBar::kHeight, b.width(), TabBar::kHeight));
    // Checks that the view is loaded, so that a layout pass does not ask for one too early.
    if (auto s = selectedViewController(); s && s->isViewLoaded()) {
        // The screen runs the full height when the bar is away, hidden or translucent. In a
        // container 480 high it otherwise gets 480 - 49 = 431, and zero is the lower limit for
        // very short containers.
        bool under = away || bar_->isHidden() || bar_->isTranslucent();
        s->view()->setFrame(Rect(0, 0, b.width(), under ? b.height() : std::max(0.0, b.height() - TabBar::kHeight)));
    }
}

// Each child's item gets a handler that runs this again, so a change it reports reaches the bar.
// Items are listed in child order, which makes a button's index valid as a child index.
void TabBarController::refreshBar() {
    std::vector<TabBarItem*> items;
    for (auto& vc : childViewControllers()) {
        items.push_back(&vc->tabBarItem());
        vc->tabBarItem().setChangeHandler([this] { refreshBar(); });
    }
    bar_->setItems(std::move(items), selected_);
}

}  // namespace pf
