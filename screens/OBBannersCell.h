#pragma once
// The banner row of the cell family: 170 points high for any model, made afresh for
// every row (never reused). It only stores its banner views, their titles and the
// cycling scroll view that shows them.
#include <memory>
#include <string>
#include <vector>

#include "screens/OBTableViewCell.h"
#include "foundation/ui/CycleScrollView.h"

class OBBannersCell : public OBTableViewCell {
public:
    static constexpr bool kReusable = false;
    static constexpr double kHeight = 170;
    using OBTableViewCell::OBTableViewCell;
    std::string className() const override { return "OBBannersCell"; }

    static double viewHeightModel(const std::any& model) {
        (void)model;
        return kHeight;
    }
    // Keeps the model as the cell's model.
    void setCellModel(const std::any& model) override { setModel(model); }

    std::vector<std::shared_ptr<pf::View>>& viewsArray() { return viewsArray_; }
    void setViewsArray(std::vector<std::shared_ptr<pf::View>> v) { viewsArray_ = std::move(v); }
    std::vector<std::string>& titleArray() { return titleArray_; }
    void setTitleArray(std::vector<std::string> t) { titleArray_ = std::move(t); }
    const std::shared_ptr<CycleScrollView>& mainScorllView() const { return mainScorllView_; }
    void setMainScorllView(std::shared_ptr<CycleScrollView> v) { mainScorllView_ = std::move(v); }

private:
    std::vector<std::shared_ptr<pf::View>> viewsArray_;
    std::vector<std::string> titleArray_;
    std::shared_ptr<CycleScrollView> mainScorllView_;
};
