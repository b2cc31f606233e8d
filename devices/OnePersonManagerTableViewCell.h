#pragma once
// The device-list row of a glucose meter: its one key slot, with an arrow.
#include <memory>
#include <string>

#include "devices/EquipmentManagerCell.h"
#include "devices/OnePersonConnectView.h"

class OnePersonManagerTableViewCell : public EquipmentManagerCell {
public:
    static constexpr const char* kIdentifier = "onePersonCell";
    OnePersonManagerTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "OnePersonManagerTableViewCell"; }
    void loadDataToView(const EquipmentModel& model);
    void layoutSubviews() override;
    OnePersonConnectView& connectView() const { return *slot_; }

private:
    std::shared_ptr<OnePersonConnectView> slot_;
    std::shared_ptr<pf::ImageView> arrow_;
};
