/*
 * Turns a button into a picture with a title by giving it two subviews. The create calls pick
 * picture, title colour and arrangement and go through build, which makes the subviews and
 * remembers the arrangement. The frames are worked out later, in layoutSubviews, so they follow
 * the button's size at that time.
 */
#include "screens/CollectButton.h"

#include "screens/CommunityImages.h"

namespace {
constexpr double kPicture = 20;
constexpr double kSideTitle = 40;
constexpr double kCommunityTitle = 30;
constexpr double kPostPictureTop = 5;
constexpr double kPostTitleHeight = 40;
constexpr double kTitleFont = 13;
const pf::Color kGrey = pf::Color::rgb(101, 101, 101);
}  // namespace

void CollectButton::build(const std::string& title, const std::string& imageName, pf::Color titleColour,
                          Arrangement arrangement) {
    // A second build replaces the earlier pair; without the removal the old picture and title
    // would stay under the new ones.
    if (imgView_) imgView_->removeFromSuperview();
    if (label_) label_->removeFromSuperview();
    imgView_ = std::make_shared<pf::ImageView>(CommunityImages::named(imageName));
    // Neither subview takes touches, so a tap on them is left to the button.
    imgView_->setUserInteractionEnabled(false);
    label_ = std::make_shared<pf::Label>();
    label_->setFont(pf::Font::systemFont(kTitleFont));
    label_->setTextAlignment(pf::TextAlignment::Center);
    label_->setTextColor(titleColour);
    label_->setText(title);
    label_->setUserInteractionEnabled(false);
    addSubview(imgView_);
    addSubview(label_);
    arrangement_ = arrangement;
    setNeedsLayout();
}

void CollectButton::createButton(const std::string& title, bool collect) {
    build(title, collect ? kCollected : kNotCollected, pf::Color::whiteColor(), Arrangement::SideBySide);
}

void CollectButton::createShareButton(const std::string& title) {
    build(title, kShare, pf::Color::whiteColor(), Arrangement::SideBySide);
}

void CollectButton::createCommunityButton(const std::string& title, const std::string& imageName) {
    build(title, imageName, kGrey, Arrangement::Community);
}

void CollectButton::createPostButton(const std::string& title, const std::string& imageName) {
    build(title, imageName, kGrey, Arrangement::Post);
}

void CollectButton::layoutSubviews() {
    pf::Button::layoutSubviews();
    if (!imgView_) return;
    const double w = bounds().width(), h = bounds().height();
    switch (arrangement_) {
    case Arrangement::SideBySide:
    case Arrangement::Community: {
        const double side = arrangement_ == Arrangement::Community ? kCommunityTitle : kSideTitle;
        imgView_->setFrame(pf::Rect(0, (h - kPicture) / 2, kPicture, kPicture));
        // In a button 80 × 30 the side-by-side title box is at x 40, y -5: a box higher than the
        // button overhangs it equally above and below.
        label_->setFrame(pf::Rect(w - side, (h - side) / 2, side, side));
        break;
    }
    case Arrangement::Post:
        imgView_->setFrame(pf::Rect((w - kPicture) / 2, kPostPictureTop, kPicture, kPicture));
        // At height 70 the title starts at 30, under a picture ending at 25; below height 65 the
        // two overlap.
        label_->setFrame(pf::Rect(0, h - kPostTitleHeight, w, kPostTitleHeight));
        break;
    case Arrangement::None:
        break;
    }
}
