/*
 * Hands the paging to a List and supplies only what differs between screens. load gathers the
 * texts, a fetch that wraps the subclass's sendPage in the busy indicator, and row makers that
 * forward to cellFor, rowHeight and open. Until load has run list_ is null, and both getters allow
 * for that.
 */
#include "community/members/MemberPagedListScreen.h"

#include "community/circles/CommunityListOptions.h"
#include "foundation/ui/QRBTools.h"

const std::vector<CommunityArticleModel>& MemberPagedListScreen::dataArray() const {
    // A static empty vector gives the returned reference something lasting to refer to before the
    // list exists.
    static const std::vector<CommunityArticleModel> kNone;
    return list_ ? list_->rows() : kNone;
}

pf::TableView* MemberPagedListScreen::tableView() const {
    // The table counts as shown once it has a superview; tableBeforeRows is false in load, so that
    // waits for rows.
    return list_ && list_->table().superview() ? &list_->table() : nullptr;
}

void MemberPagedListScreen::load() {
    paged_list::Options options;
    options.pullDown = true;
    options.pullDownTitles = {"下拉刷新信息...", "松开刷新信息...", "正在刷新..."};
    options.pullUpTitles = {"上拉加载更多...", "松开加载更多...", "正在加载..."};
    options.emptyShows = paged_list::EmptyShows::Toast;
    options.emptyText = emptyText();
    options.noMoreText = noMoreText();
    options.tableBeforeRows = false;
    options.failureText = kNetworkFailure;
    options.toastOver = community_lists::toastsOver(*this);
    auto fetch = handles_.bind([this](int page, ServiceCallback<List::Page> answer) {
        showBusy(BusyText::None, contentView().get());
        // answer is moved into the inner callback because the reply may come after fetch has
        // returned.
        sendPage(page, handles_.bind([this, answer = std::move(answer)](ServiceResult<std::vector<CommunityArticleModel>> result) {
            hideBusy(contentView().get());
            answer(result.map([](const std::vector<CommunityArticleModel>& rows) { return List::Page{rows, std::nullopt}; }));
        }));
    });
    // The list lives in the screen's view: its rows are made while the screen is there.
    List::RowMaker rows{
        .cell = [this](pf::TableView& table, const pf::IndexPath&, const CommunityArticleModel& row) {
            return cellFor(table, row);
        },
        .height = [this](const CommunityArticleModel&, int) { return rowHeight(); },
        .tap = handles_.bind([this](pf::TableView&, const pf::IndexPath&, const CommunityArticleModel& row) { open(row); }),
    };
    list_ = std::make_shared<List>(contentView()->bounds(), std::move(options), std::move(fetch), std::move(rows));
    list_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    pf::TableView& table = list_->table();
    QRBTools::setSeparatorWithTableView(table);
    table.setShowsVerticalScrollIndicator(false);
    table.setTableFooterView(std::make_shared<pf::View>());
    contentView()->addSubview(list_);
    // Asked last, so that an answer arriving at once finds the table set up and the list in the
    // view.
    list_->load();
}
