#pragma once
// The member's collected encyclopedia entries, a page of the favourites screen: read 10 to
// a page from page 1 (the favourites screen asks for the first page when it shows the page
// and the list is empty), one row each (EncyTableViewCell, white and grey in turn). Pulling
// up past the end asks for the next page; a page that brings entries appends them, a later
// page with nothing left shows "已经加载到最后一条", a failed one (or a reply without its
// "data" list) "网络不给力", and either way the next pull asks the same page again. With no entry at all the list gives way to a
// picture and "您还没有收藏百科".
//
// The screen showing the list hands it what fetches a page (the encyclopedia's door) and
// what opens a tapped entry's page, to which the list goes as the page's collect delegate.
// Each collect reply there reads the list again from page 1 at once: the replies of earlier
// requests are stale then and add nothing, so no entry is listed twice.
#include <memory>
#include <string>
#include <vector>

#include <functional>

#include "foundation/QDCollectDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/components/RefreshFooter.h"
#include "records/CollectedEntry.h"
#include "screens/PagedListView.h"
#include "services/ServiceResult.h"

class CollectEncyclopediaView : public PagedList<CollectedEntry>, public QDCollectDelegate {
public:
    static constexpr const char* kLastPage = paged_list::kLastPage;
    static constexpr const char* kNothingCollected = "您还没有收藏百科";

    // Asks for a page of the collected entries (from 1) and hands over what it brought.
    using Fetch = std::function<void(int page, ServiceCallback<CollectedEntries> answer)>;
    // Opens the page of a tapped entry, with the list as the page's collect delegate.
    using Open = std::function<void(const CollectedEntry& entry, std::weak_ptr<QDCollectDelegate> collectDelegate)>;

    CollectEncyclopediaView(pf::Rect frame, Fetch fetch, Open open);
    std::string className() const override { return "CollectEncyclopediaView"; }

    // Asks for the page after the last one that brought entries (page 1 at first).
    void getDataSource() { load(); }
    const std::vector<CollectedEntry>& dataSourceArrays() const { return rows(); }
    // The page the next request asks for.
    int pageIndex() const { return nextPage(); }
    pf::TableView* tableView() const { return &table(); }
    pf::View* reminderView() const { return emptyLook(); }

    // A detail page opened from the list answered a collect tap: read the list again.
    void changeCollectStateWithModel(const std::string& model) override;

private:
    void ask(int page, ServiceCallback<Page> answer);
    std::shared_ptr<pf::TableViewCell> cellFor(pf::TableView& tv, const pf::IndexPath& path,
                                               const CollectedEntry& record);

    Fetch fetch_;
    Open open_;
};
