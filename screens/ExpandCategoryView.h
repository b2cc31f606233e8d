#pragma once
// The section header of an exam-item table (20 points high): the category's name at the
// left and, in edit tables, the column titles "检查结果" and "单位" at the right, on light
// blue.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "screens/CategoryNameView.h"

class ExpandCategoryView : public pf::View {
public:
    static constexpr double kHeight = 20;

    ExpandCategoryView();
    std::string className() const override { return "ExpandCategoryView"; }

    // The name; readOrEdit true hides the column titles, false shows them.
    void loadDataToView(const std::string& name, bool readOrEdit);

    pf::Label* nameLabel() const { return nameLabel_.get(); }
    pf::Label* inputLabel() const { return inputLabel_.get(); }
    pf::Label* unitLabel() const { return unitLabel_.get(); }

    void layoutSubviews() override;

private:
    std::shared_ptr<pf::Label> nameLabel_, inputLabel_, unitLabel_;
};

// A category chip of the entry's chooser showing the category's name; tapped (when given)
// hears a tap.
std::shared_ptr<CategoryNameView> entryCategoryChip(const std::optional<std::string>& name, std::function<void()> tapped);
