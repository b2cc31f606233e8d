#pragma once
// The classic alert: a title, a message, a cancel button and other buttons, optional
// text inputs, shown over the key window. Button indexes: the cancel button is 0 when
// given, the other buttons follow in order, buttons added later after them. A tap on a
// button tells the delegate clickedButtonAtIndex, then willDismiss and didDismiss with
// the same index; dismissing from code skips clickedButtonAtIndex.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DelegateRef.h"
#include "platform/ui/ModalRegistry.h"
#include "platform/ui/View.h"

namespace pf {

class AlertView;
class TextField;

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView&, int buttonIndex) { (void)buttonIndex; }
    virtual void alertViewCancel(AlertView&) {}
    virtual void willPresentAlertView(AlertView&) {}
    virtual void didPresentAlertView(AlertView&) {}
    virtual void willDismissWithButtonIndex(AlertView&, int buttonIndex) { (void)buttonIndex; }
    virtual void didDismissWithButtonIndex(AlertView&, int buttonIndex) { (void)buttonIndex; }
    virtual bool alertViewShouldEnableFirstOtherButton(AlertView&) { return true; }
};

class AlertView : public View, public ModalDialog {
public:
    AlertView(std::optional<std::string> title, std::optional<std::string> message, AlertViewDelegate* delegate,
              std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});
    static std::shared_ptr<AlertView> create(std::optional<std::string> title, std::optional<std::string> message,
                                             AlertViewDelegate* delegate, std::optional<std::string> cancelButtonTitle,
                                             std::vector<std::string> otherButtonTitles = {});
    ~AlertView() override;
    std::string className() const override { return "AlertView"; }

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> t) { title_ = std::move(t), rebuild(); }
    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> m) { message_ = std::move(m), rebuild(); }
    // A plain delegate pointer (the owner keeps it alive), or a weak one that is
    // dropped when its owner goes.
    AlertViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AlertViewDelegate* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<AlertViewDelegate> d) { delegate_.set(std::move(d)); }

    int addButtonWithTitle(const std::string& title);
    // A button with its own action, so a caller needs no delegate or tag to tell the
    // buttons apart: the action runs once per tap, after the delegate heard the tap and
    // the dialog closed; dismissing from code runs none. Returns the button's index.
    int addButton(const std::string& title, std::function<void()> action);
    // The same as the cancel button (the one set apart from the others).
    int addCancelButton(const std::string& title, std::function<void()> action = {});
    int numberOfButtons() const { return int(buttons_.size()); }
    std::optional<std::string> buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(int i) { cancelIndex_ = i, rebuild(); }
    // -1 when there are no other buttons.
    int firstOtherButtonIndex() const;

    AlertViewStyle alertViewStyle() const { return style_; }
    void setAlertViewStyle(AlertViewStyle s);
    // The text inputs of the style (login: 0 login, 1 password); null out of range.
    TextField* textFieldAtIndex(int index) const;

    bool isVisible() const { return visible_; }
    // Lays the alert over the key window and lists it as showing.
    void show();
    void dismissWithClickedButtonIndex(int index, bool animated);

    // ModalDialog
    std::string dialogKind() const override { return "AlertView"; }
    std::optional<std::string> dialogTitle() const override { return title_; }
    std::optional<std::string> dialogMessage() const override { return message_; }
    std::vector<std::string> dialogButtonTitles() const override { return buttons_; }
    bool tapDialogButton(int index) override;
    std::vector<TextField*> dialogTextFields() const override;

private:
    void rebuild();
    std::optional<std::string> title_, message_;
    DelegateRef<AlertViewDelegate> delegate_;
    std::vector<std::string> buttons_;
    std::vector<std::function<void()>> actions_;  // one per button, empty where none
    int cancelIndex_ = -1;
    AlertViewStyle style_ = AlertViewStyle::Default;
    std::vector<std::shared_ptr<TextField>> fields_;
    bool visible_ = false;
};

}  // namespace pf
