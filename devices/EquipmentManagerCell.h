#pragma once
// What the two rows of the device list share: on a white panel the device's picture, its
// text (name, then "SN:…" and "最后使用时间：…" in small grey) and, under a thin line, the
// row's key slots, which take no taps themselves (a tap anywhere opens the device).
#include <memory>
#include <string>

#include "devices/EquipmentModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "devices/DevicePanelCell.h"

class EquipmentManagerCell : public DevicePanelCell {
public:
    EquipmentManagerCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    // The text of a device: name, SN and the day of its last use.
    static std::string messageText(const EquipmentModel& model);
    void layoutSubviews() override;
    pf::Label& equipmentMessageLabel() const { return *equipmentMessageLabel_; }

protected:
    void loadDevice(const EquipmentModel& model);
    void setConnectView(std::shared_ptr<pf::View> view);

    std::shared_ptr<pf::View> line_, connectView_;
    std::shared_ptr<pf::Label> equipmentMessageLabel_;
};
