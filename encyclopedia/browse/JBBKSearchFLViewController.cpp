/*
 * Fills a plain list once, while the views are built, with what BaiKeCacheTool returns for the
 * category number. The number and the name must therefore be set before the views are built;
 * setting them later changes neither the list nor the title. Rows and taps both index dataArray_,
 * which stays the same from then on.
 */
#include "encyclopedia/browse/JBBKSearchFLViewController.h"

#include "encyclopedia/data/BaiKeCacheTool.h"
#include "encyclopedia/detail/JBBKDetailViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

namespace {
constexpr const char* kDiseaseCell = "cell_id";
}  // namespace

JBBKSearchFLViewController::JBBKSearchFLViewController()
    : BasesViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}) {}

void JBBKSearchFLViewController::buildViews() {
    setBarTitle(JBJGMC_.value_or(""));
    tableView_ = std::make_shared<pf::TableView>(contentView()->bounds());
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    contentView()->addSubview(tableView_);
    // Without a category number there is no look-up and the list stays empty.
    if (JBJGBH_) dataArray_ = BaiKeCacheTool::getJBBKFLItemArrayWithJBFLBH(*JBJGBH_);
    if (!dataArray_.empty()) tableView_->reloadData();
}

std::shared_ptr<pf::TableViewCell> JBBKSearchFLViewController::cellForRow(pf::TableView& tv,
                                                                          const pf::IndexPath& path) {
    auto cell = tv.dequeueReusableCellWithIdentifier(kDiseaseCell);
    if (!cell) cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, kDiseaseCell);
    // A reused cell still holds its former text, so a row outside the array gets an empty one.
    const bool inside = path.row >= 0 && std::size_t(path.row) < dataArray_.size();
    cell->textLabel()->setText(inside ? dataArray_[std::size_t(path.row)].JBMC.value_or("") : "");
    return cell;
}

void JBBKSearchFLViewController::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    auto* nav = navigationController();
    // Comes after the deselection, so the highlight goes even when nothing opens.
    if (!nav || path.row < 0 || std::size_t(path.row) >= dataArray_.size()) return;
    const JBBKItemModel& disease = dataArray_[std::size_t(path.row)];
    auto page = std::make_shared<JBBKDetailViewController>();
    page->setJBMC(disease.JBMC);
    page->setJBBH(disease.JBBH);
    nav->pushViewController(page, true);
}
