/*
 * Builds a member row's picture, name and badge once, fills them for each member and places them
 * from the content view's size. The selected look is not kept here: the panel recolours the badge
 * through countLabel() after filling the row.
 */
#include "screens/MemberListTableViewCell.h"

#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
constexpr double kMemberHead = 34;
constexpr double kBadge = 20;
const pf::Color kNameColor = pf::Color::rgb(101, 101, 101);
}  // namespace

MemberListTableViewCell::MemberListTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    headImageView_ = std::make_shared<pf::ImageView>();
    // Half the side, 17 of 34, makes the square picture a circle once it is clipped.
    headImageView_->layer().setCornerRadius(kMemberHead / 2);
    headImageView_->setClipsToBounds(true);
    headImageView_->setContentMode(pf::ContentMode::AspectFill);
    nameLabel_ = std::make_shared<pf::Label>();
    nameLabel_->setFont(pf::Font::systemFont(13));
    nameLabel_->setTextColor(kNameColor);
    nameLabel_->setTextAlignment(pf::TextAlignment::Left);
    nameLabel_->setNumberOfLines(0);
    countLabel_ = std::make_shared<pf::Label>();
    countLabel_->setFont(pf::Font::systemFont(10));
    countLabel_->setTextColor(pf::Color::whiteColor());
    countLabel_->setTextAlignment(pf::TextAlignment::Center);
    // The same grey that LeftMemberView gives an unselected row.
    countLabel_->setBackgroundColor(pf::Color::lightGray());
    countLabel_->layer().setCornerRadius(kBadge / 2);
    countLabel_->setClipsToBounds(true);
    contentView()->addSubview(headImageView_);
    contentView()->addSubview(nameLabel_);
    contentView()->addSubview(countLabel_);
}

void MemberListTableViewCell::loadDataToViewWithName(const std::string& name, const std::string& count,
                                                     const std::string& image) {
    nameLabel_->setText(name);
    countLabel_->setText(count);
    auto placeholder = pf::Image::imageNamed("memListDefault");
    // A reused cell may still be waiting for the former member's picture. Without the cancel it
    // could arrive late and replace the one chosen below.
    pf::ImageDownloader::cancel(*headImageView_);
    if (image.empty()) {
        headImageView_->setImage(placeholder);
    } else {
        pf::ImageDownloader::setImage(*headImageView_, image, placeholder);
    }
    setNeedsLayout();
}

// Worked for a row of 160 x 55: the picture sits at 5, 10.5, the name runs from 43 to 130 and the
// badge from 135 to 155, starting at 17.5 from the top.
void MemberListTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    headImageView_->setFrame(pf::Rect(5, (b.height() - kMemberHead) / 2, kMemberHead, kMemberHead));
    const double nameX = 5 + kMemberHead + 4;
    // The 30 is the badge's 20 points with 5 on either side of it, and the clamp stops a narrow
    // row from giving a negative width.
    nameLabel_->setFrame(pf::Rect(nameX, 0, std::max(0.0, b.width() - 30 - nameX), b.height()));
    countLabel_->setFrame(pf::Rect(b.width() - 5 - kBadge, (b.height() - kBadge) / 2, kBadge, kBadge));
}
