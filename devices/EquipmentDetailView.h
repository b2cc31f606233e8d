#pragma once
// The description panel under a bound device, 50 points a row: for a glucose meter
// "描述" ("<member>的血糖仪"), then for every device "通信方式" (the GPRS picture), "单位"
// and "最后使用时间" (the day of the last use; empty when the server gave none).
#include <memory>
#include <string>
#include <vector>

#include "devices/EquipmentModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class EquipmentDetailView : public pf::View {
public:
    static constexpr double kRowHeight = 50;
    explicit EquipmentDetailView(const std::string& measureItem);
    std::string className() const override { return "EquipmentDetailView"; }

    void loadDataWithModel(const EquipmentModel& model);
    std::size_t rowCount() const { return titles_.size(); }
    void layoutSubviews() override;

    pf::Label* descriptionLabel() const { return descriptionLabel_.get(); }
    pf::Label* unitLabel() const { return unitLabel_.get(); }
    pf::Label* timeLabel() const { return timeLabel_.get(); }

private:
    void createItemViewWithTitle(const std::string& title, std::size_t index);

    struct Row {
        std::shared_ptr<pf::Label> title;
        std::shared_ptr<pf::View> value, line;
    };
    std::vector<std::string> titles_;
    std::vector<Row> rows_;
    std::shared_ptr<pf::Label> descriptionLabel_, unitLabel_, timeLabel_;
};
