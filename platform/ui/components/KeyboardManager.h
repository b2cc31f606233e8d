#pragma once
// The process-wide keyboard manager. While enabled:
// - with shouldResignOnTouchOutside and the keyboard up, a tap anywhere outside the text
//   field (or text view) being edited ends the editing and the keyboard goes away. Taps
//   on controls (buttons, other fields, switches) and on navigation bars are left to
//   them and do not resign, as the manager always did; nor do taps on the keyboard area;
// - with enableAutoToolbar, a field without an input accessory view of its own gets a
//   toolbar above the keyboard: the field's placeholder (unless
//   shouldShowTextFieldPlaceholder is off) and a Done item that ends the editing.
// - the field (or text view) being edited is never left under the keyboard: when the
//   keyboard comes up or another field takes the focus, the window's root view moves up
//   until the field's bottom is keyboardDistanceFromTextField above the keyboard (never so
//   far that the field's top leaves the window), and moves back when the keyboard goes.
// It acts once one of its switches has been set (the application sets them at launch).
#include <memory>

#include "platform/ui/GestureRecognizer.h"

namespace pf {

class TapGestureRecognizer;
class Window;
class View;

class KeyboardManager : private GestureRecognizerDelegate {
public:
    static KeyboardManager& shared();

    bool isEnabled() const { return enable_; }
    void setEnable(bool e);
    bool isEnableAutoToolbar() const { return enableAutoToolbar_; }
    void setEnableAutoToolbar(bool e);
    bool shouldResignOnTouchOutside() const { return resignOnTouchOutside_; }
    void setShouldResignOnTouchOutside(bool r);
    bool shouldShowTextFieldPlaceholder() const { return showPlaceholder_; }
    void setShouldShowTextFieldPlaceholder(bool s) { showPlaceholder_ = s; }
    double keyboardDistanceFromTextField() const { return distance_; }
    void setKeyboardDistanceFromTextField(double d) { distance_ = d; }

    // The window whose touches are watched while the keyboard is up (null otherwise).
    Window* watchedWindow() const { return watched_; }

    static void resetForTesting();

private:
    KeyboardManager() = default;
    void observe();
    void keyboardShown();
    void keyboardHidden();
    // Moves the window's root view so that the editing view clears the keyboard.
    void liftEditingView();
    void lowerLiftedView();
    std::shared_ptr<View> automaticToolbar(View& responder) const;
    bool shouldReceiveTouch(GestureRecognizer& g, const Touch& touch) override;

    bool enable_ = true;
    bool enableAutoToolbar_ = true;
    bool resignOnTouchOutside_ = false;
    bool showPlaceholder_ = true;
    double distance_ = 10;
    Window* watched_ = nullptr;
    std::shared_ptr<TapGestureRecognizer> tap_;
    // The root view moved up, its frame's top before, and how far it is moved.
    std::weak_ptr<View> lifted_;
    double liftedFromY_ = 0, liftedBy_ = 0;
};

}  // namespace pf
