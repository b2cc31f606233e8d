#pragma once
// The server searches of the disease and medicine encyclopedias (JBBKSearchViewController,
// YPBKSearchViewController), opened by the search key of their browsers with the keyword as
// typed, which titles the screen. The hits (categories and entries whose names match) come
// 20 to a page from page 1; pulling up past the end asks for the next page. A page that
// brings hits appends them; an empty one shows "没有啦..." in the footer for a second (and
// "搜索无数据" while nothing at all was found: an empty list, an empty result), a failed one
// (a reply that is no search reply among them) the toast "网络不给力": the encyclopedia's
// server list (BaiKeList.h). A category hit opens the category's list, an entry hit its
// page, a hit of another kind nothing.
#include <memory>
#include <string>
#include <vector>

#include "encyclopedia/browse/BaiKeList.h"
#include "encyclopedia/data/BaiKeNetworkService.h"
#include "platform/core/WeakHandles.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/TableView.h"
#include "platform/ui/components/RefreshFooter.h"
#include "screens/BasesViewController.h"

class BaiKeSearchViewController : public BasesViewController {
public:
    static constexpr const char* kPageSize = baike_list::kPageSize;
    static constexpr const char* kNoHits = "搜索无数据";
    static constexpr const char* kNoMore = baike_list::kNoMore;
    static constexpr const char* kRefreshing = baike_list::kRefreshing;
    using List = PagedList<BaiKeSearchHit>;

    const std::string& gjz() const { return gjz_; }
    void setGjz(std::string gjz) { gjz_ = std::move(gjz); }

    pf::TableView* tableView() const { return list_ ? &list_->table() : nullptr; }
    pf::RefreshFooter* footer() const { return list_ ? list_->footer() : nullptr; }
    const std::vector<BaiKeSearchHit>& hits() const;
    // The last page that brought hits (0 before any).
    int pageIndex() const { return list_ ? list_->counted() : 0; }

protected:
    explicit BaiKeSearchViewController(pf::Color rowText);

    // Sends the request of one page.
    virtual void requestPage(const std::string& page, BaiKeNetworkService::SearchDone done) = 0;
    virtual void openHit(const BaiKeSearchHit& hit) = 0;

private:
    void buildViews() override;

    pf::Color rowText_;
    std::string gjz_;
    std::shared_ptr<List> list_;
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
