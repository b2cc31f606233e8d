#pragma once
// The text of a feedback bubble. A press of 0.6 seconds makes it the first responder and
// shows the edit menu over it with its one item, 复制, which puts the whole text on the
// general pasteboard.
#include <string>

#include "platform/ui/Label.h"

class FeedbackLabel : public pf::Label {
public:
    static constexpr double kPressSeconds = 0.6;
    static constexpr const char* kCopyTitle = "复制";

    FeedbackLabel();
    std::string className() const override { return "FeedbackLabel"; }
    bool canBecomeFirstResponder() const override { return true; }

private:
    void pressed(pf::GestureRecognizer& press);
};
