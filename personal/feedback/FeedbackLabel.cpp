/*
 * Opens a one-item copy menu over the label on a long press, which the constructor sets up.
 */
#include "personal/feedback/FeedbackLabel.h"

#include <memory>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"

FeedbackLabel::FeedbackLabel() {
    setUserInteractionEnabled(true);
    auto press = std::make_shared<pf::LongPressGestureRecognizer>();
    press->setMinimumPressDuration(kPressSeconds);
    press->addTarget(this, [this](pf::GestureRecognizer& g) { pressed(g); });
    addGestureRecognizer(press);
}

void FeedbackLabel::pressed(pf::GestureRecognizer& press) {
    // Began comes once per press, so the menu is not reopened while the finger stays down.
    if (press.state() != pf::GestureState::Began || !superview()) return;
    becomeFirstResponder();
    auto& menu = pf::MenuController::shared();
    // The text is captured by value: the item copies what the label held at the press.
    menu.setMenuItems({pf::MenuItem{kCopyTitle, [whole = text()] { pf::Pasteboard::general().setString(whole); }}});
    menu.setTargetRect(frame(), superview());
    menu.setMenuVisible(true, true);
}
