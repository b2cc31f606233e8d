#pragma once
// The one paged list: a view holding a table of rows that come a page at a time, with its
// optional pull-down (reload) and pull-up (next page) controls, its empty look and busy
// indicator, the toasts it says, and where the paging stands. The screen hands it a page
// fetcher (page number -> one typed answer: the rows read and, where the server gives one,
// the total count) and a row maker (the cell, the height and the tap of a row); it places
// the list like any view (or derives from it, where the list is the whole view).
//
//     struct Doctor { std::string name; };
//     paged_list::Options options;
//     options.emptyText = "您还没有收藏专家";
//     options.more = paged_list::More::WhileBelowTotal;
//     list_ = std::make_shared<PagedList<Doctor>>(
//         bounds, options,
//         [](int page, ServiceCallback<paged_list::Page<Doctor>> answer) {
//             doctorCalls::followed(page, std::move(answer));
//         },
//         PagedList<Doctor>::RowMaker{
//             .cell = [](pf::TableView& t, const pf::IndexPath& p, const Doctor& d) { return makeCell(t, p, d); },
//             .height = [](const Doctor&, int) { return 60.0; },
//             .tap = handles_.bind([this](pf::TableView&, const pf::IndexPath&, const Doctor& d) { open(d); })});
//     contentView()->addSubview(list_);
//     list_->load();   // the first page
//
// Paging (a failed or empty load never moves it on): the next page is the one after the
// last that was counted (options.pageCounts: one that brought rows, or any answered one);
// one load is out at a time, and a pull while one is out ends at once and sends nothing.
// reload() (the list changed: another choice, an item collected elsewhere) asks the first
// page even while one is out, and the replies of every earlier load are dropped; so are
// those that come after the list is gone. A failure keeps the rows shown.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/TextSet.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "platform/ui/components/RefreshFooter.h"
#include "platform/ui/components/RefreshHeader.h"
#include "screens/PagedList.h"
#include "services/ServiceResult.h"

namespace paged_list {

// What one page brought: its rows, read, and the server's count of all rows where it
// gives one.
template <class Row>
struct Page {
    std::vector<Row> rows;
    std::optional<std::int64_t> total;
};

// The three texts of a pull control: at rest, pulled far enough, loading.
struct Titles {
    std::string idle, pulling, refreshing;
};

// When the rows shown go at a reload: as the first page is asked, or when it comes (a
// failed reload then keeps them).
enum class Clear { WhenSent, WhenAnswered };
// Whether a pull-up asks for another page: always (an empty page ends it, and the next
// pull asks the same page again), or only while fewer rows are held than the server's total.
enum class More { UntilEmptyPage, WhileBelowTotal };
// Which answered page the next one follows: the last that brought rows, or the last
// answered at all.
enum class PageCounts { WhenRowsCame, WhenAnswered };
// What an answer that leaves the list without rows shows: the empty look in place of the
// table, a toast of the empty text, or nothing.
enum class EmptyShows { Look, Toast, Nothing };

// Where the paging stands, for a screen's own rule of whether there is more.
struct PagingState {
    // The page asked last, and the last one counted (first page - 1 before any).
    int asking = 0, counted = 0;
    std::size_t rows = 0;
    std::optional<std::int64_t> total;
    // The rows the last answered page brought.
    std::size_t lastPageRows = 0;
    // The rows the last page that brought any brought (0 before any).
    std::size_t lastRowsCame = 0;
};

struct Options {
    // The number of the first page: 1, or 0 where the server counts from 0.
    int firstPage = 1;

    // The pull controls; null titles keep the controls' own.
    bool pullDown = false;
    bool pullUp = true;
    Titles pullDownTitles{"下拉可以刷新了...", kPullingToRefresh, "正在刷新..."};
    Titles pullUpTitles{"上拉可以加载更多了...", kPullingToLoad, "正在加载..."};

    // A history whose older pages come above: a later page goes in above the rows shown (in
    // the order it gives them), and the rows in view stay where they are on the screen, the
    // offset moving by the height the page added. The pull-down asks that page (while
    // `more`/`moreWhile` says there is more; else the no-more text) instead of starting
    // over; loadMore() asks it for a host that asks another way. The pull-up, at the newest
    // end, starts over as reload() does. Rows added at the foot (addRow: a message that
    // arrived) stay below the pages.
    bool pagesGoAbove = false;
    // Whether the pull controls let go before a page's rows go in, so that a list pulled
    // past its end springs back to that end with the new rows below it (otherwise the list
    // stays where the finger left it, over the new rows).
    bool pullsEndBeforeRows = false;

