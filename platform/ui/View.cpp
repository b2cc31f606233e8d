/*
 * Keeps the view tree, lays it out, draws it and routes points and first-responder status through
 * it. Adding, moving and removing views goes through attach and detachFromSuperview, which keep
 * the subview list and the back pointer in step and fire the move callbacks around the change.
 * Placement rests on bounds, center and transform: toParent turns them into one matrix, which
 * drawing, hit testing and coordinate conversion share. Layout marks climb to the root when set,
 * and layoutIfNeeded follows them back down. First-responder and animation state are globals
 * shared by the whole process, not kept per window.
 */
#include "platform/ui/View.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Constraints.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace pf {

namespace {
// Not an owning pointer, so ~View clears it when the view it names dies.
View* g_firstResponder = nullptr;
// Set while becomeFirstResponder asks the previous view to resign, so that resignFirstResponder
// leaves the keyboard notice to the caller.
bool g_switchingResponder = false;
// A count rather than a flag because animate calls nest: leaving an inner block must not end the
// outer one.
int g_animationDepth = 0;

// From a view's bounds coordinates to its superview's bounds coordinates.
AffineTransform toParent(const View& v) {
    Rect b = v.bounds();
    Point c = v.center();
    Point a = v.layer().anchorPoint();
    // Moves the anchor to the origin, applies the transform there, then puts the anchor at the
    // center. With bounds origin (0, 20), size 100 x 50, anchor (0.5, 0.5) and center (60, 40),
    // the point (0, 20) becomes (-50, -25) and then (10, 15). The bounds origin is subtracted, so
    // raising it scrolls the content up.
    return AffineTransform::translation(-b.x() - b.width() * a.x, -b.y() - b.height() * a.y)
        .concat(v.transform())
        .concat(AffineTransform::translation(c.x, c.y));
}

// Accepts null because there may be no previous first responder.
bool wantsKeyboard(const View* v) { return v && v->canBecomeFirstResponder() && v->showsKeyboard(); }

// The smallest rectangle holding r after the transform.
Rect boundingBox(const AffineTransform& t, Rect r) {
    // All four corners are needed, as a rotation can make any of them the extreme one: a 100 x 20
    // rectangle turned by 90 degrees needs a 20 x 100 box.
    Point pts[4] = {t.apply({r.minX(), r.minY()}), t.apply({r.maxX(), r.minY()}), t.apply({r.minX(), r.maxY()}),
                    t.apply({r.maxX(), r.maxY()})};
    double x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (auto& p : pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Tells a subtree, top down, that it is about to move to another window.
void notifyWillMoveToWindow(View& v, Window* newWindow) {
    v.willMoveToWindow(newWindow);
    for (auto& s : v.subviews()) notifyWillMoveToWindow(*s, newWindow);
}
}  // namespace

Point Touch::locationInView(const View* v) const {
    if (!v) return locationInWindow;
    // A null source view stands for root coordinates, which is what locationInWindow holds.
    return v->convertPoint_fromView(locationInWindow, nullptr);
}

Point Touch::previousLocationInView(const View* v) const {
    if (!v) return previousLocationInWindow;
    return v->convertPoint_fromView(previousLocationInWindow, nullptr);
}

View::View() : layer_(std::make_shared<Layer>()) { layer_->owner_ = this; }

View::View(Rect frame) : View() { setFrame(frame); }

View::~View() {
    if (g_firstResponder == this) g_firstResponder = nullptr;
    // Subviews, gestures and the layer are shared and may outlive this view, so their raw back
    // pointers are cleared here.
    for (auto& s : subviews_) s->superview_ = nullptr;
    for (auto& g : gestures_) g->view_ = nullptr;
    layer_->owner_ = nullptr;
}

// ---- geometry ----

Rect View::frame() const {
    double w = bounds_.width(), h = bounds_.height();
    Point a = layer_->anchorPoint();
    // Shortcut for the usual case: center (60, 40), size 100 x 50 and a middle anchor give the
    // origin (10, 15). Under a transform the frame is the box around the transformed bounds.
    if (transform_.isIdentity()) return Rect(center_.x - w * a.x, center_.y - h * a.y, w, h);
    return boundingBox(toParent(*this), bounds_);
}

void View::setFrame(Rect f) {
    Size old = bounds_.size;
    // Under a transform the frame is only a bounding box, so the bounds size is kept and just the
    // center moves.
    if (transform_.isIdentity()) {
        bounds_.size = Size{std::fabs(f.width()), std::fabs(f.height())};
    }
    Point a = layer_->anchorPoint();
    center_ = Point{f.minX() + f.width() * a.x, f.minY() + f.height() * a.y};
    // A pure move needs no layout, since subviews are placed relative to the bounds. The old size
    // is passed on because autoresizing works from the difference.
    if (!(old == bounds_.size)) {
        setNeedsLayout();
        applyAutoresizing(old);
    }
}

void View::setBounds(Rect b) {
    Size old = bounds_.size;
    bounds_ = b;
    // Changing only the origin, as scrolling does, causes no layout pass.
    if (!(old == bounds_.size)) {
        setNeedsLayout();
        applyAutoresizing(old);
    }
}

void View::applyAutoresizing(Size old) {
    if (!autoresizesSubviews_) return;
    double dw = bounds_.width() - old.width, dh = bounds_.height() - old.height;
    for (auto& s : subviews_) {
        unsigned m = s->autoresizingMask_;
        if (m == Autoresizing::None) continue;
        Rect f = s->frame();
        // Splits the change equally among the flexible parts of one axis. If the superview grows
        // by 30 with both margins and the width flexible, each part is 10: x and width grow by 10,
        // and the far margin gets the last 10 without being written. With no flexible part the
        // axis stays as it was.
        auto share = [](double delta, bool a, bool mid, bool b, double& pa, double& pm) {
            int n = int(a) + int(mid) + int(b);
            if (n == 0) return;
            double part = delta / n;
            if (a) pa += part;
            if (mid) pm += part;
        };
        double x = f.x(), w = f.width(), y = f.y(), h = f.height();
        share(dw, m & Autoresizing::FlexibleLeftMargin, m & Autoresizing::FlexibleWidth,
              m & Autoresizing::FlexibleRightMargin, x, w);
        share(dh, m & Autoresizing::FlexibleTopMargin, m & Autoresizing::FlexibleHeight,
              m & Autoresizing::FlexibleBottomMargin, y, h);
        // Shrinking can push a size below zero, so it stops at 0. A changed size makes setFrame
        // autoresize the next level in turn.
        s->setFrame(Rect(x, y, std::max(0.0, w), std::max(0.0, h)));
    }
}

Color View::tintColor() const {
    // The nearest colour set on the way up wins, looked up on each call, so a change on a
    // superview shows without being copied down.
    if (tintColor_) return *tintColor_;
    if (superview_) return superview_->tintColor();
    return Color::rgb(0, 122, 255);
}

View* View::viewWithTag(int tag) {
    // Tags start at 0, so searching for 0 finds the first view whose tag was left unset, often
    // this one.
    if (tag_ == tag) return this;
    for (auto& s : subviews_)
        if (auto* v = s->viewWithTag(tag)) return v;
    return nullptr;
}

// ---- hierarchy ----

Window* View::window() const { return superview_ ? superview_->window() : nullptr; }

// A view counts as its own descendant; endEditing and removeFromSuperview rely on this to cover
// the view itself.
bool View::isDescendantOfView(const View* other) const {
    for (const View* v = this; v; v = v->superview_)
        if (v == other) return true;
    return false;
}

// Runs after the tree has changed, so the callbacks see the new window. A move within one window
// reports nothing.
void View::notifyWindowChange(Window* oldWindow, Window* newWindow) {
    if (oldWindow == newWindow) return;
    std::function<void(View&)> did = [&](View& v) {
        v.didMoveToWindow();
        // A callback may add or remove subviews, so the walk uses a copy.
        auto subs = v.subviews_;
        for (auto& s : subs) did(*s);
    };
    did(*this);
}

void View::attach(std::shared_ptr<View> view, std::size_t index) {
    // Refusing this view and its superviews keeps the tree free of cycles, which would make the
    // walks up and down endless.
    if (!view || view.get() == this || isDescendantOfView(view.get())) return;
    if (view->superview_ == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        std::size_t cur = std::size_t(it - subviews_.begin());
        subviews_.erase(it);
        // The index counts positions before the removal. Moving A to index 2 in A, B, C leaves B,
        // C, lowers the index to 1 and gives B, A, C. A reorder fires no callbacks and marks no
        // layout.
        if (index > cur) --index;
        subviews_.insert(subviews_.begin() + std::ptrdiff_t(std::min(index, subviews_.size())), view);
        return;
    }
    // Read before detaching, because window() is found through superview_.
    Window* oldWindow = view->window();
    Window* newWindow = window();
    if (oldWindow != newWindow) notifyWillMoveToWindow(*view, newWindow);
    view->willMoveToSuperview(this);
    // Uses the bare detach, not removeFromSuperview: that would report a move to no window in
    // between and make a first responder inside the view resign.
    if (view->superview_) view->detachFromSuperview();
    // The index is limited to the list's current end, since the callbacks above may have shortened
    // the list.
    subviews_.insert(subviews_.begin() + std::ptrdiff_t(std::min(index, subviews_.size())), view);
    view->superview_ = this;
    view->notifyWindowChange(oldWindow, newWindow);
    view->didMoveToSuperview();
    didAddSubview(view.get());
    // Also picks up marks made in the subtree while it was detached: this view's next pass visits
    // each subview, which then checks its own marks.
    setNeedsLayout();
}

void View::detachFromSuperview() {
    View* parent = superview_;
    if (!parent) return;
    // Called while the view is still in the list and linked to its parent.
    parent->willRemoveSubview(this);
    auto it = std::find_if(parent->subviews_.begin(), parent->subviews_.end(),
                           [this](const std::shared_ptr<View>& s) { return s.get() == this; });
    // Cleared before the erase, which drops the parent's reference. Callers must hold their own
    // reference to keep this view alive through it.
    superview_ = nullptr;
    if (it != parent->subviews_.end()) parent->subviews_.erase(it);
    parent->setNeedsLayout();
}

void View::addSubview(std::shared_ptr<View> view) { attach(std::move(view), subviews_.size()); }

void View::insertSubview(std::shared_ptr<View> view, std::size_t index) { attach(std::move(view), index); }

void View::insertSubviewAbove(std::shared_ptr<View> view, const View* sibling) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == sibling; });
    // An unknown sibling puts the view in front of all others; insertSubviewBelow puts it behind
    // them.
    attach(std::move(view), it == subviews_.end() ? subviews_.size() : std::size_t(it - subviews_.begin()) + 1);
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == sibling; });
    attach(std::move(view), it == subviews_.end() ? 0 : std::size_t(it - subviews_.begin()));
}

