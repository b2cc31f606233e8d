/*
 * Fills a screen's content with a table and attaches a refresh footer that runs the caller's
 * block; the table and footer are handed back so the caller can drive them later.
 */
#include "encyclopedia/browse/PagedList.h"

namespace baike_list {

PagedList addPagedList(BasesViewController& screen, pf::TableViewDataSource& source, pf::TableViewDelegate& delegate,
                       std::function<void()> more) {
    screen.view()->setBackgroundColor(pf::Color::whiteColor());
    screen.contentView()->setBackgroundColor(pf::Color::whiteColor());
    PagedList list;
    list.table = std::make_shared<pf::TableView>(screen.contentView()->bounds());
    list.table->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    // The source and delegate are passed as plain addresses, so this function takes no ownership
    // of either.
    list.table->setDataSource(&source);
    list.table->setDelegate(&delegate);
    screen.contentView()->addSubview(list.table);
    list.footer = pf::RefreshFooter::footerWithRefreshingBlock(std::move(more));
    list.footer->setTitle("上拉可以刷新了...", pf::RefreshState::Idle);
    list.footer->setTitle("松开刷新...", pf::RefreshState::Pulling);
    list.footer->setTitle(kRefreshing, pf::RefreshState::Refreshing);
    // The titles are set before the footer is attached.
    list.table->setRefreshFooter(list.footer);
    return list;
}

}  // namespace baike_list