    // Whether the pull-up control stands only under rows: on a list without rows it is
    // hidden and off the table, and a pull asks nothing and says nothing.
    bool pullUpNeedsRows = false;

    // Whether a pull-down while a page is out starts over at once (that page's answer
    // dropped) instead of ending and sending nothing.
    bool pullDownWhileLoading = false;

    Clear clearOnReload = Clear::WhenAnswered;
    // With Clear::WhenAnswered: the paging starts over only when the first page comes, so
    // after a failed reload the rows stay and the next pull-up asks the page after them.
    bool failedReloadKeepsPaging = false;
    More more = More::UntilEmptyPage;
    // Where set, whether a pull-up asks another page (in place of `more`).
    std::function<bool(const PagingState&)> moreWhile;
    PageCounts pageCounts = PageCounts::WhenRowsCame;

    // The busy indicator ("正在努力加载") over the list while a page loads, and whether it
    // fades out.
    bool busyIndicator = false;
    bool busyFades = true;
    // A second line under the busy indicator's text ("" shows none).
    std::string busyDetails;

    // The list without rows: what shows, its text, and whether the empty look shows
    // before the first answer (otherwise neither the table nor the look shows until then).
    EmptyShows emptyShows = EmptyShows::Look;
    std::string emptyText;
    bool emptyLookBeforeFirstAnswer = false;
    // Without an empty look: whether the table shows from the start, or only from the
    // first answer that brings rows (until then the host's own background shows; the
    // table stays once shown).
    bool tableBeforeRows = true;
    // The empty look; null: the picture over the empty text (paged_list::emptyLook).
    std::function<std::shared_ptr<pf::View>(pf::Rect bounds)> makeEmptyLook;

    // What a pull-up says when there is no more (nothing sent), and whether a later page
    // that came empty says it too. "" says nothing. In the footer: its loading text for a
    // second in place of a toast.
    std::string noMoreText = kLastPage;
    // What a pull-up says in place of the no-more text where the list has no rows at all
    // ("": the no-more text).
    std::string noRowsText;
    bool emptyPageSaysNoMore = true;
    // Whether a first page that came empty says it too (after the empty look or toast).
    bool emptyFirstPageSaysNoMore = false;
    bool noMoreInFooter = false;

    // The toast of a failed load: the refusal's own message, else this. A screen that
    // shows failures its own way sets PagedList::setFailureHandler.
    std::string failureText = kFailure;
    // Whether a load that failed while the list holds no rows is told by the failure look
    // (paged_list::failureLook: the text, and "重新加载", which asks again) in place of the
    // table and the empty look, rather than by a toast: where the empty look stands before
    // the first answer, a failure beside it would read as a list without rows.
    bool failureLook = false;
    // The view the list's toasts stand in the middle of; null: the list itself.
    std::function<pf::View*()> toastOver;
};

// The answer of a page that brings nothing to show but a text (a page without rows that
// says so): the list says it as it says a failed page's refusal, keeps its rows and counts
// no page.
inline ServiceRefusal saying(std::string text) { return ServiceRefusal::unjudged(std::move(text)); }

}  // namespace paged_list

