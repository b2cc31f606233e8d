#include "screens/ExpandItemView.h"

#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/gfx/Screen.h"
#include "screens/ExpandCategoryView.h"

namespace {
const pf::Color kBarColor = pf::Color::rgb(160, 216, 246);
const pf::Color kCategoryBlue = pf::Color::rgb(36, 157, 216);
constexpr double kBarLabelLeft = 20, kExpandButtonWidth = 100, kExpandArrowWidth = 9, kExpandArrowHeight = 5, kArrowInset = 5;
}  // namespace

// ---- ExpandItemView ----

ExpandItemView::ExpandItemView(pf::Rect frame) : pf::View(frame) {}

void ExpandItemView::buildTable() {
    if (!tableView_) {
        tableView_ = std::make_shared<pf::TableView>(bounds(), pf::TableViewStyle::Plain);
        tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
        tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
        tableView_->registerClass(
            [](const std::string& id) { return std::make_shared<SingleExcelView>(pf::TableViewCellStyle::Default, id); },
            SingleExcelView::kReuseIdentifier);
        tableView_->setDataSource(this);
        tableView_->setDelegate(this);
        addSubview(tableView_);
    }
}

void ExpandItemView::createItemViewFromHospitalWithDict(std::vector<LabSheetItem> items) {
    buildTable();
    fromTestOrTxt_ = false;
    labItems_ = std::move(items);
    tableView_->reloadData();
}

void ExpandItemView::createTotalViewWithArray(std::vector<EntryCategory> categories, bool readOrEdit, bool isEditing) {
    buildTable();
    fromTestOrTxt_ = true;
    if (!oldDataSource_.empty()) saveOldData();
    num_ = 0;
    tableViewData_ = std::move(categories);
    readOrEdit_ = readOrEdit;
    isEditing_ = isEditing;
    tableView_->reloadData();
}

void ExpandItemView::saveOldData() {
    for (const auto& [key, item] : oldDataSource_) {
        (void)key;
        if (item.XMBH) inputDataDict_.set(*item.XMBH, item);
    }
}

void ExpandItemView::closeKeyboard() { endEditing(true); }

void ExpandItemView::recordDataWithIdentify(const EntryItem& identify, const std::optional<std::string>& value) {
    const std::string number = identify.XMBH.value_or("");
    if (value) {
        EntryItem entered = identify;
        entered.JGZ = *value;
        inputDataDict_.set(number, std::move(entered));
    } else {
        inputDataDict_.erase(number);
    }
    isChanged_ = true;
}

void ExpandItemView::clickItemGetItemText(const std::string& name) {
    if (delegate_) delegate_->sendDataToController(name);
}

const EntryCategory* ExpandItemView::categoryAt(int section) const {
    const int index = isEditing_ ? num_ : section;
    if (index < 0 || static_cast<std::size_t>(index) >= tableViewData_.size()) return nullptr;
    return &tableViewData_[static_cast<std::size_t>(index)];
}

const std::vector<EntryItem>* ExpandItemView::itemsOf(int section) const {
    const EntryCategory* category = fromTestOrTxt_ ? categoryAt(section) : nullptr;
    return category ? &category->items : nullptr;
}

int ExpandItemView::numberOfSections(pf::TableView&) {
    if (!fromTestOrTxt_ || isEditing_) return 1;
    return static_cast<int>(tableViewData_.size());
}

int ExpandItemView::numberOfRows(pf::TableView&, int section) {
    if (!fromTestOrTxt_) return section == 0 ? static_cast<int>(labItems_.size()) : 0;
    const std::vector<EntryItem>* items = itemsOf(section);
    return items ? static_cast<int>(items->size()) : 0;
}

double ExpandItemView::heightForHeader(pf::TableView&, int section) {
    return fromTestOrTxt_ || section == 0 ? ExpandCategoryView::kHeight : 0;
}

std::shared_ptr<pf::View> ExpandItemView::viewForHeader(pf::TableView&, int section) {
    auto header = std::make_shared<ExpandCategoryView>();
    if (!fromTestOrTxt_) {
        if (section != 0) return nullptr;
        header->loadDataToView(kLabHeader, true);
        return header;
    }
    const EntryCategory* category = categoryAt(section);
    header->loadDataToView(category ? category->FLMC.value_or("") : "", readOrEdit_);
    if (changeDelegate_ && static_cast<std::size_t>(section) < tableViewData_.size())
        changeDelegate_->changeCategoryView(tableViewData_[static_cast<std::size_t>(section)].FLMC.value_or(""));
    return header;
}

