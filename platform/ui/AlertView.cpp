/*
 * Keeps an alert's texts, buttons and input fields as plain data and turns them into a box of
 * views only while the alert is showing. Setters change the data and call rebuild(), which does
 * nothing until show() has set visible_, so an alert can be configured freely beforehand. A tap in
 * the box comes back as a button index through tapDialogButton(), which tells the delegate,
 * dismisses the alert and then runs the button's own action. That index is a position in buttons_,
 * shared by the delegate calls, actions_ and cancelIndex_.
 */
#include "platform/ui/AlertView.h"

#include "platform/ui/Application.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace pf {

AlertView::AlertView(std::optional<std::string> title, std::optional<std::string> message, AlertViewDelegate* delegate,
                     std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : View(Window::screenBounds()), title_(std::move(title)), message_(std::move(message)) {
    delegate_.set(delegate);
    setBackgroundColor(std::nullopt);
    // The cancel title goes in first, so "No" with others "A" and "B" gives indexes 0, 1 and 2.
    // Without one, cancelIndex_ stays -1 and "A" is 0.
    if (cancelButtonTitle) {
        cancelIndex_ = 0;
        buttons_.push_back(*cancelButtonTitle);
    }
    for (auto& t : otherButtonTitles) buttons_.push_back(t);
}

// show() and the tap handling call shared_from_this(), which needs an alert already owned by a
// shared_ptr.
std::shared_ptr<AlertView> AlertView::create(std::optional<std::string> title, std::optional<std::string> message,
                                             AlertViewDelegate* delegate, std::optional<std::string> cancelButtonTitle,
                                             std::vector<std::string> otherButtonTitles) {
    return std::make_shared<AlertView>(std::move(title), std::move(message), delegate, std::move(cancelButtonTitle),
                                       std::move(otherButtonTitles));
}

AlertView::~AlertView() = default;

int AlertView::addButtonWithTitle(const std::string& title) { return addButton(title, {}); }

int AlertView::addButton(const std::string& title, std::function<void()> action) {
    buttons_.push_back(title);
    // Buttons from the constructor have no entry in actions_, so the list is first padded with
    // empty functions. After two such buttons, a third grows it from 0 to 3 and its action lands
    // at index 2.
    actions_.resize(buttons_.size());
    actions_.back() = std::move(action);
    rebuild();
    return int(buttons_.size()) - 1;
}

// An earlier cancel button keeps its index but becomes an ordinary button, since only one index is
// held.
int AlertView::addCancelButton(const std::string& title, std::function<void()> action) {
    int index = addButton(title, std::move(action));
    setCancelButtonIndex(index);
    return index;
}

std::optional<std::string> AlertView::buttonTitleAtIndex(int index) const {
    if (index < 0 || index >= int(buttons_.size())) return std::nullopt;
    return buttons_[index];
}

int AlertView::firstOtherButtonIndex() const {
    for (int i = 0; i < int(buttons_.size()); ++i)
        if (i != cancelIndex_) return i;
    return -1;
}

void AlertView::setAlertViewStyle(AlertViewStyle s) {
    style_ = s;
    // Setting a style, even the current one, makes new fields, so typed text does not carry over.
    fields_.clear();
    auto field = [this](bool secure, const std::string& placeholder) {
        auto f = std::make_shared<TextField>();
        f->setSecureTextEntry(secure);
        f->setPlaceholder(placeholder);
        fields_.push_back(f);
    };
    switch (s) {
    case AlertViewStyle::Default: break;
    case AlertViewStyle::SecureTextInput: field(true, ""); break;
    case AlertViewStyle::PlainTextInput: field(false, ""); break;
    case AlertViewStyle::LoginAndPasswordInput:
        field(false, "Login");
        field(true, "Password");
        break;
    }
    rebuild();
}

TextField* AlertView::textFieldAtIndex(int index) const {
    return index >= 0 && index < int(fields_.size()) ? fields_[index].get() : nullptr;
}

std::vector<TextField*> AlertView::dialogTextFields() const {
    std::vector<TextField*> out;
    for (auto& f : fields_) out.push_back(f.get());
    return out;
}

void AlertView::rebuild() {
    if (!visible_) return;
    removeAllSubviews();
    std::vector<DialogButtonSpec> specs;
    bool firstOtherEnabled = true;
    // The delegate is asked only when the alert has text fields; otherwise the first other button
    // is enabled.
    if (auto* d = delegate(); d && !fields_.empty()) firstOtherEnabled = d->alertViewShouldEnableFirstOtherButton(*this);
    int firstOther = firstOtherButtonIndex();
    for (int i = 0; i < int(buttons_.size()); ++i) {
        if (i == cancelIndex_) continue;
        // Each spec carries the button's index in buttons_, not its place among the drawn ones, so
        // skipping the cancel button does not shift what a tap reports.
        specs.push_back({buttons_[i], i, false, false, i != firstOther || firstOtherEnabled});
    }
    std::optional<DialogButtonSpec> cancel;
    if (cancelIndex_ >= 0 && cancelIndex_ < int(buttons_.size()))
        cancel = DialogButtonSpec{buttons_[cancelIndex_], cancelIndex_, true, false, true};
    // The box is a subview of this alert and holds the callback; a strong pointer there would form
    // a cycle and keep the alert alive.
    std::weak_ptr<View> weak = weak_from_this();
    addSubview(buildAlertBox(title_, message_, fields_, specs, cancel, bounds().size, [weak](int index) {
        if (auto self = weak.lock()) static_cast<AlertView&>(*self).tapDialogButton(index);
    }));
}

void AlertView::show() {
    if (visible_) return;
    auto self = std::static_pointer_cast<AlertView>(shared_from_this());
    if (auto* d = delegate()) d->willPresentAlertView(*this);
    // Must be set before rebuild(), which otherwise returns at once. The frame is also set before
    // it, because the box is laid out from bounds().
    visible_ = true;
    if (Window* w = Application::shared().keyWindow()) {
        setFrame(w->bounds());
        w->addOverlay(self, Window::OverlayLevel::dialog);
    }
    rebuild();
    ModalRegistry::add(self);
    if (!fields_.empty()) fields_.front()->becomeFirstResponder();
    if (auto* d = delegate()) d->didPresentAlertView(*this);
}

bool AlertView::tapDialogButton(int index) {
    if (!visible_ || index < 0 || index >= int(buttons_.size())) return false;
    // Repeats the question rebuild() asked, since this method can be called without going through
    // the drawn button. A refusal leaves the alert showing.
    if (index == firstOtherButtonIndex() && !fields_.empty()) {
        if (auto* d = delegate(); d && !d->alertViewShouldEnableFirstOtherButton(*this)) return false;
    }
    // The callbacks below may drop the last outside owner; this keeps the alert alive until the
    // method returns.
    auto keep = std::static_pointer_cast<AlertView>(shared_from_this());
    std::function<void()> action = index < int(actions_.size()) ? actions_[index] : nullptr;
    if (auto* d = delegate()) d->clickedButtonAtIndex(*this, index);
    // If the delegate already dismissed the alert in its click callback, this does nothing, and
    // the action still runs.
    dismissWithClickedButtonIndex(index, true);
    if (action) action();
    return true;
}

void AlertView::dismissWithClickedButtonIndex(int index, bool) {
    if (!visible_) return;
    auto keep = std::static_pointer_cast<AlertView>(shared_from_this());
    if (auto* d = delegate()) d->willDismissWithButtonIndex(*this, index);
    visible_ = false;
    for (auto& f : fields_)
        if (f->isFirstResponder()) f->resignFirstResponder();
    removeFromSuperview();
    ModalRegistry::remove(this);
    // The delegate is fetched anew for each call, as a weakly held one may have gone since the
    // last.
    if (auto* d = delegate()) d->didDismissWithButtonIndex(*this, index);
}

}  // namespace pf
