/*
 * Feeds a table from a list of row descriptions, asking each for its cell and its height, and
 * manages the pull-down and pull-up controls. Both controls check the shared loading flag before
 * they call the overridable triggers.
 */
#include "screens/MyViewController.h"

void MyViewController::viewDidLoad() {
    BasesViewController::viewDidLoad();
    // templistArray starts empty; nothing else is built here.
}

void MyViewController::setTableView(std::shared_ptr<pf::TableView> table) {
    tableView_ = std::move(table);
    // Null is accepted and simply leaves the screen without a table.
    if (tableView_) {
        tableView_->setDataSource(this);
        tableView_->setDelegate(this);
    }
}

void MyViewController::loadEGORefreshTableHeaderView(const std::shared_ptr<pf::TableView>& table) {
    if (!table) return;
    table->setRefreshHeader(nullptr);
    header_ = pf::RefreshHeader::headerWithRefreshingBlock([this] {
        if (!loading_) refreshHeaderDidTriggerRefresh();
    });
    table->setRefreshHeader(header_);

    table->setRefreshFooter(nullptr);
    // Dropped along with the table's footer, so doneLoadingTableViewData1 does nothing when the
    // table turns out to be empty.
    footer_.reset();
    // The content height is read just below, so pending layout has to be carried out first.
    table->layoutIfNeeded();
    if (table->contentSize().height > 0) {
        footer_ = pf::RefreshFooter::footerWithRefreshingBlock([this] {
            if (!loading_) refreshFooterDidTriggerRefresh();
        });
        table->setRefreshFooter(footer_);
    }
}

void MyViewController::doneLoadingTableViewData() {
    if (header_) header_->endRefreshing();
}

void MyViewController::doneLoadingTableViewData1() {
    if (footer_) footer_->endRefreshing();
}

int MyViewController::numberOfRows(pf::TableView&, int section) {
    (void)section;
    return static_cast<int>(viewModels_.size());
}

std::shared_ptr<pf::TableViewCell> MyViewController::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    // A row outside the list gives no cell here and a height of 0 in heightForRow, instead of a
    // read past the end.
    if (path.row < 0 || path.row >= static_cast<int>(viewModels_.size())) return nullptr;
    const auto& row = viewModels_[static_cast<std::size_t>(path.row)];
    // The description gets its table before cell() is called, so it can use it while making the
    // cell. shared_from_this requires the table to be owned by a shared_ptr.
    row->setCellTableView(std::static_pointer_cast<pf::TableView>(tv.shared_from_this()));
    auto cell = row->cell();
    if (!cell) return nullptr;
    cell->setOBdelegate(this);
    cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    return cell;
}

double MyViewController::heightForRow(pf::TableView& tv, const pf::IndexPath& path) {
    (void)tv;
    if (path.row < 0 || path.row >= static_cast<int>(viewModels_.size())) return 0;
    return viewModels_[static_cast<std::size_t>(path.row)]->cellHeight();
}
