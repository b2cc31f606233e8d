/*
 * Puts a single key slot and an arrow into the shared device row, which fills its own part through
 * loadDevice() before the slot reads the same record.
 */
#include "devices/OnePersonManagerTableViewCell.h"

#include "platform/gfx/Image.h"

OnePersonManagerTableViewCell::OnePersonManagerTableViewCell(pf::TableViewCellStyle style,
                                                             std::string reuseIdentifier)
    : EquipmentManagerCell(style, std::move(reuseIdentifier)) {
    slot_ = std::make_shared<OnePersonConnectView>();
    // With interaction off, a tap on the picture does not reach the slot's recogniser, so its
    // selection flag stays unchanged here.
    slot_->personImage().setUserInteractionEnabled(false);
    arrow_ = std::make_shared<pf::ImageView>();
    arrow_->setImage(pf::Image::imageNamed("right_jb"));
    slot_->addSubview(arrow_);
    setConnectView(slot_);
}

void OnePersonManagerTableViewCell::loadDataToView(const EquipmentModel& model) {
    loadDevice(model);
    slot_->loadDataWithModel(model);
}

void OnePersonManagerTableViewCell::layoutSubviews() {
    EquipmentManagerCell::layoutSubviews();
    const pf::Rect b = slot_->bounds();
    arrow_->setFrame(pf::Rect(b.width() - 10 - 13, (b.height() - 13) / 2, 13, 13));
}
