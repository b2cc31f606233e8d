/*
 * Turns a sequence of touches into control events and calls the actions registered for them. A
 * touch that begins on an enabled control starts tracking; moves, the end and a cancel are handled
 * only while tracking lasts, and otherwise go to Responder. Each flag setter reports to
 * stateDidChange only on a real change, so repeated moves inside the control cause no extra
 * redraws.
 */
#include "platform/ui/Control.h"

#include <algorithm>

namespace pf {

void Control::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    stateDidChange();
}

void Control::setSelected(bool s) {
    if (selected_ == s) return;
    selected_ = s;
    stateDidChange();
}

void Control::setHighlighted(bool h) {
    if (highlighted_ == h) return;
    highlighted_ = h;
    stateDidChange();
}

// The flags combine: a disabled, selected control gives 2 | 4 = 6.
ControlState Control::state() const {
    unsigned s = 0;
    if (highlighted_) s |= unsigned(ControlState::Highlighted);
    if (!enabled_) s |= unsigned(ControlState::Disabled);
    if (selected_) s |= unsigned(ControlState::Selected);
    return ControlState(s);
}

void Control::addTarget(const void* owner, Action action, ControlEvents events) {
    // Calling an empty std::function throws, so such an action is never stored.
    if (!action) return;
    targets_.push_back({owner, std::move(action), events});
}

void Control::removeTarget(const void* owner) {
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [&](const Target& t) { return t.owner == owner; }),
                   targets_.end());
}

void Control::removeTarget(const void* owner, ControlEvents events) {
    for (auto& t : targets_)
        if (t.owner == owner) t.events = ControlEvents(unsigned(t.events) & ~unsigned(events));
    // An entry goes only when no event is left: TouchDown | TouchUpInside less TouchDown stays for
    // TouchUpInside.
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [&](const Target& t) { return t.events == ControlEvents::None; }),
                   targets_.end());
}

bool Control::hasActions(ControlEvents events) const {
    return std::any_of(targets_.begin(), targets_.end(), [&](const Target& t) { return hasEvent(t.events, events); });
}

void Control::sendActionsForControlEvents(ControlEvents events) {
    // Actions may add or remove targets or release the control: work on a copy and keep
    // the control alive.
    auto self = weak_from_this().lock();
    // An action removed during the send still runs this time; one added waits for the next send.
    // An entry matching several of the events runs once.
    auto copy = targets_;
    for (auto& t : copy)
        if (hasEvent(t.events, events)) t.action(*this);
}

void Control::touchesBegan(const Touches& touches) {
    if (!enabled_) return Responder::touchesBegan(touches);
    tracking_ = true;
    touchInside_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(touches.front().tapCount > 1 ? ControlEvents::TouchDown | ControlEvents::TouchDownRepeat
                                                             : ControlEvents::TouchDown);
}

void Control::touchesMoved(const Touches& touches) {
    if (!enabled_ || !tracking_) return Responder::touchesMoved(touches);
    Point p = touches.front().locationInView(this);
    // The platform keeps a generous margin around a tracked control.
    bool inside = bounds().insetBy(-70, -70).contains(p);
    // Enter and exit need the previous value, so it is read before the update.
    bool was = touchInside_;
    touchInside_ = inside;
    setHighlighted(inside);
    trackingMoved(p);
    if (inside && !was) sendActionsForControlEvents(ControlEvents::TouchDragEnter);
    if (!inside && was) sendActionsForControlEvents(ControlEvents::TouchDragExit);
    sendActionsForControlEvents(inside ? ControlEvents::TouchDragInside : ControlEvents::TouchDragOutside);
}

void Control::touchesEnded(const Touches& touches) {
    if (!enabled_ || !tracking_) return Responder::touchesEnded(touches);
    // Held across both didTapInside and the send, since either may release the control.
    auto self = weak_from_this().lock();
    Point p = touches.front().locationInView(this);
    bool inside = bounds().insetBy(-70, -70).contains(p);
    // Tracking and highlight are cleared first, so actions already see the control at rest.
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    if (inside) {
        didTapInside(p);
        sendActionsForControlEvents(ControlEvents::TouchUpInside);
    } else {
        sendActionsForControlEvents(ControlEvents::TouchUpOutside);
    }
}

void Control::touchesCancelled(const Touches& touches) {
    // No check of enabled_ here: a control disabled in mid-touch must still drop its tracking and
    // highlight.
    if (!tracking_) return Responder::touchesCancelled(touches);
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEvents::TouchCancel);
}

}  // namespace pf
