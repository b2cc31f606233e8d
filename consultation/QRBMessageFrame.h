#pragma once
// The layout of one consultation row, worked out once when its message is set: the time
// label, the avatar and the name under it, the bubble, and for the evaluation row the
// button and the line above it. showTime and showEvaluation are set before the message;
// a rectangle the row does not use stays empty, which hides its view.
#include <memory>

#include "consultation/QRBMessageObject.h"
#include "platform/gfx/Geometry.h"

class QRBMessageFrame {
public:
    // W is the width of the screen the row is shown on.
    explicit QRBMessageFrame(double screenWidth = 0);

    static constexpr double kIcon = 44, kName = 20, kMargin = 10;
    static constexpr double kPictureMaxWidth = 150, kPictureMaxHeight = 120;
    static constexpr double kButtonWidth = 80, kButtonHeight = 25;

    bool showTime = false;
    bool showEvaluation = false;

    const std::shared_ptr<QRBMessageObject>& message() const { return message_; }
    void setMessage(std::shared_ptr<QRBMessageObject> message);

    pf::Rect timeF, iconF, nameF, contentF, evaluateFrame, separateViewF;
    double cellHeight = 0;

    // The size a picture is shown at: landscape at most 150 wide, otherwise at most 120 tall.
    static pf::Size pictureSize(pf::Size picture);

private:
    double W_;
    std::shared_ptr<QRBMessageObject> message_;
};
