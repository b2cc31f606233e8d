/*
 * Shows a list that is loaded page by page, with a table, pull controls, and an empty or failure
 * look in the table's place. Pulls, load and reload lead to ask, which marks a page as out and
 * calls fetch; pageArrived, pageArrivedAbove and pageFailed settle the answer. loading_ keeps a
 * second page from being asked meanwhile, and only a fresh start overrides it. The paging
 * counters, the page starts and the rows must change before the table, footer and looks are
 * updated, since those read rowCount.
 */
#include "screens/PagedListView.h"

#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/ui/TableRows.h"
#include "platform/ui/components/ProgressHUD.h"
#include "screens/BasesViewController.h"

namespace {

// How long the footer says there is no more before it goes back to rest.
constexpr double kNoMoreInFooterSeconds = 1;

// An empty title leaves the control's own text for that state.
void setTitles(pf::RefreshComponent& control, const paged_list::Titles& titles) {
    if (!titles.idle.empty()) control.setTitle(titles.idle, pf::RefreshState::Idle);
    if (!titles.pulling.empty()) control.setTitle(titles.pulling, pf::RefreshState::Pulling);
    if (!titles.refreshing.empty()) control.setTitle(titles.refreshing, pf::RefreshState::Refreshing);
}

}  // namespace

PagedListView::PagedListView(pf::Rect frame, paged_list::Options options)
    : pf::View(frame), options_(std::move(options)) {
    // One before the first page means that no page is counted yet: 0 when pages start at 1.
    counted_ = asking_ = options_.firstPage - 1;
    table_ = std::make_shared<pf::TableView>(bounds());
    table_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    table_->setDataSource(this);
    table_->setDelegate(this);
    if (options_.pullDown) {
        header_ = pf::RefreshHeader::headerWithRefreshingBlock(handles_.bind([this] { pulledDown(); }));
        setTitles(*header_, options_.pullDownTitles);
        table_->setRefreshHeader(header_);
    }
    if (options_.pullUp) {
        footer_ = pf::RefreshFooter::footerWithRefreshingBlock(handles_.bind([this] { pulledUp(); }));
        setTitles(*footer_, options_.pullUpTitles);
        // With pullUpNeedsRows it comes with the first rows.
        footer_->setHidden(options_.pullUpNeedsRows);
        if (!options_.pullUpNeedsRows) table_->setRefreshFooter(footer_);
    }
    if (options_.emptyShows == paged_list::EmptyShows::Look) {
        emptyLook_ = options_.makeEmptyLook ? options_.makeEmptyLook(bounds())
                                            : paged_list::emptyLook(bounds(), options_.emptyText);
        if (options_.emptyLookBeforeFirstAnswer) showTable(false);
        // Otherwise neither shows until the first answer.
    } else if (options_.tableBeforeRows) {
        // A table not added here is added by the first showTable(true).
        addSubview(table_);
    }
}

// The table is held by shared pointer and may outlive this view, so its links back are cut.
PagedListView::~PagedListView() {
    table_->setDataSource(nullptr);
    table_->setDelegate(nullptr);
}

paged_list::PagingState PagedListView::state() const {
    return {.asking = asking_,
            .counted = counted_,
            .rows = rowCount(),
            .total = total_,
            .lastPageRows = lastPageRows_,
            .lastRowsCame = lastRowsCame_};
}

// Also the action of the failure look's button, so trying again goes on from the pages already
// counted.
void PagedListView::load() {
    if (!loading_) ask(nextPage());
}

// Unlike load, this goes ahead while a page is out, because startOver resets loading_ before ask.
void PagedListView::reload() {
    startOver();
    ask(options_.firstPage);
}

// Puts the list back to where no page has been asked, without asking one. The rows are forgotten
// before the table reloads and the footer is placed, as both go by the row count.
void PagedListView::clear() {
    loads_.invalidate();
    loading_ = false;
    pf::ProgressHUD::hideAllHUDsForView(*this, false);
    if (header_) header_->endRefreshing();
    if (footer_) footer_->endRefreshing();
    counted_ = asking_ = options_.firstPage - 1;
    total_.reset();
    lastPageRows_ = lastRowsCame_ = 0;
    pageStarts_.clear();
    forgetRows();
    table_->reloadData();
    placeFooter();
    showEmptyLook();
}

void PagedListView::showEmptyLook() {
    if (emptyLook_) showTable(false);
}

