#pragma once
// One food's values per 100 g, titled with its name: three sections, "热量及三大营养元素",
// "纤维素" (the vitamins) and "矿物质", each row a label and the value with its unit (a
// value the table lacks shows the unit alone). The button "popRoot1.png" at the bar's right
// goes back to the root of the stack. Two 10-point strips of "投影2.png" stand at the left
// edge and at x = 310.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "encyclopedia/exam_nutrition_sport/YYBKSql3.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "screens/BasesViewController.h"

class FoodDetailTVC : public BasesViewController, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    static constexpr double kHeaderHeight = 50, kRowHeight = 44, kSide = 10;
    struct Row {
        std::string label, value;
    };

    FoodDetailTVC();
    std::string className() const override { return "FoodDetailTVC"; }
    const std::string& selectYYMC() const { return selectYYMC_; }
    void setSelectYYMC(std::string v) { selectYYMC_ = std::move(v); }

    // The three sections of a food (titles and rows).
    static std::vector<std::pair<std::string, std::vector<Row>>> sectionsOf(const YYBKInfo& info);
    const std::vector<std::pair<std::string, std::vector<Row>>>& sections() const { return sections_; }
    pf::TableView* tableView() const { return table_.get(); }
    pf::Button* rootButton() const { return rootButton_.get(); }

    int numberOfSections(pf::TableView&) override { return int(sections_.size()); }
    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return kRowHeight; }
    double heightForHeader(pf::TableView&, int) override { return kHeaderHeight; }
    std::shared_ptr<pf::View> viewForHeader(pf::TableView& tv, int section) override;

private:
    void buildViews() override;

    std::string selectYYMC_;
    std::vector<std::pair<std::string, std::vector<Row>>> sections_;
    std::shared_ptr<pf::TableView> table_;
    std::shared_ptr<pf::Button> rootButton_;
};
