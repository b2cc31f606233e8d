#pragma once
// The rows of the management list: on a white panel the device's picture, its text (name,
// then "SN:…" and "最后使用时间：…" in small grey) and, under a thin line, its key slots,
// which take no taps themselves (a tap anywhere opens the device). OnePersonManager-
// TableViewCell shows the one key of a glucose meter with an arrow; TwoPersonTableViewCell
// the two keys of the monitor.
#include <memory>
#include <string>

#include "devices/EquipmentModel.h"
#include "devices/PersonConnectViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class EquipmentManagerCell : public pf::TableViewCell {
public:
    EquipmentManagerCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    // The text of a device: name, SN and the day of its last use.
    static std::string messageText(const EquipmentModel& model);
    void layoutSubviews() override;
    pf::Label& equipmentMessageLabel() const { return *equipmentMessageLabel_; }

protected:
    void loadDevice(const EquipmentModel& model);
    void setConnectView(std::shared_ptr<pf::View> view);

    std::shared_ptr<pf::View> panel_, line_, connectView_;
    std::shared_ptr<pf::ImageView> headImageView_;
    std::shared_ptr<pf::Label> equipmentMessageLabel_;
};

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

class TwoPersonTableViewCell : public EquipmentManagerCell {
public:
    static constexpr const char* kIdentifier = "twoPersonCell";
    TwoPersonTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "TwoPersonTableViewCell"; }
    void loadDataToView(const EquipmentModel& model);
    TwoPersonConnectView& connectView() const { return *slot_; }

private:
    std::shared_ptr<TwoPersonConnectView> slot_;
};
