#pragma once
// The foods of one nutrition category, titled with the category, in table order: 44-point
// rows without separators, each with a 1-point line at its foot. A food (from the list or
// from the search over the category) records the analytics event "WiKiDetail" with its
// "NutritionName" and opens its values.
#include <string>
#include <vector>

#include "encyclopedia/exam_nutrition_sport/FoodBrowseScreen.h"

class FoodListTVC : public FoodBrowseScreen {
public:
    FoodListTVC();
    std::string className() const override { return "FoodListTVC"; }
    const std::string& selectYYFL() const { return selectYYFL_; }
    void setSelectYYFL(std::string v) { selectYYFL_ = std::move(v); }
    const std::vector<std::string>& names() const { return names_; }

private:
    void buildViews() override;
    const std::vector<std::string>& searchPool() override { return names_; }
    int rowCount() const override { return int(names_.size()); }
    std::shared_ptr<pf::TableViewCell> rowCell(pf::TableView& tv, int row) override;
    double rowHeight() const override { return kResultHeight; }
    void openRow(int row) override { openResult(names_[std::size_t(row)]); }
    void openResult(const std::string& name) override;

    std::string selectYYFL_;
    std::vector<std::string> names_;
};
