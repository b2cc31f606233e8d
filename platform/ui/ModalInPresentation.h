#pragma once
// A presented screen that a person cannot go back from: no back and no swipe take it away,
// only its own controls do. A screen that can be so derives from this and says when; what
// plays a person's part (the runner) or presents over the window asks before it dismisses
// or covers a screen.
namespace pf {

class ViewController;

class ModalInPresentation {
public:
    virtual ~ModalInPresentation() = default;
    virtual bool isModalInPresentation() const { return true; }

    // Whether the screen is one a person cannot go back from (false for null).
    static bool holds(const ViewController* screen);
};

}  // namespace pf
