/*
 * Builds one menu row's views once, in the constructor, and afterwards only refills and
 * repositions them. The table's data comes in through img, which overwrites the picture, both
 * texts and the badge on each call, so a recycled cell shows nothing of its former row. Positions
 * are worked out separately in layoutSubviews from the row's current size, so filling and sizing
 * may happen in either order.
 */
#include "consultation/QRBDoctorTableViewCell.h"

#include "screens/RowPictures.h"
#include "platform/gfx/Image.h"
#include "screens/Theme.h"

namespace {
constexpr double kSide = 5;
constexpr double kPicture = 50;
constexpr double kLine = 20;
constexpr double kBadge = 15;
constexpr double kArrow = 15;
}  // namespace

QRBDoctorTableViewCell::QRBDoctorTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    contentView()->setBackgroundColor(theme::kScreenBackground);
    backView_ = std::make_shared<pf::View>();
    backView_->setBackgroundColor(pf::Color::whiteColor());
    contentView()->addSubview(backView_);

    imgView_ = std::make_shared<pf::ImageView>();
    imgView_->layer().setCornerRadius(kPicture / 2);
    imgView_->layer().setMasksToBounds(true);
    backView_->addSubview(imgView_);

    topLbl_ = std::make_shared<pf::Label>();
    backView_->addSubview(topLbl_);
    downLbl_ = std::make_shared<pf::Label>();
    downLbl_->setFont(pf::Font::systemFont(13));
    downLbl_->setTextColor(pf::Color::gray());
    backView_->addSubview(downLbl_);

    // Added after the two labels, whose frames run under it, so the badge is drawn over a long
    // title or subtitle.
    messageLabel_ = std::make_shared<pf::Label>();
    messageLabel_->setTextAlignment(pf::TextAlignment::Center);
    messageLabel_->setTextColor(pf::Color::whiteColor());
    messageLabel_->setFont(pf::Font::systemFont(11));
    messageLabel_->setBackgroundColor(pf::Color::red());
    messageLabel_->layer().setCornerRadius(kBadge / 2);
    messageLabel_->layer().setMasksToBounds(true);
    messageLabel_->setHidden(true);
    backView_->addSubview(messageLabel_);

    rightView_ = std::make_shared<pf::ImageView>(row_pictures::named("right_jb"));
    backView_->addSubview(rightView_);
}

void QRBDoctorTableViewCell::img(const std::string& imageName, const std::string& topstr, const std::string& downstr,
                                 int MessageCount) {
    imgView_->setImage(row_pictures::named(imageName));
    topLbl_->setText(topstr);
    downLbl_->setText(downstr);
    // Both branches set the hidden flag and the text, because a reused cell still carries the last
    // row's badge.
    if (MessageCount != 0) {
        messageLabel_->setHidden(false);
        messageLabel_->setText(std::to_string(MessageCount));
    } else {
        messageLabel_->setHidden(true);
        messageLabel_->setText("");
    }
}

void QRBDoctorTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect row = contentView()->bounds();
    // The clamp keeps the card from getting a negative width while the row is narrower than 10
    // points.
    backView_->setFrame(pf::Rect(kSide, 0, std::max(0.0, row.width() - 2 * kSide), row.height()));
    const pf::Rect card = backView_->bounds();
    const double pictureTop = (card.height() - kPicture) / 2;
    imgView_->setFrame(pf::Rect(kSide, pictureTop, kPicture, kPicture));
    // On a 320-point row the card is 310 wide: text starts at 60 and is 240 wide, the badge covers
    // 270 to 285 and the arrow 287 to 302.
    const double textLeft = kSide + kPicture + 5;
    const double textWidth = std::max(0.0, card.width() - 10 - textLeft);
    topLbl_->setFrame(pf::Rect(textLeft, pictureTop + 3, textWidth, kLine));
    downLbl_->setFrame(pf::Rect(textLeft, pictureTop + kPicture - 3 - kLine, textWidth, kLine));
    messageLabel_->setFrame(pf::Rect(card.width() - 25 - kBadge, (card.height() - kBadge) / 2, kBadge, kBadge));
    rightView_->setFrame(pf::Rect(card.width() - 8 - kArrow, (card.height() - kArrow) / 2, kArrow, kArrow));
}
