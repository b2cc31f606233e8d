/*
 * Loads the foods of the category given by setSelectYYFL when its views are built, and uses that
 * one list both for its rows and as the pool of the search. A tap on a row and a tap on a search
 * result both end in openResult, so both record the same event and open the same screen.
 */
#include "encyclopedia/exam_nutrition_sport/FoodListTVC.h"

#include "encyclopedia/exam_nutrition_sport/FoodDetailTVC.h"
#include "encyclopedia/exam_nutrition_sport/YYBKSql3.h"
#include "platform/gfx/Screen.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

namespace {
constexpr int kFoodListLineTag = 4301;
}

FoodListTVC::FoodListTVC() : FoodBrowseScreen(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}) {}

void FoodListTVC::buildViews() {
    setBarTitle(selectYYFL_);
    // Read before addTable, so the names are there when the table gets its data source.
    names_ = YYBKSql3::YYBKSql3SaveSql3().onlySelectModelsWithYYFLName(selectYYFL_);
    addTable(false);
}

std::shared_ptr<pf::TableViewCell> FoodListTVC::rowCell(pf::TableView& tv, int row) {
    const bool inside = row >= 0 && std::size_t(row) < names_.size();
    auto cell = nameCell(tv, inside ? names_[std::size_t(row)] : "", true);
    // Cells are reused with their subviews, so the tag check keeps each at a single line.
    if (!cell->contentView()->viewWithTag(kFoodListLineTag)) {
        auto line = std::make_shared<pf::View>(pf::Rect(0, kResultHeight - 1, pf::Screen::main().size().width, 1));
        line->setBackgroundColor(pf::Color::lightGray());
        line->setTag(kFoodListLineTag);
        cell->contentView()->addSubview(line);
    }
    return cell;
}

void FoodListTVC::openResult(const std::string& name) {
    // Recorded before the check for a navigation controller, so the event does not depend on the
    // screen being pushed.
    if (auto analytics = pf::Analytics::shared()) analytics->event("WiKiDetail", pf::Dict{{"NutritionName", pf::Value(name)}});
    auto* nav = navigationController();
    if (!nav) return;
    auto detail = std::make_shared<FoodDetailTVC>();
    // Must precede the push, because the detail screen looks the food up by this name while
    // building its views.
    detail->setSelectYYMC(name);
    nav->pushViewController(detail, true);
}
