/*
 * Routes touches into a view tree, keeps the tree's stacking order and draws it to a bitmap.
 * sendTouch hit-tests a touch once, when it begins, and stores the view and the gestures found in
 * touches_; later phases with the same id work on that record. Gestures hear a phase before the
 * view does, so one that recognises can take the touch away from it. The stacking order rests on
 * raiseOverlays, which runs whenever a subview arrives, the keyboard shows or the window is drawn.
 * The shared Application knows the window from its constructor to its destructor.
 */
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"

namespace pf {

Rect Window::screenBounds() {
    Size s = Screen::main().size();
    return Rect(0, 0, s.width, s.height);
}

double Window::screenScale() { return Screen::main().scale(); }

Window::Window() : Window(screenBounds()) {}

Window::Window(Rect frame) : View(frame) {
    // A new window draws nothing on the screen until makeKeyAndVisible or setHidden(false).
    setHidden(true);
    Application::shared().addWindow(this);
}

namespace {

// The keyboard area: holds what the first responder shows in place of the keyboard and
// above it. Without an input view of its own, the system keyboard's plain grey stands in.
class KeyboardAreaView : public View {
public:
    using View::View;
    std::string className() const override { return "Keyboard"; }
    // The accessory keeps its own height and takes the area's width; the input view gets the rest.
    // In an area of 320x260, an accessory 44 high leaves the input view at y 44 with a height of
    // 216.
    void hold(std::shared_ptr<View> input, std::shared_ptr<View> accessory) {
        release();
        Rect b = bounds();
        double top = 0;
        if (accessory) {
            double h = accessory->frame().height();
            accessory->setFrame(Rect(0, 0, b.width(), h));
            addSubview(accessory);
            top = h;
        }
        if (!input) {
            input = std::make_shared<View>();
            input->setBackgroundColor(Color::rgb(209, 212, 217));
        }
        // An accessory taller than the area leaves an input view of height 0, not a negative one.
        input->setFrame(Rect(0, top, b.width(), std::max(0.0, b.height() - top)));
        addSubview(input);
    }
    void release() { removeAllSubviews(); }
};

}  // namespace

void Window::showKeyboard(std::shared_ptr<View> inputView, std::shared_ptr<View> accessoryView, Rect frame) {
    auto area = std::dynamic_pointer_cast<KeyboardAreaView>(keyboard_);
    // The area is kept while the keyboard stays up, so moving between fields only swaps what it
    // holds.
    if (!area) {
        area = std::make_shared<KeyboardAreaView>(frame);
        keyboard_ = area;
    }
    area->setFrame(frame);
    area->hold(std::move(inputView), std::move(accessoryView));
    // Above the screens, as the keyboard's own window is.
    if (area->superview() == this) bringSubviewToFront(area.get());
    else addSubview(area);
    // Bringing the keyboard forward put it above the toasts too; this lifts them over it again.
    raiseOverlays();
}

void Window::addOverlay(std::shared_ptr<View> view, OverlayLevel level) {
    if (!view) return;
    // A dialog takes the keyboard from the screen under it, which would otherwise lie over
    // the dialog's buttons; a dialog with fields of its own raises the keyboard for them.
    if (level == OverlayLevel::dialog)
        if (View* typing = firstResponder(); typing && !typing->isDescendantOfView(view.get())) typing->resignFirstResponder();
    // Adding a view a second time moves it to the end of the order, with the new level, instead of
    // listing it twice.
    std::erase_if(overlays_, [&](const auto& o) { return o.first.lock() == view; });
    // Listed before it becomes a subview, so that the raise in didAddSubview already knows its
    // level.
    overlays_.emplace_back(view, level);
    if (view->superview() == this) raiseOverlays();
    else addSubview(std::move(view));
}

void Window::didAddSubview(View* subview) {
    View::didAddSubview(subview);
    raiseOverlays();
}

// Each view brought to the front covers those before it, so the last one raised ends on top:
// dialogs A and B, keyboard K and toast T end as A, B, K, T from bottom to top. The raising_ flag
// stops a nested call from starting the pass again.
void Window::raiseOverlays() {
    if (raising_) return;
    raising_ = true;
    // Overlays have no removal call of their own: an entry goes here once its view has died or
    // left this window.
    std::erase_if(overlays_, [this](const auto& o) {
        auto v = o.first.lock();
        return !v || v->superview() != this;
    });
    for (auto& o : overlays_)
        if (o.second == OverlayLevel::dialog)
            if (auto v = o.first.lock()) bringSubviewToFront(v.get());
    if (keyboard_ && keyboard_->superview() == this) bringSubviewToFront(keyboard_.get());
    for (auto& o : overlays_)
        if (o.second == OverlayLevel::top)
            if (auto v = o.first.lock()) bringSubviewToFront(v.get());
    raising_ = false;
}

void Window::hideKeyboard() {
    auto area = std::dynamic_pointer_cast<KeyboardAreaView>(keyboard_);
    // Cleared first, so keyboardView() is already null while the views are taken out; the local
    // pointer keeps the area alive until then.
    keyboard_.reset();
    if (!area || weak_from_this().expired()) return;  // the window is going
    // Lets go of the responder's own input and accessory views, which may be shown again in
    // another area.
    area->release();
    area->removeFromSuperview();
}

Window::~Window() {
    // The responder resigns while the application still lists this window. If that leads to
    // hideKeyboard, its weak_from_this check stops it early.
    if (View* fr = View::currentFirstResponder(); fr && fr->window() == this) fr->resignFirstResponder();
    Application::shared().removeWindow(this);
}

Responder* Window::nextResponder() { return &Application::shared(); }

void Window::makeKeyWindow() { Application::shared().setKeyWindow(this); }

void Window::makeKeyAndVisible() {
    setHidden(false);
    makeKeyWindow();
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow() == this; }

// Passing the current root again changes nothing, not even its frame; null removes the old root
// and leaves none. rootView_ is a weak reference, so the view tree has to keep the root alive.
void Window::setRootView(std::shared_ptr<View> root) {
    auto old = rootView_.lock();
    if (old == root) return;
    if (old) old->removeFromSuperview();
    rootView_ = root;
    if (!root) return;
    root->setFrame(bounds());
    addSubview(root);
}

View* Window::firstResponder() const {
    View* fr = View::currentFirstResponder();
    return fr && fr->window() == this ? fr : nullptr;
}

// A recognised gesture with cancelsTouchesInView off does not count: the view goes on receiving
// the touch beside it.
bool Window::gestureTookOver(const ActiveTouch& at) const {
    for (auto& g : at.gestures)
        if (g->hasRecognized() && g->cancelsTouchesInView()) return true;
    return false;
}

// Gestures are served in the order sendTouch gathered them, the hit view's first. When an inner
// and an outer gesture could both recognise in one phase, the inner one does, and the outer one
// then finds itself blocked.
void Window::deliverToGestures(ActiveTouch& at, TouchPhase phase) {
    for (auto& g : at.gestures) {
        if (!g->isEnabled() || !g->view()) continue;
        GestureState s = g->state();
        if (s == GestureState::Failed || s == GestureState::Cancelled) continue;
        // A gesture that another one has already won over fails, unless both agree to
        // recognise together.
        if (!g->hasRecognized()) {
            bool blocked = false;
            for (auto& other : at.gestures) {
                if (other == g || !other->hasRecognized()) continue;
                // A yes from either delegate is enough for the pair, but one recognised gesture
                // without such a yes blocks this one.
                bool together = (g->delegate() && g->delegate()->shouldRecognizeSimultaneously(*g, *other)) ||
                                (other->delegate() && other->delegate()->shouldRecognizeSimultaneously(*other, *g));
                if (!together) blocked = true;
            }
            if (blocked) {
                g->fail();
                continue;
            }
        }
        g->handleTouches({at.touch}, phase);
    }
}

void Window::sendTouch(Point p, TouchPhase phase, int touchId) {
    // Handlers may drop the last reference to the window; this one keeps it alive until the method
    // returns.
    auto self = weak_from_this().lock();
    double now = RunLoop::main().now();
    if (phase == TouchPhase::Began) {
        View* hit = hitTest(convertPoint_fromView(p, nullptr));
        if (!hit) return;
        ActiveTouch at;
        // Taps in quick succession at about the same place count up.
        if (lastTapTime_ >= 0 && now - lastTapTime_ <= 0.35 && std::hypot(p.x - lastTapPoint_.x, p.y - lastTapPoint_.y) < 45)
            ++tapCount_;
        else
            tapCount_ = 1;
        at.touch = Touch{touchId, TouchPhase::Began, p, p, now, tapCount_, hit, this};
        // Held for the length of the touch, so later phases reach this view even if it has left
        // the tree.
        at.view = hit->shared_from_this();
        auto* hitControl = dynamic_cast<Control*>(hit);
        bool hitIsControl = hitControl && hitControl->isEnabled();
        // Walks from the hit view outwards to the window, which gives the gestures their
        // inner-first order.
        for (View* v = hit; v; v = v->superview()) {
            for (auto& g : v->gestureRecognizers()) {
                if (!g->isEnabled()) continue;
                // A control's own touch handling wins over single-tap gestures of the views
                // around it, as the platform does for buttons inside tappable views.
                if (hitIsControl && v != hit && dynamic_cast<TapGestureRecognizer*>(g.get()) &&
                    static_cast<TapGestureRecognizer*>(g.get())->numberOfTapsRequired() == 1)
                    continue;
                // Asked once per touch: a gesture left out here hears none of its later phases.
                if (g->delegate() && !g->delegate()->shouldReceiveTouch(*g, at.touch)) continue;
                at.gestures.push_back(g);
            }
        }
        // Stored before anything is delivered. The map keeps references to its elements valid when
        // other touches are added, so slot survives a nested Began with another id.
        auto& slot = touches_[touchId] = std::move(at);
        deliverToGestures(slot, TouchPhase::Began);
        if (gestureTookOver(slot)) {
            // A gesture that recognises on touch down keeps the whole touch from the view, which
            // gets neither a began nor a cancelled.
            slot.viewCancelled = true;
            return;
        }
        slot.view->touchesBegan({slot.touch});
        return;
    }
    auto it = touches_.find(touchId);
    // A touch that hit nothing when it began has no record, so its later phases end here.
    if (it == touches_.end()) return;
    ActiveTouch& at = it->second;
    at.touch.previousLocationInWindow = at.touch.locationInWindow;
    at.touch.locationInWindow = p;
    at.touch.timestamp = now;
    at.touch.phase = phase;
    deliverToGestures(at, phase);
    bool took = gestureTookOver(at);
    if (!at.viewCancelled) {
        if (took) {
            // The view hears of the takeover once. If a pan recognises on the third move, the view
            // has had one began and two moves, then gets a cancelled and nothing more.
            at.viewCancelled = true;
            Touch t = at.touch;
            t.phase = TouchPhase::Cancelled;
            at.view->touchesCancelled({t});
        } else if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
            at.view->touchesMoved({at.touch});
        } else if (phase == TouchPhase::Ended) {
            at.view->touchesEnded({at.touch});
        } else if (phase == TouchPhase::Cancelled) {
            at.view->touchesCancelled({at.touch});
        }
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        if (phase == TouchPhase::Ended) {
            // The gap between taps runs from this end to the next Began: after an end at 10.0 s, a
            // touch nearby at 10.3 s counts 2, one at 10.4 s starts again at 1.
            lastTapTime_ = now;
            lastTapPoint_ = p;
        }
        // Moved out first, because the erase destroys the record that at refers to.
        auto gestures = std::move(at.gestures);
        touches_.erase(it);
        // Gestures are reset only when no finger is left, so that lifting one finger does not
        // restart a gesture another still drives.
        if (touches_.empty()) {
            for (auto& g : gestures) {
                GestureState s = g->state();
                if (s == GestureState::Ended || s == GestureState::Failed || s == GestureState::Cancelled) g->reset();
            }
        }
    }
}

std::shared_ptr<Image> Window::renderImage() {
    // Pending layout is done first, so that the drawing uses current frames.
    layoutIfNeeded();
    GraphicsContext ctx(bounds().size, false, screenScale());
    renderContentsOf(ctx);
    return ctx.makeImage();
}

bool Window::renderPng(const std::string& path) {
    layoutIfNeeded();
    GraphicsContext ctx(bounds().size, false, screenScale());
    renderContentsOf(ctx);
    return ctx.writePng(path);
}

void Window::renderContentsOf(GraphicsContext& ctx) {
    // A view raised over the window since still draws under the overlays.
    raiseOverlays();
    // A window that is not shown yet still draws its tree: screenshots are taken of
    // windows under test before and after they are made visible.
    bool hidden = isHidden();
    setHidden(false);
    renderInContext(ctx);
    setHidden(hidden);
}

}  // namespace pf
