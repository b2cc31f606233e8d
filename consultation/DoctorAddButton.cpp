/*
 * Adds an icon and a title to a button and places both on every layout; a layout that comes before
 * createCustomButton finds neither and leaves them out.
 */
#include "consultation/DoctorAddButton.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"

namespace {
constexpr double kIconSide = 18, kIconLeft = 18;
}

void DoctorAddButton::createCustomButton(const std::string& title, const std::string& imageName) {
    imgView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed(imageName));
    // Icon and title both decline touches, so that a tap on them counts for the button.
    imgView_->setUserInteractionEnabled(false);
    addSubview(imgView_);
    label_ = std::make_shared<pf::Label>();
    label_->setText(title);
    label_->setTextColor(pf::Color::whiteColor());
    label_->setFont(pf::Font::systemFont(14));
    label_->setTextAlignment(pf::TextAlignment::Center);
    label_->setUserInteractionEnabled(false);
    addSubview(label_);
    setNeedsLayout();
}

void DoctorAddButton::layoutSubviews() {
    pf::Button::layoutSubviews();
    const pf::Rect b = bounds();
    if (imgView_) imgView_->setFrame(pf::Rect(kIconLeft, (b.height() - kIconSide) / 2, kIconSide, kIconSide));
    // The title starts at 36 and stops 10 short of the right edge: 154 wide in a button of 200.
    const double x = kIconLeft + kIconSide;
    if (label_) label_->setFrame(pf::Rect(x, 0, b.width() - x - 10, b.height()));
}
