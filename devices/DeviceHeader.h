#pragma once
// The white band at the top of the binding and detail screens: the product's picture on the
// left and its message (name, SN, hints in two sizes) wrapped beside it.
#include <memory>

#include "platform/gfx/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

struct DeviceHeader {
    std::shared_ptr<pf::View> view;
    std::shared_ptr<pf::ImageView> picture;
    std::shared_ptr<pf::Label> message;
};

// A band `width` wide and 100 high, the picture at `pictureFrame`, the message from `messageX`
// to the right edge.
DeviceHeader makeDeviceHeader(double width, const pf::Rect& pictureFrame, double messageX);
