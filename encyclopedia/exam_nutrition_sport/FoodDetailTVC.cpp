/*
 * Looks up one food by its name and lays its values out as titled sections of label and value
 * texts. The name has to be set before buildViews runs, which reads the record once into
 * sections_; the counts, cells and headers of the table are then all answered from sections_. When
 * no record is found sections_ stays empty, and the table shows no sections.
 */
#include "encyclopedia/exam_nutrition_sport/FoodDetailTVC.h"

#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"

namespace {
const pf::Color kFoodDetailGreyText = pf::Color::rgb(101, 101, 101);
const pf::Color kFoodDetailGreyBackground = pf::Color::rgb(239, 239, 239);
constexpr double kStripX = 310;
// Finds the foot line again inside a reused cell.
constexpr int kLineTag = 4302;

// One row of a section: the label shown, the column its value is read from, and the unit put
// straight after the value. A space between them must be part of the unit: a value "12" gives
// "12大卡" with "大卡" but "12 克" with " 克".
struct Field {
    const char* label;
    const char* column;
    const char* unit;
};
// The order here is the order of the rows on screen, as in the two tables below.
const Field kEnergy[] = {{"热量", "rl", "大卡"},     {"蛋白质", "dbz", " 克"},     {"脂肪", "zf", " 克"},
                         {"碳水化合物", "tshhw", " 克"}, {"胆固醇", "dgc", "毫克"}, {"膳食纤维", "ssqw", " 克"}};
const Field kVitamins[] = {{"维生素A", "wssA", "微克"}, {"维生素C", "wssC", "毫克"}, {"维生素E", "wssE", "毫克"},
                           {"核黄素", "hhs", "毫克"},   {"胡萝卜素", "hlbs", "微克"}, {"烟酸", "ys", "毫克"},
                           {"硫胺素", "las", "毫克"}};
const Field kMinerals[] = {{"钙", "Gai", "毫克"}, {"铁", "Tie", "毫克"}, {"磷", "Lin", "毫克"},  {"钾", "Jia", "毫克"},
                           {"钠", "Na", "毫克"},  {"铜", "Tong", "毫克"}, {"镁", "Mei", "毫克"}, {"锌", "Xin", "毫克"},
                           {"硒", "Xi", "微克"},  {"锰", "Meng", "毫克"}};

// The length N is deduced from the array, so a field added to a table becomes a row with no count
// to update.
template <std::size_t N>
std::vector<FoodDetailTVC::Row> rowsOf(const YYBKInfo& info, const Field (&fields)[N]) {
    std::vector<FoodDetailTVC::Row> out;
    for (const Field& f : fields) out.push_back({f.label, info.column(f.column) + f.unit});
    return out;
}

std::shared_ptr<pf::View> line(double y, double w) {
    auto v = std::make_shared<pf::View>(pf::Rect(0, y, w, 1));
    v->setBackgroundColor(pf::Color::lightGray());
    return v;
}
}  // namespace

FoodDetailTVC::FoodDetailTVC() : BasesViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}) {}

std::vector<std::pair<std::string, std::vector<FoodDetailTVC::Row>>> FoodDetailTVC::sectionsOf(const YYBKInfo& info) {
    return {{"热量及三大营养元素", rowsOf(info, kEnergy)}, {"纤维素", rowsOf(info, kVitamins)},
            {"矿物质", rowsOf(info, kMinerals)}};
}

