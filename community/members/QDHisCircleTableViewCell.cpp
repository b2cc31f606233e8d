/*
 * Builds and fills the row for one circle of a member. The constructor creates the subviews,
 * loadDataToView sets the circle's texts and picture, and layoutSubviews places the name and title
 * from the left and the two counts from the right. The right-hand group is a chain in which each
 * frame is derived from the one set just before it.
 */
#include "community/members/QDHisCircleTableViewCell.h"

#include <algorithm>

#include "screens/CommunityImages.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"

namespace {
constexpr double kHisCircleCellInset = 5, kPicture = 50, kHisCircleCellCorner = 8, kHisCircleCellGap = 10;
constexpr double kHisCircleCellLine = 30, kTitleWidth = 100, kCountWidth = 40, kIcon = 20;

std::shared_ptr<pf::Label> greyLabel(double size) {
    auto l = std::make_shared<pf::Label>();
    l->setFont(pf::Font::systemFont(size));
    l->setTextColor(theme::kBodyText);
    return l;
}
}  // namespace

QDHisCircleTableViewCell::QDHisCircleTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    // Shown from the start, so a row that has not been filled yet still has a picture.
    headImageView_ = std::make_shared<pf::ImageView>(CommunityImages::named("def_02"));
    headImageView_->layer().setCornerRadius(kHisCircleCellCorner);
    headImageView_->layer().setMasksToBounds(true);
    titleLabel_ = greyLabel(15);
    circleLabel_ = greyLabel(13);
    followLabel_ = greyLabel(13);
    timeLabel_ = greyLabel(13);
    followImageView_ = std::make_shared<pf::ImageView>(CommunityImages::named("community_post_all"));
    timeImageView_ = std::make_shared<pf::ImageView>(CommunityImages::named("community_person_count"));
    for (const auto& v : std::initializer_list<std::shared_ptr<pf::View>>{
             headImageView_, titleLabel_, circleLabel_, followLabel_, followImageView_, timeLabel_, timeImageView_})
        contentView()->addSubview(v);
}

void QDHisCircleTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    const double w = b.width(), h = b.height();
    headImageView_->setFrame(pf::Rect(kHisCircleCellInset, kHisCircleCellInset, kPicture, kPicture));
    const double textX = headImageView_->frame().maxX() + kHisCircleCellGap;
    // Fixed at 100 wide, since the counts share this top line; at a width of 320 the name covers
    // 65 to 165 and the leftmost icon starts at 185.
    titleLabel_->setFrame(pf::Rect(textX, 0, kTitleWidth, kHisCircleCellLine));
    // Placed from the foot of the row, at 60 - 30 = 30 in a row of the standard height. The title
    // has this line to itself, so it may run to 5 short of the right edge; the width is held at 0
    // in very narrow rows.
    circleLabel_->setFrame(pf::Rect(textX, h - kHisCircleCellLine, std::max(0.0, w - kHisCircleCellInset - textX), kHisCircleCellLine));
    // The chain starts at the right edge and its order matters, because each step reads the
    // previous frame. At a width of 320 the post count starts at 280, its icon at 280 - 5 - 20 =
    // 255, the member count at 255 - 5 - 40 = 210 and its icon at 210 - 5 - 20 = 185.
    followLabel_->setFrame(pf::Rect(w - kCountWidth, 0, kCountWidth, kHisCircleCellLine));
    followImageView_->setFrame(pf::Rect(followLabel_->frame().x() - kHisCircleCellInset - kIcon, kHisCircleCellInset, kIcon, kIcon));
    timeLabel_->setFrame(pf::Rect(followImageView_->frame().x() - kHisCircleCellInset - kCountWidth, 0, kCountWidth, kHisCircleCellLine));
    timeImageView_->setFrame(pf::Rect(timeLabel_->frame().x() - kHisCircleCellInset - kIcon, kHisCircleCellInset, kIcon, kIcon));
}

void QDHisCircleTableViewCell::loadDataToView(const CommunityCirclModel& circle) {
    pf::ImageDownloader::setImage(*headImageView_, circle.imageURL(), CommunityImages::named("def_02"));
    titleLabel_->setText(circle.circleName());
    // The names cross over here: titleLabel_ takes the circle's name and circleLabel_ its title.
    circleLabel_->setText(circle.circleTitle());
    followLabel_->setText(circle.postsCount());
    // timeLabel_ carries the number of members, not a time, and timeImageView_ beside it shows the
    // matching person-count icon.
    timeLabel_->setText(circle.personCount());
    setNeedsLayout();
}
