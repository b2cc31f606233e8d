/*
 * Passes a tap on a cell's control to the cell's delegate, with the control's tag and the stored
 * model.
 */
#include "screens/OBTableViewCell.h"

OBTableViewCell::OBTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {}

void OBTableViewCell::controlEvent(pf::Control& sender) { View_Index_Model(*this, sender.tag(), model_); }

// Virtual, so a subclass can take the taps that controlEvent sends here.
void OBTableViewCell::View_Index_Model(pf::View& view, std::int64_t index, const std::any& model) {
    if (auto* d = OBdelegate()) d->OBView_Index_Model(view, index, model);
}