void FoodDetailTVC::buildViews() {
    setBarTitle(selectYYMC_);
    rootButton_ = std::make_shared<pf::Button>(pf::Rect(0, 0, 64, 44));
    rootButton_->setImage(pf::Image::imageNamed("popRoot1.png"), pf::ControlState::Normal);
    rootButton_->addTarget(this, [this](pf::Control&) { goToRoot(); }, pf::ControlEvents::TouchUpInside);
    navigationItem().setRightBarButtonItem(pf::BarButtonItem::withCustomView(rootButton_));

    // Has to come before the table gets its data source, so that its first questions are answered
    // from the loaded sections.
    if (auto info = YYBKSql3::YYBKSql3SaveSql3().onlySelectModelsWithYYMCName(selectYYMC_)) sections_ = sectionsOf(*info);
    const pf::Rect area = contentView()->bounds();
    view()->setBackgroundColor(kFoodDetailGreyBackground);
    contentView()->setBackgroundColor(kFoodDetailGreyBackground);
    // Leaves kSide free on both sides for the strips: an area 320 points wide gives a table 300
    // wide starting at x = 10.
    table_ = std::make_shared<pf::TableView>(pf::Rect(kSide, 0, area.width() - 2 * kSide, area.height()));
    table_->setAutoresizingMask(pf::Autoresizing::FlexibleHeight);
    table_->setBackgroundColor(kFoodDetailGreyBackground);
    table_->setBounces(true);
    table_->setShowsVerticalScrollIndicator(false);
    table_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    table_->setDataSource(this);
    table_->setDelegate(this);
    contentView()->addSubview(table_);
    const auto shadow = pf::Image::imageNamed("投影2.png");
    for (double x : {0.0, kStripX}) {
        // With insets of 1 point the border of the picture is kept and its middle is repeated, so
        // the strip can take the full height without being stretched. Without the picture the
        // strip is an empty view.
        auto strip = std::make_shared<pf::ImageView>(
            shadow ? shadow->resizableImage(pf::EdgeInsets{1, 1, 1, 1}, pf::Image::ResizingMode::Tile) : nullptr);
        strip->setFrame(pf::Rect(x, 0, kSide, area.height()));
        strip->setAutoresizingMask(pf::Autoresizing::FlexibleHeight);
        contentView()->addSubview(strip);
    }
}

int FoodDetailTVC::numberOfRows(pf::TableView&, int section) {
    // A section out of range counts 0 rows, and cellForRow relies on that.
    return section >= 0 && std::size_t(section) < sections_.size() ? int(sections_[std::size_t(section)].second.size()) : 0;
}

std::shared_ptr<pf::TableViewCell> FoodDetailTVC::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto cell = tv.dequeueReusableCellWithIdentifier("FoodValueCell");
    if (!cell) {
        cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Value1, "FoodValueCell");
        cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
        cell->textLabel()->setTextColor(kFoodDetailGreyText);
        // Made with the cell and not per row, so reuse does not pile up lines. It fills the last
        // point of the row, y = 43 of 44.
        auto foot = line(kRowHeight - 1, tv.bounds().width());
        foot->setTag(kLineTag);
        cell->contentView()->addSubview(foot);
    }
    const int rows = numberOfRows(tv, path.section);
    // Also covers a bad section: rows is then 0, no row passes, and sections_ is not indexed.
    if (path.row >= 0 && path.row < rows) {
        const Row& row = sections_[std::size_t(path.section)].second[std::size_t(path.row)];
        cell->textLabel()->setText(row.label);
        if (cell->detailTextLabel()) cell->detailTextLabel()->setText(row.value);
    }
    // The last row of a section goes without a line, such as row 5 of the six energy rows. It is
    // set both ways each time, since a reused cell keeps the state of its former row.
    if (auto* foot = cell->contentView()->viewWithTag(kLineTag)) foot->setHidden(path.row == rows - 1);
    return cell;
}

std::shared_ptr<pf::View> FoodDetailTVC::viewForHeader(pf::TableView& tv, int section) {
    const double w = tv.bounds().width(), screenWidth = pf::Screen::main().size().width;
    auto header = std::make_shared<pf::View>(pf::Rect(0, 0, w, kHeaderHeight));
    header->setBackgroundColor(pf::Color::whiteColor());
    // The top 5 points in the background's grey make the white sections look apart from each
    // other.
    auto gap = std::make_shared<pf::View>(pf::Rect(0, 0, w, 5));
    gap->setBackgroundColor(kFoodDetailGreyBackground);
    header->addSubview(gap);
    // Starts at 9 and is 40 high, so it ends at 49, just where the closing line of the 50-point
    // header begins.
    auto title = std::make_shared<pf::Label>(pf::Rect(14, 9, 185, 40));
    title->setTextColor(kFoodDetailGreyText);
    if (section >= 0 && std::size_t(section) < sections_.size()) title->setText(sections_[std::size_t(section)].first);
    header->addSubview(title);
    // Placed by the screen's width but in the table's coordinates. On a 320-point screen it runs
    // from 200 to 283 in the 300-point table, and the title, ending at 199, stays clear of it.
    auto per = std::make_shared<pf::Label>(pf::Rect(screenWidth - 120, 9, 83, 40));
    per->setTextColor(kFoodDetailGreyText);
    per->setTextAlignment(pf::TextAlignment::Right);
    per->setText("每100克");
    header->addSubview(per);
    header->addSubview(line(kHeaderHeight - 1, w));
    return header;
}
