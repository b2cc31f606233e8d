#pragma once
// The process-wide keyboard manager. Its switches are recorded; while it is enabled
// with shouldResignOnTouchOutside and the keyboard is up, a tap anywhere outside the
// text field (or text view) being edited ends the editing and the keyboard goes away.
#include <memory>

namespace pf {

class TapGestureRecognizer;
class Window;

class KeyboardManager {
public:
    static KeyboardManager& shared();

    bool isEnabled() const { return enable_; }
    void setEnable(bool e);
    bool isEnableAutoToolbar() const { return enableAutoToolbar_; }
    void setEnableAutoToolbar(bool e);
    bool shouldResignOnTouchOutside() const { return resignOnTouchOutside_; }
    void setShouldResignOnTouchOutside(bool r);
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

    bool enable_ = true;
    bool enableAutoToolbar_ = true;
    bool resignOnTouchOutside_ = false;
    double distance_ = 10;
    Window* watched_ = nullptr;
    std::shared_ptr<TapGestureRecognizer> tap_;
};

}  // namespace pf
