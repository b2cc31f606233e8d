/*
 * Draws the member header and switches it between its signed-in and signed-out look. The
 * constructor lays the background first and then calls the same reload that later updates use.
 * That reload makes the ring, photo and name line only when they are missing, so their stacking
 * order comes from the first call.
 */
#include "personal/PersonHeaderView.h"

#include "foundation/SignedInMember.h"
#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
constexpr double kRingSide = 74;
constexpr double kPhotoSide = 64;
constexpr double kNameHeight = 20;
constexpr double kNameBottomGap = 10;

// In a band of 320 by 158 the ring of 74 lands at (123, 42) and the photo of 64 at (128, 47),
// leaving 5 of the ring visible all round.
pf::Rect centred(pf::Rect bounds, double side) {
    return pf::Rect(bounds.width() / 2 - side / 2, bounds.height() / 2 - side / 2, side, side);
}
}  // namespace

PersonHeaderView::PersonHeaderView(pf::Rect frame, bool signedIn, const SignedInMember& member) : OBView(frame) {
    background_ = std::make_shared<pf::ImageView>(bounds());
    pf::ImageDownloader::setNamedImage(*background_, "PersonTopBack");
    addSubview(background_);
    reloadUserLoginedStatusWithLoginStatus(signedIn, member);
}

void PersonHeaderView::makePhoto() {
    userIcon_ = std::make_shared<pf::ImageView>(centred(bounds(), kPhotoSide));
    // Half the side as corner radius turns the square into a circle, and clipping cuts the picture
    // to it.
    userIcon_->layer().setCornerRadius(kPhotoSide / 2);
    userIcon_->setClipsToBounds(true);
    addSubview(userIcon_);
    // A control of the same frame lies over the photo and takes its taps.
    iconControl_ = std::make_shared<pf::Control>(userIcon_->frame());
    forwardTaps(*iconControl_, &OBView::controlEvent);
    addSubview(iconControl_);
}

void PersonHeaderView::setName(const std::string& text) {
    if (!name_) {
        name_ = std::make_shared<pf::Label>(
            pf::Rect(0, bounds().height() - kNameBottomGap - kNameHeight, bounds().width(), kNameHeight));
        name_->setTextAlignment(pf::TextAlignment::Center);
        name_->setFont(pf::Font::systemFont(15));
        name_->setTextColor(pf::Color::whiteColor());
        name_->setBackgroundColor(pf::Color::clear());
        addSubview(name_);
    }
    name_->setText(text);
}

void PersonHeaderView::reloadUserLoginedStatusWithLoginStatus(bool signedIn, const SignedInMember& member) {
    if (!ring_) {
        ring_ = std::make_shared<pf::ImageView>(centred(bounds(), kRingSide));
        pf::ImageDownloader::setNamedImage(*ring_, "IconBounds");
        ring_->setBackgroundColor(pf::Color::clear());
        addSubview(ring_);
    }
    if (!userIcon_) makePhoto();
    auto placeholder = pf::Image::imageNamed("PersonDefaultIcon");
    if (signedIn) {
        const std::string url = member.portrait.value_or("");
        // The default photo stays while the picture loads, and when it cannot.
        userIcon_->setImage(placeholder);
        // Without an address no download is started and the default photo simply stays.
        if (!url.empty()) pf::ImageDownloader::setImage(*userIcon_, url, placeholder);
        setName(member.name.value_or(""));
    } else {
        // The running download is cancelled first, so a late picture of the former member cannot
        // replace the default photo.
        pf::ImageDownloader::cancel(*userIcon_);
        userIcon_->setImage(placeholder);
        setName(kSignedOutText);
    }
}