// The state and the indicator are set before fetch, so an answer that came within the call would
// find them in place and its endLoad would have the last word.
void PagedListView::ask(int page) {
    loading_ = true;
    asking_ = page;
    if (options_.busyIndicator) {
        auto hud = paged_list::showLoading(*this);
        if (!options_.busyDetails.empty()) hud->setDetailsLabelText(options_.busyDetails);
    }
    fetch(page);
}

// With Clear::WhenAnswered the old rows stay on screen for now. failedReloadKeepsPaging then also
// keeps the counters, so that a failed reload leaves rows and paging in step. The pull controls
// are not released here; they wait for the answer.
void PagedListView::startOver() {
    loads_.invalidate();
    loading_ = false;
    if (options_.busyIndicator) pf::ProgressHUD::hideAllHUDsForView(*this, false);
    const bool rowsStay = options_.clearOnReload == paged_list::Clear::WhenAnswered;
    if (!rowsStay || !options_.failedReloadKeepsPaging) restartPaging();
    if (!rowsStay) {
        forgetRows();
        table_->reloadData();
        placeFooter();
    }
}

// asking_ is left alone, unlike in clear: reload sets it through ask straight afterwards.
void PagedListView::restartPaging() {
    counted_ = options_.firstPage - 1;
    total_.reset();
    lastPageRows_ = lastRowsCame_ = 0;
    pageStarts_.clear();
}

// The pages after it are not answered since: their rows come below its own.
void PagedListView::recordPageStart(int page, std::size_t start) {
    if (page < options_.firstPage) return;
    // With pages from 1 and starts 0, 10, 20, 30, a new answer for page 2 cuts the list to 0, 10.
    // Pages skipped on the way to a later one get that page's start.
    pageStarts_.resize(static_cast<std::size_t>(page - options_.firstPage) + 1, start);
    // Growing fills in the start, but an entry that was already there keeps its old value without
    // this line.
    pageStarts_.back() = start;
}

// A page with no recorded start begins below the last row. Recorded starts are capped, as rows may
// have gone since: with starts 0, 10, 20 and 15 rows left, pages 3 and 4 both give 15.
std::size_t PagedListView::pageStart(int page) const {
    const int index = page - options_.firstPage;
    if (index < 0 || static_cast<std::size_t>(index) >= pageStarts_.size()) return rowCount();
    return std::min(pageStarts_[static_cast<std::size_t>(index)], rowCount());
}

void PagedListView::pulledDown() {
    // In a list that grows upwards the top end leads to further pages, so the two pulls change
    // roles.
    if (options_.pagesGoAbove) return askMore();
    // The control is already refreshing when this runs and would stay so if the pull were merely
    // ignored.
    if (loading_ && !options_.pullDownWhileLoading) return header_->endRefreshing();
    reload();
}

void PagedListView::pulledUp() {
    if (options_.pullUpNeedsRows && rowCount() == 0) return footer_->endRefreshing();
    if (!options_.pagesGoAbove) return askMore();
    // The newest end of a history: the first page again.
    if (loading_ && !options_.pullDownWhileLoading) return footer_->endRefreshing();
    reload();
}

void PagedListView::loadMore() { askMore(); }

// The next page while there is more (else the no-more text); nothing while a page is out.
// Only the control that asks it lets go: a reload's pull-down stays while its page is out.
void PagedListView::askMore() {
    const auto letGo = [this] {
        pf::RefreshComponent* asker = options_.pagesGoAbove ? static_cast<pf::RefreshComponent*>(header_.get())
                                                            : static_cast<pf::RefreshComponent*>(footer_.get());
        // loadMore can come here in a list made without that control.
        if (asker) asker->endRefreshing();
    };
    if (loading_) return letGo();
    if (!hasMore()) {
        letGo();
        return sayNoMore();
    }
    ask(nextPage());
}

// moreWhile overrides the other rules. Below a total, an unknown total counts as 0, so nothing
// more is asked until an answer has brought one: 20 rows of 45 go on, 45 of 45 stop. Otherwise
// there is always more. Only askMore and the more row consult this; load does not.
bool PagedListView::hasMore() const {
    if (options_.moreWhile) return options_.moreWhile(state());
    if (options_.more == paged_list::More::WhileBelowTotal)
        return static_cast<std::int64_t>(rowCount()) < total_.value_or(0);
    return true;
}

// Releases both controls, whichever of them asked for the page.
void PagedListView::endLoad() {
    loading_ = false;
    if (options_.busyIndicator) pf::ProgressHUD::hideAllHUDsForView(*this, options_.busyFades);
    if (header_) header_->endRefreshing();
    if (footer_) footer_->endRefreshing();
}

