#pragma once
// Gesture recognisers: objects attached to a view that watch the touches delivered to
// it (and its subviews) and call their actions when they recognise a tap, long press,
// pan, pinch or swipe. The window feeds them before the view gets the touches; one that
// recognises with cancelsTouchesInView makes the view's touches end as cancelled.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/ui/Responder.h"

namespace pf {

class View;
class GestureRecognizer;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed, Recognized = Ended };

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    virtual bool shouldReceiveTouch(GestureRecognizer&, const Touch&) { return true; }
    virtual bool shouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) { return false; }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using Action = std::function<void(GestureRecognizer&)>;
    GestureRecognizer() = default;
    explicit GestureRecognizer(Action action);
    virtual ~GestureRecognizer();
    virtual std::string className() const { return "GestureRecognizer"; }

    void addTarget(const void* owner, Action action);
    void removeTarget(const void* owner);

    GestureState state() const { return state_; }
    View* view() const { return view_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool c) { cancelsTouchesInView_ = c; }
    GestureRecognizerDelegate* delegate() const { return delegate_; }
    void setDelegate(GestureRecognizerDelegate* d) { delegate_ = d; }

    // The centroid of the current (or last) touches in a view's coordinates (null: window).
    Point locationInView(const View* v) const;
    std::size_t numberOfTouches() const { return touches_.size(); }

    // Fed by the window.
    void handleTouches(const Touches& touches, TouchPhase phase);
    // Back to Possible after a finished sequence.
    virtual void reset();
    // A recognised (or recognising) gesture: Began, Changed or Ended.
    bool hasRecognized() const {
        return state_ == GestureState::Began || state_ == GestureState::Changed || state_ == GestureState::Ended;
    }
    // Marks the gesture failed (another one won).
    void fail();
    // This gesture recognises only once the other has failed: a single tap that waits for a
    // double tap ends when the double tap's pause runs out, and fails when it is recognised.
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

protected:
    virtual void touchesBegan(const Touches& touches) { (void)touches; }
    virtual void touchesMoved(const Touches& touches) { (void)touches; }
    virtual void touchesEnded(const Touches& touches) { (void)touches; }
    virtual void touchesCancelled(const Touches& touches);
    // Moves the state; Began, Changed, Ended and Cancelled call the actions. Moving out of
    // Possible asks the delegate whether the gesture should begin.
    void setState(GestureState s);
    const std::map<int, Touch>& activeTouches() const { return touches_; }
    Point lastLocationInWindow() const { return lastLocation_; }
    // The gesture's one pending timer (a multiple tap's pause, a long press's hold):
    // starting one replaces the last; reset and the gesture's end cancel it. fire runs
    // only while the gesture lives.
    void startTimer(double seconds, std::function<void()> fire);
    void cancelTimer();
    // Ends the gesture, or, while a gesture it requires to fail is still under way, waits
    // for that one's outcome (see requireGestureRecognizerToFail).
    void endWhenRequiredFailed();
    bool isWaitingForFailure() const { return waitingForFailure_; }

private:
    friend class View;
    std::vector<std::pair<const void*, Action>> targets_;
    GestureState state_ = GestureState::Possible;
    View* view_ = nullptr;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    GestureRecognizerDelegate* delegate_ = nullptr;
    std::map<int, Touch> touches_;
    Point lastLocation_;
    std::uint64_t timer_ = 0;
    std::weak_ptr<GestureRecognizer> requiredToFail_;
    std::vector<std::weak_ptr<GestureRecognizer>> waiters_;
    bool waitingForFailure_ = false;
    // The gesture this one requires to fail has failed (true) or been recognised (false).
    void requiredGestureFinished(bool failed);
    void tellWaiters(bool failed);
};

class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    std::string className() const override { return "TapGestureRecognizer"; }
    int numberOfTapsRequired() const { return taps_; }
    void setNumberOfTapsRequired(int n) { taps_ = n; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int n) { touchesRequired_ = n; }
    void reset() override;

protected:
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;

private:
    int taps_ = 1, touchesRequired_ = 1;
    int tapCount_ = 0;
    std::size_t maxTouches_ = 0;
    Point start_;
};

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    std::string className() const override { return "LongPressGestureRecognizer"; }
    double minimumPressDuration() const { return minimum_; }
    void setMinimumPressDuration(double s) { minimum_ = s; }
    double allowableMovement() const { return allowable_; }
    void setAllowableMovement(double m) { allowable_ = m; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int n) { touchesRequired_ = n; }

protected:
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;

private:
    double minimum_ = 0.5, allowable_ = 10;
    int touchesRequired_ = 1;
    Point start_;
};

class PanGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    std::string className() const override { return "PanGestureRecognizer"; }
    // Movement since the gesture began, in the coordinates of a view's superview-free
    // frame of reference (the view's own axes; null: window).
    Point translationInView(const View* v) const;
    void setTranslation(Point t, const View* v);
    // Points per second, from the last two movements on the run-loop clock.
    Point velocityInView(const View* v) const;
    int minimumNumberOfTouches() const { return minTouches_; }
    void setMinimumNumberOfTouches(int n) { minTouches_ = n; }
    int maximumNumberOfTouches() const { return maxTouches_; }
    void setMaximumNumberOfTouches(int n) { maxTouches_ = n; }
    void reset() override;

protected:
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;

private:
    Point toView(Point windowDelta, const View* v) const;
    int minTouches_ = 1, maxTouches_ = 1000;
    Point start_, current_, previous_;
    double currentTime_ = 0, previousTime_ = 0;
};

class PinchGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    std::string className() const override { return "PinchGestureRecognizer"; }
    double scale() const { return scale_; }
    void setScale(double s);
    double velocity() const { return velocity_; }
    void reset() override;

protected:
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;

private:
    double spread() const;
    double initial_ = 0, scale_ = 1, base_ = 1, velocity_ = 0, lastTime_ = 0;
};

class SwipeGestureRecognizer : public GestureRecognizer {
public:
    enum Direction : unsigned { Right = 1, Left = 2, Up = 4, Down = 8 };
    using GestureRecognizer::GestureRecognizer;
    std::string className() const override { return "SwipeGestureRecognizer"; }
    unsigned direction() const { return direction_; }
    void setDirection(unsigned d) { direction_ = d; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int n) { touchesRequired_ = n; }

protected:
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;

private:
    bool matches(Point delta) const;
    unsigned direction_ = Right;
    int touchesRequired_ = 1;
    Point start_;
};

}  // namespace pf
