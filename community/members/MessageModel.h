#pragma once
// The records of a private conversation: one message (MessageModel) and the geometry of its
// row (CellFrameModel), worked out once when the message is assigned, for a screen W wide:
//   the time label (0, 0, W, 40) when the row shows the time, else nothing (T = 40 or 0);
//   the avatar (W − 54, T, 44, 44) for one's own message (type 1), (10, T, 44, 44) for his;
//   the bubble the text's size in the 14-point system font within a width of 150, plus 30
//   each way, beside the avatar: x W − 64 − width for one's own, 64 for his;
//   the row 10 below the lower of avatar and bubble.
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/gfx/Geometry.h"

class MessageModel {
public:
    static constexpr int kMine = 1, kHis = 0;
    std::string text;       // as typed (percent escapes removed)
    std::string time;       // the send time as shown
    int type = kHis;
    bool showTime = false;
    std::string imagePath;  // the sender's avatar
};

class CellFrameModel {
public:
    static constexpr double kTimeHeight = 40, kIcon = 44, kMargin = 10, kTextWidth = 150, kPadding = 30;
    static constexpr double kTextFontSize = 14;

    CellFrameModel() = default;
    CellFrameModel(MessageModel message, double screenWidth) { setMessage(std::move(message), screenWidth); }
    void setMessage(MessageModel message, double screenWidth);

    const MessageModel& message() const { return message_; }
    pf::Rect timeFrame() const { return timeFrame_; }
    pf::Rect iconFrame() const { return iconFrame_; }
    pf::Rect textFrame() const { return textFrame_; }
    double cellHeght() const { return cellHeght_; }

private:
    MessageModel message_;
    pf::Rect timeFrame_, iconFrame_, textFrame_;
    double cellHeght_ = 0;
};
