#pragma once
// A sheet of choices rising from the bottom of a view's window. Button indexes follow
// the order the buttons were added: the destructive button (0) when given, the other
// buttons, then the cancel button; buttons added later come after. A tap tells the
// delegate clickedButtonAtIndex, then willDismiss and didDismiss with the same index.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DelegateRef.h"
#include "platform/ui/ModalRegistry.h"
#include "platform/ui/View.h"

namespace pf {

class ActionSheet;

enum class ActionSheetStyle { Automatic, Default, BlackTranslucent, BlackOpaque };

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void clickedButtonAtIndex(ActionSheet&, int buttonIndex) { (void)buttonIndex; }
    virtual void actionSheetCancel(ActionSheet&) {}
    virtual void willPresentActionSheet(ActionSheet&) {}
    virtual void didPresentActionSheet(ActionSheet&) {}
    virtual void willDismissWithButtonIndex(ActionSheet&, int buttonIndex) { (void)buttonIndex; }
    virtual void didDismissWithButtonIndex(ActionSheet&, int buttonIndex) { (void)buttonIndex; }
};

class ActionSheet : public View, public ModalDialog {
public:
    ActionSheet(std::optional<std::string> title, ActionSheetDelegate* delegate,
                std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
                std::vector<std::string> otherButtonTitles = {});
    static std::shared_ptr<ActionSheet> create(std::optional<std::string> title, ActionSheetDelegate* delegate,
                                               std::optional<std::string> cancelButtonTitle,
                                               std::optional<std::string> destructiveButtonTitle,
                                               std::vector<std::string> otherButtonTitles = {});
    std::string className() const override { return "ActionSheet"; }

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> t) { title_ = std::move(t), rebuild(); }
    ActionSheetDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ActionSheetDelegate* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<ActionSheetDelegate> d) { delegate_.set(std::move(d)); }
    ActionSheetStyle actionSheetStyle() const { return style_; }
    void setActionSheetStyle(ActionSheetStyle s) { style_ = s; }

    int addButtonWithTitle(const std::string& title);
    // A button with its own action, so a caller needs no delegate or tag to tell the
    // buttons apart: the action runs once per tap, after the delegate heard the tap and
    // the dialog closed; dismissing from code runs none. Returns the button's index.
    int addButton(const std::string& title, std::function<void()> action);
    // The same as the cancel button (the one set apart from the others).
    int addCancelButton(const std::string& title, std::function<void()> action = {});
    // The same as the destructive button.
    int addDestructiveButton(const std::string& title, std::function<void()> action);
    int numberOfButtons() const { return int(buttons_.size()); }
    std::optional<std::string> buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(int i) { cancelIndex_ = i, rebuild(); }
    int destructiveButtonIndex() const { return destructiveIndex_; }
    void setDestructiveButtonIndex(int i) { destructiveIndex_ = i, rebuild(); }
    int firstOtherButtonIndex() const;

    bool isVisible() const { return visible_; }
    // Shows the sheet over the view's window (the key window when the view has none).
    void showInView(View* view);
    void dismissWithClickedButtonIndex(int index, bool animated);

    // ModalDialog
    std::string dialogKind() const override { return "ActionSheet"; }
    std::optional<std::string> dialogTitle() const override { return title_; }
    std::optional<std::string> dialogMessage() const override { return std::nullopt; }
    std::vector<std::string> dialogButtonTitles() const override { return buttons_; }
    bool tapDialogButton(int index) override;

private:
    void rebuild();
    std::optional<std::string> title_;
    DelegateRef<ActionSheetDelegate> delegate_;
    ActionSheetStyle style_ = ActionSheetStyle::Automatic;
    std::vector<std::string> buttons_;
    std::vector<std::function<void()>> actions_;  // one per button, empty where none
    int cancelIndex_ = -1, destructiveIndex_ = -1;
    bool visible_ = false;
};

}  // namespace pf