void View::bringSubviewToFront(const View* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == view; });
    if (it == subviews_.end()) return;
    // Holds a reference so that the view survives between the erase and the insert.
    auto keep = *it;
    subviews_.erase(it);
    subviews_.push_back(keep);
}

void View::sendSubviewToBack(const View* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == view; });
    if (it == subviews_.end()) return;
    auto keep = *it;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), keep);
}

void View::exchangeSubviewAtIndex(std::size_t a, std::size_t b) {
    if (a < subviews_.size() && b < subviews_.size()) std::swap(subviews_[a], subviews_[b]);
}

void View::removeFromSuperview() {
    if (!superview_) return;
    auto self = weak_from_this().lock();  // keep alive through the callbacks
    Window* oldWindow = window();
    if (oldWindow) {
        // Sent while the view is still attached, so that callbacks can reach the old window and
        // the responder check below can still walk the tree.
        notifyWillMoveToWindow(*this, nullptr);
        // A first responder leaving the screen stops being one.
        if (g_firstResponder && g_firstResponder->isDescendantOfView(this)) g_firstResponder->resignFirstResponder();
    }
    willMoveToSuperview(nullptr);
    detachFromSuperview();
    notifyWindowChange(oldWindow, nullptr);
    didMoveToSuperview();
}

void View::removeAllSubviews() {
    // Each removal erases from subviews_, so walk a copy of it.
    const std::vector<std::shared_ptr<View>> children = subviews_;
    for (const auto& v : children) v->removeFromSuperview();
}

