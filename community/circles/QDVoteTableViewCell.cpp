#include "community/circles/QDVoteTableViewCell.h"

#include <algorithm>

#include "community/circles/CommunityImages.h"
#include "platform/core/Text.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
constexpr double kSide = 5, kPicture = 40, kTextGap = 10, kTextRight = 80;
constexpr double kNameHeight = 35;
constexpr double kButtonWidth = 60, kButtonHeight = 30, kButtonRight = 10;
const pf::Color kBlue = pf::Color::rgb(38, 173, 223);
const pf::Color kVoted = pf::Color::rgb(238, 239, 243);
const pf::Color kVotedTitle = pf::Color::rgb(101, 101, 101);
}  // namespace

QDVoteTableViewCell::QDVoteTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    imgView_ = std::make_shared<pf::ImageView>();
    imgView_->setContentMode(pf::ContentMode::AspectFill);
    imgView_->layer().setMasksToBounds(true);
    titleLabel_ = std::make_shared<pf::Label>();
    titleLabel_->setFont(pf::Font::systemFont(15));
    titleLabel_->setTextColor(pf::Color::darkGray());
    titleLabel_->setNumberOfLines(0);
    detailLabel_ = std::make_shared<pf::Label>();
    detailLabel_->setFont(pf::Font::systemFont(13));
    detailLabel_->setTextColor(pf::Color::darkGray());
    detailLabel_->setNumberOfLines(2);
    voteLabel_ = std::make_shared<pf::Label>();
    voteLabel_->setFont(pf::Font::systemFont(13));
    voteLabel_->setTextColor(pf::Color::darkGray());
    voteLabel_->setTextAlignment(pf::TextAlignment::Center);
    addButton_ = std::make_shared<pf::Button>();
    addButton_->setTitle("投票", pf::ControlState::Normal);
    addButton_->titleLabel()->setFont(pf::Font::systemFont(14));
    addButton_->layer().setCornerRadius(8);
    addButton_->addTarget(this, [this](pf::Control&) {
        if (voteDelegate_ && model_) voteDelegate_->voteBuildCircle(model_);
    }, pf::ControlEvents::TouchUpInside);
    for (const auto& v : std::initializer_list<std::shared_ptr<pf::View>>{imgView_, titleLabel_, detailLabel_,
                                                                          voteLabel_, addButton_})
        contentView()->addSubview(v);
}

void QDVoteTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const double w = contentView()->bounds().width(), h = contentView()->bounds().height();
    imgView_->setFrame(pf::Rect(kSide, (h - kPicture) / 2, kPicture, kPicture));
    const double textX = imgView_->frame().maxX() + kTextGap, textWidth = std::max(0.0, w - kTextRight - textX);
    titleLabel_->setFrame(pf::Rect(textX, 0, textWidth, kNameHeight));
    detailLabel_->setFrame(pf::Rect(textX, kNameHeight, textWidth, std::max(0.0, h - kNameHeight)));
    const double right = w - kButtonRight - kButtonWidth;
    addButton_->setFrame(pf::Rect(right, (h - kButtonHeight) / 2, kButtonWidth, kButtonHeight));
    voteLabel_->setFrame(pf::Rect(right, h - kButtonHeight, kButtonWidth, kButtonHeight));
}

void QDVoteTableViewCell::loadDataToView(std::shared_ptr<CommunityCirclModel> circle) {
    model_ = std::move(circle);
    if (!model_) return;
    pf::ImageDownloader::setImage(*imgView_, model_->imageURL(), CommunityImages::named("def_02"));
    titleLabel_->setText(model_->circleName());
    detailLabel_->setText(model_->circleTitle());
    voteLabel_->setText(model_->voteCount() + "人");
    const bool voted = pf::Text::intValue(model_->isAdd()) == 1;
    addButton_->setBackgroundColor(voted ? kVoted : kBlue);
    addButton_->setTitleColor(voted ? kVotedTitle : pf::Color::whiteColor(), pf::ControlState::Normal);
    addButton_->setUserInteractionEnabled(!voted);
    setNeedsLayout();
}
