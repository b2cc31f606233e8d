#include "community/circles/CommunityTopicTableViewCell.h"

#include "community/circles/CommunityRowFoot.h"
#include "community/circles/ExpressChanged.h"
#include "foundation/NSString_time.h"
#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
constexpr double kGap = 8;
constexpr double kCommunityTopicCellSide = 5;
constexpr double kTitleHeight = 30;
constexpr double kTextHeight = 40;
constexpr double kAvatar = 30;
constexpr double kFootLabelWidth = 100;
constexpr double kFootLabelHeight = 20;
constexpr double kReplyIcon = 20;
constexpr double kReplyIconFromRight = 70;
constexpr double kReplyCountWidth = 40;
constexpr double kNoPicture = 0.5;
const pf::Color kDark = pf::Color::rgb(101, 101, 101);
const pf::Color kCommunityTopicCellLight = pf::Color::rgb(179, 179, 179);
}  // namespace

CommunityTopicTableViewCell::CommunityTopicTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    card_ = std::make_shared<pf::View>();
    card_->setBackgroundColor(pf::Color::whiteColor());
    contentView()->addSubview(card_);

    titleLabel_ = std::make_shared<pf::Label>();
    titleLabel_->setFont(pf::Font::systemFont(16));
    titleLabel_->setTextColor(kDark);
    titleLabel_->setNumberOfLines(1);
    contentLabel_ = std::make_shared<pf::Label>();
    contentLabel_->setFont(pf::Font::systemFont(14));
    contentLabel_->setTextColor(kCommunityTopicCellLight);
    contentLabel_->setNumberOfLines(2);
    contentImageView_ = std::make_shared<pf::ImageView>();
    contentImageView_->setContentMode(pf::ContentMode::AspectFit);
    std::tie(headImageView_, nameLabel_, timeLabel_, followLabel_, followImageView_) =
        CommunityRowFoot::make(kAvatar, 13, kDark, pf::Image::imageNamed("community_post_all")).parts();
    picturePlaceholder_ = pf::Image::imageNamed("def_02");
    avatarPlaceholder_ = pf::Image::imageNamed("memListDefault");
    for (const auto& v : std::initializer_list<std::shared_ptr<pf::View>>{
             titleLabel_, contentLabel_, contentImageView_, headImageView_, nameLabel_, timeLabel_, followImageView_,
             followLabel_})
        contentView()->addSubview(v);
}

void CommunityTopicTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    const double w = b.width(), h = b.height();
    card_->setFrame(pf::Rect(0, kGap, w, std::max(0.0, h - kGap)));
    titleLabel_->setFrame(pf::Rect(kCommunityTopicCellSide, kGap, w - 2 * kCommunityTopicCellSide, kTitleHeight));
    // Two lines of the CJK font are a little over 40 points: the text may reach 1 point into
    // the gap above the picture.
    contentLabel_->setFrame(pf::Rect(kCommunityTopicCellSide, titleLabel_->frame().maxY(), w - 2 * kCommunityTopicCellSide, kTextHeight + 1));
    contentImageView_->setFrame(
        pf::Rect(kCommunityTopicCellSide, titleLabel_->frame().maxY() + kTextHeight + kCommunityTopicCellSide, w - 2 * kCommunityTopicCellSide, pictureHeight_));
    headImageView_->setFrame(pf::Rect(kCommunityTopicCellSide, h - kCommunityTopicCellSide - kAvatar, kAvatar, kAvatar));
    const double footY = h - 10 - kFootLabelHeight;
    nameLabel_->setFrame(pf::Rect(headImageView_->frame().maxX() + kCommunityTopicCellSide, footY, kFootLabelWidth, kFootLabelHeight));
    timeLabel_->setFrame(pf::Rect(nameLabel_->frame().maxX() + kCommunityTopicCellSide, footY, kFootLabelWidth, kFootLabelHeight));
    followImageView_->setFrame(pf::Rect(w - kReplyIconFromRight, h - 7.5 - kReplyIcon, kReplyIcon, kReplyIcon));
    followLabel_->setFrame(
        pf::Rect(followImageView_->frame().maxX() + kCommunityTopicCellSide, footY, kReplyCountWidth, kFootLabelHeight));
}

void CommunityTopicTableViewCell::loadDataWithModel(const CommunityArticleModel& model, const pf::IndexPath& indexPath,
                                                    double height) {
    path_ = indexPath;
    titleLabel_->setText(model.articleName());
    contentLabel_->setText(ExpressChanged::changeFacesStr(model.content()));
    nameLabel_->setText(model.nickName());
    const std::string& time = model.time();
    timeLabel_->setText(NSString_time::intervalSinceNow(time.substr(0, time.find('.'))));
    followLabel_->setText(model.backNumber());
    if (model.contentImageUrl().find("http://") != std::string::npos) {
        contentImageView_->setHidden(false);
        pictureHeight_ = height - kFixedHeight;
        if (pf::ImageDownloader::imageURL(*contentImageView_) != model.contentImageUrl())
            pf::ImageDownloader::setImage(*contentImageView_, model.contentImageUrl(), picturePlaceholder_);
    } else {
        pf::ImageDownloader::cancel(*contentImageView_);
        contentImageView_->setHidden(true);
        contentImageView_->setImage(nullptr);
        pictureHeight_ = kNoPicture;
    }
    // A row filled again with the same topic keeps the pictures it is loading or showing.
    if (model.userImageUrl().empty() || pf::ImageDownloader::imageURL(*headImageView_) != model.userImageUrl())
        pf::ImageDownloader::setImage(*headImageView_, model.userImageUrl(), avatarPlaceholder_);
    setNeedsLayout();
}
