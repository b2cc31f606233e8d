#pragma once
// The white band at the top of the binding and detail screens: the product's picture on the
// left and its message (name, SN, hints in two sizes) wrapped beside it.
#include <memory>

#include "platform/gfx/Geometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class EquipmentModel;

struct DeviceHeader {
    std::shared_ptr<pf::View> view;
    std::shared_ptr<pf::ImageView> picture;
    std::shared_ptr<pf::Label> message;
};

// A band `width` wide and 100 high, the picture at `pictureFrame`, the message from `messageX`
// to the right edge.
DeviceHeader makeDeviceHeader(double width, const pf::Rect& pictureFrame, double messageX);

// Shows the product's picture and its name over its SN number (the SN in the smaller, fainter
// type) in the band.
void showDeviceHeader(const DeviceHeader& header, const EquipmentModel& model);

// The scrolling page of both screens: a scroll view over the whole of the screen's content
// area down to its foot (nothing lies below it, so on a 568-point phone the binding hint's
// last line and the detail's button show unscrolled), one container in it, and the header
// band at the container's top.
struct DevicePage {
    std::shared_ptr<pf::ScrollView> scroll;
    std::shared_ptr<pf::View> container;
    DeviceHeader header;
};
DevicePage makeDevicePage(pf::View& content, const pf::Rect& pictureFrame, double messageX);
// Sizes the container and the scrolled area to end at `height`.
void finishDevicePage(const DevicePage& page, double height);

// The wide action button at the foot of the page: accent and white words while it can be
// tapped, faint and dark words while not.
void paintDeviceAction(pf::Button& button, bool active);
