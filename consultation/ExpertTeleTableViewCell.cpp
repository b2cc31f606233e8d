/*
 * Lays out one service row and fills it from texts given by the caller plus a model that is read
 * only to pick the icon. The constructor creates the subviews without text or icon, so the row
 * stays blank until the load call. The layout pass depends on the bounds alone, not on the loaded
 * data.
 */
#include "consultation/ExpertTeleTableViewCell.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "screens/Theme.h"

namespace {
constexpr double kExpertTeleCellIconSide = 50, kArrowSide = 10;

std::shared_ptr<pf::Label> greyLabel(double size) {
    auto l = std::make_shared<pf::Label>();
    l->setTextColor(theme::hex(0x656565));
    l->setFont(pf::Font::systemFont(size));
    return l;
}
}  // namespace

ExpertTeleTableViewCell::ExpertTeleTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    contentView()->setBackgroundColor(pf::Color::whiteColor());
    headImageView_ = std::make_shared<pf::ImageView>();
    contentView()->addSubview(headImageView_);
    titleLabel_ = greyLabel(14);
    countLabel_ = greyLabel(12);
    contentView()->addSubview(titleLabel_);
    contentView()->addSubview(countLabel_);
    priceLabel_ = std::make_shared<pf::Label>();
    priceLabel_->setTextColor(theme::hex(0xFF0000));
    priceLabel_->setFont(pf::Font::systemFont(10));
    priceLabel_->setTextAlignment(pf::TextAlignment::Right);
    // Two lines let a fee text that is too wide for the 90 point column wrap once.
    priceLabel_->setNumberOfLines(2);
    contentView()->addSubview(priceLabel_);
    arrowImageView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("right_jb"));
    contentView()->addSubview(arrowImageView_);
    line_ = std::make_shared<pf::View>();
    line_->setBackgroundColor(theme::hex(0xD9D9D9));
    contentView()->addSubview(line_);
}

void ExpertTeleTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    const double W = b.width(), H = b.height();
    // Centred vertically: a row of 73 puts the icon at y = 11.5.
    headImageView_->setFrame(pf::Rect(16, (H - kExpertTeleCellIconSide) / 2, kExpertTeleCellIconSide, kExpertTeleCellIconSide));
    const double x = 16 + kExpertTeleCellIconSide + 15;
    // x is 81, so at width 320 the title is 160 - 81 = 79 wide and ends at the middle of the row.
    titleLabel_->setFrame(pf::Rect(x, 10, W / 2 - x, 25));
    // Anchored to the foot: in a row of 73 it runs from 38 to 63, below the title's 10 to 35.
    countLabel_->setFrame(pf::Rect(x, H - 10 - 25, W - 60 - x, 25));
    // The right edge falls at W - 30, which leaves 5 points before the arrow at W - 25.
    priceLabel_->setFrame(pf::Rect(W - 120, 0, 90, H));
    arrowImageView_->setFrame(pf::Rect(W - 15 - kArrowSide, (H - kArrowSide) / 2, kArrowSide, kArrowSide));
    line_->setFrame(pf::Rect(0, H - 0.5, W, 0.5));
}

void ExpertTeleTableViewCell::loadDataToViewWithTopStr(const std::string& topStr, const std::string& detailStr,
                                                       const std::string& priceStr,
                                                       const QRBDoctorQuestionModel& model, std::int64_t indexPathRow) {
    priceLabel_->setText(priceStr);
    countLabel_->setText(detailStr);
    titleLabel_->setText(topStr);
    // The row index selects the picture pair, and a value other than exactly "Y" selects the
    // notwork picture. An index besides 0 and 1 leaves the image as it was, including one set by
    // an earlier load of a reused cell.
    if (indexPathRow == 0) {
        const bool works = model.dTuwenIsWork() == "Y";
        headImageView_->setImage(pf::Image::imageNamed(works ? "tuwen_dialogue_button_big" : "tuwen_dialogue_notwork_big"));
    } else if (indexPathRow == 1) {
        const bool works = model.dteleIsWork() == "Y";
        headImageView_->setImage(pf::Image::imageNamed(works ? "tele_dialogue_button_big" : "tele_dialogue_notwork_big"));
    }
}
