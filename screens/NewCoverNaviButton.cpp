/*
 * Shows the current member as an icon over a name and swaps both when the member changes. The
 * length of the address text alone decides where the picture comes from: a named image, a relation
 * image or a download.
 */
#include "screens/NewCoverNaviButton.h"

#include <cstdio>

#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Constraints.h"
#include "platform/ui/components/ImageDownloader.h"

// Adds new subviews without removing earlier ones, so it is meant to run once per button;
// changeButtonState calls it only while a view is missing.
void NewCoverNaviButton::creatNavigationButton(const std::string& imageName, const std::string& title) {
    topImageView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed(imageName));
    addSubview(topImageView_);
    topImageView_->makeConstraints([](pf::ConstraintMaker& make) {
        make.top.equalTo(0);
        make.centerX.equalTo(0);
        make.width.height.equalTo(kIconSide);
    });
    label_ = std::make_shared<pf::Label>();
    label_->setText(title);
    label_->setFont(pf::Font::systemFont(kLabelFont));
    label_->setTextAlignment(pf::TextAlignment::Center);
    label_->setTextColor(pf::Color::whiteColor());
    addSubview(label_);
    label_->makeConstraints([](pf::ConstraintMaker& make) {
        make.bottom.equalTo(0);
        make.left.equalTo(0);
        make.right.equalTo(0);
        make.height.equalTo(kLabelHeight);
    });
    setNeedsLayout();
}

std::string NewCoverNaviButton::relationImageName(const std::string& relation) {
    // Only the first character is read. "7" ends in 07, while an empty text or "x" ends in 00.
    const char c = relation.empty() ? '0' : relation[0];
    const int number = (c >= '0' && c <= '9') ? c - '0' : 0;
    char name[40];
    std::snprintf(name, sizeof name, "relationship_type_big_%02d", number);
    return name;
}

void NewCoverNaviButton::changeButtonState(const std::string& imageName, const std::string& imageUrl,
                                           const std::string& title) {
    if (!topImageView_ || !label_) creatNavigationButton(imageName, title);
    // Counted in UTF-16 units, not bytes: a single Chinese character takes three bytes in UTF-8
    // but counts as 1 and goes to the relation branch.
    const auto length = pf::Text::utf16Length(imageUrl);
    // Stops a download for the former member from landing on top of the new picture.
    pf::ImageDownloader::cancel(*topImageView_);
    if (length == 0) {
        topImageView_->setImage(pf::Image::imageNamed(imageName));
    } else if (length == 1) {
        topImageView_->setImage(pf::Image::imageNamed(relationImageName(imageUrl)));
    } else {
        pf::ImageDownloader::setImage(*topImageView_, imageUrl, pf::Image::imageNamed(kPlaceholder));
    }
    label_->setText(title);
}
