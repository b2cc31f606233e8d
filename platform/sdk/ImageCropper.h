#pragma once
// The cropper that follows a shot of the multi-shot camera: the picture with the part to
// keep, over a black toolbar holding "重拍" and "保存" (white, between flexible spaces).
// "保存" hands the cropped picture to the delegate, adds one to the shot counter of the
// camera below it on the navigation stack and goes back to it without animation; "重拍"
// tells the delegate that cropping was cancelled and goes back the same way.
#include <memory>
#include <string>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ViewController.h"

namespace pf {

class ImageCropper;

class ImageCropperDelegate {
public:
    virtual ~ImageCropperDelegate() = default;
    virtual void cropperDidCrop(ImageCropper& cropper, const std::shared_ptr<Image>& image) {
        (void)cropper, (void)image;
    }
    virtual void cropperDidCancel(ImageCropper& cropper) { (void)cropper; }
};

class ImageCropper : public ViewController {
public:
    explicit ImageCropper(std::shared_ptr<Image> image);
    std::string className() const override { return "ImageCropper"; }

    ImageCropperDelegate* delegate() const { return delegate_; }
    void setDelegate(ImageCropperDelegate* d) { delegate_ = d; }
    const std::shared_ptr<Image>& image() const { return image_; }
    // The part to keep, in pixels of the picture (the whole picture at first); cut to it.
    Rect cropRect() const { return crop_; }
    void setCropRect(Rect pixels);

    void save();
    void retake();

    void viewDidLoad() override;

private:
    void returnToCamera(bool shotSaved);
    std::shared_ptr<Image> image_;
    Rect crop_;
    ImageCropperDelegate* delegate_ = nullptr;
};

}  // namespace pf
