/*
 * Shows a set of buttons over a window and reports which one was tapped. Adding a button or
 * setting the title or a special index calls rebuild, which remakes the subviews while the sheet
 * is visible and does nothing otherwise. showInView enters the sheet in the window and in
 * ModalRegistry, and dismissWithClickedButtonIndex takes it out of both. The sheet must be owned
 * by a shared_ptr, since showing, tapping and dismissing call shared_from_this.
 */
#include "platform/ui/ActionSheet.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace pf {

ActionSheet::ActionSheet(std::optional<std::string> title, ActionSheetDelegate* delegate,
                         std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : View(Window::screenBounds()), title_(std::move(title)) {
    delegate_.set(delegate);
    setBackgroundColor(std::nullopt);
    // With "Delete" as destructive, "Copy" and "Move" as others and "Cancel", the indexes are 0,
    // 1, 2 and 3. A title that is not given takes no slot, and its index stays -1.
    if (destructiveButtonTitle) {
        destructiveIndex_ = int(buttons_.size());
        buttons_.push_back(*destructiveButtonTitle);
    }
    for (auto& t : otherButtonTitles) buttons_.push_back(t);
    if (cancelButtonTitle) {
        cancelIndex_ = int(buttons_.size());
        buttons_.push_back(*cancelButtonTitle);
    }
}

std::shared_ptr<ActionSheet> ActionSheet::create(std::optional<std::string> title, ActionSheetDelegate* delegate,
                                                 std::optional<std::string> cancelButtonTitle,
                                                 std::optional<std::string> destructiveButtonTitle,
                                                 std::vector<std::string> otherButtonTitles) {
    return std::make_shared<ActionSheet>(std::move(title), delegate, std::move(cancelButtonTitle),
                                         std::move(destructiveButtonTitle), std::move(otherButtonTitles));
}

int ActionSheet::addButtonWithTitle(const std::string& title) { return addButton(title, {}); }

int ActionSheet::addButton(const std::string& title, std::function<void()> action) {
    buttons_.push_back(title);
    // Constructor buttons have no action slots, so this fills the gap with empty ones: after three
    // such buttons, the first call grows actions_ from 0 to 4 and sets slot 3.
    actions_.resize(buttons_.size());
    actions_.back() = std::move(action);
    rebuild();
    return int(buttons_.size()) - 1;
}

int ActionSheet::addCancelButton(const std::string& title, std::function<void()> action) {
    int index = addButton(title, std::move(action));
    // A button that held the cancel role before stays in the list as an ordinary one.
    setCancelButtonIndex(index);
    return index;
}

int ActionSheet::addDestructiveButton(const std::string& title, std::function<void()> action) {
    int index = addButton(title, std::move(action));
    setDestructiveButtonIndex(index);
    return index;
}

std::optional<std::string> ActionSheet::buttonTitleAtIndex(int index) const {
    if (index < 0 || index >= int(buttons_.size())) return std::nullopt;
    return buttons_[index];
}

int ActionSheet::firstOtherButtonIndex() const {
    for (int i = 0; i < int(buttons_.size()); ++i)
        if (i != cancelIndex_ && i != destructiveIndex_) return i;
    return -1;
}

void ActionSheet::rebuild() {
    if (!visible_) return;
    removeAllSubviews();
    std::vector<DialogButtonSpec> specs;
    std::optional<DialogButtonSpec> cancel;
    for (int i = 0; i < int(buttons_.size()); ++i) {
        // The spec carries the position in buttons_, so a tap reports the right index even though
        // the cancel button is taken out of the run.
        DialogButtonSpec s{buttons_[i], i, false, i == destructiveIndex_, true};
        if (i == cancelIndex_) cancel = s;
        else specs.push_back(s);
    }
    // Held weakly because the callback belongs to the sheet's own subview; a strong pointer would
    // keep the sheet alive in a cycle.
    std::weak_ptr<View> weak = weak_from_this();
    addSubview(buildSheetBox(title_, std::nullopt, specs, cancel, bounds().size, [weak](int index) {
        if (auto self = weak.lock()) static_cast<ActionSheet&>(*self).tapDialogButton(index);
    }));
}

void ActionSheet::showInView(View* view) {
    if (visible_) return;
    auto self = std::static_pointer_cast<ActionSheet>(shared_from_this());
    if (auto* d = delegate()) d->willPresentActionSheet(*this);
    // Set before rebuild, which returns at once on a sheet that is not visible. The frame is also
    // set first, because the box is laid out from bounds().
    visible_ = true;
    Window* w = view ? view->window() : nullptr;
    if (!w) w = Application::shared().keyWindow();
    if (w) {
        setFrame(w->bounds());
        w->addOverlay(self, Window::OverlayLevel::dialog);
    }
    rebuild();
    ModalRegistry::add(self);
    if (auto* d = delegate()) d->didPresentActionSheet(*this);
}

bool ActionSheet::tapDialogButton(int index) {
    if (!visible_ || index < 0 || index >= int(buttons_.size())) return false;
    // Keeps the sheet alive while the delegate runs and the window lets go of it.
    auto keep = std::static_pointer_cast<ActionSheet>(shared_from_this());
    // Copied before the delegate is called, since the delegate may add buttons and so reallocate
    // actions_.
    std::function<void()> action = index < int(actions_.size()) ? actions_[index] : nullptr;
    if (auto* d = delegate()) d->clickedButtonAtIndex(*this, index);
    // Does nothing if the delegate has already dismissed the sheet; the action still runs
    // afterwards.
    dismissWithClickedButtonIndex(index, true);
    if (action) action();
    return true;
}

void ActionSheet::dismissWithClickedButtonIndex(int index, bool) {
    if (!visible_) return;
    auto keep = std::static_pointer_cast<ActionSheet>(shared_from_this());
    if (auto* d = delegate()) d->willDismissWithButtonIndex(*this, index);
    // Cleared before didDismissWithButtonIndex, so the delegate can show the sheet again from
    // there.
    visible_ = false;
    removeFromSuperview();
    ModalRegistry::remove(this);
    if (auto* d = delegate()) d->didDismissWithButtonIndex(*this, index);
}

}  // namespace pf