// ---- layout ----

void View::layoutIfNeeded() {
    if (!needsLayout_ && !subviewNeedsLayout_) return;
    // Keeps the view alive if a layout callback removes it from its superview.
    auto self = weak_from_this().lock();
    if (needsLayout_) {
        // Cleared before the work, so a setNeedsLayout call made during this pass stays set for
        // the next one.
        needsLayout_ = false;
        // A screen hears about each layout pass of its root view, whatever view it set.
        auto* owner = dynamic_cast<ViewController*>(viewDelegate_);
        if (owner) owner->viewWillLayoutSubviews();
        layoutSubviews();
        if (owner) owner->viewDidLayoutSubviews();
    }
    // Cleared as the subviews are walked: one marked meanwhile marks this view again.
    subviewNeedsLayout_ = false;
    if (subviews_.empty()) return;
    // Laying out a subview may change this list, so a copy is walked.
    auto subs = subviews_;
    for (auto& s : subs) s->layoutIfNeeded();
}

void View::layoutSubviews() { resolveConstraints(*this); }

// Keeps the current size, so sizeToFit changes nothing unless a subclass measures its content.
Size View::sizeThatFits(Size) const { return bounds_.size; }

void View::sizeToFit() {
    Size s = sizeThatFits(bounds_.size);
    Rect f = frame();
    setFrame(Rect(f.x(), f.y(), s.width, s.height));
}

