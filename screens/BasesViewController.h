#pragma once
// The base of the screens that use the navigation stack's own bar: the grey screen
// background, the blue bar with a white 20-point title, the back arrow at the left, and
// helpers that go back one screen or to the root of the stack.
//
// A subclass calls navBarTitleShowWithTitle(title) from its viewDidLoad (after the base's
// viewDidLoad). The screen hides the bottom bar when pushed and switches off the edge
// swipe that pops screens of its stack.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

class BasesViewController : public pf::ViewController {
public:
    std::string className() const override { return "BasesViewController"; }
    // Sets the screen background colour.
    void viewDidLoad() override;

    // Back arrow, title, bar colour and title font; see the header comment.
    void navBarTitleShowWithTitle(const std::string& title);
    // True installs the back arrow (a fixed space of -5 then the button) as the left bar
    // items; false removes the left bar items.
    void setShowBackBtnStatus(bool show);
    // The back arrow's action: pops one screen, animated.
    virtual void ClickReturnLastPage(pf::Control& sender);
    // Pops to the root when lastOrRoot() is true, else one screen; animated.
    void goBackLastViewController();
    // Pops to the root of the stack, animated.
    void goToRoot();
    bool lastOrRoot() const { return lastOrRoot_; }
    void setLastOrRoot(bool v) { lastOrRoot_ = v; }
    // Answers true for any interval.
    bool everntCalledAllowWithTime(double interval) const;
    // Does nothing (kept for screens that call it).
    void showMessage(const std::string& text, double delay) const;

    // The back arrow while shown (null before navBarTitleShowWithTitle or after hiding it).
    pf::Button* backButton() const { return backButton_.get(); }

private:
    bool lastOrRoot_ = false;
    std::shared_ptr<pf::Button> backButton_;
};