// An empty page sets lastPageRows_ to 0 but keeps lastRowsCame_ from the last page that had rows.
// An answer without a total keeps the old one. If page 3 comes empty after page 2, counted_ stays
// 2, or becomes 3 with PageCounts::WhenAnswered.
void PagedListView::counts(int page, std::size_t brought, std::optional<std::int64_t> total) {
    lastPageRows_ = brought;
    if (brought > 0) lastRowsCame_ = brought;
    if (total) total_ = total;
    if (brought > 0 || options_.pageCounts == paged_list::PageCounts::WhenAnswered) counted_ = page;
}

// An answer left the list without rows.
void PagedListView::shownEmpty(int page, std::size_t added) {
    endLoad();
    table_->reloadData();
    placeFooter();
    if (options_.emptyShows == paged_list::EmptyShows::Look) showTable(false);
    // Only the first page brings up this toast.
    if (options_.emptyShows == paged_list::EmptyShows::Toast && page == options_.firstPage && !options_.emptyText.empty())
        toast(options_.emptyText);
    if (added == 0 && options_.emptyFirstPageSaysNoMore) sayNoMore();
    if (pageShown_) pageShown_(page, added);
}

// Called with the new rows already in the list: `shown` is the row count before them, and the rows
// from there to rowCount are the page's own. `moved` says that rows above changed too, so the
// whole table reloads.
void PagedListView::pageArrived(int page, std::size_t shown, std::size_t added, std::optional<std::int64_t> total,
                                bool moved) {
    recordPageStart(page, shown);
    counts(page, added, total);
    if (rowCount() == 0) return shownEmpty(page, added);
    // The table has to be back in the view before rows go into it, as an empty or failure look may
    // stand in its place.
    showTable(true);
    if (options_.pullsEndBeforeRows) endLoad();
    // A later page goes in below the rows shown, which keep their cells. The controls let go
    // only then (unless asked before): a list pulled past its end stays where the finger left
    // it, over the new rows, rather than springing back to the end it had before they came.
    if (moved) table_->reloadData();
    else pf::showRowsAddedBelow(*table_, 0, shown, rowCount());
    if (!options_.pullsEndBeforeRows) endLoad();
    placeFooter();
    if (added == 0 && page != options_.firstPage && options_.emptyPageSaysNoMore) sayNoMore();
    if (pageShown_) pageShown_(page, added);
}

// `at` is the table row where the page's first row goes, `added` the rows that went in and
// `brought` the rows the answer held. Paging counts `brought`; the table and the offset follow
// `added`.
void PagedListView::pageArrivedAbove(int page, std::size_t shown, std::size_t at, std::size_t added,
                                     std::size_t brought, std::optional<std::int64_t> total) {
    counts(page, brought, total);
    if (shown == 0) {
        // The first rows: the table loads them afresh.
        placeMoreRow(hasMore());
        if (rowCount() == 0) return shownEmpty(page, added);
        showTable(true);
        table_->reloadData();
    } else {
        // The page goes in above the rows shown, which keep their cells and their place on
        // the screen: the offset moves by the height the page added (a page that added
        // nothing moves nothing, though the more row may go).
        const pf::Point before = table_->contentOffset();
        // Measured before any edit. With content 1000 high and an offset of 200 this is 800; a
        // page 300 high makes the content 1300 and the offset 500, so the rows in sight do not
        // move.
        const double fromFoot = table_->contentSize().height - before.y;
        // Goes in before the more row changes, because `at` counts the rows as they stood until
        // then.
        if (added > 0) table_->insertRowsAtIndexPaths(pf::rowsOfSection(0, at, at + added), pf::TableViewRowAnimation::None);
        // The sign tells what became of the more row at row 0: negative when it went, positive
        // when it came, 0 when nothing changed. The table is edited to match.
        const int moreRow = placeMoreRow(hasMore());
        if (moreRow < 0) table_->deleteRowsAtIndexPaths({pf::IndexPath{0, 0}}, pf::TableViewRowAnimation::None);
        if (moreRow > 0) table_->insertRowsAtIndexPaths({pf::IndexPath{0, 0}}, pf::TableViewRowAnimation::None);
        table_->setContentOffset(pf::Point{0, added > 0 ? table_->contentSize().height - fromFoot : before.y});
        if (rowCount() == 0) return shownEmpty(page, added);
        showTable(true);
    }
    endLoad();
    placeFooter();
    // Goes by `brought`: a page that held rows but added none is not taken for the end.
    if (brought == 0 && page != options_.firstPage && options_.emptyPageSaysNoMore) sayNoMore();
    if (pageShown_) pageShown_(page, added);
}

