#pragma once
// The responder chain: an object that can receive touches and become the first
// responder (the receiver of typed text). Events a responder does not handle go on to
// its next responder: view -> owning view controller -> superview ... -> window ->
// application.
#include <cstdint>
#include <vector>

#include "platform/gfx/Geometry.h"

namespace pf {

class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen. Positions are kept in window coordinates.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Point locationInWindow;
    Point previousLocationInWindow;
    double timestamp = 0;
    int tapCount = 1;
    View* view = nullptr;      // the view the touch began in (hit-test result)
    Window* window = nullptr;
    // The location in a view's own coordinates; null: the window.
    Point locationInView(const View* v) const;
    Point previousLocationInView(const View* v) const;
};

using Touches = std::vector<Touch>;

class Responder {
public:
    virtual ~Responder() = default;

    virtual Responder* nextResponder() { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder() { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool resignFirstResponder() { return true; }
    virtual bool isFirstResponder() const { return false; }

    // Touch handling; the default passes the event on to the next responder.
    virtual void touchesBegan(const Touches& touches) {
        if (auto* n = nextResponder()) n->touchesBegan(touches);
    }
    virtual void touchesMoved(const Touches& touches) {
        if (auto* n = nextResponder()) n->touchesMoved(touches);
    }
    virtual void touchesEnded(const Touches& touches) {
        if (auto* n = nextResponder()) n->touchesEnded(touches);
    }
    virtual void touchesCancelled(const Touches& touches) {
        if (auto* n = nextResponder()) n->touchesCancelled(touches);
    }
};

}  // namespace pf
