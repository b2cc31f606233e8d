/*
 * Presents a title, message, text fields and buttons as an alert box or a sheet. Actions and
 * fields are gathered first, and viewWillAppear builds a new box from them, so later additions
 * show at the next appearance. It also enters the controller in ModalRegistry, through which the
 * dialog can be found. A tap goes to tapDialogButton, which starts the dismissal and leaves the
 * handler to its completion; acted_ allows one accepted tap per appearance.
 */
#include "platform/ui/AlertController.h"

#include <algorithm>

#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace pf {

AlertController::AlertController(std::optional<std::string> title, std::optional<std::string> message,
                                 AlertControllerStyle style)
    : message_(std::move(message)), style_(style) {
    setTitle(std::move(title));
}

std::shared_ptr<AlertController> AlertController::alertControllerWithTitle(std::optional<std::string> title,
                                                                           std::optional<std::string> message,
                                                                           AlertControllerStyle style) {
    return std::make_shared<AlertController>(std::move(title), std::move(message), style);
}

bool AlertController::addAction(AlertAction action) {
    // viewWillAppear has a single slot for the cancel button, so a second cancel action is refused
    // and the list stays unchanged.
    if (action.style == AlertActionStyle::Cancel &&
        std::any_of(actions_.begin(), actions_.end(), [](auto& a) { return a.style == AlertActionStyle::Cancel; }))
        return false;
    actions_.push_back(std::move(action));
    return true;
}

void AlertController::setActionEnabled(int index, bool enabled) {
    if (index >= 0 && index < int(actions_.size())) actions_[index].enabled = enabled;
}

bool AlertController::addTextFieldWithConfigurationHandler(const std::function<void(TextField&)>& configure) {
    // Only the alert box is built with fields; the sheet builder takes none.
    if (style_ != AlertControllerStyle::Alert) return false;
    auto f = std::make_shared<TextField>();
    // Runs at once, before the field is stored, and not when the alert is presented.
    if (configure) configure(*f);
    fields_.push_back(std::move(f));
    return true;
}

// The controller keeps ownership, so the pointers must not be used after it is gone.
std::vector<TextField*> AlertController::textFields() const {
    std::vector<TextField*> out;
    for (auto& f : fields_) out.push_back(f.get());
    return out;
}

std::vector<std::string> AlertController::dialogButtonTitles() const {
    std::vector<std::string> out;
    for (auto& a : actions_) out.push_back(a.title);
    return out;
}

void AlertController::loadView() {
    auto root = std::make_shared<ControllerView>(Window::screenBounds());
    root->setBackgroundColor(std::nullopt);
    root->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    setView(root);
}

void AlertController::viewWillAppear(bool) {
    auto root = view();
    // The view can appear more than once; without this a second box would be stacked on the first.
    root->removeAllSubviews();
    std::vector<DialogButtonSpec> specs;
    std::optional<DialogButtonSpec> cancel;
    for (int i = 0; i < int(actions_.size()); ++i) {
        auto& a = actions_[i];
        // The index is the position in actions_, which tapDialogButton expects, even though the
        // cancel button is passed separately.
        DialogButtonSpec s{a.title, i, a.style == AlertActionStyle::Cancel, a.style == AlertActionStyle::Destructive,
                           a.enabled};
        if (a.style == AlertActionStyle::Cancel) cancel = s;
        else specs.push_back(s);
    }
    // Weak because the controller owns the view that holds this callback.
    std::weak_ptr<ViewController> weak = weak_from_this();
    auto onTap = [weak](int index) {
        if (auto self = weak.lock()) static_cast<AlertController&>(*self).tapDialogButton(index);
    };
    DialogExtras extras{attributedTitle_, attributedMessage_, contentView_, tint_};
    // It may still sit in the box of an earlier appearance, so it is detached before a new box
    // takes it.
    if (contentView_) contentView_->removeFromSuperview();
    if (style_ == AlertControllerStyle::Alert)
        root->addSubview(buildAlertBox(title(), message_, fields_, specs, cancel, root->bounds().size, onTap, extras));
    else
        root->addSubview(buildSheetBox(title(), message_, specs, cancel, root->bounds().size, onTap, extras));
    // Lets a controller that is presented again accept a tap.
    acted_ = false;
    if (auto self = std::dynamic_pointer_cast<AlertController>(weak_from_this().lock()))
        ModalRegistry::add(self);
    if (!fields_.empty()) fields_.front()->becomeFirstResponder();
}

void AlertController::viewDidDisappear(bool) { ModalRegistry::remove(this); }

bool AlertController::tapDialogButton(int index) {
    // A refused tap leaves acted_ as it was, so after touching a disabled button another one can
    // still be chosen.
    if (acted_ || index < 0 || index >= int(actions_.size()) || !actions_[index].enabled) return false;
    acted_ = true;
    for (auto& f : fields_)
        if (f->isFirstResponder()) f->resignFirstResponder();
    // The registry lets go as soon as the tap is taken, so a driver sees the dialog gone.
    ModalRegistry::remove(this);
    // The completion holds its own copy of the action, so the handler does not depend on the
    // controller still existing.
    AlertAction action = actions_[index];
    dismissViewControllerAnimated(true, [action] {
        if (action.handler) action.handler(action);
    });
    return true;
}

}  // namespace pf
