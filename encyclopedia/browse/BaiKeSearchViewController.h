#pragma once
// The server searches of the disease and medicine encyclopedias (JBBKSearchViewController,
// YPBKSearchViewController), opened by the search key of their browsers with the keyword as
// typed, which titles the screen. The hits (categories and entries whose names match) come
// 20 to a page from page 1; pulling up past the end asks for the next page. A page that
// brings hits appends them; an empty one shows "没有啦..." in the footer for a second (and
// "搜索无数据" while nothing at all was found), a failed one (a reply that is no search
// reply among them) the toast "网络不给力". Either
// way the footer stops loading and the next pull asks the page that did not come again, so
// no hit is listed twice. A category hit opens the category's list, an entry hit its page,
// a hit of another kind nothing.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "encyclopedia/data/BaiKeItemModels.h"
#include "encyclopedia/data/BaiKeNetworkService.h"
#include "platform/core/Value.h"
#include "encyclopedia/browse/PagedList.h"
#include "platform/core/WeakHandles.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/TableView.h"
#include "platform/ui/components/RefreshFooter.h"
#include "screens/BasesViewController.h"

class BaiKeSearchViewController : public BasesViewController,
                                  public pf::TableViewDataSource,
                                  public pf::TableViewDelegate {
public:
    static constexpr const char* kPageSize = "20";
    static constexpr const char* kNoHits = "搜索无数据";
    static constexpr const char* kNoMore = "没有啦...";
    static constexpr const char* kRefreshing = baike_list::kRefreshing;

    const std::string& gjz() const { return gjz_; }
    void setGjz(std::string gjz) { gjz_ = std::move(gjz); }

    pf::TableView* tableView() const { return tableView_.get(); }
    pf::RefreshFooter* footer() const { return footer_.get(); }
    const std::deque<BaiKeSearchHit>& hits() const { return hits_; }
    // The last page that brought hits (0 before any).
    int pageIndex() const { return pageIndex_; }

    int numberOfRows(pf::TableView&, int) override { return int(hits_.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    void didSelectRow(pf::TableView& tv, const pf::IndexPath& path) override;

protected:
    explicit BaiKeSearchViewController(pf::Color rowText);

    // Sends the request of one page.
    virtual void requestPage(const std::string& page, BaiKeNetworkService::SearchDone done) = 0;
    virtual void openHit(const BaiKeSearchHit& hit) = 0;

private:
    void buildViews() override;
    void supportDataWithPageIndex(int page);
    void getMore();
    void pageArrived(int page, std::vector<BaiKeSearchHit> page_hits);

    pf::Color rowText_;
    std::string gjz_;
    // A deque: a page appended never moves the hits before it.
    std::deque<BaiKeSearchHit> hits_;
    int pageIndex_ = 0;
    bool loading_ = false;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<pf::RefreshFooter> footer_;
    pf::WeakHandles handles_{this};
};

class JBBKSearchViewController : public BaiKeSearchViewController {
public:
    JBBKSearchViewController();
    std::string className() const override { return "JBBKSearchViewController"; }

private:
    void requestPage(const std::string& page, BaiKeNetworkService::SearchDone done) override;
    // Only the exact kinds "1" and "2" open something.
    void openHit(const BaiKeSearchHit& hit) override;
};

class YPBKSearchViewController : public BaiKeSearchViewController {
public:
    YPBKSearchViewController();
    std::string className() const override { return "YPBKSearchViewController"; }

private:
    void requestPage(const std::string& page, BaiKeNetworkService::SearchDone done) override;
    // The kind read as a whole number: "01" is a category.
    void openHit(const BaiKeSearchHit& hit) override;
};