std::shared_ptr<pf::TableViewCell> ExpandItemView::cellForRow(pf::TableView& table, const pf::IndexPath& path) {
    auto cell = std::static_pointer_cast<SingleExcelView>(
        table.dequeueReusableCellWithIdentifier(SingleExcelView::kReuseIdentifier, path));
    const auto row = static_cast<std::size_t>(path.row);
    auto dress = [&] {
        cell->setBackgroundColor(row % 2 == 1 ? oddRowColor() : pf::Color::whiteColor());
        cell->setDelegate(this);
        cell->setClickItemDelegate(this);
    };
    if (!fromTestOrTxt_) {
        if (path.section != 0 || row >= labItems_.size()) return cell;
        dress();
        cell->setDataSource(EntryItem{});
        cell->loadDataToViewForChemicalReportFromHospitalWithDict(labItems_[row]);
        return cell;
    }
    const std::vector<EntryItem>* items = itemsOf(path.section);
    if (!items || row >= items->size()) return cell;
    const EntryItem& item = (*items)[row];
    dress();
    cell->setDataSource(item);
    const std::string number = item.XMBH.value_or("");
    std::optional<std::string> old;
    if (const EntryItem* entered = inputDataDict_.find(number)) old = entered->JGZ;
    else if (const EntryItem* saved = oldDataSource_.find(number)) old = saved->JGZ;
    cell->loadDataToViewForEditWithDict(item, readOrEdit_, old);
    return cell;
}

// ---- ExpandReportItemView ----

ExpandReportItemView::ExpandReportItemView(pf::Rect frame) : pf::View(frame) {}

std::shared_ptr<pf::View> ExpandReportItemView::makeBar(double height) {
    topView_ = std::make_shared<pf::View>(pf::Rect(0, 0, bounds().width(), height));
    topView_->setBackgroundColor(kBarColor);
    topView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    titleLabel_ = std::make_shared<pf::Label>(pf::Rect(kBarLabelLeft, 0, bounds().width() - kBarLabelLeft, height));
    titleLabel_->setTextAlignment(pf::TextAlignment::Left);
    titleLabel_->setFont(pf::Font::boldSystemFont(15));
    topView_->addSubview(titleLabel_);
    addSubview(topView_);
    itemView_ = std::make_shared<ExpandItemView>(
        pf::Rect(0, height, bounds().width(), std::max(0.0, bounds().height() - height)));
    itemView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    addSubview(itemView_);
    return topView_;
}

void ExpandReportItemView::createViewForChemicalReportFromHospital(std::vector<LabSheetItem> items) {
    makeBar(kLabBarHeight);
    titleLabel_->setText(chemicalName_);
    titleLabel_->setTextColor(pf::Color::whiteColor());
    itemView_->createItemViewFromHospitalWithDict(std::move(items));
}

std::vector<EntryCategory> ExpandReportItemView::sortData(const std::vector<EntryCategory>& categories,
                                                          const std::vector<EntryItem>& items) {
    std::vector<EntryCategory> grouped = categories;
    for (EntryCategory& category : grouped) {
        category.items.clear();
        for (const EntryItem& item : items)
            if (category.FLBH && item.FLBH == category.FLBH) category.items.push_back(item);
    }
    return grouped;
}

