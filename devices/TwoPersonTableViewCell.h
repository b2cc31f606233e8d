/*
 * Declares the list row that shows a two-user monitor's keys within the common device cell.
 */
#pragma once
// The device-list row of the two-user monitor: its two key slots.
#include <memory>
#include <string>

#include "devices/EquipmentManagerCell.h"
#include "devices/TwoPersonConnectView.h"

class TwoPersonTableViewCell : public EquipmentManagerCell {
public:
    static constexpr const char* kIdentifier = "twoPersonCell";
    TwoPersonTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "TwoPersonTableViewCell"; }
    void loadDataToView(const EquipmentModel& model);
    TwoPersonConnectView& connectView() const { return *slot_; }

private:
    // The same view that was handed to setConnectView, kept under its own type so that
    // loadDataToView can fill it.
    std::shared_ptr<TwoPersonConnectView> slot_;
};
