/*
 * Puts a two-key view into the shared device row and passes each record to both.
 */
#include "devices/TwoPersonTableViewCell.h"

TwoPersonTableViewCell::TwoPersonTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : EquipmentManagerCell(style, std::move(reuseIdentifier)) {
    slot_ = std::make_shared<TwoPersonConnectView>();
    // In the list the pictures take no touches, so no key gets selected there.
    slot_->selectPerson(1).setUserInteractionEnabled(false);
    slot_->selectPerson(2).setUserInteractionEnabled(false);
    setConnectView(slot_);
}

void TwoPersonTableViewCell::loadDataToView(const EquipmentModel& model) {
    loadDevice(model);
    slot_->loadDataWithModel(model);
}