void View::makeConstraints(const std::function<void(ConstraintMaker&)>& build) {
    ConstraintMaker maker(*this);
    build(maker);
    if (!constraints_) constraints_ = std::make_shared<ViewConstraints>();
    for (auto& c : maker.added()) constraints_->list.push_back(c);
    // A view's constraints are resolved by its superview's layoutSubviews, so that is the view to
    // mark. Without a superview, attach marks the new one later.
    if (superview_) superview_->setNeedsLayout();
}

void View::remakeConstraints(const std::function<void(ConstraintMaker&)>& build) {
    constraints_.reset();
    makeConstraints(build);
}

void View::updateConstraints(const std::function<void(ConstraintMaker&)>& build) {
    ConstraintMaker maker(*this);
    build(maker);
    if (!constraints_) constraints_ = std::make_shared<ViewConstraints>();
    for (auto& c : maker.added()) {
        // Attribute and relation together identify a constraint. A new width equal to 200 replaces
        // an existing width equal to 100, while a width of at least 50 is added beside it. Only
        // the first match is replaced.
        auto it = std::find_if(constraints_->list.begin(), constraints_->list.end(),
                               [&](const LayoutConstraint& o) {
                                   return o.attribute == c.attribute && o.relation == c.relation;
                               });
        if (it != constraints_->list.end()) *it = c;
        else constraints_->list.push_back(c);
    }
    if (superview_) superview_->setNeedsLayout();
}

// ---- drawing ----

void View::drawContent(GraphicsContext& ctx) {
    // Makes ctx the current context, which is where drawRect overrides draw.
    GraphicsContext::push(&ctx);
    drawRect(bounds_);
    GraphicsContext::pop();
}

void View::render(GraphicsContext& ctx) {
    if (isHidden() || alpha() <= 0.01) return;
    cairo_t* cr = ctx.cairo();
    // A partly transparent view is drawn to a group and then blended once. Blended one by one at
    // alpha 0.5, two overlapping opaque subviews would cover 0.75 where they overlap and show
    // through each other.
    bool group = alpha() < 1.0;
    ctx.saveGState();
    if (group) cairo_push_group(cr);
    layer_->renderShadow(ctx, bounds_, [this](GraphicsContext& c) { renderBody(c); });
    renderBody(ctx);
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha());
    }
    ctx.restoreGState();
    needsDisplay_ = false;
}

