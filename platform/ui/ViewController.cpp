/*
 * Keeps a screen's lazily built view, its appearance state and its links to parents, children and
 * presenters in step. A transition has two halves: beginAppearanceTransition makes the "will"
 * calls at once, and endAppearanceTransition, queued here on the main queue, makes the "did"
 * calls. A presentation is recorded on the outermost ancestor, so nested screens search upwards
 * through parent_ to find it. Owning links are shared pointers while parent_ and presenting_ are
 * raw, so code that drops an owning link must also clear the matching back pointer.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

namespace pf {

ViewController::ViewController() = default;

ViewController::~ViewController() {
    // The view, the children and a presented screen may outlive this object through other shared
    // pointers, so their raw pointers to it are cleared. Each is compared first, because it may
    // already belong to another controller.
    if (view_ && view_->viewDelegate() == this) view_->setViewDelegate(nullptr);
    for (auto& c : children_)
        if (c->parent_ == this) c->parent_ = nullptr;
    if (presented_ && presented_->presenting_ == this) presented_->presenting_ = nullptr;
}

std::shared_ptr<View> ViewController::view() {
    if (!view_) {
        loadView();
        // A loadView override may leave view_ empty; the qualified call then runs the default one,
        // so viewDidLoad finds a view and may call view() without loading again.
        if (!view_) ViewController::loadView();
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> v) {
    if (view_ && view_->viewDelegate() == this) view_->setViewDelegate(nullptr);
    view_ = std::move(v);
    if (view_) view_->setViewDelegate(this);
}

void ViewController::loadView() {
    auto v = std::make_shared<ControllerView>(Window::screenBounds());
    v->setBackgroundColor(Color::whiteColor());
    v->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    setView(v);
}

Responder* ViewController::nextResponder() {
    if (view_ && view_->superview()) return view_->superview();
    if (parent_) return parent_;
    if (presenting_) return presenting_;
    return &Application::shared();
}

void ViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    if (isAppearing) {
        if (isVisible()) return;
        // Set before view() loads anything, so isVisible() is already true inside viewDidLoad and
        // a nested call to begin an appearance is ignored.
        appearance_ = AppearanceState::Appearing;
        view();
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (!isVisible()) return;
        appearance_ = AppearanceState::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    for (auto* c : childrenForAppearance()) c->beginAppearanceTransition(isAppearing, animated);
}

// Decides by the current state, not by which begin queued it. If a screen starts to appear and
// then to disappear before the drain, the first end reports viewDidDisappear and the second finds
// Disappeared and returns, without reaching the children.
void ViewController::endAppearanceTransition() {
    if (appearance_ == AppearanceState::Appearing) {
        appearance_ = AppearanceState::Appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == AppearanceState::Disappearing) {
        appearance_ = AppearanceState::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        return;
    }
    for (auto* c : childrenForAppearance()) c->endAppearanceTransition();
}

std::vector<ViewController*> ViewController::childrenForAppearance() const {
    std::vector<ViewController*> out;
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

void ViewController::setTitle(std::optional<std::string> t) {
    title_ = t;
    navigationItem_.setTitle(t);
    tabBarItem_.setTitle(std::move(t));
}

NavigationController* ViewController::navigationController() const {
    // Starts at the parent, so a navigation controller asking for its own gets an enclosing one or
    // null, not itself.
    for (auto* p = parent_; p; p = p->parent_)
        if (auto* n = dynamic_cast<NavigationController*>(p)) return n;
    return nullptr;
}

TabBarController* ViewController::tabBarController() const {
    for (auto* p = parent_; p; p = p->parent_)
        if (auto* t = dynamic_cast<TabBarController*>(p)) return t;
    return nullptr;
}

void ViewController::addChildViewController(std::shared_ptr<ViewController> child) {
    if (!child || child.get() == this || child->parent_ == this) return;
    // Leaving the old parent first keeps the child in one children_ list at a time. The "will
    // move" hook then runs before parent_ is set.
    child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    children_.push_back(child);
    child->parent_ = this;
}

void ViewController::removeFromParentViewController() {
    auto* p = parent_;
    if (!p) return;
    // The parent's list may hold the last reference; without this one, the erase could destroy the
    // object before parent_ is cleared and the hook runs.
    auto keep = weak_from_this().lock();
    auto& list = p->children_;
    list.erase(std::remove_if(list.begin(), list.end(), [this](auto& c) { return c.get() == this; }), list.end());
    parent_ = nullptr;
    didMoveToParentViewController(nullptr);
}

ViewController* ViewController::outermost() {
    ViewController* c = this;
    while (c->parent_) c = c->parent_;
    return c;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    for (auto* c = this; c; c = c->parent_)
        if (c->presented_) return c->presented_;
    return nullptr;
}

ViewController* ViewController::presentingViewController() const {
    for (auto* c = this; c; c = c->parent_)
        if (c->presenting_) return c->presenting_;
    return nullptr;
}

void ViewController::afterTransition(std::function<void()> fn) {
    auto self = weak_from_this().lock();
    if (!self) {
        // Not held by a shared_ptr: nothing would keep it alive until the drain.
        fn();
        return;
    }
    dispatchMainAsync([self, fn = std::move(fn)] { fn(); });
}

void ViewController::presentViewController(std::shared_ptr<ViewController> vc, bool animated,
                                          std::function<void()> completion) {
    if (!vc) return;
    ViewController* host = outermost();
    if (host->presented_) {
        Log::write("Warning: attempt to present " + vc->className() + " on " + host->className() +
                   " which is already presenting " + host->presented_->className());
        return;
    }
    // A dismissed screen keeps presenting_ until the queued end of its dismissal, so presenting it
    // again before that drain is refused here too.
    if (vc->presenting_ || vc->parent_ || vc.get() == host) {
        Log::write("Warning: attempt to present " + vc->className() + " which is already shown");
        return;
    }
    host->presented_ = vc;
    vc->presenting_ = host;
    auto v = vc->view();
    // The key window is used when the host has no loaded view or its view is in no window. With no
    // window at all the view is not attached, but the appearance calls still run.
    Window* w = host->view_ ? host->view_->window() : nullptr;
    if (!w) w = Application::shared().keyWindow();
    if (w) {
        v->setFrame(w->bounds());
        w->addSubview(v);
    }
    bool hid = host->isVisible();
    // Remembered so that dismissal makes the host appear again only if this presentation hid it.
    host->presentationHidHost_ = hid;
    if (hid) host->beginAppearanceTransition(false, animated);
    vc->beginAppearanceTransition(true, animated);
    host->afterTransition([host, vc, hid, completion = std::move(completion)] {
        if (hid) host->endAppearanceTransition();
        vc->endAppearanceTransition();
        if (completion) completion();
    });
}

// Looks for something presented along the whole ancestor chain before looking for a presenter. A
// screen inside a presented navigation controller thus reaches that controller's presenter. If
// neither is found, nothing happens and completion is not called.
void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    for (auto* c = this; c; c = c->parent_)
        if (c->presented_) return c->dismissPresented(animated, std::move(completion));
    for (auto* c = this; c; c = c->parent_)
        if (c->presenting_) return c->presenting_->dismissPresented(animated, std::move(completion));
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion) {
    // If A presents B and B presents C, dismissing from A gives the chain B, C. Both views are
    // removed, but only C gets disappearance calls. The shared pointers keep the chain alive after
    // presented_ is reset, until the queued step has run.
    std::vector<std::shared_ptr<ViewController>> chain;
    for (auto p = presented_; p; p = p->presented_) chain.push_back(p);
    if (chain.empty()) return;
    for (auto& c : chain)
        if (c->view_) c->view_->removeFromSuperview();
    // The screens between go with the top one; they were hidden already.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        chain[i]->presentationHidHost_ = false;
        chain[i]->presented_ = nullptr;
    }
    presented_ = nullptr;
    bool hid = presentationHidHost_;
    presentationHidHost_ = false;
    chain.back()->beginAppearanceTransition(false, animated);
    if (hid) beginAppearanceTransition(true, animated);
    afterTransition([this, chain, hid, completion = std::move(completion)] {
        chain.back()->endAppearanceTransition();
        if (hid) endAppearanceTransition();
        // Cleared only after the "did" calls, so a disappearing screen can still find its
        // presenter in them.
        for (auto& c : chain)
            if (c->presenting_) c->presenting_ = nullptr;
        if (completion) completion();
    });
}

void setRootViewController(Window& window, std::shared_ptr<ViewController> vc) {
    auto old = rootViewController(window);
    if (old == vc) return;
    // The old root is told while its view is still the window's root view; the new one is told
    // after its view is installed. The queued step holds both, so the old root lives until its
    // "did" call.
    if (old) old->beginAppearanceTransition(false, false);
    window.rootController = vc;
    window.setRootView(vc ? vc->view() : nullptr);
    if (vc) vc->beginAppearanceTransition(true, false);
    dispatchMainAsync([old, vc] {
        if (old) old->endAppearanceTransition();
        if (vc) vc->endAppearanceTransition();
    });
}

std::shared_ptr<ViewController> rootViewController(const Window& window) {
    return std::dynamic_pointer_cast<ViewController>(window.rootController);
}

// Relies on setView making the controller its view's delegate; a delegate of another type gives
// null.
ViewController* viewControllerOfView(const View& view) { return dynamic_cast<ViewController*>(view.viewDelegate()); }

}  // namespace pf
