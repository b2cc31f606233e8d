#pragma once
// The nutrition encyclopedia (营养百科), read from the food table on the phone without any
// network: the 21 categories in reversed table order, each a 72-point row with its picture
// ("1.jpg" for the first row, and so on), its name and its first three foods run together;
// a category opens its foods (FoodListTVC). The search covers every food; a result opens
// the food's values (FoodDetailTVC).
#include <memory>
#include <string>
#include <vector>

#include "encyclopedia/exam_nutrition_sport/FoodBrowseScreen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

struct FoodModel {
    std::string titleStr, detailStr, imageStr;
};

class FoodCell : public pf::TableViewCell {
public:
    static constexpr const char* kIdentifier = "FoodCellID";
    static constexpr double kHeight = 72;
    FoodCell();
    std::string className() const override { return "FoodCell"; }
    pf::ImageView* foodImageView() const { return image_.get(); }
    pf::Label* titleLabel() const { return title_.get(); }
    pf::Label* detailLabel() const { return detail_.get(); }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ImageView> image_;
    std::shared_ptr<pf::Label> title_, detail_;
};

class FoodViewController : public FoodBrowseScreen {
public:
    FoodViewController();
    std::string className() const override { return "FoodViewController"; }
    const std::vector<FoodModel>& rows() const { return rows_; }

private:
    void buildViews() override;
    const std::vector<std::string>& searchPool() override;
    int rowCount() const override { return int(rows_.size()); }
    std::shared_ptr<pf::TableViewCell> rowCell(pf::TableView& tv, int row) override;
    double rowHeight() const override { return FoodCell::kHeight; }
    void openRow(int row) override;
    void openResult(const std::string& name) override;

    std::vector<FoodModel> rows_;
    std::vector<std::string> allNames_;
    bool namesRead_ = false;
};