// Draws from back to front: background, contents, own drawing, sublayers, subviews, border. The
// clip starts after the background and ends before the border, so it cuts only what lies between.
void View::renderBody(GraphicsContext& ctx) {
    const Layer& l = *layer_;
    l.renderBackground(ctx, bounds_);
    ctx.saveGState();
    if (l.masksToBounds()) {
        ctx.beginPath();
        ctx.addRoundedRect(bounds_, l.cornerRadius());  // a plain rectangle at radius 0
        ctx.clip();
    }
    if (l.contents()) ctx.drawImage(*l.contents(), bounds_);
    ctx.saveGState();
    drawContent(ctx);
    ctx.restoreGState();
    ctx.saveGState();
    ctx.translate(bounds_.x(), bounds_.y());
    layer_->renderSublayers(ctx);
    ctx.restoreGState();
    auto subs = subviews_;
    // Taken once, as each subview below starts from the same saved state. It is compared with
    // subview frames, which are in these bounds coordinates too.
    const Rect clip = subs.empty() ? Rect() : Layer::clipRect(ctx);
    for (auto& s : subs) {
        // A plain leaf view outside the clip (a long plot scrolled away) is skipped.
        if (s->subviews_.empty() && s->layer_->sublayers().empty() && s->layer_->shadowOpacity() <= 0 &&
            s->transform_.isIdentity() && Layer::isOutside(clip, s->frame()))
            continue;
        ctx.saveGState();
        ctx.concat(toParent(*s));
        s->render(ctx);
        ctx.restoreGState();
    }
    ctx.restoreGState();
    l.renderBorder(ctx, bounds_);
}

void View::renderInContext(GraphicsContext& ctx) {
    ctx.saveGState();
    // Brings the bounds origin to the context's origin: in a view scrolled to (0, 200), content at
    // y 200 is drawn at 0.
    ctx.translate(-bounds_.x(), -bounds_.y());
    render(ctx);
    ctx.restoreGState();
}

std::shared_ptr<Image> View::snapshotImage(double scale) {
    if (scale <= 0) scale = Window::screenScale();
    // Pending layout is settled first, so the picture shows final positions.
    layoutIfNeeded();
    GraphicsContext ctx(bounds_.size, false, scale);
    renderInContext(ctx);
    return ctx.makeImage();
}

// ---- hit testing and coordinates ----

View* View::hitTest(Point p) {
    // A view that fails here hides its whole subtree from touches, not just itself.
    if (isHidden() || !userInteractionEnabled_ || alpha() < 0.01) return nullptr;
    // Subviews reaching beyond these bounds get no touches there, even where they are drawn.
    if (!pointInside(p)) return nullptr;
    // Later subviews are drawn on top, so the search runs from last to first.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        Point sp = toParent(**it).inverted().apply(p);
        if (View* hit = (*it)->hitTest(sp)) return hit;
    }
    return this;
}

bool View::pointInside(Point p) const { return bounds_.contains(p); }

AffineTransform View::transformToRoot() const {
    AffineTransform t;
    // Stops at the view without a superview, whose own center and transform are left out. In a
    // detached tree the result is relative to the topmost view.
    for (const View* v = this; v->superview_; v = v->superview_) t = t.concat(toParent(*v));
    return t;
}

Point View::convertPoint_toView(Point p, const View* view) const {
    // Goes through root coordinates, so both views must share a root for the result to mean
    // anything.
    Point root = transformToRoot().apply(p);
    return view ? view->transformToRoot().inverted().apply(root) : root;
}

Point View::convertPoint_fromView(Point p, const View* view) const {
    Point root = view ? view->transformToRoot().apply(p) : p;
    return transformToRoot().inverted().apply(root);
}

Rect View::convertRect_toView(Rect r, const View* view) const {
    AffineTransform t = transformToRoot();
    // The transforms are joined before the box is taken; boxing at the root and again in the
    // target would enlarge a rotated rectangle twice.
    if (view) t = t.concat(view->transformToRoot().inverted());
    return boundingBox(t, r);
}

Rect View::convertRect_fromView(Rect r, const View* view) const {
    AffineTransform t = view ? view->transformToRoot() : AffineTransform{};
    t = t.concat(transformToRoot().inverted());
    return boundingBox(t, r);
}

// ---- responder chain ----

Responder* View::nextResponder() {
    if (viewDelegate_) return viewDelegate_;
    return superview_;
}

bool View::isFirstResponder() const { return g_firstResponder == this; }

View* View::currentFirstResponder() { return g_firstResponder; }

