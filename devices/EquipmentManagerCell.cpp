/*
 * Draws the part that the device rows have in common: picture, text, dividing line and a place for
 * the key slots. loadDevice fills the picture and text, while setConnectView takes the slots from
 * the derived cell and may be left uncalled, since layout skips a null view. The base class sizes
 * the panel, and everything here is placed in the panel's coordinates.
 */
#include "devices/EquipmentManagerCell.h"

#include "devices/DeviceBindings.h"
#include "foundation/ui/UILabel_Attribute.h"
#include "platform/gfx/Image.h"
#include "screens/Theme.h"

EquipmentManagerCell::EquipmentManagerCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : DevicePanelCell(style, std::move(reuseIdentifier)) {
    equipmentMessageLabel_ = std::make_shared<pf::Label>();
    equipmentMessageLabel_->setNumberOfLines(0);
    // Lines of two sizes: wrapped, never cut short by an estimate of how many fit.
    equipmentMessageLabel_->setLineBreakMode(pf::LineBreakMode::WordWrap);
    equipmentMessageLabel_->setFont(pf::Font::systemFont(15));
    equipmentMessageLabel_->setTextColor(theme::kBodyText);
    line_ = std::make_shared<pf::View>();
    line_->setBackgroundColor(theme::kScreenBackground);
    panel_->addSubview(equipmentMessageLabel_);
    panel_->addSubview(line_);
}

std::string EquipmentManagerCell::messageText(const EquipmentModel& model) {
    // The blank lines make this five lines: name, blank, SN, blank, last use.
    return model.name + " \n\nSN:" + model.SNCode + "\n\n最后使用时间：" + device_bindings::dayOf(model.time);
}

void EquipmentManagerCell::loadDevice(const EquipmentModel& model) {
    headImageView_->setImage(pf::Image::imageNamed(model.detailImage));
    const std::string day = device_bindings::dayOf(model.time);
    // The second text picks out the part to restyle and repeats the end of messageText word for
    // word, so a change to the wording there must be made here too.
    UILabel_Attribute::setAttribute(*equipmentMessageLabel_, messageText(model),
                                    "SN:" + model.SNCode + "\n\n最后使用时间：" + day, theme::kFaintText,
                                    pf::Font::systemFont(12));
}

void EquipmentManagerCell::setConnectView(std::shared_ptr<pf::View> view) {
    connectView_ = std::move(view);
    panel_->addSubview(connectView_);
}

void EquipmentManagerCell::layoutSubviews() {
    // The base class goes first because it sets the panel's frame, whose bounds are read next.
    DevicePanelCell::layoutSubviews();
    const double w = panel_->bounds().width(), h = panel_->bounds().height();
    headImageView_->setFrame(pf::Rect(5, 5, 90, 90));
    // The picture ends at 95, so the text starts at 120; in a panel 320 wide the label is 320 - 10
    // - 120 = 190 points wide.
    const double textX = headImageView_->frame().maxX() + 25;
    // The five lines need a little more than the 95 points under the 5-point margin here:
    // the label takes the margin too and ends where it would.
    equipmentMessageLabel_->setFrame(pf::Rect(textX, 0, w - 10 - textX, 100));
    const double bottom = equipmentMessageLabel_->frame().maxY();
    // The line covers 99.5 to 100 and the slots take the rest: a panel 195 high leaves them 95
    // points.
    line_->setFrame(pf::Rect(0, bottom - 0.5, w, 0.5));
    if (connectView_) connectView_->setFrame(pf::Rect(0, bottom, w, h - bottom));
}
