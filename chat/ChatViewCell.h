#pragma once
// A message row of the chat: the common part of the text and picture rows. The member's
// own messages stand on the right with his photo, the doctor's on the left with the
// doctor's; above the bubble a time band when the row shows one; left of an own bubble a
// spinner while it is sent, or the resend button after it failed. Taps go up the responder
// chain as named events (foundation/ui/UIResponder_Custom.h).
#include <cstdint>
#include <memory>
#include <string>

#include "doors/ConsultationDoors.h"
#include "platform/sdk/InstantMessagingClient.h"
#include "platform/ui/TableViewCell.h"

namespace pf {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
}  // namespace pf

class ChatViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kImageBubbleEvent = "KResponderCustomChatViewImageCellBubbleViewEvent";
    static constexpr const char* kTextBubbleEvent = "KResponderCustomChatViewTextCellBubbleViewEvent";
    static constexpr const char* kResendEvent = "KResponderCustomChatViewCellResendEvent";
    static constexpr const char* kPortraitEvent = "KResponderCustomClientMessagePortraitImgKey";
    static constexpr const char* kMessageKey = "KResponderCustomClientMessageKey";
    static constexpr const char* kCellKey = "KResponderCustomTableCellKey";
    // The band above a bubble that shows the time.
    static constexpr double kTimeBandHeight = 30;

    ChatViewCell(bool isSender, const std::string& reuseIdentifier);
    std::string className() const override { return "ChatViewCell"; }

    bool isSender() const { return isSender_; }
    pf::ImageView* portraitImg() const { return portrait_.get(); }
    pf::View* bubbleView() const { return bubble_.get(); }
    const pf::ImMessagePtr& displayMessage() const { return message_; }
    const QRBDoctorQuestionModel& doctorModel() const { return doctor_; }
    pf::Label* timeLabel() const { return time_.get(); }
    pf::View* statusView() const { return status_.get(); }
    pf::ActivityIndicatorView* spinner() const { return spinner_.get(); }
    pf::Button* resendButton() const { return resend_.get(); }

    // Keeps the message and the dialogue's doctor (whose photo a doctor's row loads) and
    // whether the row shows the time band; drawn at the next layout pass (once: later passes
    // keep the drawing until another message, or the same one again, is handed over).
    void bubbleViewWithData(const pf::ImMessagePtr& message, const QRBDoctorQuestionModel& doctor,
                            bool showTime = false);
    bool showsTime() const { return showTime_; }
    // Places band, photo and bubble and shows the mark of the send state.
    void updateMessageSendStatus(int state);
    // "今天 HH:mm:ss", "昨天 HH:mm:ss" (the day before, in the same month), "MM-dd HH:mm:ss"
    // or, in another year, "yyyy-MM-dd HH:mm:ss".
    static std::string getDateDisplayString(std::int64_t milliseconds);
    // The row height of a message without the band (the base has none).
    static double getHightOfCellViewWith(const std::string& body) { (void)body; return 0; }

    bool canBecomeFirstResponder() const override { return true; }
    void layoutSubviews() override;

protected:
    // Draws the current message: each kind lays its bubble out, then updates the marks.
    virtual void drawMessage() {}
    void sendEvent(const std::string& name, bool withCell);
    void placeBubble(double width, double height);

    pf::ImMessagePtr message_;
    QRBDoctorQuestionModel doctor_;

private:
    bool isSender_;
    bool showTime_ = false;
    bool needsDraw_ = false;
    std::shared_ptr<pf::ImageView> portrait_, bubbleBackground_;
    std::shared_ptr<pf::View> bubble_;
    std::shared_ptr<pf::Label> time_;
    std::shared_ptr<pf::View> status_;
    std::shared_ptr<pf::ActivityIndicatorView> spinner_;
    std::shared_ptr<pf::Button> resend_;
};
