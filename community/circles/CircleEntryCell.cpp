/*
 * Builds the row's four views once and places them again at each layout from the content view's
 * current size. The subclass supplies the name's height, fills the row through showCircle and
 * receives button taps through a virtual method.
 */
#include "community/circles/CircleEntryCell.h"

#include <algorithm>

#include "screens/CommunityImages.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
constexpr double kSide = 5, kPicture = 40, kTextGap = 10, kTextRight = 80;
}  // namespace

CircleEntryCell::CircleEntryCell(pf::TableViewCellStyle style, std::string reuseIdentifier, double nameHeight)
    : pf::TableViewCell(style, std::move(reuseIdentifier)), nameHeight_(nameHeight) {
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    imgView_ = std::make_shared<pf::ImageView>();
    imgView_->setContentMode(pf::ContentMode::AspectFill);
    imgView_->layer().setMasksToBounds(true);
    titleLabel_ = std::make_shared<pf::Label>();
    titleLabel_->setFont(pf::Font::systemFont(15));
    titleLabel_->setTextColor(pf::Color::darkGray());
    // Zero lets the name wrap over as many lines as fit in its height.
    titleLabel_->setNumberOfLines(0);
    detailLabel_ = std::make_shared<pf::Label>();
    detailLabel_->setFont(pf::Font::systemFont(13));
    detailLabel_->setTextColor(pf::Color::darkGray());
    addButton_ = std::make_shared<pf::Button>();
    addButton_->titleLabel()->setFont(pf::Font::systemFont(14));
    addButton_->layer().setCornerRadius(8);
    addButton_->addTarget(this, [this](pf::Control&) { buttonTapped(); }, pf::ControlEvents::TouchUpInside);
    for (const auto& v : std::initializer_list<std::shared_ptr<pf::View>>{imgView_, titleLabel_, detailLabel_, addButton_})
        contentView()->addSubview(v);
}

void CircleEntryCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const double w = contentView()->bounds().width(), h = contentView()->bounds().height();
    imgView_->setFrame(pf::Rect(kSide, (h - kPicture) / 2, kPicture, kPicture));
    // At a width of 375, the text starts at 5 + 40 + 10 = 55 and is 375 - 80 - 55 = 240 wide. It
    // ends at 295, leaving 10 before the button at 305. A very narrow row gives zero, not a
    // negative width.
    const double textX = imgView_->frame().maxX() + kTextGap, textWidth = std::max(0.0, w - kTextRight - textX);
    titleLabel_->setFrame(pf::Rect(textX, 0, textWidth, nameHeight_));
    detailLabel_->setFrame(pf::Rect(textX, nameHeight_, textWidth, std::max(0.0, h - nameHeight_)));
    addButton_->setFrame(pf::Rect(w - kButtonRight - kButtonWidth, (h - kButtonHeight) / 2, kButtonWidth, kButtonHeight));
}

// Sets the picture, name and description on each call, so a reused row doesn't keep the previous
// circle's texts. The button's title is not set here.
void CircleEntryCell::showCircle(const CommunityCirclModel& circle) {
    pf::ImageDownloader::setImage(*imgView_, circle.imageURL(), CommunityImages::named("def_02"));
    titleLabel_->setText(circle.circleName());
    detailLabel_->setText(circle.circleTitle());
}
