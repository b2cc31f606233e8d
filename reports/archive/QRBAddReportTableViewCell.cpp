/*
 * Builds one popup row as a white rounded card holding a picture, a title and a short text. The
 * constructor creates the views without frames, img() fills them, and layoutSubviews() places them
 * from the current bounds, so a reused row can take new content without being built again.
 */
#include "reports/archive/QRBAddReportTableViewCell.h"

#include "platform/gfx/Image.h"
#include "screens/Theme.h"

QRBAddReportTableViewCell::QRBAddReportTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    card_ = std::make_shared<pf::View>();
    card_->setBackgroundColor(pf::Color::whiteColor());
    card_->layer().setCornerRadius(8);
    contentView()->addSubview(card_);
    icon_ = std::make_shared<pf::ImageView>();
    // Half of the 56-point side set in layoutSubviews, so the square becomes a circle; change both
    // together. The clipping below cuts the picture to it.
    icon_->layer().setCornerRadius(28);
    icon_->setClipsToBounds(true);
    title_ = std::make_shared<pf::Label>();
    title_->setFont(pf::Font::systemFont(20));
    title_->setTextColor(theme::kAccent);
    info_ = std::make_shared<pf::Label>();
    info_->setFont(pf::Font::systemFont(12));
    info_->setTextColor(theme::kBodyText);
    info_->setNumberOfLines(2);
    card_->addSubview(icon_);
    card_->addSubview(title_);
    card_->addSubview(info_);
}

void QRBAddReportTableViewCell::img(const std::string& imageName, const std::string& title, const std::string& info) {
    icon_->setImage(pf::Image::imageNamed(imageName));
    title_->setText(title);
    info_->setText(info);
}

void QRBAddReportTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    card_->setFrame(pf::Rect(0, 8, b.width(), b.height() - 16));
    // Everything inside is centred on the card's height: a row 100 high gives h = 84, the icon at
    // 14 to 70, the title at 14 to 40 and the text at 42 to 68.
    const double h = b.height() - 16;
    icon_->setFrame(pf::Rect(14, (h - 56) / 2, 56, 56));
    title_->setFrame(pf::Rect(84, h / 2 - 28, b.width() - 94, 26));
    info_->setFrame(pf::Rect(84, h / 2, b.width() - 94, 26));
}
