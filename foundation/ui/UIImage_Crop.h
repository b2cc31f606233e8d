#pragma once
// Snapshots, cropping, upright redrawing, rounding and resizing of pictures.
#include <memory>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

namespace pf {
class View;
}

class UIImage_Crop {
public:
    // The view drawn at its own size into the top-left of an opaque canvas twice as big.
    static std::shared_ptr<pf::Image> screenshotFromView(pf::View& view);
    // The part in a rectangle of pixel coordinates, scale 1, same orientation.
    static std::shared_ptr<pf::Image> croppedImage(const pf::Image& image, pf::Rect rect);
    // The picture redrawn so that it stands upright.
    static std::shared_ptr<pf::Image> rotateUIImage(const pf::Image& image);
    // Clipped to a rounded rectangle of the picture's own size; radius 0 means 8.
    static std::shared_ptr<pf::Image> createRoundedRectImage(const std::shared_ptr<pf::Image>& image, pf::Size size,
                                                             double roundRadius);
    // Drawn into a canvas of that size at scale 1.
    static std::shared_ptr<pf::Image> returnImage(const std::shared_ptr<pf::Image>& image, pf::Size size);
};

class UIImage_ResizeImage {
public:
    // The named picture stretchable only in its middle row and column.
    static std::shared_ptr<pf::Image> resizeImage(const std::string& name);
    static std::shared_ptr<pf::Image> scaleToSize(const std::shared_ptr<pf::Image>& image, pf::Size size);
};
