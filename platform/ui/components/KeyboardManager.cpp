/*
 * Follows the keyboard through notifications and, while it is up, watches the window for taps and
 * shifts the screen that holds the edited view. The setters here end in observe(), which registers
 * the handlers and brings the tap watching and the toolbar provider in line with the switches.
 * Handlers look up the first responder afresh instead of taking a view from the notification. Two
 * pairs of methods each own some state: keyboardShown() and keyboardHidden() the recognizer and
 * its window, liftEditingView() and lowerLiftedView() the moved view and its offset.
 */
#include "platform/ui/components/KeyboardManager.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace pf {

KeyboardManager& KeyboardManager::shared() {
    static KeyboardManager m;
    return m;
}

void KeyboardManager::resetForTesting() {
    KeyboardManager& m = shared();
    m.keyboardHidden();
    // Forgets the lifted view without moving it back, unlike lowerLiftedView().
    m.lifted_.reset();
    m.liftedBy_ = 0;
    NotificationCenter::defaultCenter().removeObserver(&m);
    Application::shared().setAutomaticInputAccessory(nullptr);
    m.enable_ = true;
    m.enableAutoToolbar_ = true;
    m.resignOnTouchOutside_ = false;
    m.showPlaceholder_ = true;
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
    nc.addObserver(this, "UIKeyboardDidShowNotification", [this](const Notification&) {
        keyboardShown();
        liftEditingView();
    });
    // Registered even while disabled, so a view lifted before the switch went off still comes down
    // when the keyboard hides.
    nc.addObserver(this, "UIKeyboardWillHideNotification", [this](const Notification&) {
        keyboardHidden();
        lowerLiftedView();
    });
    // Another field taking the focus under the same keyboard.
    for (const char* name : {"UITextFieldTextDidBeginEditingNotification", "UITextViewTextDidBeginEditingNotification"})
        nc.addObserver(this, name, [this](const Notification&) { liftEditingView(); });
    if (enable_ && enableAutoToolbar_)
        Application::shared().setAutomaticInputAccessory([this](View& responder) { return automaticToolbar(responder); });
    else
        Application::shared().setAutomaticInputAccessory(nullptr);
    // A switch changed with the keyboard up affects the tap watching at once; lifting waits for
    // the next notification.
    if (Application::shared().isKeyboardVisible()) keyboardShown();
    else keyboardHidden();
}

// Removes the earlier recognizer first, so repeated calls leave one at most, and a call after a
// switch went off leaves none.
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
    tap_->setDelegate(this);
    w->addGestureRecognizer(tap_);
    watched_ = w;
}

void KeyboardManager::keyboardHidden() {
    if (watched_ && tap_) {
        // watched_ is only compared with the application's windows, not dereferenced, so a window
        // no longer listed is skipped.
        for (auto* win : Application::shared().windows())
            if (win == watched_) win->removeGestureRecognizer(tap_.get());
    }
    watched_ = nullptr;
    tap_.reset();
}

void KeyboardManager::liftEditingView() {
    if (!enable_) return;
    View* editing = View::currentFirstResponder();
    Window* w = editing ? editing->window() : nullptr;
    View* keyboard = w ? w->keyboardView() : nullptr;
    if (!keyboard || editing->isDescendantOfView(keyboard)) return;
    // The screen holding the field: its view right under the window.
    View* top = editing;
    while (top->superview() && top->superview() != w) top = top->superview();
    // A field placed directly under the window has no enclosing screen to move and is left alone.
    if (top == editing || top->superview() != w) return;
    std::shared_ptr<View> root = top->shared_from_this();
    if (auto before = lifted_.lock(); before && before != root) lowerLiftedView();
    // The resting position is taken only on the first lift; taking it again for the next field
    // would mistake the lifted position for it.
    if (!lifted_.lock()) {
        lifted_ = root;
        liftedFromY_ = root->frame().y();
        liftedBy_ = 0;
    }
    // Where the field would be with the root view in its place.
    const Rect f = editing->convertRect_toView(editing->bounds(), nullptr).offsetBy(0, liftedBy_);
    const double keyboardTop = keyboard->frame().minY();
    // A field from 500 to 540 with the keyboard at 400 and a distance of 10 gives 150. One from
    // 100 to 600 would need 210 but is held to 100, which puts its top at the window's edge.
    double by = std::max(0.0, f.maxY() + distance_ - keyboardTop);
    by = std::min(by, std::max(0.0, f.minY()));
    if (by == liftedBy_) return;
    liftedBy_ = by;
    const Rect r = root->frame();
    // Measured from the resting position, so lifts do not add up: going from 150 to a field
    // needing 0 brings the view back down.
    root->setFrame(Rect(r.x(), liftedFromY_ - by, r.width(), r.height()));
}

void KeyboardManager::lowerLiftedView() {
    if (auto root = lifted_.lock()) {
        const Rect r = root->frame();
        // Only y is restored; a width or height changed while lifted is kept.
        root->setFrame(Rect(r.x(), liftedFromY_, r.width(), r.height()));
    }
    lifted_.reset();
    liftedBy_ = 0;
}

// Walks up from the touched view, so a touch on a label inside a button counts as the button's.
bool KeyboardManager::shouldReceiveTouch(GestureRecognizer&, const Touch& touch) {
    for (View* v = touch.view; v; v = v->superview()) {
        if (dynamic_cast<Control*>(v) || dynamic_cast<NavigationBar*>(v)) return false;
        if (touch.window && v == touch.window->keyboardView()) return false;
    }
    return true;
}

std::shared_ptr<View> KeyboardManager::automaticToolbar(View& responder) const {
    auto bar = std::make_shared<Toolbar>(Rect(0, 0, Window::screenBounds().width(), 44));
    std::vector<std::shared_ptr<BarButtonItem>> items;
    items.push_back(BarButtonItem::withSystemItem(BarButtonSystemItem::FlexibleSpace));
    // Null for a responder that is not a TextField, which then gets the Done item without a label.
    auto* field = dynamic_cast<TextField*>(&responder);
    if (showPlaceholder_ && field && !field->placeholder().empty()) {
        auto label = std::make_shared<Label>(Rect(0, 0, 200, 44));
        label->setText(field->placeholder());
        label->setFont(Font::systemFont(13));
        label->setTextColor(Color::rgb(142, 142, 147));
        label->setTextAlignment(TextAlignment::Center);
        items.push_back(BarButtonItem::withCustomView(label));
        items.push_back(BarButtonItem::withSystemItem(BarButtonSystemItem::FlexibleSpace));
    }
    // The responder may be gone by the time Done is tapped: end whatever edits then.
    items.push_back(BarButtonItem::withSystemItem(BarButtonSystemItem::Done, [](BarButtonItem&) {
        if (View* current = View::currentFirstResponder())
            if (Window* w = current->window()) w->endEditing(true);
    }));
    bar->setItems(std::move(items));
    return bar;
}

}  // namespace pf
