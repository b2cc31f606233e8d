/*
 * Makes new pictures from a view or from other pictures, by drawing into a bitmap context or by
 * handing the work to the image itself. Plain resizing goes through the button helper's
 * scaleImage, so its null results apply here too.
 */
#include "foundation/ui/UIImage_Crop.h"

#include <cmath>

#include "foundation/ui/UIButton_KUIButton_expend.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/View.h"

std::shared_ptr<pf::Image> UIImage_Crop::screenshotFromView(pf::View& view) {
    const pf::Size size = view.frame().size;
    // The doubled size is in points and the screen's scale multiplies it again: a 100 x 50 view at
    // scale 2 gives 400 x 200 pixels.
    pf::GraphicsContext ctx({size.width * 2, size.height * 2}, true, pf::Screen::main().scale());
    // Pending layout is settled first, or the snapshot would show old positions.
    view.layoutIfNeeded();
    view.renderInContext(ctx);
    return ctx.makeImage();
}

std::shared_ptr<pf::Image> UIImage_Crop::croppedImage(const pf::Image& image, pf::Rect rect) {
    return image.cropped(rect);
}

std::shared_ptr<pf::Image> UIImage_Crop::rotateUIImage(const pf::Image& image) { return image.uprightImage(); }

std::shared_ptr<pf::Image> UIImage_Crop::createRoundedRectImage(const std::shared_ptr<pf::Image>& image, pf::Size,
                                                                double roundRadius) {
    if (!image) return nullptr;
    // Fractions are dropped, so 100.6 becomes 100 and a side below 1 gives null.
    const double w = std::trunc(image->size().width), h = std::trunc(image->size().height);
    if (w <= 0 || h <= 0) return nullptr;
    const double r = roundRadius == 0 ? 8 : roundRadius;
    pf::GraphicsContext ctx({w, h}, false, 1);
    ctx.beginPath();
    ctx.addRoundedRect(pf::Rect(0, 0, w, h), r);
    // The clip must be set before drawing; it leaves the corners transparent.
    ctx.clip();
    ctx.drawImage(*image, pf::Rect(0, 0, w, h));
    return ctx.makeImage();
}

std::shared_ptr<pf::Image> UIImage_Crop::returnImage(const std::shared_ptr<pf::Image>& image, pf::Size size) {
    return UIButton_KUIButton_expend::scaleImage(image, size);
}

std::shared_ptr<pf::Image> UIImage_ResizeImage::resizeImage(const std::string& name) {
    auto image = pf::Image::imageNamed(name);
    if (!image) return nullptr;
    const pf::Size s = image->size();
    return image->resizableImage({s.height / 2, s.width / 2, s.height / 2, s.width / 2}, pf::Image::ResizingMode::Tile);
}

std::shared_ptr<pf::Image> UIImage_ResizeImage::scaleToSize(const std::shared_ptr<pf::Image>& image, pf::Size size) {
    return UIButton_KUIButton_expend::scaleImage(image, size);
}
