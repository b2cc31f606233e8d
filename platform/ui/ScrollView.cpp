/*
 * Scrolls by moving the origin of the view's own bounds, and zooms by scaling the view that the
 * delegate names. The pan and pinch recognisers turn finger events into begin, move and end steps,
 * and dragBy and zoomBy run the same steps from code. Offset changes made here pass through
 * applyOffset, which tells the observers and then the delegate. Animated moves, coasting and
 * animated zooms are single delayed run loop tasks that jump to their target, and their stored ids
 * let a later action cancel them.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"

namespace pf {

namespace {
// How far a released finger throws the content: seconds of the release velocity.
constexpr double kThrowFactor = 0.5;
// A release faster than this (points per second) turns a page even short of halfway.
constexpr double kPageFlickVelocity = 300;
// How far a finger moves before a pan begins (as any pan recogniser waits).
constexpr double kScrollPanThreshold = 10;

// The scroll view's own pan: it begins only along a direction the view scrolls in (or when
// the view takes a sideways pan for itself, a table row swiped open), and otherwise fails, so
// an enclosing scroll view or pager takes the finger: a list that scrolls up and down leaves
// a mostly sideways drag to the pages around it, a strip that pages sideways leaves a mostly
// upright drag to the list it lies in, as a phone's scroll views lock to a direction.
class DirectedScrollPan : public PanGestureRecognizer {
public:
    // Asked once the finger has moved far enough, with the movement and where it went down
    // (window points): may the pan begin?
    using Along = std::function<bool(Point moved, Point start)>;
    DirectedScrollPan(Along along, Action action) : PanGestureRecognizer(std::move(action)), along_(std::move(along)) {}

protected:
    // Keeps where a lone finger went down, so that touchesMoved measures the whole movement and
    // not just the last step.
    void touchesBegan(const Touches& touches) override {
        PanGestureRecognizer::touchesBegan(touches);
        if (state() == GestureState::Possible && activeTouches().size() == 1)
            start_ = activeTouches().begin()->second.locationInWindow;
    }
    // The direction is tested before the base class sees the move, so a pan along a refused
    // direction fails before it can begin. A finger 6 points across and 8 down has moved 10, just
    // enough for along_ to be asked.
    void touchesMoved(const Touches& touches) override {
        if (state() == GestureState::Possible && activeTouches().size() == 1) {
            const Point p = activeTouches().begin()->second.locationInWindow;
            const Point moved{p.x - start_.x, p.y - start_.y};
            if (std::hypot(moved.x, moved.y) >= kScrollPanThreshold && !along_(moved, start_)) {
                // The failed pan keeps how far the finger went: a list takes no tap from it.
                setTranslation(moved, nullptr);
                fail();
                return;
            }
        }
        PanGestureRecognizer::touchesMoved(touches);
    }

private:
    Along along_;
    Point start_;
};

}  // namespace

ScrollView::ScrollView() {
    setClipsToBounds(true);
    // Strictly more sideways than upright counts as sideways, so an exact diagonal is treated as
    // upright. Scrolling sideways comes before a row's own pan.
    auto along = [this](Point moved, Point startInWindow) {
        if (std::fabs(moved.x) > std::fabs(moved.y)) {
            if (canScrollHorizontally()) return true;
            // A row that opens sideways takes the pan though the list does not scroll that way.
            return takesSidewaysPan(moved, convertPoint_fromView(startInWindow, nullptr));
        }
        return keepsUprightDrags();
    };
    pan_ = std::make_shared<DirectedScrollPan>(along, [this](GestureRecognizer& g) {
        auto& pan = static_cast<PanGestureRecognizer&>(g);
        switch (g.state()) {
            case GestureState::Began: {
                // By the time the pan begins the finger has already moved, so the translation is
                // taken off its location to find where it went down: at (80, 50) after moving
                // (-12, 0), it started at (92, 50).
                const Point t = pan.translationInView(nullptr);
                const Point at = pan.locationInView(this);
                const Point t0 = pan.translationInView(this);
                // Decided once per gesture. Until the finger lifts, the later states follow this
                // flag, so a row pan cannot turn into a scroll halfway.
                sidePan_ = takesSidewaysPan(t, Point{at.x - t0.x, at.y - t0.y});
                if (sidePan_) sidewaysPanMoved(t);
                else if (beginDragging()) dragTo(t);
                break;
            }
            case GestureState::Changed:
                // dragging_ is tested because beginDragging may have refused, or the drag may have
                // ended since.
                if (sidePan_) sidewaysPanMoved(pan.translationInView(nullptr));
                else if (dragging_) dragTo(pan.translationInView(nullptr));
                break;
            case GestureState::Ended:
                if (sidePan_) sidewaysPanEnded(pan.translationInView(nullptr), pan.velocityInView(nullptr));
                else if (dragging_) endDragging(pan.velocityInView(nullptr));
                sidePan_ = false;
                break;
            case GestureState::Cancelled:
                // A cancelled pan ends with no velocity, so the content is not thrown, but it
                // still settles on a page or back inside its limits.
                if (sidePan_) sidewaysPanEnded({}, {});
                else if (dragging_) endDragging({});
                sidePan_ = false;
                break;
            default:
                break;
        }
    });
    addGestureRecognizer(pan_);
    pinch_ = std::make_shared<PinchGestureRecognizer>([this](GestureRecognizer& g) {
        auto& pinch = static_cast<PinchGestureRecognizer&>(g);
        Point at = pinch.locationInView(this);
        // Locations in this view include the scroll offset, while zooming wants the distance from
        // the visible corner: a pinch at y 420 with the offset at 400 has its focus at y 20.
        Point focus{at.x - contentOffset().x, at.y - contentOffset().y};
        switch (g.state()) {
            case GestureState::Began:
                if (beginZooming()) zoomTo(pinch.scale(), focus);
                break;
            case GestureState::Changed:
                if (zooming_) zoomTo(pinch.scale(), focus);
                break;
            case GestureState::Ended:
            case GestureState::Cancelled:
                if (zooming_) endZooming();
                break;
            default:
                break;
        }
    });
    // The zoom limits switch the pinch on through updatePinch.
    pinch_->setEnabled(false);
    addGestureRecognizer(pinch_);
}

ScrollView::ScrollView(Rect frame) : ScrollView() { setFrame(frame); }

// Lets the header and footer hooks know the view is going, and cancels the queued tasks, which
// hold a plain pointer to it.
ScrollView::~ScrollView() {
    *alive_ = false;
    for (auto* c : {headerHook_, footerHook_})
        if (c) c->scrollViewGone();
    if (pendingMove_) RunLoop::main().cancel(pendingMove_);
    if (pendingZoom_) RunLoop::main().cancel(pendingZoom_);
}

void ScrollView::setContentSize(Size s) {
    if (s == contentSize_) return;
    contentSize_ = s;
    notify(ScrollEvent::ContentSizeChanged);
}

void ScrollView::setContentInset(EdgeInsets e) { contentInset_ = e; }

void ScrollView::setScrollEnabled(bool e) {
    scrollEnabled_ = e;
    pan_->setEnabled(e);
}

Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

// When the content is smaller than the view, the maximum falls back to the minimum, which keeps
// the range valid for std::clamp. With a 480-point view, a top inset of 20 and a bottom inset of
// 50, content 1000 high gives 570, and content 300 high gives -20, not -130.
Point ScrollView::maximumContentOffset() const {
    Point mn = minimumContentOffset();
    double mx = contentSize_.width + contentInset_.right - bounds().width();
    double my = contentSize_.height + contentInset_.bottom - bounds().height();
    return {std::max(mn.x, mx), std::max(mn.y, my)};
}

Point ScrollView::clampOffset(Point p) const {
    Point mn = minimumContentOffset(), mx = maximumContentOffset();
    return {std::clamp(p.x, mn.x, mx.x), std::clamp(p.y, mn.y, mx.y)};
}

bool ScrollView::canScrollHorizontally() const {
    return alwaysBounceHorizontal_ || maximumContentOffset().x > minimumContentOffset().x;
}

// Content that fits both ways still claims upright drags if it bounces. Only a view that scrolls
// just sideways, or one that neither scrolls nor bounces, leaves them to others.
bool ScrollView::keepsUprightDrags() const { return canScrollVertically() || (!canScrollHorizontally() && bounces_); }

bool ScrollView::canScrollVertically() const {
    return alwaysBounceVertical_ || maximumContentOffset().y > minimumContentOffset().y;
}

// Cancels a queued move first, or its task would later overwrite this offset. The point is used as
// given, without clamping.
void ScrollView::setContentOffset(Point p) {
    if (pendingMove_) {
        RunLoop::main().cancel(pendingMove_);
        pendingMove_ = 0;
        decelerating_ = false;
    }
    applyOffset(p);
}

void ScrollView::setContentOffset(Point p, bool animated) {
    if (!animated) {
        setContentOffset(p);
        return;
    }
    if (pendingMove_) RunLoop::main().cancel(pendingMove_);
    pendingMove_ = 0;
    decelerating_ = false;
    // Checked after the cancel, so asking for the current offset still stops an earlier move. No
    // task is queued then, and the delegate hears of no animation end.
    if (p == contentOffset()) return;
    std::weak_ptr<bool> alive = alive_;
    pendingTarget_ = p;
    pendingMove_ = RunLoop::main().postAfter(kAnimationDuration, [this, alive, p] {
        if (alive.expired()) return;
        // Cleared before any callback runs, since a callback may queue a new move whose id must
        // not be wiped.
        pendingMove_ = 0;
        applyOffset(p);
        if (delegate_) delegate_->scrollViewDidEndScrollingAnimation(*this);
    });
}

// Far edges are handled before near ones, so a rect larger than the view ends up showing its top
// left. For a view 100 high at offset 0 and a rect from 50 to 250, y becomes 150 and then 50.
void ScrollView::scrollRectToVisible(Rect r, bool animated) {
    Point o = contentOffset();
    Rect b = bounds();
    if (r.maxX() > o.x + b.width()) o.x = r.maxX() - b.width();
    if (r.minX() < o.x) o.x = r.minX();
    if (r.maxY() > o.y + b.height()) o.y = r.maxY() - b.height();
    if (r.minY() < o.y) o.y = r.minY();
    setContentOffset(clampOffset(o), animated);
}

void ScrollView::applyOffset(Point p) {
    // An unchanged offset sends no events.
    if (p == contentOffset()) return;
    Rect b = bounds();
    setBounds(Rect(p, b.size));
    contentOffsetDidChange();
    notify(ScrollEvent::DidScroll);
    if (delegate_) delegate_->scrollViewDidScroll(*this);
}

void ScrollView::notify(ScrollEvent e) {
    // Works on a copy, so an observer may add or remove observers while being called; such changes
    // count from the next event.
    auto copy = observers_;
    for (auto& [owner, fn] : copy) fn(*this, e);
}

void ScrollView::addScrollObserver(const void* owner, Observer observer) {
    observers_.emplace_back(owner, std::move(observer));
}

// Drops every observer registered under this owner, as one owner may have added several.
void ScrollView::removeScrollObserver(const void* owner) {
    std::erase_if(observers_, [&](auto& o) { return o.first == owner; });
}

// ---- dragging ----

bool ScrollView::beginDragging() {
    if (!scrollEnabled_) return false;
    if (pendingMove_) {
        // A finger on moving content stops it where it is.
        RunLoop::main().cancel(pendingMove_);
        pendingMove_ = 0;
        decelerating_ = false;
    }
    dragging_ = true;
    // Taken after a running move is stopped. Drag translations count from this offset, and paging
    // uses it to know the page the drag started on.
    dragStartOffset_ = contentOffset();
    notify(ScrollEvent::WillBeginDragging);
    if (delegate_) delegate_->scrollViewWillBeginDragging(*this);
    return true;
}

// The translation is the total since the drag began, not a step, and the content follows the
// finger: from offset 100, a finger 30 points up gives 130.
void ScrollView::dragTo(Point translation) {
    if (!dragging_) return;
    Point p = dragStartOffset_;
    if (canScrollHorizontally()) p.x -= translation.x;
    if (canScrollVertically()) p.y -= translation.y;
    if (directionalLock_) {
        // The larger axis is chosen anew on each call, with ties going sideways.
        if (std::fabs(translation.x) >= std::fabs(translation.y)) p.y = dragStartOffset_.y;
        else p.x = dragStartOffset_.x;
    }
    // With bouncing on, the offset may pass the limits here; restingOffset brings it back when the
    // finger lifts.
    if (!bounces_) p = clampOffset(p);
    applyOffset(p);
}

Point ScrollView::restingOffset(Point p, Point velocity) const {
    Point target = p;
    if (pagingEnabled_) {
        // Picks the nearest page, or the next one on a fast flick, at most one page from the
        // start. With pages of 320 and a start at 320, releasing at 400 rests at 320, but a
        // velocity of -500 gives 640. Releasing at 1200 also gives 640.
        auto page = [](double offset, double start, double size, double v) {
            if (size <= 0) return offset;
            double startPage = std::round(start / size);
            double nearest = std::round(offset / size);
            double chosen = nearest;
            if (v < -kPageFlickVelocity) chosen = std::max(nearest, startPage + 1);
            else if (v > kPageFlickVelocity) chosen = std::min(nearest, startPage - 1);
            chosen = std::clamp(chosen, startPage - 1, startPage + 1);
            return chosen * size;
        };
        if (canScrollHorizontally()) target.x = page(p.x, dragStartOffset_.x, bounds().width(), velocity.x);
        if (canScrollVertically()) target.y = page(p.y, dragStartOffset_.y, bounds().height(), velocity.y);
    } else {
        // A finger moving left has negative velocity and raises the offset: -400 points per second
        // adds 200 points.
        if (canScrollHorizontally()) target.x -= velocity.x * kThrowFactor;
        if (canScrollVertically()) target.y -= velocity.y * kThrowFactor;
    }
    return clampOffset(target);
}

void ScrollView::endDragging(Point velocity) {
    if (!dragging_) return;
    notify(ScrollEvent::WillEndDragging);
    Point target = restingOffset(contentOffset(), velocity);
    // The delegate gets the velocity in the direction the offset moves, hence the changed sign,
    // and may rewrite the target, which is not clamped again.
    if (delegate_) delegate_->scrollViewWillEndDragging(*this, Point{-velocity.x, -velocity.y}, &target);
    dragging_ = false;
    // Compared after the delegate had its say, so a target set to the current offset ends the drag
    // without any deceleration calls.
    bool decelerate = !(target == contentOffset());
    if (delegate_) delegate_->scrollViewDidEndDragging(*this, decelerate);
    notify(ScrollEvent::DidEndDragging);
    if (!decelerate) return;
    decelerating_ = true;
    if (delegate_) delegate_->scrollViewWillBeginDecelerating(*this);
    std::weak_ptr<bool> alive = alive_;
    pendingMove_ = RunLoop::main().postAfter(kDecelerationDuration, [this, alive, target] {
        if (alive.expired()) return;
        pendingMove_ = 0;
        applyOffset(target);
        decelerating_ = false;
        if (delegate_) delegate_->scrollViewDidEndDecelerating(*this);
    });
}

void ScrollView::dragBy(Point translation, Point velocity, int steps) {
    if (!beginDragging()) return;
    steps = std::max(1, steps);
    // Each step passes a growing total, as dragTo expects: -90 in 3 steps gives -30, -60 and -90.
    for (int i = 1; i <= steps; ++i) dragTo({translation.x * i / steps, translation.y * i / steps});
    endDragging(velocity);
}

// ---- zooming ----

void ScrollView::setMinimumZoomScale(double s) {
    minZoom_ = s;
    updatePinch();
}

void ScrollView::setMaximumZoomScale(double s) {
    maxZoom_ = s;
    updatePinch();
}

void ScrollView::updatePinch() { pinch_->setEnabled(maxZoom_ > minZoom_); }

View* ScrollView::zoomView() { return delegate_ ? delegate_->viewForZoomingInScrollView(*this) : nullptr; }

// Scales the zoom view while keeping the content point under the focus in place. Going from scale
// 1 to 2 at offset 100 with the focus at 50, the anchor is 150 and the new offset 2 * 150 - 50 =
// 250. Returns false, changing nothing, without a zoom view or a positive scale.
bool ScrollView::applyZoom(double scale, Point focus, bool clamp) {
    View* v = zoomView();
    if (!v || scale <= 0) return false;
    Point offset = contentOffset();
    // The content point under the focus, in the zoom view's own coordinates.
    Point anchor{(offset.x + focus.x) / zoomScale_, (offset.y + focus.y) / zoomScale_};
    // The bounds size is unscaled, so repeated zooms do not multiply up.
    Size base = v->bounds().size;
    v->setTransform(AffineTransform::scale(scale, scale));
    // Puts the scaled view's top left at the content origin: 200 points wide at scale 1.5 has its
    // centre at 150.
    v->setCenter({base.width * scale / 2, base.height * scale / 2});
    zoomScale_ = scale;
    // Must come before the offset is clamped, since the limits depend on the content size.
    setContentSize({base.width * scale, base.height * scale});
    Point next{anchor.x * scale - focus.x, anchor.y * scale - focus.y};
    applyOffset(clamp ? clampOffset(next) : next);
    if (delegate_) delegate_->scrollViewDidZoom(*this);
    return true;
}

void ScrollView::setZoomScale(double scale, bool animated) {
    // The inner max keeps the range valid even if the maximum scale is set below the minimum.
    scale = std::clamp(scale, minZoom_, std::max(minZoom_, maxZoom_));
    if (pendingZoom_) RunLoop::main().cancel(pendingZoom_);
    pendingZoom_ = 0;
    Point middle{bounds().width() / 2, bounds().height() / 2};
    if (!animated) {
        applyZoom(scale, middle, true);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    pendingZoom_ = RunLoop::main().postAfter(kAnimationDuration, [this, alive, scale, middle] {
        if (alive.expired()) return;
        pendingZoom_ = 0;
        if (applyZoom(scale, middle, true) && delegate_) delegate_->scrollViewDidEndZooming(*this, zoomView(), zoomScale_);
    });
}

// The rect is in the zoom view's unscaled coordinates. The smaller ratio is taken so that all of
// it fits: a 300 by 200 view and a 100 by 100 rect give 2, not 3, before the zoom limits apply.
void ScrollView::zoomToRect(Rect rect, bool animated) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    double scale = std::min(bounds().width() / rect.width(), bounds().height() / rect.height());
    scale = std::clamp(scale, minZoom_, std::max(minZoom_, maxZoom_));
    auto apply = [this, rect, scale] {
        // The offset from this call is only passing, so it is left unclamped; the centring below
        // sets the final one.
        if (!applyZoom(scale, {}, false)) return false;
        Point centred{rect.midX() * scale - bounds().width() / 2, rect.midY() * scale - bounds().height() / 2};
        applyOffset(clampOffset(centred));
        return true;
    };
    if (pendingZoom_) RunLoop::main().cancel(pendingZoom_);
    pendingZoom_ = 0;
    if (!animated) {
        apply();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    pendingZoom_ = RunLoop::main().postAfter(kAnimationDuration, [this, alive, apply] {
        if (alive.expired()) return;
        pendingZoom_ = 0;
        if (apply() && delegate_) delegate_->scrollViewDidEndZooming(*this, zoomView(), zoomScale_);
    });
}

bool ScrollView::beginZooming() {
    View* v = zoomView();
    if (!v || !(maxZoom_ > minZoom_)) return false;
    if (pendingZoom_) RunLoop::main().cancel(pendingZoom_);
    pendingZoom_ = 0;
    zooming_ = true;
    // Pinch scales are relative to this one, so a second pinch continues from the current zoom.
    zoomStart_ = zoomScale_;
    if (delegate_) delegate_->scrollViewWillBeginZooming(*this, v);
    return true;
}

void ScrollView::zoomTo(double relativeScale, Point focus) {
    if (!zooming_) return;
    double scale = zoomStart_ * relativeScale;
    // Past the limits the content follows the fingers only a little, as a bounce.
    if (scale > maxZoom_) scale = maxZoom_ * (1 + (scale / maxZoom_ - 1) * 0.25);
    // Only a quarter of the excess counts: with limits 1 and 4, a scale of 0.6 becomes 0.9 and 8
    // becomes 5.
    if (scale < minZoom_) scale = minZoom_ * (1 - (1 - scale / minZoom_) * 0.25);
    applyZoom(scale, focus, !bounces_);
}

void ScrollView::endZooming() {
    if (!zooming_) return;
    zooming_ = false;
    // A scale past the limits returns to the nearest one around the middle of the view; otherwise
    // just the offset is brought back inside its range.
    double settled = std::clamp(zoomScale_, minZoom_, std::max(minZoom_, maxZoom_));
    Point middle{bounds().width() / 2, bounds().height() / 2};
    if (settled != zoomScale_) applyZoom(settled, middle, true);
    else applyOffset(clampOffset(contentOffset()));
    if (delegate_) delegate_->scrollViewDidEndZooming(*this, zoomView(), zoomScale_);
}

void ScrollView::zoomBy(double factor, Point focus, int steps) {
    if (!beginZooming()) return;
    steps = std::max(1, steps);
    // Scales are relative to the start and evenly spaced: factor 2 in 4 steps gives 1.25, 1.5,
    // 1.75 and 2.
    for (int i = 1; i <= steps; ++i) zoomTo(1 + (factor - 1) * i / steps, focus);
    endZooming();
}

}  // namespace pf
