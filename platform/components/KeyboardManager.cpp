#include "platform/components/KeyboardManager.h"

#include "platform/Application.h"
#include "platform/GestureRecognizer.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"
#include "platform/Window.h"

namespace pf {

KeyboardManager& KeyboardManager::shared() {
    static KeyboardManager m;
    return m;
}

void KeyboardManager::resetForTesting() {
    KeyboardManager& m = shared();
    m.keyboardHidden();
    NotificationCenter::defaultCenter().removeObserver(&m);
    m.enable_ = true;
    m.enableAutoToolbar_ = true;
    m.resignOnTouchOutside_ = false;
    m.distance_ = 10;
}

void KeyboardManager::setEnable(bool e) {
    enable_ = e;
    observe();
}

void KeyboardManager::setEnableAutoToolbar(bool e) {
    enableAutoToolbar_ = e;
    observe();
}

void KeyboardManager::setShouldResignOnTouchOutside(bool r) {
    resignOnTouchOutside_ = r;
    observe();
}

void KeyboardManager::observe() {
    // Re-registered on every change, so that a cleared notification centre is picked up.
    auto& nc = NotificationCenter::defaultCenter();
    nc.removeObserver(this);
    nc.addObserver(this, "UIKeyboardDidShowNotification", [this](const Notification&) { keyboardShown(); });
    nc.addObserver(this, "UIKeyboardWillHideNotification", [this](const Notification&) { keyboardHidden(); });
    if (Application::shared().isKeyboardVisible()) keyboardShown();
    else keyboardHidden();
}

void KeyboardManager::keyboardShown() {
    keyboardHidden();
    if (!enable_ || !resignOnTouchOutside_) return;
    View* editing = View::currentFirstResponder();
    Window* w = editing ? editing->window() : nullptr;
    if (!w) return;
    tap_ = std::make_shared<TapGestureRecognizer>([w](GestureRecognizer& g) {
        View* current = View::currentFirstResponder();
        if (!current || current->window() != w) return;
        Point p = g.locationInView(current);
        if (current->pointInside(p)) return;
        w->endEditing(true);
    });
    // The tap still reaches the view under the finger.
    tap_->setCancelsTouchesInView(false);
    w->addGestureRecognizer(tap_);
    watched_ = w;
}

void KeyboardManager::keyboardHidden() {
    if (watched_ && tap_) {
        for (auto* win : Application::shared().windows())
            if (win == watched_) win->removeGestureRecognizer(tap_.get());
    }
    watched_ = nullptr;
    tap_.reset();
}

}  // namespace pf
