/*
 * Lays out an image and a title side by side under one button that covers the whole view. The
 * title is measured first because both positions depend on its width. Taps on the button are
 * forwarded to OBView::controlEvent.
 */
#include "family/OBMoreHospView.h"

#include "foundation/ui/VKNCommonUtil.h"
#include "platform/gfx/Image.h"

namespace {
// The type of the hospital rows above it: the link reads as one of the list.
constexpr double kFontSize = 16;
constexpr double kImageWidth = 30, kImageHeight = 8, kSpace = 5, kSlack = 40;
}  // namespace

OBMoreHospView::OBMoreHospView(pf::Rect frame, const std::string& title, const std::string& imageName)
    : OBView(frame) {
    setBackgroundColor(pf::Color::whiteColor());
    const pf::Font font = pf::Font::systemFont(kFontSize);
    const double w = VKNCommonUtil::widthWithString(title, font);
    // With a frame 375 wide and a title of 100, x is (375 - 100 - 5 - 30 - 40) / 2 = 100 and the
    // title starts at 135; kSlack puts the pair 20 left of centre.
    const double x = (frame.width() - w - kSpace - kImageWidth - kSlack) / 2;
    imageView_ = std::make_shared<pf::ImageView>(
        pf::Rect(x, (frame.height() - kImageHeight) / 2, kImageWidth, kImageHeight));
    imageView_->setImage(pf::Image::imageNamed(imageName));
    addSubview(imageView_);
    titleLabel_ = std::make_shared<pf::Label>(pf::Rect(x + kImageWidth + kSpace, 0, w, frame.height()));
    titleLabel_->setText(title);
    titleLabel_->setTextColor(pf::Color::black());
    titleLabel_->setFont(font);
    titleLabel_->setBackgroundColor(pf::Color::clear());
    addSubview(titleLabel_);
    button_ = std::make_shared<pf::Button>(pf::Rect(0, 0, frame.width(), frame.height()), pf::ButtonType::Custom);
    forwardTaps(*button_, &OBView::controlEvent);
    // Added last, so it lies above the image and the label and takes the taps on them.
    addSubview(button_);
}
