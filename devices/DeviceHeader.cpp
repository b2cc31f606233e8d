#include "devices/DeviceHeader.h"

#include "platform/gfx/Font.h"
#include "screens/Theme.h"

DeviceHeader makeDeviceHeader(double width, const pf::Rect& pictureFrame, double messageX) {
    DeviceHeader h;
    h.view = std::make_shared<pf::View>(pf::Rect(0, 0, width, 100));
    h.view->setBackgroundColor(pf::Color::whiteColor());
    h.picture = std::make_shared<pf::ImageView>(pictureFrame);
    h.picture->setContentMode(pf::ContentMode::AspectFit);
    h.view->addSubview(h.picture);
    h.message = std::make_shared<pf::Label>(pf::Rect(messageX, 0, width - messageX, 100));
    h.message->setNumberOfLines(0);
    // Lines of two sizes: wrapped, never cut short by an estimate of how many fit.
    h.message->setLineBreakMode(pf::LineBreakMode::WordWrap);
    h.message->setFont(pf::Font::systemFont(17));
    h.message->setTextColor(theme::kBodyText);
    h.view->addSubview(h.message);
    return h;
}
