/*
 * Builds and fills the row for one member in a follows or fans list. The constructor creates the
 * seven subviews once without frames, loadDataToView puts a member's values into them, and
 * layoutSubviews places them from the current width. Filling and placing are separate, so a reused
 * row only needs a new fill.
 */
#include "community/members/QDFansTableViewCell.h"

#include <algorithm>

#include "screens/CommunityImages.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"

namespace {
// The three text lines stack without gaps to the row height: 0 to 30 for the name, then 30 to 55
// and 55 to 80.
constexpr double kInset = 5, kTop = 10, kAvatar = 60, kCorner = 8, kGap = 10;
constexpr double kRightColumn = 90, kBadgeRight = 60, kBadge = 25, kLine = 25, kCircleWidth = 80;

std::shared_ptr<pf::Label> greyLabel() {
    auto l = std::make_shared<pf::Label>();
    l->setFont(pf::Font::systemFont(13));
    l->setTextColor(theme::kBodyText);
    return l;
}
}  // namespace

QDFansTableViewCell::QDFansTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    headImageView_ = std::make_shared<pf::ImageView>(CommunityImages::named("memListDefault"));
    headImageView_->layer().setCornerRadius(kCorner);
    // The corner radius alone does not clip the picture; masking to the layer's bounds is what
    // rounds the avatar.
    headImageView_->layer().setMasksToBounds(true);
    nameLabel_ = std::make_shared<pf::Label>();
    nameLabel_->setFont(pf::Font::systemFont(15));
    nameLabel_->setTextColor(theme::kAccent);
    popularLabel_ = greyLabel();
    signLabel_ = greyLabel();
    levelImageView_ = std::make_shared<pf::ImageView>();
    levelLabel_ = greyLabel();
    circleLabel_ = greyLabel();
    // The element type is spelled out because the list mixes image views and labels, and a bare
    // braced list of different pointer types would not compile here.
    for (const auto& v : std::initializer_list<std::shared_ptr<pf::View>>{
             headImageView_, nameLabel_, popularLabel_, signLabel_, levelImageView_, levelLabel_, circleLabel_})
        contentView()->addSubview(v);
}

void QDFansTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const double w = contentView()->bounds().width();
    headImageView_->setFrame(pf::Rect(kInset, kTop, kAvatar, kAvatar));
    const double textX = headImageView_->frame().maxX() + kGap;
    // At a width of 320 the text starts at 5 + 60 + 10 = 75 and is 320 - 90 - 75 = 155 wide,
    // ending at 230, 5 short of the badge. Below a width of 165 the difference turns negative, so
    // it is held at 0.
    const double textW = std::max(0.0, w - kRightColumn - textX);
    nameLabel_->setFrame(pf::Rect(textX, 0, textW, 30));
    popularLabel_->setFrame(pf::Rect(textX, 30, textW, kLine));
    signLabel_->setFrame(pf::Rect(textX, 55, textW, kLine));
    levelImageView_->setFrame(pf::Rect(w - kBadgeRight - kBadge, kInset, kBadge, kBadge));
    // Derived from the badge's frame, which must be set first. At a width of 320 the badge covers
    // 235 to 260, and the level text runs from 265 to the right edge, 55 wide.
    const double levelX = levelImageView_->frame().maxX() + kInset;
    levelLabel_->setFrame(pf::Rect(levelX, kInset, std::max(0.0, w - levelX), kLine));
    circleLabel_->setFrame(pf::Rect(w - kCircleWidth, 30, kCircleWidth, kLine));
}

void QDFansTableViewCell::loadDataToView(const CommunityArticleModel& member) {
    // The default picture is passed on every fill, so that a reused row does not go on showing the
    // previous member's avatar while the new one loads.
    pf::ImageDownloader::setImage(*headImageView_, member.userImageUrl(), CommunityImages::named("memListDefault"));
    nameLabel_->setText(member.nickName());
    popularLabel_->setText("人气:" + member.backNumber());
    signLabel_->setText(member.user_mark());
    pf::ImageDownloader::setImage(*levelImageView_, member.level_imageUrl());
    levelLabel_->setText(member.user_level());
    circleLabel_->setText("圈数:" + member.belongCircle());
    setNeedsLayout();
}