bool View::becomeFirstResponder() {
    if (g_firstResponder == this) return true;
    if (!canBecomeFirstResponder()) return false;
    View* previous = g_firstResponder;
    // Read before the handover, to tell a keyboard that stays up from one that has to appear.
    bool hadKeyboard = wantsKeyboard(previous);
    if (previous) {
        g_switchingResponder = true;
        bool resigned = previous->resignFirstResponder();
        g_switchingResponder = false;
        // If the previous view refuses, it stays first responder and nothing else changes.
        if (!resigned) return false;
        // Covers an override that agrees to resign without calling the base, which is what clears
        // the global.
        if (g_firstResponder == previous) g_firstResponder = nullptr;
    }
    g_firstResponder = this;
    bool hasKeyboard = wantsKeyboard(this);
    // Sends at most one notice per handover: going from one text field to another reports a
    // changed responder, not a disappearance followed by an appearance.
    if (hasKeyboard && !hadKeyboard) Application::shared().keyboardWillAppear(this);
    else if (hasKeyboard && hadKeyboard) Application::shared().keyboardResponderChanged(this);
    else if (!hasKeyboard && hadKeyboard) Application::shared().keyboardWillDisappear();
    return true;
}

bool View::resignFirstResponder() {
    if (g_firstResponder != this) return true;
    g_firstResponder = nullptr;
    // During a handover the new responder decides what happens to the keyboard, so nothing is
    // announced here.
    if (!g_switchingResponder && wantsKeyboard(this)) Application::shared().keyboardWillDisappear();
    return true;
}

bool View::endEditing(bool force) {
    View* fr = g_firstResponder;
    if (!fr || !fr->isDescendantOfView(this)) return true;
    // Checks the global as well as the answer, since an override may return true and still hold
    // on.
    if (fr->resignFirstResponder() && g_firstResponder != fr) return true;
    if (force && g_firstResponder == fr) {
        // Forced: the responder goes whatever it answered.
        g_firstResponder = nullptr;
        // The base resignFirstResponder did not clear the responder on this path, so the keyboard
        // notice is sent here.
        if (wantsKeyboard(fr)) Application::shared().keyboardWillDisappear();
        return true;
    }
    return g_firstResponder != fr;
}

// ---- gestures ----

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> g) {
    if (!g) return;
    // A recognizer belongs to one view at a time. The parameter holds a reference, so it survives
    // leaving its old view.
    if (g->view_ && g->view_ != this) g->view_->removeGestureRecognizer(g.get());
    if (std::find(gestures_.begin(), gestures_.end(), g) != gestures_.end()) return;
    g->view_ = this;
    gestures_.push_back(std::move(g));
}

void View::removeGestureRecognizer(const GestureRecognizer* g) {
    auto it = std::find_if(gestures_.begin(), gestures_.end(), [&](auto& x) { return x.get() == g; });
    if (it == gestures_.end()) return;
    (*it)->view_ = nullptr;
    gestures_.erase(it);
}

// ---- animation ----

void View::animate(double duration, double delay, AnimationOptions options, const std::function<void()>& animations,
                   std::function<void(bool)> completion) {
    // The count covers only the block itself, so isInAnimationBlock is not raised by this call
    // when its completion runs later. Of the options, only Repeat is read here.
    ++g_animationDepth;
    if (animations) animations();
    --g_animationDepth;
    if (!completion) return;
    // A repeating animation never finishes on its own.
    if (options & AnimationOption::Repeat) return;
    // Negative times count as 0: a delay of -1 with a duration of 0.3 completes after 0.3.
    RunLoop::main().postAfter(std::max(0.0, delay) + std::max(0.0, duration),
                              [completion = std::move(completion)] { completion(true); });
}

void View::animate(double duration, const std::function<void()>& animations, std::function<void(bool)> completion) {
    animate(duration, 0, AnimationOption::None, animations, std::move(completion));
}

void View::transitionWithView(View*, double duration, AnimationOptions options, const std::function<void()>& animations,
                              std::function<void(bool)> completion) {
    animate(duration, 0, options, animations, std::move(completion));
}

bool View::isInAnimationBlock() { return g_animationDepth > 0; }

}  // namespace pf
