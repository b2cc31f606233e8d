/*
 * Builds the scrolling device page and its header band in stages. makeDevicePage nests the scroll
 * view, the container and the band, and finishDevicePage must follow once the total height is
 * known, since the container starts with none. showDeviceHeader and paintDeviceAction only change
 * what existing views show, so they can run again whenever the device or the button's state
 * changes.
 */
#include "devices/DeviceHeader.h"

#include "devices/EquipmentModel.h"
#include "foundation/ui/UILabel_Attribute.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "screens/Theme.h"

DeviceHeader makeDeviceHeader(double width, const pf::Rect& pictureFrame, double messageX) {
    DeviceHeader h;
    h.view = std::make_shared<pf::View>(pf::Rect(0, 0, width, 100));
    h.view->setBackgroundColor(pf::Color::whiteColor());
    h.picture = std::make_shared<pf::ImageView>(pictureFrame);
    h.picture->setContentMode(pf::ContentMode::AspectFit);
    h.view->addSubview(h.picture);
    // The label gets what the picture side leaves over, so `messageX` must stay below `width`: 320
    // wide with the message from 120 gives 200 points.
    h.message = std::make_shared<pf::Label>(pf::Rect(messageX, 0, width - messageX, 100));
    h.message->setNumberOfLines(0);
    // Lines of two sizes: wrapped, never cut short by an estimate of how many fit.
    h.message->setLineBreakMode(pf::LineBreakMode::WordWrap);
    h.message->setFont(pf::Font::systemFont(17));
    h.message->setTextColor(theme::kBodyText);
    h.view->addSubview(h.message);
    return h;
}

void showDeviceHeader(const DeviceHeader& header, const EquipmentModel& model) {
    header.picture->setImage(pf::Image::imageNamed(model.detailImage));
    // `sn` is passed twice below, as the end of the whole text and as the part to restyle, so both
    // uses must keep the same string.
    const std::string sn = "SN号:" + model.SNCode;
    UILabel_Attribute::setAttribute(*header.message, model.name + "\n\n" + sn, sn, theme::kFaintText,
                                    pf::Font::systemFont(13));
}

DevicePage makeDevicePage(pf::View& content, const pf::Rect& pictureFrame, double messageX) {
    const pf::Rect area = content.bounds();
    const double W = area.width();
    DevicePage page;
    page.scroll = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, W, area.height()));
    content.addSubview(page.scroll);
    page.container = std::make_shared<pf::View>(pf::Rect(0, 0, W, 0));
    page.scroll->addSubview(page.container);
    page.header = makeDeviceHeader(W, pictureFrame, messageX);
    page.container->addSubview(page.header.view);
    return page;
}

void finishDevicePage(const DevicePage& page, double height) {
    // The width is read back from the container, so the one set by makeDevicePage carries through
    // and only the height changes.
    const double W = page.container->frame().width();
    page.container->setFrame(pf::Rect(0, 0, W, height));
    page.scroll->setContentSize(pf::Size{W, height});
}

void paintDeviceAction(pf::Button& button, bool active) {
    // State and colours change together, so the button never looks tappable while it is disabled.
    button.setEnabled(active);
    button.setTitleColor(active ? pf::Color::whiteColor() : theme::kBodyText, pf::ControlState::Normal);
    button.setBackgroundColor(active ? theme::kAccent : theme::kFaintText);
}
