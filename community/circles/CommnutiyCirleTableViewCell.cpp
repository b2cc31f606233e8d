/*
 * Draws one row in three states: a circle, a placeholder, or a failure text. The same four
 * subviews serve them all, so each load method sees to every one of them, as a reused row still
 * holds what it showed before. layoutSubviews places them from the row's bounds alone, whatever
 * the state.
 */
#include "community/circles/CommnutiyCirleTableViewCell.h"

#include "foundation/ui/UILabel_Attribute.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
constexpr double kCommnutiyCirleCellPicture = 40;
constexpr double kPictureLeft = 5;
constexpr double kLabelGap = 10;
constexpr double kLabelHeight = 40;
constexpr double kLabelsNarrowerThanRow = 100;
constexpr double kArrow = 13;
constexpr double kArrowRight = 8;
const pf::Color kCountBlue = pf::Color::rgb(38, 173, 223);

std::shared_ptr<pf::Label> circleLabel() {
    auto label = std::make_shared<pf::Label>();
    label->setFont(pf::Font::systemFont(15));
    label->setTextColor(pf::Color::darkGray());
    return label;
}
}  // namespace

CommnutiyCirleTableViewCell::CommnutiyCirleTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    imgView_ = std::make_shared<pf::ImageView>();
    titleLabel_ = circleLabel();
    // Zero means no limit on lines, so a long name wraps within the label's height.
    titleLabel_->setNumberOfLines(0);
    detailLabel_ = circleLabel();
    rightImageView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("right_jb"));
    for (const auto& v : std::initializer_list<std::shared_ptr<pf::View>>{imgView_, titleLabel_, detailLabel_,
                                                                            rightImageView_})
        contentView()->addSubview(v);
}

void CommnutiyCirleTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    // In a row 320 wide and 80 high the picture takes x 5 to 45 at y 20, the labels x 55 to 275 in
    // the upper and lower 40, and the arrow x 299 to 312 at y 33.5.
    const pf::Rect b = contentView()->bounds();
    imgView_->setFrame(pf::Rect(kPictureLeft, (b.height() - kCommnutiyCirleCellPicture) / 2, kCommnutiyCirleCellPicture, kCommnutiyCirleCellPicture));
    const double x = imgView_->frame().maxX() + kLabelGap, w = b.width() - kLabelsNarrowerThanRow;
    titleLabel_->setFrame(pf::Rect(x, 0, w, kLabelHeight));
    detailLabel_->setFrame(pf::Rect(x, b.height() - kLabelHeight, w, kLabelHeight));
    rightImageView_->setFrame(pf::Rect(b.width() - kArrowRight - kArrow, (b.height() - kArrow) / 2, kArrow, kArrow));
}

void CommnutiyCirleTableViewCell::loadDataWithModel(const CommunityCirclModel& model) {
    // A row filled again with the same circle keeps the picture it is loading or showing.
    if (model.imageURL().empty() || pf::ImageDownloader::imageURL(*imgView_) != model.imageURL())
        pf::ImageDownloader::setImage(*imgView_, model.imageURL(), pf::Image::imageNamed("def_02"));
    // Kept apart because it is used twice: as the end of the title and as the part of it to
    // colour. A count of 12 gives "(回帖数12)".
    const std::string count = pf::format("(回帖数%@)", model.postsCount());
    UILabel_Attribute::setAttribute(*titleLabel_, pf::format("%@ %@", model.circleName(), count), count, kCountBlue);
    detailLabel_->setText(model.circleTitle());
    // The row may last have been a placeholder or a failure, which hide the arrow.
    rightImageView_->setHidden(false);
}

void CommnutiyCirleTableViewCell::loadNoData(const CommunityCirclModel& model) {
    // A download begun for the circle this row showed before could otherwise still put its picture
    // over the placeholder.
    pf::ImageDownloader::cancel(*imgView_);
    imgView_->setImage(pf::Image::imageNamed("community_add_circle_image"));
    // loadDataWithModel leaves a coloured text in this label; it is cleared before the plain one
    // is set.
    titleLabel_->setAttributedText(std::nullopt);
    titleLabel_->setText(model.circleName());
    detailLabel_->setText(model.circleTitle());
    rightImageView_->setHidden(true);
}

void CommnutiyCirleTableViewCell::loadFailure(const std::string& text) {
    // As in loadNoData, a picture still on its way must not turn up beside the failure text.
    pf::ImageDownloader::cancel(*imgView_);
    imgView_->setImage(nullptr);
    titleLabel_->setAttributedText(std::nullopt);
    titleLabel_->setText(text);
    detailLabel_->setText(std::string());
    rightImageView_->setHidden(true);
}
