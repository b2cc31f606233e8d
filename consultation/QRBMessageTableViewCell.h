#pragma once
// A row of the picture-text consultation: the time label above, the sender's round
// avatar with the name under it, and the bubble (a text, or a picture) beside it; the
// member's rows sit on the right in the blue bubble, the doctors' on the left in the white
// one. The evaluation row carries its button in the lower part of the bubble. The row
// places its views from a ready layout (QRBMessageFrame) and measures nothing itself.
//
// A tap on a text bubble offers 复制; a tap on a picture asks the full-size picture of the
// message and shows it over the screen (the picture shown when none arrives).
#include <memory>
#include <string>

#include "consultation/QRBMessageFrame.h"
#include "platform/core/DelegateRef.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class QRBMessageTableViewCell;

class QRBMessageTableViewCellDelegate {
public:
    virtual ~QRBMessageTableViewCellDelegate() = default;
    virtual void headImageDidClick(QRBMessageTableViewCell& cell, std::int64_t userFrom) { (void)cell, (void)userFrom; }
    virtual void dealEvaluateClick(QRBMessageTableViewCell& cell, pf::Button& evaluateButton) {
        (void)cell, (void)evaluateButton;
    }
    // The screen whose editing a picture tap ends; none by default.
    virtual pf::View* editingView() { return nullptr; }
};

// The bubble: a button showing a text as its title or a picture in backImageView.
class QRBMessageContentButton : public pf::Button {
public:
    QRBMessageContentButton();
    std::string className() const override { return "QRBMessageContentButton"; }
    const std::shared_ptr<pf::ImageView>& backImageView() const { return backImageView_; }
    bool isMyMessage() const { return isMyMessage_; }
    void setIsMyMessage(bool mine) { isMyMessage_ = mine; }
    // The bubble's text onto the general pasteboard.
    void copy();

private:
    std::shared_ptr<pf::ImageView> backImageView_;
    bool isMyMessage_ = false;
};

class QRBMessageTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuse = "messageCell";
    QRBMessageTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "QRBMessageTableViewCell"; }

    const std::shared_ptr<QRBMessageFrame>& messageFrame() const { return messageFrame_; }
    void setMessageFrame(std::shared_ptr<QRBMessageFrame> frame);
    void setDelegate(QRBMessageTableViewCellDelegate* d) { delegate_.set(d); }

    pf::Label* labelTime() const { return labelTime_.get(); }
    pf::Button* btnHeadImage() const { return btnHeadImage_.get(); }
    pf::Label* labelNum() const { return labelNum_.get(); }
    QRBMessageContentButton* btnContent() const { return btnContent_.get(); }
    pf::Button* evaluateButton() const { return evaluateButton_.get(); }
    // The mark beside the bubble of a message that was not sent; hidden otherwise.
    pf::ImageView* failedMark() const { return failedMark_.get(); }

private:
    void btnContentClick();
    void showPicture(std::shared_ptr<pf::Image> fetched);

    std::shared_ptr<QRBMessageFrame> messageFrame_;
    pf::DelegateRef<QRBMessageTableViewCellDelegate> delegate_;
    std::shared_ptr<pf::Label> labelTime_, labelNum_;
    std::shared_ptr<pf::View> headBack_;
    std::shared_ptr<pf::Button> btnHeadImage_, evaluateButton_;
    std::shared_ptr<QRBMessageContentButton> btnContent_;
    std::shared_ptr<pf::ImageView> separateView_, failedMark_;
    // The bubble's text, laid out over the bubble's own (transparent) title.
    std::shared_ptr<pf::Label> contentLabel_;
    pf::WeakHandles handles_{this};
};
