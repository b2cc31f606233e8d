#pragma once
// A row of the device catalogue: on a white panel the device's picture, its name, its
// one-line description and a small blue button, "添加" when the account has bound the
// product and "绑定" otherwise, which hands the row's record to the handler.
#include <functional>
#include <memory>

#include "devices/EquipmentModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "devices/DevicePanelCell.h"

class QDEquipmentTableViewCell : public DevicePanelCell {
public:
    static constexpr const char* kIdentifier = "equipmentCellID";
    QDEquipmentTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "QDEquipmentTableViewCell"; }

    void loadDataWithModel(const EquipmentModel& model, std::function<void(const EquipmentModel&)> block);
    void layoutSubviews() override;

    pf::Button& selectButton() const { return *selectButton_; }

private:
    std::shared_ptr<pf::Label> mainLabel_, detailLabel_;
    std::shared_ptr<pf::Button> selectButton_;
    EquipmentModel equipModel_;
    std::function<void(const EquipmentModel&)> connectBlock_;
};
