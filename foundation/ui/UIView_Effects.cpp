/*
 * Lays two tagged subviews over a view and finds them again by tag to remove them.
 */
#include "foundation/ui/UIView_Effects.h"

#include "platform/ui/ImageView.h"

void UIView_Effects::blur(pf::View& view) {
    // Taken before the overlays are added, so that they are not in the picture.
    auto snapshot = view.snapshotImage(1);
    auto picture = std::make_shared<pf::ImageView>(view.bounds());
    picture->setTag(kBlurTag);
    if (snapshot) picture->setImage(snapshot->blurred(2));
    view.addSubview(picture);
    auto veil = std::make_shared<pf::View>(view.bounds());
    veil->setTag(kVeilTag);
    veil->setBackgroundColor(pf::Color::whiteColor().withAlpha(0.9));
    view.addSubview(veil);
}

void UIView_Effects::unBlur(pf::View& view) {
    // Loops over a copy, since removing a subview changes the view's own list.
    for (auto& sub : std::vector<std::shared_ptr<pf::View>>(view.subviews()))
        if (sub->tag() == kBlurTag || sub->tag() == kVeilTag) sub->removeFromSuperview();
}