// What does not depend on the kind of row: the views, the controls and the paging.
class PagedListView : public pf::View, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    PagedListView(pf::Rect frame, paged_list::Options options);
    ~PagedListView() override;
    std::string className() const override { return "PagedListView"; }

    pf::TableView& table() const { return *table_; }
    // The empty look (null where the list shows none), and the controls (null where off).
    pf::View* emptyLook() const { return emptyLook_.get(); }
    pf::RefreshHeader* header() const { return header_.get(); }
    pf::RefreshFooter* footer() const { return footer_.get(); }
    const paged_list::Options& options() const { return options_; }

    // Asks the next page unless one is out (the first page before any counted).
    void load();
    // Asks the first page again, even while one is out, dropping the replies of every load
    // before (the rows go as options.clearOnReload says).
    void reload();
    // What a pull-up does (a pull-down where pages go above), for a host that asks more
    // without the finger: the next page while there is more (else the no-more text),
    // nothing while a page is out.
    void loadMore();
    // Drops every row and every reply on the way and shows the empty look; nothing is
    // asked (the member signed out).
    void clear();
    // The empty look in place of the table, the rows kept (a refusal that ends the list).
    void showEmptyLook();
    // Tells a failed load: by the failure look where options.failureLook asks for it and no
    // rows are held, else by a toast ("" says nothing).
    void tellFailure(const std::string& text);
    // The failure look while it stands (else null).
    pf::View* failureLook() const { return failureLook_ && failureLook_->superview() ? failureLook_.get() : nullptr; }
    // Told after an answered page is shown (its rows in, the controls let go): the page and
    // the rows it added (a screen that scrolls to the newest row, or shows its own empty page).
    void setPageShownHandler(std::function<void(int page, std::size_t added)> handler) {
        pageShown_ = std::move(handler);
    }
    // Where set, told of the table's scrolling (a screen that puts its keyboard away when the
    // finger drags the list).
    void setScrollObserver(pf::ScrollViewDelegate* observer) { scrollObserver_ = observer; }
    // Where the rows of an answered page begin (the end of the rows for a page not answered
    // since the paging started).
    std::size_t pageStart(int page) const;

    int asking() const { return asking_; }
    // The last page counted (firstPage - 1 before any).
    int counted() const { return counted_; }
    int nextPage() const { return counted_ + 1; }
    bool loading() const { return loading_; }
    std::optional<std::int64_t> total() const { return total_; }
    paged_list::PagingState state() const;
    virtual std::size_t rowCount() const = 0;

    int numberOfRows(pf::TableView&, int) override { return static_cast<int>(rowCount()); }
    void scrollViewDidScroll(pf::ScrollView& s) override;
    void scrollViewWillBeginDragging(pf::ScrollView& s) override;
    void scrollViewDidEndDragging(pf::ScrollView& s, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(pf::ScrollView& s) override;

protected:
    // Sends the request of a page; its answer comes back through pageArrived / pageFailed,
    // bound to loads_ so that a dropped load's answer never arrives.
    virtual void fetch(int page) = 0;
    virtual void forgetRows() = 0;

    // A page's answer came: `shown` rows were held before it and `added` came with it;
    // `moved`: rows held before changed place, and the table shows every row again.
    void pageArrived(int page, std::size_t shown, std::size_t added, std::optional<std::int64_t> total,
                     bool moved = false);
    // Where pages go above: `added` rows went in from row `at` (the page brought `brought`,
    // some perhaps left out as shown already); the more row then comes or goes.
    void pageArrivedAbove(int page, std::size_t shown, std::size_t at, std::size_t added, std::size_t brought,
                          std::optional<std::int64_t> total);
    // Puts up (true) or takes away the more row as the paging says, in the rows only; +1 when
    // it came, -1 when it went, 0 when nothing changed (or the list has none).
    virtual int placeMoreRow(bool more) {
        (void)more;
        return 0;
    }
    // Whether the paging says there is another page to ask.
    bool hasMore() const;
    // A page failed; the screen's handler, if any, has shown it (else text is toasted).
    void pageFailed(const std::optional<std::string>& text);
    // A page asked again came: its `added` rows stand from `from` on, in place of those it
    // brought before.
    void pageReplaced(int page, std::size_t from, std::size_t added, std::optional<std::int64_t> total);
    // A page asked again failed: the loads out go on, the text is toasted.
    void replaceFailed(const std::string& text);
    // Whether an answered first page empties the rows before its own are added.
    bool clearsWhenAnswered(int page) const {
        return page == options_.firstPage && options_.clearOnReload == paged_list::Clear::WhenAnswered;
    }
    // The paging as before any page (the rows are the caller's).
    void restartPaging();
    // Puts the pull-up control on the table or takes it off, as options.pullUpNeedsRows says
    // for the rows held.
    void placeFooter();
    bool validRow(const pf::IndexPath& path) const {
        return path.row >= 0 && static_cast<std::size_t>(path.row) < rowCount();
    }

    pf::WeakHandles loads_{this};

private:
    void ask(int page);
    void startOver();
    void pulledDown();
    void pulledUp();
    void askMore();
    // What an answered page tells of the paging: it brought `brought` rows.
    void counts(int page, std::size_t brought, std::optional<std::int64_t> total);
    void shownEmpty(int page, std::size_t added);
    void endLoad();
    void recordPageStart(int page, std::size_t start);
    void sayNoMore();
    void showTable(bool shown);
    void toast(const std::string& text);

    paged_list::Options options_;
    std::shared_ptr<pf::TableView> table_;
    std::shared_ptr<pf::RefreshHeader> header_;
    std::shared_ptr<pf::RefreshFooter> footer_;
    std::shared_ptr<pf::View> emptyLook_;
    std::shared_ptr<pf::View> failureLook_;
    int asking_ = 0, counted_ = 0;
    bool loading_ = false;
    std::optional<std::int64_t> total_;
    std::size_t lastPageRows_ = 0, lastRowsCame_ = 0;
    std::function<void(int page, std::size_t added)> pageShown_;
    pf::ScrollViewDelegate* scrollObserver_ = nullptr;
    // The first row of each answered page, from the first page on.
    std::vector<std::size_t> pageStarts_;
    pf::WeakHandles handles_{this};
};

