#pragma once
// A category of the circle categories' left column, 40 high: its name in a rounded label
// 5 in from every side, blue with white text when chosen, white with grey text otherwise.
#include <memory>
#include <string>

#include "records/CommunityCirclModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class QDCircleCategoryTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "circle_category_cellID";

    QDCircleCategoryTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "QDCircleCategoryTableViewCell"; }

    void loadDataToView(const CommunityCirclModel& category, bool selected);
    const std::shared_ptr<pf::Label>& label() const { return label_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::Label> label_;
};