void ExpandReportItemView::createViewWithCategoryArray(std::vector<EntryCategory> chosen) {
    categoryArray_ = std::move(chosen);
    const std::vector<EntryCategory>& categories = categoryArray_;
    allDataArray_ = sortData(categoryArray_, itemArray_);
    const double W = bounds().width();

    auto bar = makeBar(kCategoryBarHeight);
    titleLabel_->setText("科室类别");
    titleLabel_->setTextColor(kCategoryBlue);
    bar->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { closeKeyBoard(); }));
    categoryButton_ = std::make_shared<pf::Button>(pf::Rect(W - kExpandButtonWidth, 0, kExpandButtonWidth, kCategoryBarHeight));
    categoryButton_->setAutoresizingMask(pf::Autoresizing::FlexibleLeftMargin);
    categoryButton_->setBackgroundColor(kCategoryBlue);
    categoryButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    categoryButton_->titleLabel()->setFont(pf::Font::systemFont(14));
    categoryButton_->setContentEdgeInsets(pf::EdgeInsets{0, 0, 0, kExpandArrowWidth + kArrowInset});
    auto arrow = std::make_shared<pf::ImageView>(pf::Image::imageNamed("black_arrow_Close.png"));
    arrow->setFrame(pf::Rect(kExpandButtonWidth - kArrowInset - kExpandArrowWidth, (kCategoryBarHeight - kExpandArrowHeight) / 2,
                             kExpandArrowWidth, kExpandArrowHeight));
    categoryButton_->addSubview(arrow);
    categoryButton_->addTarget(this, [this](pf::Control&) { chooseCategory(); }, pf::ControlEvents::TouchUpInside);
    bar->addSubview(categoryButton_);

    itemView_->setChangeDelegate(this);
    itemView_->setHidden(!readOrEdit_);
    itemView_->setOldDataSource(oldDataSource_);
    itemView_->createTotalViewWithArray(allDataArray_, readOrEdit_, isEditing_);

    const double width = pf::Screen::main().size().width;
    const auto rows = static_cast<double>((categories.size() + 2) / 3);
    chooseCategoryView_ = std::make_shared<pf::View>(pf::Rect(0, kChooserTop, W, rows * kChooserRow + 10));
    chooseCategoryView_->setBackgroundColor(pf::Color::whiteColor());
    chooseCategoryView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const int tag = kChipTag + static_cast<int>(i);
        auto chip = entryCategoryChip(categories[i].FLMC, [this, tag] { clickCategory(tag); });
        chip->setTag(tag);
        chip->setFrame(pf::Rect(static_cast<double>(i % 3) * (width / 3) + 20,
                                10 + static_cast<double>(i / 3) * kChooserRow, kChipWidth, kChipHeight));
        chooseCategoryView_->addSubview(chip);
    }
    addSubview(chooseCategoryView_);
    if (readOrEdit_) {
        chooseCategoryView_->setHidden(true);
        if (!categoryArray_.empty())
            categoryButton_->setTitle(categoryArray_.front().FLMC.value_or(""), pf::ControlState::Normal);
    }
}

void ExpandReportItemView::chooseCategory() {
    if (!chooseCategoryView_) return;
    const bool open = chooseCategoryView_->isHidden();
    titleLabel_->setText(open ? "科室类别" : "检查项目");
    chooseCategoryView_->setHidden(!open);
    itemView_->setHidden(open);
    endEditing(true);
}

void ExpandReportItemView::clickCategory(int tag) {
    const int index = tag - kChipTag;
    if (index < 0 || static_cast<std::size_t>(index) >= categoryArray_.size()) return;
    chooseCategoryView_->setHidden(true);
    titleLabel_->setText("检查项目");
    itemView_->setHidden(false);
    pf::dispatchAfter(kButtonDelay, delays_.bind([this, tag] { changeButton(tag); }));
    if (isEditing_) {
        itemView_->setNum(index);
        itemView_->tableView()->reloadData();
        return;
    }
    double offset = 0;
    for (int i = 0; i < index; ++i) {
        const auto count = allDataArray_[static_cast<std::size_t>(i)].items.size();
        offset += ExpandCategoryView::kHeight + SingleExcelView::kRowHeight * static_cast<double>(count);
    }
    itemView_->tableView()->setContentOffset(pf::Point{0, offset}, false);
}

void ExpandReportItemView::changeButton(int tag) {
    const int index = tag - kChipTag;
    if (index < 0 || static_cast<std::size_t>(index) >= categoryArray_.size()) return;
    categoryButton_->setTitle(categoryArray_[static_cast<std::size_t>(index)].FLMC.value_or(""),
                              pf::ControlState::Normal);
}

void ExpandReportItemView::changeCategoryView(const std::string& name) {
    if (categoryButton_) categoryButton_->setTitle(name, pf::ControlState::Normal);
}

void ExpandReportItemView::closeKeyBoard() { endEditing(true); }
