#pragma once
// The medicine products of one sub-category (its number and name set: GetYPXXList) or of
// one medicine name (only the name: GetYPXXListByYPMC), titled with the name, in the
// encyclopedia's server list (see BaiKeList.h). A page without products, the first too,
// ends the list ("没有啦..." in the footer); a reply that is no product page fails like the
// exchange. A row opens the product's page.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "encyclopedia/browse/BaiKeList.h"
#include "encyclopedia/data/BaiKeItemModels.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "platform/ui/components/RefreshFooter.h"
#include "screens/BasesViewController.h"

class YPBKFLViewController : public BasesViewController {
public:
    static constexpr const char* kPageSize = baike_list::kPageSize;
    static constexpr const char* kNoMore = baike_list::kNoMore;
    static constexpr const char* kRefreshing = baike_list::kRefreshing;
    using List = PagedList<YPBKProductModel>;

    YPBKFLViewController();
    std::string className() const override { return "YPBKFLViewController"; }

    const std::optional<std::string>& YPXXFLBH() const { return YPXXFLBH_; }
    void setYPXXFLBH(std::optional<std::string> v) { YPXXFLBH_ = std::move(v); }
    const std::optional<std::string>& YPXXFLMC() const { return YPXXFLMC_; }
    void setYPXXFLMC(std::optional<std::string> v) { YPXXFLMC_ = std::move(v); }

    pf::TableView* tableView() const { return list_ ? &list_->table() : nullptr; }
    pf::RefreshFooter* footer() const { return list_ ? list_->footer() : nullptr; }
    const std::vector<YPBKProductModel>& products() const;
    // The last page that brought rows (0 before any).
    int pageIndex() const { return list_ ? list_->counted() : 0; }

private:
    void buildViews() override;
    void ask(int page, ServiceCallback<List::Page> answer);
    void open(const YPBKProductModel& product);

    std::optional<std::string> YPXXFLBH_, YPXXFLMC_;
    std::shared_ptr<List> list_;
    pf::WeakHandles handles_{this};
};
