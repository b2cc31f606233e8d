/*
 * Shows one pushed message as a row: the message type picks the icon and the heading, and the
 * model supplies the title and the date. The views are built once in the constructor, refilled by
 * loadDataWithModel and placed by layoutSubviews.
 */
#include "screens/MessageCoverpageTableViewCell.h"

#include "foundation/ui/QRBTools.h"
#include "foundation/ui/UILabel_KLable_expend.h"
#include "platform/core/DateFormatter.h"
#include "platform/gfx/Image.h"

namespace {

// The frame and text start empty, since layoutSubviews and loadDataWithModel supply them later.
std::shared_ptr<pf::Label> label(int size, pf::Color color, pf::TextAlignment alignment) {
    auto l = UILabel_KLable_expend::getLableInitFrame(pf::Rect(), std::string(), size, color, pf::Color::clear());
    l->setTextAlignment(alignment);
    return l;
}

}  // namespace

MessageCoverpageTableViewCell::MessageCoverpageTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    headImageView_ = std::make_shared<pf::ImageView>();
    nameLabel_ = label(15, pf::Color::rgb(101, 101, 101), pf::TextAlignment::Left);
    messageLabel_ = label(13, pf::Color::rgb(179, 179, 179), pf::TextAlignment::Left);
    timeLabel_ = label(11, pf::Color::rgb(179, 179, 179), pf::TextAlignment::Center);
    line_ = std::make_shared<pf::View>();
    line_->setBackgroundColor(pf::Color::rgb(238, 239, 243));
    // A braced list in a range-for needs one element type, so the image view and the labels are
    // converted to View pointers explicitly.
    for (const std::shared_ptr<pf::View>& v :
         {std::shared_ptr<pf::View>(headImageView_), std::shared_ptr<pf::View>(nameLabel_),
          std::shared_ptr<pf::View>(messageLabel_), std::shared_ptr<pf::View>(timeLabel_), line_})
        contentView()->addSubview(v);
}

void MessageCoverpageTableViewCell::loadDataWithModel(const QRBHistoryObject& model) {
    // Only this exact type text counts as a report; any other, an empty one included, takes the
    // second icon and heading.
    const bool report = model.messageType == "体检报告";
    headImageView_->setImage(pf::Image::imageNamed(report ? "messgae_for_tijianbaogao" : "message_for_tongzhi"));
    nameLabel_->setText(report ? "系统消息" : "健康贴士");
    // Stays empty when the time is missing or cannot be parsed. It is set on the label either way,
    // so a reused row does not keep the former date.
    std::string date;
    if (model.otimestr) {
        if (auto d = QRBTools::setNomalDate()->dateFromString(*model.otimestr))
            date = pf::DateFormatter::formatDate(*d, "yyyy-MM-dd");
    }
    timeLabel_->setText(date);
    messageLabel_->setText(model.otitlestr.value_or(""));
}

// Worked for a row of 320 x 70: the icon is 50 x 50, the name runs from 70 to 220, the date from
// 220 to 310, and the message from 70 to 310 starting at 35. The date begins where the name ends,
// so the name's frame must be set first.
void MessageCoverpageTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    headImageView_->setFrame(pf::Rect(10, 10, 50, b.height() - 20));
    nameLabel_->setFrame(pf::Rect(70, 10, b.width() - 170, 25));
    messageLabel_->setFrame(pf::Rect(70, b.height() - 35, b.width() - 80, 25));
    timeLabel_->setFrame(pf::Rect(nameLabel_->frame().maxX(), 10, b.width() - 10 - nameLabel_->frame().maxX(), 25));
    line_->setFrame(pf::Rect(0, b.height() - 1, b.width(), 1));
}
