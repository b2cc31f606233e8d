/*
 * Turns streams of touches into gesture states and calls the registered actions as those states
 * change. handleTouches() first updates the set of fingers that are down, then passes the phase to
 * the subclass, which compares positions or times with its thresholds and moves on through
 * setState(). That one method asks the delegate, runs the actions and tells gestures that wait for
 * this one to fail. After a sequence, reset() must bring the state back to Possible, since
 * recognition starts only from there. Timers and links between gestures use weak references, so a
 * recogniser has to be owned by a shared_ptr.
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/ui/View.h"

namespace pf {

namespace {
constexpr double kTapSlop = 10;       // movement that turns a tap into something else
constexpr double kPanThreshold = 10;  // movement before a pan begins
constexpr double kSwipeDistance = 50;
// Seconds allowed between lifting one tap of a multiple tap and touching down for the next.
constexpr double kMultiTapInterval = 0.35;

// Mean position in window coordinates: fingers at (0, 0) and (20, 10) give (10, 5). With no
// touches it is the origin, so callers that run after the last lift need another source.
Point centroid(const std::map<int, Touch>& touches) {
    if (touches.empty()) return {};
    double x = 0, y = 0;
    for (auto& [id, t] : touches) x += t.locationInWindow.x, y += t.locationInWindow.y;
    return {x / double(touches.size()), y / double(touches.size())};
}
}  // namespace

// An action given here has a null owner, so removeTarget(nullptr) removes it.
GestureRecognizer::GestureRecognizer(Action action) {
    if (action) targets_.emplace_back(nullptr, std::move(action));
}

GestureRecognizer::~GestureRecognizer() { cancelTimer(); }

// The lock on the weak reference keeps the gesture alive while fire runs, which is why subclasses
// can capture a plain this in their callbacks.
void GestureRecognizer::startTimer(double seconds, std::function<void()> fire) {
    cancelTimer();
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    timer_ = RunLoop::main().postAfter(seconds, [weak, fire = std::move(fire)] {
        auto g = weak.lock();
        if (!g) return;
        // Cleared before fire, so that the callback can start a new timer and the spent id is not
        // cancelled later.
        g->timer_ = 0;
        fire();
    });
}

void GestureRecognizer::cancelTimer() {
    if (timer_) RunLoop::main().cancel(timer_);
    timer_ = 0;
}

void GestureRecognizer::addTarget(const void* owner, Action action) {
    if (action) targets_.emplace_back(owner, std::move(action));
}

void GestureRecognizer::removeTarget(const void* owner) {
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [&](auto& t) { return t.first == owner; }),
                   targets_.end());
}

// Disabling in Began or Changed reports Cancelled to the actions before the reset; a gesture
// already in Ended has reported its end and is only reset.
void GestureRecognizer::setEnabled(bool e) {
    enabled_ = e;
    if (!e && hasRecognized() && state_ != GestureState::Ended) setState(GestureState::Cancelled);
    if (!e) reset();
}

// Once the last finger has lifted there is no centroid, so an action run on Ended gets the last
// recorded touch location instead.
Point GestureRecognizer::locationInView(const View* v) const {
    Point p = touches_.empty() ? lastLocation_ : centroid(touches_);
    return v ? v->convertPoint_fromView(p, nullptr) : p;
}

void GestureRecognizer::handleTouches(const Touches& touches, TouchPhase phase) {
    // An action may release the last outside reference to this gesture while the touches are still
    // being handled.
    auto keep = shared_from_this();
    for (auto& t : touches) {
        // The set is updated before the hooks run: in touchesEnded, activeTouches() holds only the
        // fingers still down, and empty means the last one has lifted.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            touches_.erase(t.id);
        } else {
            touches_[t.id] = t;
        }
        lastLocation_ = t.locationInWindow;
    }
    switch (phase) {
        case TouchPhase::Began: touchesBegan(touches); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: touchesMoved(touches); break;
        case TouchPhase::Ended: touchesEnded(touches); break;
        case TouchPhase::Cancelled: touchesCancelled(touches); break;
    }
}

// A gesture in progress tells its actions it was cancelled; one not yet recognised fails, which
// releases the gestures waiting on it.
void GestureRecognizer::touchesCancelled(const Touches&) {
    if (hasRecognized() && state_ != GestureState::Ended) setState(GestureState::Cancelled);
    else if (state_ == GestureState::Possible) setState(GestureState::Failed);
}

void GestureRecognizer::reset() {
    cancelTimer();
    // A sequence that ends without being recognised (a double tap's pause ran out) is a
    // failure for the gestures waiting on it.
    const bool unfinished = state_ == GestureState::Possible && !waitingForFailure_;
    // The state is cleared before the waiters are told, because their actions may run inside that
    // call and should find this gesture ready again.
    state_ = GestureState::Possible;
    waitingForFailure_ = false;
    touches_.clear();
    if (unfinished) tellWaiters(true);
}

void GestureRecognizer::fail() {
    if (state_ == GestureState::Possible) setState(GestureState::Failed);
}

// Both links are weak, so neither gesture keeps the other alive.
void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
    requiredToFail_ = other;
    if (other) other->waiters_.push_back(weak_from_this());
}

void GestureRecognizer::endWhenRequiredFailed() {
    auto other = requiredToFail_.lock();
    // Touches or a timer both count as under way. When a single tap lifts, a double tap fed after
    // it still holds its touch, while one fed before it has already started its pause timer, so
    // the order of feeding does not matter.
    const bool underWay = other && other->state_ == GestureState::Possible && (!other->touches_.empty() || other->timer_);
    if (other && other->hasRecognized()) {
        setState(GestureState::Failed);
    } else if (underWay) {
        waitingForFailure_ = true;
    } else {
        // The other gesture is gone, idle or already failed, so there is nothing to wait for.
        setState(GestureState::Ended);
    }
}

void GestureRecognizer::requiredGestureFinished(bool failed) {
    // Waiters are told of each outcome, even when they have not got as far as waiting; those
    // ignore it.
    if (!waitingForFailure_) return;
    waitingForFailure_ = false;
    auto keep = shared_from_this();
    if (!failed) {
        setState(GestureState::Failed);
        return;
    }
    setState(GestureState::Ended);
    // No touch of its own is left to end the sequence: ready for the next one.
    if (touches_.empty()) reset();
}

void GestureRecognizer::tellWaiters(bool failed) {
    // Iterates over a copy, as an action run by a waiter may register further waiters and
    // reallocate the list.
    auto waiters = waiters_;
    for (auto& weak : waiters)
        if (auto waiter = weak.lock()) waiter->requiredGestureFinished(failed);
}

// The single place where the state moves with its side effects. A refusal by the delegate leaves
// Failed without calling the actions.
void GestureRecognizer::setState(GestureState s) {
    if (state_ == GestureState::Possible && (s == GestureState::Began || s == GestureState::Ended)) {
        if (delegate_ && !delegate_->gestureRecognizerShouldBegin(*this)) {
            state_ = GestureState::Failed;
            return;
        }
    }
    // Worked out before state_ is overwritten. Only the step out of Possible counts, so a pan
    // going from Began to Ended does not report its recognition twice.
    const bool recognises = state_ == GestureState::Possible && (s == GestureState::Began || s == GestureState::Ended);
    const bool fails = state_ == GestureState::Possible && s == GestureState::Failed;
    state_ = s;
    if (s == GestureState::Began || s == GestureState::Changed || s == GestureState::Ended ||
        s == GestureState::Cancelled) {
        auto keep = shared_from_this();
        // Actions may add or remove targets; with the copy such a change takes effect from the
        // next state change.
        auto copy = targets_;
        for (auto& [owner, action] : copy) action(*this);
    }
    // The gesture's own actions have run by now, so they come before those of a waiting gesture.
    if (recognises || fails) tellWaiters(fails);
}

// ---- tap ----

void TapGestureRecognizer::reset() {
    tapCount_ = 0;
    maxTouches_ = 0;
    GestureRecognizer::reset();
}

void TapGestureRecognizer::touchesBegan(const Touches&) {
    if (state() != GestureState::Possible || isWaitingForFailure()) return;
    // The next tap has begun in time, so the pause timer must not reset the count.
    cancelTimer();
    if (activeTouches().size() == 1) start_ = centroid(activeTouches());
    // Keeps the highest number of fingers down at once, because at the final lift no touches are
    // left to count.
    maxTouches_ = std::max(maxTouches_, activeTouches().size());
    if (maxTouches_ > std::size_t(touchesRequired_)) setState(GestureState::Failed);
}

void TapGestureRecognizer::touchesMoved(const Touches&) {
    if (state() != GestureState::Possible || isWaitingForFailure()) return;
    Point p = centroid(activeTouches());
    // A move of (6, 8) is exactly 10 and still a tap; anything longer fails.
    if (std::hypot(p.x - start_.x, p.y - start_.y) > kTapSlop) setState(GestureState::Failed);
}

void TapGestureRecognizer::touchesEnded(const Touches&) {
    if (state() != GestureState::Possible || isWaitingForFailure() || !activeTouches().empty()) return;
    // Catches too few fingers; too many have already failed in touchesBegan.
    if (maxTouches_ != std::size_t(touchesRequired_)) {
        setState(GestureState::Failed);
        return;
    }
    maxTouches_ = 0;
    // With two taps required, the first lift makes the count 1 and starts the pause timer, and the
    // second makes it 2 and ends the gesture.
    if (++tapCount_ >= taps_) {
        endWhenRequiredFailed();
        return;
    }
    // Waiting for the next tap of a multiple tap: too long a pause fails it.
    startTimer(kMultiTapInterval, [this] {
        // This reset drops the count and tells waiting gestures of the failure, which lets a
        // single tap held back by a double tap go ahead.
        if (state() == GestureState::Possible) reset();
    });
}

// ---- long press ----

void LongPressGestureRecognizer::touchesBegan(const Touches&) {
    if (state() != GestureState::Possible) return;
    if (activeTouches().size() > std::size_t(touchesRequired_)) {
        cancelTimer();
        setState(GestureState::Failed);
        return;
    }
    // The hold is timed from the moment the required number of fingers is down, not from the first
    // finger.
    if (activeTouches().size() != std::size_t(touchesRequired_)) return;
    start_ = centroid(activeTouches());
    startTimer(minimum_, [this] {
        // Fires from the run loop while the fingers are still down, so the gesture may have been
        // disabled or detached from its view since the timer started.
        if (state() == GestureState::Possible && isEnabled() && view()) setState(GestureState::Began);
    });
}

// The movement limit applies only before the hold completes; afterwards any movement is reported
// as Changed.
void LongPressGestureRecognizer::touchesMoved(const Touches&) {
    Point p = centroid(activeTouches());
    if (state() == GestureState::Possible) {
        if (std::hypot(p.x - start_.x, p.y - start_.y) > allowable_) {
            cancelTimer();
            setState(GestureState::Failed);
        }
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

// Lifting any finger before the hold completes is a failure, but a recognised press lasts until
// the last finger is up.
void LongPressGestureRecognizer::touchesEnded(const Touches&) {
    if (state() == GestureState::Possible) {
        cancelTimer();
        setState(GestureState::Failed);
    } else if ((state() == GestureState::Began || state() == GestureState::Changed) && activeTouches().empty()) {
        setState(GestureState::Ended);
    }
}

// ---- pan ----

void PanGestureRecognizer::reset() {
    start_ = current_ = previous_ = {};
    currentTime_ = previousTime_ = 0;
    GestureRecognizer::reset();
}

// Converts a window movement to the view's axes: in a view scaled by 2, a movement of (10, 0) on
// screen becomes (5, 0).
Point PanGestureRecognizer::toView(Point d, const View* v) const {
    if (!v) return d;
    // A movement is a difference of two points: only the linear part of the transform applies.
    AffineTransform t = v->transformToRoot().inverted();
    t.tx = t.ty = 0;
    return t.apply(d);
}

Point PanGestureRecognizer::translationInView(const View* v) const {
    return toView({current_.x - start_.x, current_.y - start_.y}, v);
}

// Moves the start point rather than the current one. Setting zero at (150, 80) makes that the
// start, so a move to (153, 80) then reads (3, 0); velocity is unaffected.
void PanGestureRecognizer::setTranslation(Point t, const View* v) {
    Point w = t;
    if (v) {
        AffineTransform m = v->transformToRoot();
        m.tx = m.ty = 0;
        w = m.apply(t);
    }
    start_ = {current_.x - w.x, current_.y - w.y};
}

Point PanGestureRecognizer::velocityInView(const View* v) const {
    double dt = currentTime_ - previousTime_;
    // No time has passed between the samples, as right after the first touch, so the speed is zero
    // instead of a division by zero.
    if (dt <= 0) return {};
    return toView({(current_.x - previous_.x) / dt, (current_.y - previous_.y) / dt}, v);
}

void PanGestureRecognizer::touchesBegan(const Touches&) {
    if (state() == GestureState::Possible && activeTouches().size() == 1) {
        start_ = current_ = previous_ = centroid(activeTouches());
        currentTime_ = previousTime_ = RunLoop::main().now();
    }
}

void PanGestureRecognizer::touchesMoved(const Touches&) {
    Point p = centroid(activeTouches());
    // Samples are stored before the state changes, so actions called from setState() read the
    // current translation and velocity.
    previous_ = current_;
    previousTime_ = currentTime_;
    current_ = p;
    currentTime_ = RunLoop::main().now();
    if (state() == GestureState::Possible) {
        int n = int(activeTouches().size());
        if (n < minTouches_ || n > maxTouches_) return;
        // The start point stays put when the pan begins, so the first translation reported already
        // includes the 10 or more points of the threshold.
        if (std::hypot(p.x - start_.x, p.y - start_.y) >= kPanThreshold) setState(GestureState::Began);
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const Touches&) {
    // The pan goes on while any finger is down; the minimum and maximum counts matter only for
    // beginning.
    if (!activeTouches().empty()) return;
    if (state() == GestureState::Began || state() == GestureState::Changed) setState(GestureState::Ended);
    else if (state() == GestureState::Possible) setState(GestureState::Failed);
}

// ---- pinch ----

void PinchGestureRecognizer::reset() {
    initial_ = 0;
    scale_ = base_ = 1;
    velocity_ = 0;
    GestureRecognizer::reset();
}

// After a spread of 150, setting 1 makes 150 the new reference, and fingers 180 apart then give
// 1.2. With fewer than two fingers down the reference is 0 and movements are ignored.
void PinchGestureRecognizer::setScale(double s) {
    // Later movements scale from the given value.
    base_ = s;
    initial_ = spread();
    scale_ = s;
}

double PinchGestureRecognizer::spread() const {
    if (activeTouches().size() < 2) return 0;
    // Measures the two touches with the lowest ids, as the map is ordered by id; further fingers
    // have no effect.
    auto it = activeTouches().begin();
    Point a = it->second.locationInWindow;
    Point b = std::next(it)->second.locationInWindow;
    return std::hypot(a.x - b.x, a.y - b.y);
}

void PinchGestureRecognizer::touchesBegan(const Touches&) {
    if (activeTouches().size() == 2) {
        initial_ = spread();
        base_ = scale_ = 1;
        lastTime_ = RunLoop::main().now();
    }
}

void PinchGestureRecognizer::touchesMoved(const Touches&) {
    // Two touches at the same point give a reference of 0, which must not become a divisor.
    if (activeTouches().size() < 2 || initial_ <= 0) return;
    double s = base_ * spread() / initial_;
    double now = RunLoop::main().now();
    // Change of scale per second: from 1.2 to 1.3 in 0.05 seconds is 2. It needs the old scale_
    // and lastTime_, so both are updated after it.
    velocity_ = now > lastTime_ ? (s - scale_) / (now - lastTime_) : 0;
    lastTime_ = now;
    scale_ = s;
    if (state() == GestureState::Possible) {
        // From a spread of 100, a change to 104 is still too small, while 106 begins the pinch at
        // 1.06.
        if (std::fabs(s - 1) > 0.05) setState(GestureState::Began);
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

void PinchGestureRecognizer::touchesEnded(const Touches&) {
    // A recognised pinch ends as soon as fewer than two fingers remain, but an unrecognised one
    // fails only when none is left, so a second finger can still return.
    if (activeTouches().size() >= 2) return;
    if (state() == GestureState::Began || state() == GestureState::Changed) setState(GestureState::Ended);
    else if (state() == GestureState::Possible && activeTouches().empty()) setState(GestureState::Failed);
}

// ---- swipe ----

bool SwipeGestureRecognizer::matches(Point d) const {
    double ax = std::fabs(d.x), ay = std::fabs(d.y);
    // The main axis must exceed twice the other: (60, 20) counts as Right, (60, 35) as nothing.
    // direction_ is a bit mask, so Right | Left accepts both ways.
    if (ax >= kSwipeDistance && ax > 2 * ay) return direction_ & (d.x > 0 ? Right : Left);
    if (ay >= kSwipeDistance && ay > 2 * ax) return direction_ & (d.y > 0 ? Down : Up);
    return false;
}

void SwipeGestureRecognizer::touchesBegan(const Touches&) {
    if (state() != GestureState::Possible) return;
    if (activeTouches().size() > std::size_t(touchesRequired_)) setState(GestureState::Failed);
    else start_ = centroid(activeTouches());
}

void SwipeGestureRecognizer::touchesMoved(const Touches&) {
    if (state() != GestureState::Possible) return;
    Point p = centroid(activeTouches());
    // Recognises during the movement without waiting for the lift; later moves are ignored because
    // the state is no longer Possible.
    if (matches({p.x - start_.x, p.y - start_.y})) setState(GestureState::Ended);
}

void SwipeGestureRecognizer::touchesEnded(const Touches&) {
    if (state() != GestureState::Possible || !activeTouches().empty()) return;
    // No touches remain here, so their centroid would be the origin; the last recorded location
    // stands in for it.
    Point p = lastLocationInWindow();
    if (matches({p.x - start_.x, p.y - start_.y})) setState(GestureState::Ended);
    else setState(GestureState::Failed);
}

}  // namespace pf