// Rows: how the rows are held; a pf::BlockList<Row> for a long list whose pages go above, so
// that a page goes in front as the block it came in, moving and reading none of the rows held.
template <class Row, class Rows = std::vector<Row>>
class PagedList : public PagedListView {
public:
    using Page = paged_list::Page<Row>;
    using Fetcher = std::function<void(int page, ServiceCallback<Page> answer)>;
    struct RowMaker {
        std::function<std::shared_ptr<pf::TableViewCell>(pf::TableView&, const pf::IndexPath&, const Row&)> cell;
        // Null: the table's row height.
        std::function<double(const Row&, int row)> height;
        // Called after the row is deselected; null: a tap does nothing.
        std::function<void(pf::TableView&, const pf::IndexPath&, const Row&)> tap;
    };
    // A failed page's answer, for a screen that shows some failures its own way (the list
    // has ended its load and kept its rows).
    using FailureHandler = std::function<void(const ServiceResult<Page>&)>;
    // Puts a page's rows among those held, for a list whose rows are not its pages one after
    // another (a row that leads the list whichever page brought it); true when rows held
    // before changed place. Null: the page's rows go after those held.
    using Merge = std::function<bool(Rows& rows, std::vector<Row> page)>;

    PagedList(pf::Rect frame, paged_list::Options options, Fetcher fetcher, RowMaker rows)
        : PagedListView(frame, std::move(options)), fetcher_(std::move(fetcher)), maker_(std::move(rows)) {}
    std::string className() const override { return "PagedList"; }

    const Rows& rows() const { return rows_; }
    // A row to change in place (a message marked read); null past the rows. The table shows
    // the change at its next reload.
    Row* rowAt(std::size_t index) {
        if (index >= rows_.size()) return nullptr;
        keysHeld_ = false;  // its key may change
        return &rows_[index];
    }
    std::size_t rowCount() const override { return rows_.size(); }
    // Drops the rows `gone` picks (deleted elsewhere) and shows the rest.
    void removeRows(const std::function<bool(const Row&)>& gone) {
        using std::erase_if;
        erase_if(rows_, gone);
        keysHeld_ = false;
        table().reloadData();
        placeFooter();
    }
    // A page's answer that came another way (a reply read elsewhere), taken as the answer to
    // a request of that page.
    void takeAnswer(int page, ServiceResult<Page> result) { answered(page, std::move(result)); }
    void setFailureHandler(FailureHandler handler) { failureHandler_ = std::move(handler); }
    void setMerge(Merge merge) { merge_ = std::move(merge); }
    // A row added at the foot (a message that arrived, or one the member sent), shown at once.
    void addRow(Row row) {
        holdKey(row);
        rows_.push_back(std::move(row));
        table().insertRowsAtIndexPaths({pf::IndexPath{0, static_cast<int>(rows_.size()) - 1}},
                                       pf::TableViewRowAnimation::None);
    }
    // Where pages go above: a row of this value stands on top while there is more (a spinner
    // row that asks the next page when it comes into view); the pages go in under it, and it
    // goes once there is no more. rows() holds it as its first row while it stands.
    void setMoreRow(Row row) { moreRow_ = std::move(row); }
    bool moreRowShown() const { return moreRowShown_; }
    // Where set: a later page's rows whose key (when not empty) is that of a row shown are
    // left out (rows added meanwhile pushed them onto a later page); the page still counts
    // the rows it brought.
    void setRowKey(std::function<std::string(const Row&)> key) {
        rowKey_ = std::move(key);
        keysHeld_ = false;
    }
    // Asks `page` again, whatever the paging, and puts its rows in place of the rows that page
    // brought (a page not answered yet adds its rows below); `replaced` is then told where
    // they begin. The page counts as one the paging brought. A load out meanwhile goes on; a
    // reload or clear drops the answer. A failure keeps the rows and is shown as a page's.
    void reloadPage(int page, std::function<void(std::size_t from)> replaced = {}) {
        fetcher_(page, ServiceCallback<Page>(loads_.bind([this, page, replaced = std::move(replaced)](ServiceResult<Page> result) {
            Page* arrived = result.value();
            if (!arrived) {
                if (failureHandler_) return failureHandler_(result);
                return replaceFailed(result.failureText(options().failureText));
            }
            const std::size_t from = pageStart(page);
            rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(from), rows_.end());
            keysHeld_ = false;
            for (auto& row : arrived->rows) rows_.push_back(std::move(row));
            pageReplaced(page, from, rows_.size() - from, arrived->total);
            if (replaced) replaced(from);
        })));
    }

    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override {
        if (!validRow(path)) return std::make_shared<pf::TableViewCell>();
        return maker_.cell(table, path, rows_[static_cast<std::size_t>(path.row)]);
    }
    double heightForRow(pf::TableView& table, const pf::IndexPath& path) override {
        if (!maker_.height || !validRow(path)) return pf::TableViewDelegate::heightForRow(table, path);
        return maker_.height(rows_[static_cast<std::size_t>(path.row)], path.row);
    }
    void didSelectRow(pf::TableView& table, const pf::IndexPath& path) override {
        table.deselectRowAtIndexPath(path, true);
        if (!validRow(path) || !maker_.tap) return;
        const Row row = rows_[static_cast<std::size_t>(path.row)];
        maker_.tap(table, path, row);
    }

