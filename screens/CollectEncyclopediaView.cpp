/*
 * Shows the collected encyclopedia entries by supplying the paged list with its options, its row
 * cells and a way to fetch a page. A load comes in through ask, goes to the fetch given by the
 * host, and its reply is reshaped into the list's page before the rows are shown. Taps go to the
 * host's opener, and a collect change reported back starts the list again.
 */
#include "screens/CollectEncyclopediaView.h"

#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/ImageView.h"
#include "screens/BasesViewController.h"
#include "screens/EncyTableViewCell.h"
#include "screens/Theme.h"

namespace {
paged_list::Options entryListOptions() {
    paged_list::Options o;
    o.pullUpTitles.pulling = paged_list::kPullingToRefresh;
    o.clearOnReload = paged_list::Clear::WhenSent;
    o.emptyText = CollectEncyclopediaView::kNothingCollected;
    // The end of the list is told by the server's count, below.
    o.emptyPageSaysNoMore = false;
    return o;
}
}  // namespace

// The base list is built before fetch_ and open_, so these lambdas read them through this when
// called and must not run during the base's construction.
CollectEncyclopediaView::CollectEncyclopediaView(pf::Rect frame, Fetch fetch, Open open)
    : PagedList<CollectedEntry>(
          frame, entryListOptions(), [this](int page, ServiceCallback<Page> answer) { ask(page, std::move(answer)); },
          RowMaker{.cell = [this](pf::TableView& tv, const pf::IndexPath& path,
                                  const CollectedEntry& record) { return cellFor(tv, path, record); },
                   .height = [](const CollectedEntry&, int) { return EncyTableViewCell::kHeight; },
                   .tap = [this](pf::TableView&, const pf::IndexPath&, const CollectedEntry& record) {
                       if (open_) open_(record, pf::weakAs<QDCollectDelegate>(this));
                   }}),
      fetch_(std::move(fetch)),
      open_(std::move(open)) {
    setBackgroundColor(pf::Color::whiteColor());
    table().setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    setFailureHandler([this](const ServiceResult<Page>& failed) {
        BasesViewController::toastOver(*this, failed.failureText(BasesViewController::kNetworkFailure));
    });
}

void CollectEncyclopediaView::ask(int page, ServiceCallback<Page> answer) {
    if (!fetch_) return;
    // The reply handler uses the view itself for the toast, after answer has run, so it needs a
    // binding of its own.
    fetch_(
        page,
        // Bound as the list binds its loads: the reply of a load read again since says nothing.
        loads_.bind([this, page, answer](ServiceResult<CollectedEntries> result) {
            // A reply without its list is no page: it fails, the rows shown stay.
            CollectedEntries* collected = result.value();
            if (!collected) return answer(result.failureAs<Page>());
            // Moving the rows out leaves count untouched, so it can still be read below.
            answer(Page{.rows = std::move(collected->rows), .total = std::nullopt});
            // A later page the server counts nothing for ends the list.
            if (page != 1 && collected->count == 0) BasesViewController::toastOver(*this, kLastPage);
        }));
}

void CollectEncyclopediaView::changeCollectStateWithModel(const std::string&) { reload(); }

std::shared_ptr<pf::TableViewCell> CollectEncyclopediaView::cellFor(pf::TableView& tv, const pf::IndexPath& path,
                                                                    const CollectedEntry& record) {
    // No cell to reuse, or one of another class, gives null here and a new cell is made.
    auto reused = std::dynamic_pointer_cast<EncyTableViewCell>(tv.dequeueReusableCellWithIdentifier(EncyTableViewCell::kIdentifier));
    auto cell = reused ? reused : std::make_shared<EncyTableViewCell>();
    cell->loadDataWithDictionary(record.Title, record.SCLB, record.SCSJ, record.SCCS);
    // Row 0 takes the screen's background colour, row 1 white, row 2 the background colour again.
    const pf::Color background = path.row % 2 == 1 ? pf::Color::whiteColor() : theme::kScreenBackground;
    cell->setBackgroundColor(background);
    cell->contentView()->setBackgroundColor(background);
    return cell;
}
