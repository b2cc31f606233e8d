#pragma once
// The dialogs on screen (alert views, action sheets, alert controllers), newest last, so
// that a driver can find the visible one and tap its buttons as a person would. A
// dialog joins when it is shown and leaves when it is dismissed; the registry keeps
// the dialogs it lists alive, as the platform keeps a shown alert.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Geometry.h"

namespace pf {

class TextField;
class View;

class ModalDialog {
public:
    virtual ~ModalDialog() = default;
    // "AlertView", "ActionSheet" or "AlertController".
    virtual std::string dialogKind() const = 0;
    virtual std::optional<std::string> dialogTitle() const = 0;
    virtual std::optional<std::string> dialogMessage() const = 0;
    // The button titles by button index.
    virtual std::vector<std::string> dialogButtonTitles() const = 0;
    // What a tap on the button does; false when there is no such (enabled) button.
    virtual bool tapDialogButton(int index) = 0;
    virtual std::vector<TextField*> dialogTextFields() const { return {}; }
};

class ModalRegistry {
public:
    static void add(std::shared_ptr<ModalDialog> dialog);
    static void remove(const ModalDialog* dialog);
    static std::vector<std::shared_ptr<ModalDialog>> showing();
    // The newest dialog on screen, or null.
    static std::shared_ptr<ModalDialog> top();
    static void resetForTesting();
};

// The look of the dialogs, shared by the alert and sheet classes. A button description carries
// the button index that onTap receives.
struct DialogButtonSpec {
    std::string title;
    int index = 0;
    bool bold = false;         // the cancel button of an alert
    bool destructive = false;  // red title
    bool enabled = true;
};
// What a dialog may show beyond plain texts: styled title and message (in place of the
// plain ones), a caller's view under them, and a tint for the buttons.
struct DialogExtras {
    std::optional<AttributedString> attributedTitle;
    std::optional<AttributedString> attributedMessage;
    std::shared_ptr<View> contentView;
    std::optional<Color> tint;
};
// A centred 270-point box: title, message, text fields, then the buttons, laid over a
// dimmed full-size view of the given bounds. Two buttons in all sit side by side with
// the cancel button on the left; otherwise they go one per row, the cancel button last.
std::shared_ptr<View> buildAlertBox(const std::optional<std::string>& title, const std::optional<std::string>& message,
                                    const std::vector<std::shared_ptr<TextField>>& fields,
                                    const std::vector<DialogButtonSpec>& buttons,
                                    const std::optional<DialogButtonSpec>& cancel, Size bounds,
                                    const std::function<void(int)>& onTap, const DialogExtras& extras = {});
// A sheet along the bottom: title and message, the buttons one per row, and the cancel
// button apart below them.
std::shared_ptr<View> buildSheetBox(const std::optional<std::string>& title, const std::optional<std::string>& message,
                                    const std::vector<DialogButtonSpec>& buttons,
                                    const std::optional<DialogButtonSpec>& cancel, Size bounds,
                                    const std::function<void(int)>& onTap, const DialogExtras& extras = {});

}  // namespace pf
