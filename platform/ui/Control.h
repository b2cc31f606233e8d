#pragma once
// Controls: views that turn touches into events (touch down, touch up inside, value
// changed, editing events) and send them to their targets' actions.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace pf {

enum class ControlEvents : unsigned {
    None = 0,
    TouchDown = 1u << 0,
    TouchDownRepeat = 1u << 1,
    TouchDragInside = 1u << 2,
    TouchDragOutside = 1u << 3,
    TouchDragEnter = 1u << 4,
    TouchDragExit = 1u << 5,
    TouchUpInside = 1u << 6,
    TouchUpOutside = 1u << 7,
    TouchCancel = 1u << 8,
    ValueChanged = 1u << 12,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
    AllTouchEvents = 0x0FFFu,
    AllEditingEvents = 0xF0000u,
    AllEvents = 0xFFFFFFFFu,
};
constexpr ControlEvents operator|(ControlEvents a, ControlEvents b) {
    return ControlEvents(unsigned(a) | unsigned(b));
}
constexpr bool hasEvent(ControlEvents set, ControlEvents e) { return (unsigned(set) & unsigned(e)) != 0; }

// Control states as bit flags; Normal is none of them.
enum class ControlState : unsigned { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };
constexpr ControlState operator|(ControlState a, ControlState b) { return ControlState(unsigned(a) | unsigned(b)); }

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
public:
    using Action = std::function<void(Control&)>;
    using View::View;
    std::string className() const override { return "Control"; }

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool e);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool s);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool h);
    ControlState state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    ContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment a) { hAlign_ = a; setNeedsLayout(); }
    ContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
    void setContentVerticalAlignment(ContentVerticalAlignment a) { vAlign_ = a; setNeedsLayout(); }

    // Target-action: owner identifies the target for removeTarget.
    void addTarget(const void* owner, Action action, ControlEvents events);
    void removeTarget(const void* owner);
    void removeTarget(const void* owner, ControlEvents events);
    // Calls, in the order they were added, every action registered for any of the events.
    void sendActionsForControlEvents(ControlEvents events);
    bool hasActions(ControlEvents events) const;

    // A disabled control passes its touches on along the responder chain.
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

protected:
    // What a control does on a completed tap before TouchUpInside goes out (a switch
    // toggles, a segmented control picks a segment). Location in own coordinates.
    virtual void didTapInside(Point location) { (void)location; }
    virtual void stateDidChange() { setNeedsDisplay(); }
    // Moves of the finger while tracking (a slider follows it).
    virtual void trackingMoved(Point location) { (void)location; }

private:
    struct Target {
        const void* owner;
        Action action;
        ControlEvents events;
    };
    std::vector<Target> targets_;
    bool enabled_ = true, selected_ = false, highlighted_ = false;
    bool tracking_ = false, touchInside_ = false;
    ContentHorizontalAlignment hAlign_ = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment vAlign_ = ContentVerticalAlignment::Center;
};

}  // namespace pf
