/*
 * Runs the page cycle of a member list. load takes a page number from paging_ and sends it through
 * the subclass's sendPage; the reply handler lets readRows append to dataArray_, then redraws the
 * table or toasts. The table's pull controls lead back into load. Both outcomes of a reply must
 * clear the loading flag and end the pull controls, or every later load would be turned away.
 */
#include "community/members/MemberListPaging.h"

#include "foundation/ui/QRBTools.h"

MemberPagedTable MemberPagedTable::make(pf::View& container, pf::TableViewDataSource* dataSource,
                                        pf::TableViewDelegate* delegate, std::function<void()> pulledDown,
                                        std::function<void()> pulledUp) {
    MemberPagedTable list;
    const pf::Rect bounds = container.bounds();
    list.table = std::make_shared<pf::TableView>(pf::Rect(0, 0, bounds.width(), bounds.height()),
                                                 pf::TableViewStyle::Plain);
    list.table->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    list.table->setDataSource(dataSource);
    list.table->setDelegate(delegate);
    QRBTools::setSeparatorWithTableView(*list.table);
    list.table->setShowsVerticalScrollIndicator(false);
    // An empty footer keeps a plain table from drawing separators for rows that do not exist.
    list.table->setTableFooterView(std::make_shared<pf::View>());
    list.footer = pf::RefreshFooter::footerWithRefreshingBlock(std::move(pulledUp));
    list.footer->setTitle("上拉加载更多...", pf::RefreshState::Idle);
    list.footer->setTitle("松开加载更多...", pf::RefreshState::Pulling);
    list.footer->setTitle("正在加载...", pf::RefreshState::Refreshing);
    list.header = pf::RefreshHeader::headerWithRefreshingBlock(std::move(pulledDown));
    list.header->setTitle("下拉刷新信息...", pf::RefreshState::Idle);
    list.header->setTitle("松开刷新信息...", pf::RefreshState::Pulling);
    list.header->setTitle("正在刷新...", pf::RefreshState::Refreshing);
    list.table->setRefreshHeader(list.header);
    list.table->setRefreshFooter(list.footer);
    container.addSubview(list.table);
    return list;
}

void MemberPagedTable::endRefreshing() const {
    // Both controls are null until the first rows have made the table, yet load and its reply
    // handler call this regardless.
    if (header) header->endRefreshing();
    if (footer) footer->endRefreshing();
}

void MemberPagedListScreen::load(bool firstPage) {
    // The pull that led here has already started its control, which would keep spinning if it were
    // not ended.
    if (paging_.loading()) return list_.endRefreshing();
    const std::int64_t page = firstPage ? paging_.first() : paging_.next();
    // Until the reply arrives the table may still show rows that are no longer held, which is why
    // row() has to check its index.
    if (firstPage) dataArray_.clear();
    showBusy(BusyText::None, contentView().get());
    // paging_ already knows the page asked and the indicator is up, so the handler works even if
    // the reply comes within this call.
    sendPage(
        page,
        handles_.bind([this](ServiceResult<pf::Value> result) {
            hideBusy(contentView().get());
            if (result.transportError()) {
                paging_.failed();
                toast(kNetworkFailure);
                return list_.endRefreshing();
            }
            // Rows are detected by growth: 20 held before and 30 after means the page brought
            // some. Only then does paging_ move its last filled page on.
            const std::size_t before = dataArray_.size();
            const bool good = result.value() && readRows(*result.value(), dataArray_);
            const bool withRows = dataArray_.size() > before;
            paging_.arrived(withRows);
            if (withRows) {
                // Made once, by the first page with rows; later pages reuse the table and only
                // reload it.
                if (!list_.table)
                    list_ = MemberPagedTable::make(*contentView(), this, this, handles_.bind([this] { load(true); }),
                                                   handles_.bind([this] { load(false); }));
                list_.table->reloadData();
            } else if (paging_.asking() == 1) {
                if (good) toast(emptyText());
                // dataArray_ was emptied when page 1 was sent, so this reload takes the old rows
                // off the screen.
                if (list_.table) list_.table->reloadData();
            } else if (good) {
                toast(noMoreText());
            }
            list_.endRefreshing();
        }));
}

const CommunityArticleModel* MemberPagedListScreen::row(int index) const {
    if (index < 0 || index >= static_cast<int>(dataArray_.size())) return nullptr;
    return &dataArray_[static_cast<std::size_t>(index)];
}
