#include "encyclopedia/browse/YPBKFLViewController.h"

#include "encyclopedia/browse/YPBKFLTableViewCell.h"
#include "encyclopedia/data/BaiKeNetworkService.h"
#include "encyclopedia/detail/YYBKDetailViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"

namespace {
constexpr const char* kProductCell = "cell_id";
constexpr double kNoMoreSeconds = 1;
}  // namespace

YPBKFLViewController::YPBKFLViewController()
    : BasesViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}) {}

void YPBKFLViewController::buildViews() {
    setBarTitle(YPXXFLMC_.value_or(""));
    auto list = baike_list::addPagedList(*this, *this, *this, handles_.bind([this] { getMore(); }));
    tableView_ = list.table;
    footer_ = list.footer;
    supportDataWithPageIndex(1);
}

void YPBKFLViewController::getMore() { supportDataWithPageIndex(pageIndex_ + 1); }

void YPBKFLViewController::supportDataWithPageIndex(int page) {
    if (loading_) return;
    loading_ = true;
    const bool byCategory = YPXXFLBH_.has_value();
    auto read = handles_.bind([this, page](ServiceResult<std::vector<YPBKProductModel>> rows) {
        // A reply that is no product page (a fault, a gateway's page) failed like the exchange.
        if (!rows.value()) return pageFailed();
        pageArrived(page, std::move(*rows.value()));
    });
    auto& service = BaiKeNetworkService::shareNetworkService();
    if (byCategory)
        service.getYPXXListWithYPXXFLBH(YPXXFLBH_, std::to_string(page), std::string(kPageSize), std::move(read));
    else
        service.getYPXXListWithYPXXMC(YPXXFLMC_, std::to_string(page), std::string(kPageSize), std::move(read));
}

void YPBKFLViewController::pageArrived(int page, std::vector<YPBKProductModel> rows) {
    loading_ = false;
    if (!rows.empty()) {
        pageIndex_ = page;
        // The page's rows are added after the others: the rows on the screen stay as they are.
        std::vector<pf::IndexPath> added;
        for (std::size_t i = 0; i < rows.size(); ++i) added.push_back({0, int(products_.size() + i)});
        products_.insert(products_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        tableView_->insertRowsAtIndexPaths(added, pf::TableViewRowAnimation::None);
        return endLoading();
    }
    footer_->setTitle(kNoMore, pf::RefreshState::Refreshing);
    endLoading();
    pf::dispatchAfter(kNoMoreSeconds, handles_.bind([this] {
        footer_->setTitle(kRefreshing, pf::RefreshState::Refreshing);
        endLoading();
    }));
}

void YPBKFLViewController::pageFailed() {
    loading_ = false;
    toast(kNetworkFailure);
    endLoading();
}

void YPBKFLViewController::endLoading() { footer_->endRefreshing(); }

double YPBKFLViewController::heightForRow(pf::TableView&, const pf::IndexPath&) {
    return YPBKFLTableViewCell::kRowHeight;
}

std::shared_ptr<pf::TableViewCell> YPBKFLViewController::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto reused = std::dynamic_pointer_cast<YPBKFLTableViewCell>(tv.dequeueReusableCellWithIdentifier(kProductCell));
    auto cell = reused ? reused : std::make_shared<YPBKFLTableViewCell>(kProductCell);
    if (path.row >= 0 && std::size_t(path.row) < products_.size()) cell->setModel(products_[std::size_t(path.row)]);
    return cell;
}

void YPBKFLViewController::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    auto* nav = navigationController();
    if (!nav || path.row < 0 || std::size_t(path.row) >= products_.size()) return;
    const YPBKProductModel& product = products_[std::size_t(path.row)];
    auto page = std::make_shared<YYBKDetailViewController>();
    page->setYPXXBH(product.YPBH);
    page->setYPMC(product.YPMC);
    nav->pushViewController(page, true);
}
