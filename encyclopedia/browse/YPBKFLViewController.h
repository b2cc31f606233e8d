#pragma once
// The medicine products of one sub-category (its number and name set: GetYPXXList) or of
// one medicine name (only the name: GetYPXXListByYPMC), titled with the name, 20 to a page
// from page 1. Pulling up past the end asks for the next page; a page that brings rows
// appends them, an empty one shows "没有啦..." in the footer for a second, a failed one (or a
// reply that is no product page) the toast "网络不给力". Either way the footer stops loading
// and the next pull asks the page that did not come again, so no product is listed twice. A row opens the product's page.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "encyclopedia/data/BaiKeItemModels.h"
#include "encyclopedia/browse/PagedList.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "platform/ui/components/RefreshFooter.h"
#include "screens/BasesViewController.h"

class YPBKFLViewController : public BasesViewController, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    static constexpr const char* kPageSize = "20";
    static constexpr const char* kNoMore = "没有啦...";
    static constexpr const char* kRefreshing = baike_list::kRefreshing;

    YPBKFLViewController();
    std::string className() const override { return "YPBKFLViewController"; }

    const std::optional<std::string>& YPXXFLBH() const { return YPXXFLBH_; }
    void setYPXXFLBH(std::optional<std::string> v) { YPXXFLBH_ = std::move(v); }
    const std::optional<std::string>& YPXXFLMC() const { return YPXXFLMC_; }
    void setYPXXFLMC(std::optional<std::string> v) { YPXXFLMC_ = std::move(v); }

    pf::TableView* tableView() const { return tableView_.get(); }
    pf::RefreshFooter* footer() const { return footer_.get(); }
    const std::deque<YPBKProductModel>& products() const { return products_; }
    // The last page that brought rows (0 before any).
    int pageIndex() const { return pageIndex_; }

    int numberOfRows(pf::TableView&, int) override { return int(products_.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override;
    void didSelectRow(pf::TableView& tv, const pf::IndexPath& path) override;

private:
    void buildViews() override;
    void supportDataWithPageIndex(int page);
    void getMore();
    void pageArrived(int page, std::vector<YPBKProductModel> rows);
    void pageFailed();
    void endLoading();

    std::optional<std::string> YPXXFLBH_, YPXXFLMC_;
    // A deque: a page appended never moves the rows before it.
    std::deque<YPBKProductModel> products_;
    int pageIndex_ = 0;
    bool loading_ = false;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<pf::RefreshFooter> footer_;
    pf::WeakHandles handles_{this};
};
