/*
 * Builds and fills one row for a consulted doctor. The constructor makes the subviews once, with
 * fixed frames for those on the left; layoutSubviews places the thumb and praise count, which
 * depend on the row's width. showDoctor then overwrites the contents for whichever doctor the row
 * is to show.
 */
#include "screens/CollectExpertViewCell.h"

#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
const pf::Color kNameBlue{0.5, 0.6, 1.0, 1.0};
// Black at 30 percent opacity, so the shade depends on what lies behind the text.
const pf::Color kHospitalGrey{0, 0, 0, 0.3};
const pf::Color kPraiseRed{1, 0, 0, 1};

std::shared_ptr<pf::Label> cellLabel(pf::View& parent, pf::Rect frame, double size) {
    auto label = std::make_shared<pf::Label>(frame);
    label->setFont(pf::Font::systemFont(size));
    label->setBackgroundColor(pf::Color::clear());
    parent.addSubview(label);
    return label;
}
}  // namespace

CollectExpertViewCell::CollectExpertViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    pf::View& content = *contentView();
    faceImageView_ = std::make_shared<pf::ImageView>(pf::Rect(12, 4, 55, 55));
    // The photo fills the square without distortion and the overflow is cut: one of 110 × 165 is
    // scaled to 55 × 82.5 and clipped to 55 high.
    faceImageView_->setContentMode(pf::ContentMode::AspectFill);
    faceImageView_->setClipsToBounds(true);
    content.addSubview(faceImageView_);
    nameLabel_ = cellLabel(content, pf::Rect(84, 3, 73, 20), 13);
    nameLabel_->setTextColor(kNameBlue);
    titleLabel_ = cellLabel(content, pf::Rect(162, 3, 105, 20), 13);
    // A long department and title ("内分泌科/副主任医师") shrinks to the label rather than lose its end.
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    // The 13-point text goes down to 9.1 points at the least.
    titleLabel_->setMinimumScaleFactor(0.7);
    educationLabel_ = cellLabel(content, pf::Rect(84, 23, 73, 20), 13);
    workingLabel_ = cellLabel(content, pf::Rect(162, 23, 95, 20), 13);
    jobNameLabel_ = cellLabel(content, pf::Rect(84, 43, 200, 20), 12);
    jobNameLabel_->setTextColor(kHospitalGrey);
    goodImageView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("admire_for_old"));
    content.addSubview(goodImageView_);
    goodLabel_ = cellLabel(content, pf::Rect(0, 40, 100, 20), 12);
    goodLabel_->setTextAlignment(pf::TextAlignment::Right);
    goodLabel_->setTextColor(kPraiseRed);
}

void CollectExpertViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const double w = bounds().width();
    // At a width of 320 the thumb spans x 284 to 309 and the count's box 210 to 310.
    goodImageView_->setFrame(pf::Rect(w - 36, 13, 25, 25));
    goodLabel_->setFrame(pf::Rect(w - 110, 40, 100, 20));
}

void CollectExpertViewCell::showDoctor(const ConsultedDoctor& doctor, int photoTag) {
    // ColletcConsultView finds the photo view again by this tag when the row is tapped.
    faceImageView_->setTag(photoTag);
    pf::ImageDownloader::setImage(*faceImageView_, doctor.YSZP.value_or(""),
                                  pf::Image::imageNamed(doctor.placeholderName()));
    // A missing name or hospital sets empty text, so a reused row does not keep the previous
    // doctor's.
    nameLabel_->setText(doctor.XM.value_or(""));
    jobNameLabel_->setText(doctor.YYMC.value_or(""));
    titleLabel_->setText(doctor.departmentAndTitle());
    educationLabel_->setText(doctor.educationName());
    workingLabel_->setText(doctor.yearsOfPractice());
    goodLabel_->setText(doctor.praiseCount());
    setNeedsLayout();
}
