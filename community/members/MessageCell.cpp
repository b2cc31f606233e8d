/*
 * Draws one conversation row in two stages: the constructor makes the subviews and their lasting
 * look, and setCellFrame places and fills them from a CellFrameModel. A table may reuse a cell for
 * another message, so setCellFrame sets the frames, texts and images anew each time.
 */
#include "community/members/MessageCell.h"

#include "screens/CommunityImages.h"
#include "foundation/ui/UIImage_Crop.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
// Two insets make the 30 that CellFrameModel::kPadding adds to the text's size, so the two must
// change together: a text 100 wide gets a bubble of 130, which leaves 100 for the title.
constexpr double kBubbleInset = 15;

// The bubble: its title fills the area inside the insets and wraps there.
class BubbleButton : public pf::Button {
public:
    BubbleButton() : pf::Button(pf::ButtonType::Custom) {}
    void layoutSubviews() override {
        pf::Button::layoutSubviews();
        // Has to follow the base layout, which would otherwise have the last word on the title's
        // frame.
        titleLabel()->setFrame(contentRectForBounds(bounds()));
    }
};
}  // namespace

MessageCell::MessageCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    setBackgroundColor(pf::Color::clear());
    contentView()->setBackgroundColor(pf::Color::clear());
    timeLabel_ = std::make_shared<pf::Label>();
    timeLabel_->setTextAlignment(pf::TextAlignment::Center);
    timeLabel_->setTextColor(pf::Color::gray());
    timeLabel_->setFont(pf::Font::systemFont(14));
    contentView()->addSubview(timeLabel_);
    iconView_ = std::make_shared<pf::ImageView>();
    iconView_->setClipsToBounds(true);
    contentView()->addSubview(iconView_);
    textView_ = std::make_shared<BubbleButton>();
    // Zero means no limit on lines, so that long texts wrap.
    textView_->titleLabel()->setNumberOfLines(0);
    textView_->titleLabel()->setFont(pf::Font::systemFont(13));
    textView_->setContentEdgeInsets(pf::EdgeInsets{kBubbleInset, kBubbleInset, kBubbleInset, kBubbleInset});
    contentView()->addSubview(textView_);
}

void MessageCell::setCellFrame(const CellFrameModel& frame) {
    cellFrame_ = frame;
    const MessageModel& m = frame.message();
    timeLabel_->setFrame(frame.timeFrame());
    // Clearing the text keeps a reused cell from holding the time of its former message.
    timeLabel_->setText(m.showTime ? m.time : "");
    iconView_->setFrame(frame.iconFrame());
    iconView_->layer().setCornerRadius(frame.iconFrame().width() / 2);
    pf::ImageDownloader::setImage(*iconView_, m.imagePath, CommunityImages::named("memListDefault"));
    textView_->setFrame(frame.textFrame());
    textView_->setTitle(m.text, pf::ControlState::Normal);
    textView_->setTitleColor(pf::Color::black(), pf::ControlState::Normal);
    // Any type other than kMine gets the received bubble.
    textView_->setBackgroundImage(
        UIImage_ResizeImage::resizeImage(m.type == MessageModel::kMine ? "chat_send_nor" : "chat_recive_nor"),
        pf::ControlState::Normal);
}
