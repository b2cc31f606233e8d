/*
 * Lets the member keep part of a picture: the view shows it above a bar of two buttons, which lead
 * to save and retake. Both tell the delegate first and then share one way back down the navigation
 * stack. The crop rectangle is set by the constructor and by setCropRect, which keep it inside the
 * picture, so save can cut with it as it stands.
 */
#include "platform/sdk/ImageCropper.h"

#include <algorithm>

#include "platform/gfx/Screen.h"
#include "platform/sdk/MultiShotCamera.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toolbar.h"

namespace pf {

ImageCropper::ImageCropper(std::shared_ptr<Image> image) : image_(std::move(image)) {
    if (image_) crop_ = Rect(0, 0, image_->pixelWidth(), image_->pixelHeight());
}

void ImageCropper::setCropRect(Rect pixels) {
    if (!image_) return;
    // Clamps the corners rather than the size, so a rectangle hanging over an edge loses just the
    // part outside. In a 100 x 80 picture, (90, -10, 30, 50) gives corners (90, 0) and (100, 40),
    // hence the crop (90, 0, 10, 40).
    double x0 = std::clamp(pixels.x(), 0.0, double(image_->pixelWidth()));
    double y0 = std::clamp(pixels.y(), 0.0, double(image_->pixelHeight()));
    double x1 = std::clamp(pixels.x() + pixels.width(), x0, double(image_->pixelWidth()));
    double y1 = std::clamp(pixels.y() + pixels.height(), y0, double(image_->pixelHeight()));
    // With less than one pixel left either way, as for a rectangle wholly outside, the previous
    // crop stays.
    if (x1 - x0 >= 1 && y1 - y0 >= 1) crop_ = Rect(x0, y0, x1 - x0, y1 - y0);
}

void ImageCropper::viewDidLoad() {
    Size s = Screen::main().size();
    view()->setBackgroundColor(Color::black());
    auto picture = std::make_shared<ImageView>(Rect(0, 0, s.width, s.height - 44));
    picture->setImage(image_);
    picture->setContentMode(ContentMode::AspectFit);
    view()->addSubview(picture);
    auto bar = std::make_shared<Toolbar>(Rect(0, s.height - 44, s.width, 44));
    bar->setBarTintColor(Color::black());
    auto barButton = [this](const std::string& title, void (ImageCropper::*action)()) {
        auto b = std::make_shared<Button>(Rect(0, 0, 60, 44));
        b->setTitle(title, ControlState::Normal);
        b->setTitleColor(Color::whiteColor(), ControlState::Normal);
        b->setTitleColor(Color::lightGray(), ControlState::Highlighted);
        b->addTarget(
            this, [this, action](Control&) { (this->*action)(); }, ControlEvents::TouchUpInside);
        return BarButtonItem::withCustomView(b);
    };
    auto retakeItem = barButton("重拍", &ImageCropper::retake);
    auto saveItem = barButton("保存", &ImageCropper::save);
    auto space = [] { return BarButtonItem::withSystemItem(BarButtonSystemItem::FlexibleSpace); };
    bar->setItems({space(), retakeItem, space(), saveItem, space()});
    view()->addSubview(bar);
}

void ImageCropper::returnToCamera(bool shotSaved) {
    auto nav = navigationController();
    if (!nav) return;
    const auto& stack = nav->viewControllers();
    // Searches from the top down for the nearest camera; without one, a single screen is popped.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (auto* camera = dynamic_cast<MultiShotCamera*>(it->get())) {
            if (shotSaved) camera->noteShotSaved();
            nav->popToViewController(camera, false);
            return;
        }
    nav->popViewControllerAnimated(false);
}

void ImageCropper::save() {
    // The delegate or the pop may drop the last other owner, so this reference keeps the cropper
    // alive until the method returns.
    auto keep = shared_from_this();
    auto cropped = image_ ? image_->cropped(crop_) : nullptr;
    if (delegate_ && cropped) delegate_->cropperDidCrop(*this, cropped);
    returnToCamera(true);
}

void ImageCropper::retake() {
    auto keep = shared_from_this();
    if (delegate_) delegate_->cropperDidCancel(*this);
    returnToCamera(false);
}

}  // namespace pf