// counted_ is untouched, so the failed page does not count as loaded. No text means a silent
// failure, while an empty text can still bring up the failure look.
void PagedListView::pageFailed(const std::optional<std::string>& text) {
    endLoad();
    if (text) tellFailure(*text);
}

// With rows on screen a failure is only a toast, so what was loaded stays readable.
void PagedListView::tellFailure(const std::string& text) {
    if (!options_.failureLook || rowCount() > 0) {
        if (!text.empty()) toast(text);
        return;
    }
    // The table and the empty look go; the look stands until a page is answered.
    for (pf::View* shown : {static_cast<pf::View*>(table_.get()), emptyLook_.get(), failureLook_.get()}) {
        if (!shown) continue;
        shown->setHidden(true);
        shown->removeFromSuperview();
    }
    failureLook_ = paged_list::failureLook(bounds(), text.empty() ? options_.failureText : text,
                                           handles_.bind([this] { load(); }));
    addSubview(failureLook_);
}

// Reloads the table after a page's rows were exchanged in place. The starts of later pages are
// dropped, while loading_, the pull controls and lastRowsCame_ stay as they are, since this is not
// the end of a load made by ask.
void PagedListView::pageReplaced(int page, std::size_t from, std::size_t added, std::optional<std::int64_t> total) {
    recordPageStart(page, from);
    lastPageRows_ = added;
    if (total) total_ = total;
    if (added > 0 || options_.pageCounts == paged_list::PageCounts::WhenAnswered) counted_ = page;
    table_->reloadData();
    placeFooter();
    // Without an empty look the table stays up even with no rows.
    showTable(rowCount() > 0 || !emptyLook_);
}

void PagedListView::replaceFailed(const std::string& text) {
    if (!text.empty()) toast(text);
}

// A list without rows uses noRowsText if there is one, and noMoreText otherwise. An empty result
// says nothing.
void PagedListView::sayNoMore() {
    const std::string& text =
        rowCount() == 0 && !options_.noRowsText.empty() ? options_.noRowsText : options_.noMoreText;
    if (text.empty()) return;
    if (!options_.noMoreInFooter || !footer_) return toast(text);
    // The text borrows the title of the refreshing state, so it must be put back below, or the
    // next load would show it.
    footer_->setTitle(text, pf::RefreshState::Refreshing);
    footer_->endRefreshing();
    pf::dispatchAfter(kNoMoreInFooterSeconds, handles_.bind([this] {
        footer_->setTitle(options_.pullUpTitles.refreshing, pf::RefreshState::Refreshing);
        footer_->endRefreshing();
    }));
}

// This view is the table's delegate, so an outside observer gets scroll events only through these
// four methods.
void PagedListView::scrollViewDidScroll(pf::ScrollView& s) {
    if (scrollObserver_) scrollObserver_->scrollViewDidScroll(s);
}
void PagedListView::scrollViewWillBeginDragging(pf::ScrollView& s) {
    if (scrollObserver_) scrollObserver_->scrollViewWillBeginDragging(s);
}
void PagedListView::scrollViewDidEndDragging(pf::ScrollView& s, bool willDecelerate) {
    if (scrollObserver_) scrollObserver_->scrollViewDidEndDragging(s, willDecelerate);
}
void PagedListView::scrollViewDidEndDecelerating(pf::ScrollView& s) {
    if (scrollObserver_) scrollObserver_->scrollViewDidEndDecelerating(s);
}

// Whichever of the table and the empty look is not shown is hidden and out of the list.
void PagedListView::showTable(bool shown) {
    const auto place = [this](pf::View& view, bool in) {
        view.setHidden(!in);
        if (!in) view.removeFromSuperview();
        else if (!view.superview()) addSubview(view.shared_from_this());
    };
    place(*table_, shown);
    if (emptyLook_) place(*emptyLook_, !shown);
    // Showing either the table or the empty look ends the failure look.
    if (failureLook_) {
        failureLook_->removeFromSuperview();
        failureLook_.reset();
    }
}

// Must follow each change of the rows when the footer depends on them. An unwanted footer is
// detached from the table as well as hidden. Without pullUpNeedsRows the constructor's attachment
// stands.
void PagedListView::placeFooter() {
    if (!footer_ || !options_.pullUpNeedsRows) return;
    const bool rows = rowCount() > 0;
    footer_->setHidden(!rows);
    table_->setRefreshFooter(rows ? footer_ : nullptr);
}

void PagedListView::toast(const std::string& text) {
    // Asked anew for each toast, with this view used when it gives none.
    pf::View* over = options_.toastOver ? options_.toastOver() : nullptr;
    BaseScreen::toastOver(over ? *over : *this, text);
}
