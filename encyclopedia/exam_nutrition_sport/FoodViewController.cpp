/*
 * Builds the category rows once from the food store and hands them to the shared browse screen,
 * which adds the search. The names for the search are read apart from the rows, on the first
 * search, and kept from then on. A row leads to the list of its category, while a search result
 * skips that list and goes straight to the food.
 */
#include "encyclopedia/exam_nutrition_sport/FoodViewController.h"

#include <algorithm>

#include "encyclopedia/exam_nutrition_sport/FoodDetailTVC.h"
#include "encyclopedia/exam_nutrition_sport/FoodListTVC.h"
#include "encyclopedia/exam_nutrition_sport/YYBKSql3.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"

namespace {
const pf::Color kFoodGreyText = pf::Color::rgb(101, 101, 101);
constexpr double kPicture = 56, kFoodInset = 10;
}  // namespace

FoodCell::FoodCell() : pf::TableViewCell(pf::TableViewCellStyle::Default, kIdentifier) {
    image_ = std::make_shared<pf::ImageView>();
    image_->layer().setCornerRadius(6);
    // Without clipping the picture would be drawn over its rounded corners.
    image_->setClipsToBounds(true);
    title_ = std::make_shared<pf::Label>();
    title_->setFont(pf::Font::systemFont(15));
    title_->setTextColor(kFoodGreyText);
    detail_ = std::make_shared<pf::Label>();
    detail_->setFont(pf::Font::systemFont(13));
    detail_->setTextColor(kFoodGreyText);
    // The category's foods are drawn smaller to be read whole in the row's one line
    // ("小麦粉(富强粉，特一粉)小麦粉(标准粉)稻米" needs 252 points of the 201 at 13 points).
    detail_->setAdjustsFontSizeToFitWidth(true);
    // Lets the text shrink to 9.1 points at the least. The example above needs 201 / 252, about
    // 0.8, so it fits at roughly 10.4 points.
    detail_->setMinimumScaleFactor(0.7);
    // The casts give the list one element type, which a braced list in a loop needs.
    for (const auto& v : {std::static_pointer_cast<pf::View>(image_), std::static_pointer_cast<pf::View>(title_),
                          std::static_pointer_cast<pf::View>(detail_)})
        contentView()->addSubview(v);
    setAccessoryType(pf::TableViewCellAccessoryType::DisclosureIndicator);
}

void FoodCell::layoutSubviews() {
    // Runs first so that the content view has its current size when it is read below.
    pf::TableViewCell::layoutSubviews();
    const pf::Rect area = contentView()->bounds();
    // Centred in height: (72 - 56) / 2 leaves 8 points above and below in a 72-point row.
    image_->setFrame(pf::Rect(kFoodInset, (area.height() - kPicture) / 2, kPicture, kPicture));
    // The texts start at 10 + 56 + 10 = 76. A content width of 287 leaves them 287 - 76 - 10 = 201
    // points; the lower bound 0 keeps a cell not yet given a size from getting a negative width.
    const double left = kFoodInset + kPicture + kFoodInset, width = std::max(0.0, area.width() - left - kFoodInset);
    title_->setFrame(pf::Rect(left, 14, width, 20));
    detail_->setFrame(pf::Rect(left, 40, width, 18));
}

FoodViewController::FoodViewController()
    : FoodBrowseScreen(ScreenBar{.title = "营养百科", .stackBar = ScreenBar::StackBar::Shown}) {}

void FoodViewController::buildViews() {
    auto& store = YYBKSql3::YYBKSql3SaveSql3();
    auto categories = store.onlySelectAllYYFL();
    // Reversed before the numbering, so "1.jpg" belongs to the last category of the store's
    // answer. A change of the order here also changes which picture each category gets.
    std::reverse(categories.begin(), categories.end());
    int i = 0;
    for (const auto& category : categories)
        rows_.push_back({category, store.onlySelectOneYYFLName(category, 3), std::to_string(++i) + ".jpg"});
    addTable(true);
}

const std::vector<std::string>& FoodViewController::searchPool() {
    // searchPool is called on each change of the typed text. The flag, and not a test for an empty
    // list, marks the read as done, so an empty answer is not read again either.
    if (!namesRead_) {
        allNames_ = YYBKSql3::YYBKSql3SaveSql3().selectAllYYFLName();
        namesRead_ = true;
    }
    return allNames_;
}

std::shared_ptr<pf::TableViewCell> FoodViewController::rowCell(pf::TableView& tv, int row) {
    // The cast gives null both when no cell waits for reuse and when the waiting one is of another
    // type; a new cell is made in either case.
    auto reused = std::dynamic_pointer_cast<FoodCell>(tv.dequeueReusableCellWithIdentifier(FoodCell::kIdentifier));
    auto cell = reused ? reused : std::make_shared<FoodCell>();
    if (row >= 0 && std::size_t(row) < rows_.size()) {
        const FoodModel& model = rows_[std::size_t(row)];
        cell->foodImageView()->setImage(pf::Image::imageNamed(model.imageStr));
        cell->titleLabel()->setText(model.titleStr);
        cell->detailLabel()->setText(model.detailStr);
    }
    return cell;
}

void FoodViewController::openRow(int row) {
    auto* nav = navigationController();
    if (!nav) return;
    auto list = std::make_shared<FoodListTVC>();
    // Indexed without a check: didSelectRow of the base class has already compared the row with
    // rowCount().
    list->setSelectYYFL(rows_[std::size_t(row)].titleStr);
    nav->pushViewController(list, true);
}

void FoodViewController::openResult(const std::string& name) {
    auto* nav = navigationController();
    if (!nav) return;
    auto detail = std::make_shared<FoodDetailTVC>();
    detail->setSelectYYMC(name);
    nav->pushViewController(detail, true);
}
