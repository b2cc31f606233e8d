/*
 * Shows a medicine's picture beside three text lines, the last of which carries up to four
 * coloured badges in place of a value. The constructor reads the record, creates the subviews and
 * stores in shown_ which flags are set; layoutSubviews then positions everything from the width
 * and shown_ alone. A badge's hidden state and its entry in shown_ have to agree, or the row would
 * show a hole or squeeze a visible badge to no width.
 */
#include "encyclopedia/detail/YYBKDetailHeadView.h"

#include "encyclopedia/detail/EncyDetailViewController.h"
#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
constexpr double kPictureSide = 80, kPictureInset = 10, kTextGap = 15, kRowHeight = 25, kYYBKDetailHeadCaptionWidth = 40;
constexpr double kBadgeSide = 18, kBadgeGap = 2, kBadgeDrop = 5, kYYBKDetailHeadFont = 13;
const pf::Color kText = pf::Color::rgb(85, 85, 85);

struct Badge {
    const char* letter;
    std::string MedicineDetail::* field;
    pf::Color colour;
};
// Table order is the left-to-right order of the badges, and the loops index it up to kBadges.
const Badge kBadgeTable[] = {{"处", &MedicineDetail::OTC, pf::Color::rgb(72, 166, 235)},
                             {"基", &MedicineDetail::SFJY, pf::Color::rgb(83, 176, 75)},
                             {"西", &MedicineDetail::XY, pf::Color::rgb(195, 157, 47)},
                             {"保", &MedicineDetail::YB, pf::Color::rgb(206, 106, 48)}};

std::shared_ptr<pf::Label> lineLabel(const std::string& s) {
    auto label = std::make_shared<pf::Label>();
    label->setText(s);
    label->setFont(pf::Font::systemFont(kYYBKDetailHeadFont));
    label->setTextColor(kText);
    label->setBackgroundColor(pf::Color::clear());
    label->setNumberOfLines(1);
    return label;
}
}  // namespace

YYBKDetailHeadView::YYBKDetailHeadView(const MedicineDetail& model) {
    setBackgroundColor(pf::Color::whiteColor());
    picture_ = std::make_shared<pf::ImageView>();
    picture_->setContentMode(pf::ContentMode::AspectFill);
    // AspectFill can scale a non-square picture past its frame, so the overflow is cut off at the
    // 80-point square.
    picture_->setClipsToBounds(true);
    picture_->setUserInteractionEnabled(false);
    const auto placeholder = pf::Image::imageNamed("ypbk_placeholder");
    const std::string& url = model.TPLJ;
    if (url.empty()) picture_->setImage(placeholder);
    else pf::ImageDownloader::setImage(*picture_, url, placeholder);
    addSubview(picture_);
    const char* captions[] = {"名称:", "规格:", "类别:"};
    // The third value stays empty because the badges are laid over its place.
    const std::string values[] = {model.YPMC, model.GC, ""};
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        captions_[i] = lineLabel(captions[i]);
        values_[i] = lineLabel(values[i]);
        addSubview(captions_[i]);
        addSubview(values_[i]);
    }
    for (int i = 0; i < kBadges; ++i) {
        const Badge& b = kBadgeTable[i];
        auto badge = std::make_shared<pf::Label>();
        badge->setText(b.letter);
        badge->setFont(pf::Font::systemFont(kYYBKDetailHeadFont));
        badge->setTextColor(pf::Color::whiteColor());
        badge->setTextAlignment(pf::TextAlignment::Center);
        badge->setBackgroundColor(b.colour);
        // Half the 18-point side, 9, turns the square into a circle, so layoutSubviews has to use
        // the same side.
        badge->layer().setCornerRadius(kBadgeSide / 2);
        badge->setClipsToBounds(true);
        shown_[std::size_t(i)] = EncyDetailViewController::flagOf(model.*b.field) != 0;
        badge->setHidden(!shown_[std::size_t(i)]);
        badges_[std::size_t(i)] = badge;
        addSubview(badge);
    }
}

void YYBKDetailHeadView::layoutSubviews() {
    pf::View::layoutSubviews();
    const double w = bounds().width();
    picture_->setFrame(pf::Rect(kPictureInset, kPictureInset, kPictureSide, kPictureSide));
    // 10 + 80 + 15 puts the captions at 105 and the values at 145; in a 320-point view the values
    // are 175 wide.
    const double left = picture_->frame().maxX() + kTextGap;
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        const double top = kPictureInset + double(i) * kRowHeight;
        captions_[i]->setFrame(pf::Rect(left, top, kYYBKDetailHeadCaptionWidth, kRowHeight));
        values_[i]->setFrame(pf::Rect(left + kYYBKDetailHeadCaptionWidth, top, w - left - kYYBKDetailHeadCaptionWidth, kRowHeight));
    }
    const pf::Rect kind = captions_[2]->frame();
    double x = kind.maxX() + kBadgeGap;
    for (int i = 0; i < kBadges; ++i) {
        // With all four shown the badges start at 147, 167, 187 and 207. With the second hidden, x
        // moves only by the gap there and the third starts at 169.
        const double width = shown_[std::size_t(i)] ? kBadgeSide : 0;
        badges_[std::size_t(i)]->setFrame(pf::Rect(x, kind.y() + kBadgeDrop, width, kBadgeSide));
        x += width + kBadgeGap;
    }
}
