/*
 * Assembles the whole header in the constructor, from back to front: picture, ring, photo, name,
 * bottom line. The order of the addSubview calls decides what covers what. Positions are computed
 * once from the frame passed in, so that frame must already have its final width and height. The
 * photo and the name hand their taps to OBView through forwardTaps, each with its own handler.
 */
#include "account/OBTopView.h"

#include "screens/Theme.h"
#include "foundation/ui/UIView_KView_expend.h"
#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
// The ring ends at 125 + 80 = 205, so 55 points of it hang below the 150-point picture. Its right
// edge is at 95, which leaves 10 points before the name at 105.
constexpr double kRingX = 15, kRingY = 125, kRingSide = 80, kRingAlpha = 0.4;
constexpr double kPhotoInset = 3, kPhotoRadius = 38;
constexpr double kNameX = 105, kNameY = 165, kNameRightGap = 10, kNameHeight = 45;
constexpr double kLineHeight = 4, kLineRise = 2;
}  // namespace

OBTopView::OBTopView(pf::Rect frame, const std::optional<std::string>& photoUrl,
                     const std::optional<std::string>& name)
    : OBView(frame) {
    const double w = frame.width(), h = frame.height();
    setBackgroundColor(pf::Color::whiteColor());

    backImageButton_ = std::make_shared<pf::Button>(pf::Rect(0, 0, w, kBackHeight));
    // The button is disabled just below and serves only as a picture, so the image is set for the
    // disabled state as well.
    pf::ImageDownloader::setNamedBackgroundImage(*backImageButton_, "PersonTopBack",
                                                 {pf::ControlState::Normal, pf::ControlState::Disabled});
    backImageButton_->setEnabled(false);
    addSubview(backImageButton_);

    // The ring is a sibling of the photo and not its parent: a view's alpha applies to its
    // subviews too, so a photo inside it would be faded to 0.4.
    auto ring = std::make_shared<pf::View>(pf::Rect(kRingX, kRingY, kRingSide, kRingSide));
    ring->setBackgroundColor(pf::Color::whiteColor());
    ring->layer().setCornerRadius(kRingSide / 2);
    ring->setClipsToBounds(true);
    ring->setAlpha(kRingAlpha);
    addSubview(ring);

    userHeadImageButton_ = std::make_shared<pf::Button>(pf::Rect(kRingX + kPhotoInset, kRingY + kPhotoInset,
                                                                 kRingSide - 2 * kPhotoInset,
                                                                 kRingSide - 2 * kPhotoInset));
    userHeadImageButton_->layer().setCornerRadius(kPhotoRadius);
    userHeadImageButton_->setClipsToBounds(true);
    pf::ImageDownloader::setBackgroundImage(*userHeadImageButton_, photoUrl.value_or(""), pf::ControlState::Normal,
                                            pf::Image::imageNamed(kPhotoPlaceholder));
    forwardTaps(*userHeadImageButton_, &OBView::controlEvent);
    addSubview(userHeadImageButton_);

    userNameBtn_ = std::make_shared<pf::Button>(pf::Rect(kNameX, kNameY, w - kNameX - kNameRightGap, kNameHeight));
    userNameBtn_->setTitle(std::string(), pf::ControlState::Normal);
    if (name && !name->empty()) userNameBtn_->setTitle(*name, pf::ControlState::Normal);
    userNameBtn_->setTitleColor(theme::kDarkText, pf::ControlState::Normal);
    userNameBtn_->setContentHorizontalAlignment(pf::ContentHorizontalAlignment::Right);
    userNameBtn_->setBackgroundColor(pf::Color::clear());
    forwardTaps(*userNameBtn_, &OBView::updateUserNameClick);
    addSubview(userNameBtn_);

    // The line starts 2 points above the bottom edge and is 4 high, so it straddles the edge: in a
    // header 230 high it runs from 228 to 232.
    addSubview(UIView_KView_expend::getImageViewUseFrame(pf::Rect(0, h - kLineRise, w, kLineHeight),
                                                         "personalLines.png"));
}