protected:
    void fetch(int page) override {
        fetcher_(page, ServiceCallback<Page>(loads_.bind([this, page](ServiceResult<Page> result) {
            answered(page, std::move(result));
        })));
    }
    void forgetRows() override {
        rows_.clear();
        keys_.clear();
        keysHeld_ = true;
        moreRowShown_ = false;
    }

private:
    void answered(int page, ServiceResult<Page> result) {
        Page* arrived = result.value();
        if (!arrived) {
            if (failureHandler_) {
                pageFailed(std::nullopt);
                return failureHandler_(result);
            }
            return pageFailed(result.failureText(options().failureText));
        }
        if (clearsWhenAnswered(page)) {
            forgetRows();
            if (options().failedReloadKeepsPaging) restartPaging();
        }
        if (options().pagesGoAbove) return answeredAbove(page, std::move(*arrived));
        const std::size_t shown = rows_.size();
        bool moved = false;
        if (merge_) moved = merge_(rows_, std::move(arrived->rows));
        else for (auto& row : arrived->rows) rows_.push_back(std::move(row));
        keysHeld_ = false;
        pageArrived(page, shown, rows_.size() - shown, arrived->total, moved);
    }

    // The page goes in above the rows (under the more row), left out what is shown already;
    // the more row then comes or goes as the paging says.
    void answeredAbove(int page, Page arrived) {
        const std::size_t shown = rows_.size(), brought = arrived.rows.size();
        const std::size_t at = moreRowShown_ ? 1 : 0;
        if (rowKey_) {
            if (!keysHeld_) {
                keys_.clear();
                for (const Row& row : rows_) holdKey(row, true);
            }
            keysHeld_ = true;
            // Left out against the rows held before the page, not against its own rows: a key
            // found is one of the page's own when the page put it in (at a place after those
            // held before it).
            const std::size_t heldBefore = keys_.size();
            std::erase_if(arrived.rows, [&](const Row& row) {
                std::string key = rowKey_(row);
                if (key.empty()) return false;
                const auto [place, added] = keys_.insert(std::move(key));
                return !added && place < heldBefore;
            });
        }
        const std::size_t added = arrived.rows.size();
        if constexpr (requires { rows_.insertBlock(at, std::move(arrived.rows)); })
            rows_.insertBlock(at, std::move(arrived.rows));
        else
            rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(arrived.rows.begin()),
                         std::make_move_iterator(arrived.rows.end()));
        pageArrivedAbove(page, shown, at, added, brought, arrived.total);
    }
    int placeMoreRow(bool more) override {
        if (!moreRow_ || more == moreRowShown_) return 0;
        moreRowShown_ = more;
        if (more) {
            holdKey(*moreRow_);
            rows_.insert(rows_.begin(), *moreRow_);
        } else {
            rows_.erase(rows_.begin());
            keysHeld_ = false;
        }
        return more ? 1 : -1;
    }
    // The row's key among the keys of the rows held, while they are kept (always, when
    // reading them again).
    void holdKey(const Row& row, bool reading = false) {
        if (!rowKey_ || (!keysHeld_ && !reading)) return;
        if (std::string key = rowKey_(row); !key.empty()) keys_.insert(std::move(key));
    }

    Fetcher fetcher_;
    RowMaker maker_;
    FailureHandler failureHandler_;
    Merge merge_;
    Rows rows_;
    std::optional<Row> moreRow_;
    bool moreRowShown_ = false;
    std::function<std::string(const Row&)> rowKey_;
    // The keys of the rows held (rowKey_), kept from page to page while rows only go in;
    // read again from the rows at the next page after any other change (keysHeld_ false).
    pf::TextSet keys_;
    bool keysHeld_ = false;
};
