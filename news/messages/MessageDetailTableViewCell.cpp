/*
 * Draws one message as a card that fills the cell. The constructor creates the views with empty
 * frames, loadDataWithModel fills in the texts and the colours that depend on the read flag, and
 * layoutSubviews places everything from the content view's current bounds.
 */
#include "news/messages/MessageDetailTableViewCell.h"

#include "foundation/ui/UILabel_KLable_expend.h"
#include "news/messages/MessageItems.h"

namespace {

const pf::Color kMessageDetailCellReadGrey = pf::Color::rgb(179, 179, 179);
const pf::Color kUnreadGrey = pf::Color::rgb(101, 101, 101);
const pf::Color kRowBackground = pf::Color::rgb(238, 239, 243);
const pf::Color kHairline = pf::Color::rgb(221, 221, 221);
constexpr double kSide = 10, kGap = 5;

std::shared_ptr<pf::Label> label(int size, pf::Color color) {
    return UILabel_KLable_expend::getLableInitFrame(pf::Rect(), std::string(), size, color, pf::Color::clear());
}

}  // namespace

MessageDetailTableViewCell::MessageDetailTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    setBackgroundColor(kRowBackground);
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    card_ = std::make_shared<pf::View>();
    card_->setBackgroundColor(pf::Color::whiteColor());
    titleLabel_ = label(15, kUnreadGrey);
    infoLabel_ = label(13, kMessageDetailCellReadGrey);
    timeLabel_ = label(13, kUnreadGrey);
    line_ = std::make_shared<pf::View>();
    line_->setBackgroundColor(kHairline);
    contentView()->addSubview(card_);
    // The labels are converted to pf::View pointers because a braced list needs a single element
    // type.
    for (const std::shared_ptr<pf::View>& v : {std::shared_ptr<pf::View>(titleLabel_), std::shared_ptr<pf::View>(infoLabel_),
                                               std::shared_ptr<pf::View>(timeLabel_), line_})
        card_->addSubview(v);
}

// Missing fields become empty text and both shades are set on every call, so a reused row keeps
// nothing of its previous message. The message text keeps its constructor colour, read or not.
void MessageDetailTableViewCell::loadDataWithModel(const QRBHistoryObject& model) {
    titleLabel_->setText(model.otitlestr.value_or(""));
    infoLabel_->setText(model.oInfostr.value_or(""));
    timeLabel_->setText(model.otimestr.value_or(""));
    const pf::Color shade = message_items::readFlag(model) == 1 ? kMessageDetailCellReadGrey : kUnreadGrey;
    titleLabel_->setTextColor(shade);
    timeLabel_->setTextColor(shade);
}

void MessageDetailTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    card_->setFrame(b);
    const double w = b.width() - 2 * kSide;
    // Each top follows from the label above: title 5 to 30, text 35 to 55, time 60 to 80, leaving
    // 10 points free in a 90-point row.
    titleLabel_->setFrame(pf::Rect(kSide, kGap, w, 25));
    infoLabel_->setFrame(pf::Rect(kSide, titleLabel_->frame().maxY() + kGap, w, 20));
    timeLabel_->setFrame(pf::Rect(kSide, infoLabel_->frame().maxY() + kGap, w, 20));
    line_->setFrame(pf::Rect(0, b.height() - 0.5, b.width(), 0.5));
}
