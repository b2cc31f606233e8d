/*
 * Makes the parts of a key slot and switches its member picture between the free, taken and bound
 * looks. The slot views call the makers once while they are built and the show functions on each
 * load, so the show functions work on a picture that still carries the previous state's image,
 * radius and perhaps a running download.
 */
#include "devices/PersonSlot.h"

#include <cstdio>

#include "devices/DeviceBindings.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/components/ImageDownloader.h"

namespace person_slot {

std::shared_ptr<pf::ImageView> imageView(const char* name) {
    auto v = std::make_shared<pf::ImageView>(pf::Rect(0, 0, kPicture, kPicture));
    if (name) v->setImage(pf::Image::imageNamed(name));
    return v;
}

std::shared_ptr<pf::View> ring(pf::Color colour) {
    auto v = std::make_shared<pf::View>(pf::Rect(0, 0, kRing, kRing));
    v->setBackgroundColor(colour);
    v->layer().setCornerRadius(kRing / 2);
    v->setClipsToBounds(true);
    v->setHidden(true);
    return v;
}

std::shared_ptr<pf::ImageView> memberPicture(std::function<void()> onTap) {
    auto v = imageView(nullptr);
    v->layer().setCornerRadius(kPicture / 2);
    v->setClipsToBounds(true);
    v->setContentMode(pf::ContentMode::AspectFill);
    v->setUserInteractionEnabled(true);
    // The recogniser keeps its own copy of onTap, so whatever the callback captures has to stay
    // valid as long as the picture can be tapped.
    v->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>([onTap](pf::GestureRecognizer&) { onTap(); }));
    return v;
}

bool taken(const std::string& flag) { return device_bindings::integerOf(flag) != 0; }

void showFree(pf::ImageView& picture) {
    // Cancelling before the image is set keeps a late download for an earlier member from covering
    // it.
    pf::ImageDownloader::cancel(picture);
    picture.setImage(pf::Image::imageNamed("equipment_person_unselect"));
    picture.layer().setCornerRadius(0);
}

void showTaken(pf::ImageView& picture) {
    pf::ImageDownloader::cancel(picture);
    picture.setImage(pf::Image::imageNamed("morentouxiang"));
    picture.layer().setCornerRadius(kPicture / 2);
    picture.setUserInteractionEnabled(false);
}


std::string relationPictureName(const std::string& pictureText) {
    // One UTF-16 unit means a relation number, so "7" becomes "relationship_type_big_07"; a longer
    // or empty text yields an empty name, which sends showPicture() on to its other cases.
    if (pf::Text::utf16Length(pictureText) != 1) return {};
    char name[40];
    std::snprintf(name, sizeof name, "relationship_type_big_%02lld", device_bindings::integerOf(pictureText));
    return name;
}

void showPicture(pf::ImageView& view, const std::string& pictureText) {
    // Needed after showFree(), which squares the corners of the same view.
    view.layer().setCornerRadius(kPicture / 2);
    const std::string local = relationPictureName(pictureText);
    if (!local.empty()) {
        pf::ImageDownloader::cancel(view);
        view.setImage(pf::Image::imageNamed(local));
        return;
    }
    auto placeholder = pf::Image::imageNamed("morentouxiang");
    if (pictureText.empty()) {
        pf::ImageDownloader::cancel(view);
        view.setImage(placeholder);
        return;
    }
    pf::ImageDownloader::setImage(view, pictureText, placeholder);
}

}  // namespace person_slot
