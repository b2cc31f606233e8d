#pragma once
// The newer alert: a controller presented with presentViewController, in the alert
// (centred box) or action-sheet (bottom sheet) style, with actions and, for alerts,
// text fields. A tap on an action dismisses the controller; the action's handler runs
// once the dismissal has completed (on the next drain of the main queue).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/AttributedString.h"
#include "platform/ui/ModalRegistry.h"
#include "platform/ui/ViewController.h"

namespace pf {

class TextField;

enum class AlertControllerStyle { ActionSheet, Alert };
enum class AlertActionStyle { Default, Cancel, Destructive };

struct AlertAction {
    std::string title;
    AlertActionStyle style = AlertActionStyle::Default;
    std::function<void(const AlertAction&)> handler;
    bool enabled = true;
};

class AlertController : public ViewController, public ModalDialog {
public:
    AlertController(std::optional<std::string> title, std::optional<std::string> message, AlertControllerStyle style);
    static std::shared_ptr<AlertController> alertControllerWithTitle(std::optional<std::string> title,
                                                                     std::optional<std::string> message,
                                                                     AlertControllerStyle style);
    std::string className() const override { return "AlertController"; }
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> m) { message_ = std::move(m); }
    // Styled title and message, shown in place of the plain ones (which drivers still read
    // unless these are set: then their texts).
    const std::optional<AttributedString>& attributedTitle() const { return attributedTitle_; }
    void setAttributedTitle(std::optional<AttributedString> t) { attributedTitle_ = std::move(t); }
    const std::optional<AttributedString>& attributedMessage() const { return attributedMessage_; }
    void setAttributedMessage(std::optional<AttributedString> m) { attributedMessage_ = std::move(m); }
    // A view of the caller's shown under the title and message (its height kept).
    std::shared_ptr<View> contentView() const { return contentView_; }
    void setContentView(std::shared_ptr<View> v) { contentView_ = std::move(v); }
    // The colour of the action titles (destructive ones stay red); unset: system blue.
    std::optional<Color> actionTintColor() const { return tint_; }
    void setActionTintColor(std::optional<Color> c) { tint_ = c; }
    AlertControllerStyle preferredStyle() const { return style_; }

    // Actions keep the order they were added in (the button index). A second Cancel
    // action is refused (false), as the platform allows one.
    bool addAction(AlertAction action);
    const std::vector<AlertAction>& actions() const { return actions_; }
    void setActionEnabled(int index, bool enabled);
    // Alerts only (refused for sheets): a text field the handler configures.
    bool addTextFieldWithConfigurationHandler(const std::function<void(TextField&)>& configure = {});
    std::vector<TextField*> textFields() const;

    // ModalDialog
    std::string dialogKind() const override { return "AlertController"; }
    std::optional<std::string> dialogTitle() const override {
        return attributedTitle_ ? std::optional<std::string>(attributedTitle_->string()) : title();
    }
    std::optional<std::string> dialogMessage() const override {
        return attributedMessage_ ? std::optional<std::string>(attributedMessage_->string()) : message_;
    }
    std::vector<std::string> dialogButtonTitles() const override;
    bool tapDialogButton(int index) override;
    std::vector<TextField*> dialogTextFields() const override { return textFields(); }

private:
    std::optional<std::string> message_;
    std::optional<AttributedString> attributedTitle_, attributedMessage_;
    std::shared_ptr<View> contentView_;
    std::optional<Color> tint_;
    AlertControllerStyle style_;
    std::vector<AlertAction> actions_;
    std::vector<std::shared_ptr<TextField>> fields_;
    bool acted_ = false;
};

}  // namespace pf
