#include "encyclopedia/browse/BaiKeSearchViewController.h"

#include "encyclopedia/browse/JBBKSearchFLViewController.h"
#include "encyclopedia/browse/YPBKFLViewController.h"
#include "encyclopedia/data/BaiKeNetworkService.h"
#include "encyclopedia/detail/JBBKDetailViewController.h"
#include "encyclopedia/detail/YYBKDetailViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

namespace {
constexpr const char* kHitCell = "BaiKeSearchHitCell";
constexpr double kNoMoreSeconds = 1;
}  // namespace

BaiKeSearchViewController::BaiKeSearchViewController(pf::Color rowText)
    : BasesViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}), rowText_(rowText) {}

void BaiKeSearchViewController::buildViews() {
    setBarTitle(gjz_);
    auto list = baike_list::addPagedList(*this, *this, *this, handles_.bind([this] { getMore(); }));
    tableView_ = list.table;
    footer_ = list.footer;
    supportDataWithPageIndex(1);
}

void BaiKeSearchViewController::getMore() { supportDataWithPageIndex(pageIndex_ + 1); }

void BaiKeSearchViewController::supportDataWithPageIndex(int page) {
    if (loading_) return;
    loading_ = true;
    requestPage(std::to_string(page),
                handles_.bind([this, page](ServiceResult<std::vector<BaiKeSearchHit>> result) {
                    if (auto* hits = result.value()) return pageArrived(page, std::move(*hits));
                    loading_ = false;
                    showFailure(result);
                    footer_->endRefreshing();
                }));
}

void BaiKeSearchViewController::pageArrived(int page, std::vector<BaiKeSearchHit> pageHits) {
    loading_ = false;
    if (!pageHits.empty()) {
        pageIndex_ = page;
        if (hits_.empty()) {
            hits_.assign(std::make_move_iterator(pageHits.begin()), std::make_move_iterator(pageHits.end()));
            tableView_->reloadData();
            return footer_->endRefreshing();
        }
        // A later page's hits are added after the others: the rows on the screen stay as they are.
        std::vector<pf::IndexPath> added;
        for (std::size_t i = 0; i < pageHits.size(); ++i) added.push_back({0, int(hits_.size() + i)});
        hits_.insert(hits_.end(), std::make_move_iterator(pageHits.begin()), std::make_move_iterator(pageHits.end()));
        tableView_->insertRowsAtIndexPaths(added, pf::TableViewRowAnimation::None);
        return footer_->endRefreshing();
    }
    if (hits_.empty()) toast(kNoHits);
    footer_->setTitle(kNoMore, pf::RefreshState::Refreshing);
    footer_->endRefreshing();
    pf::dispatchAfter(kNoMoreSeconds, handles_.bind([this] {
        footer_->setTitle(kRefreshing, pf::RefreshState::Refreshing);
        footer_->endRefreshing();
    }));
}

std::shared_ptr<pf::TableViewCell> BaiKeSearchViewController::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto cell = tv.dequeueReusableCellWithIdentifier(kHitCell);
    if (!cell) cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, kHitCell);
    cell->textLabel()->setTextColor(rowText_);
    const bool inside = path.row >= 0 && std::size_t(path.row) < hits_.size();
    cell->textLabel()->setText(inside ? hits_[std::size_t(path.row)].name.value_or("") : "");
    return cell;
}

void BaiKeSearchViewController::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    if (path.row < 0 || std::size_t(path.row) >= hits_.size()) return;
    openHit(hits_[std::size_t(path.row)]);
}

// The disease search.

JBBKSearchViewController::JBBKSearchViewController() : BaiKeSearchViewController(pf::Color::black()) {}

void JBBKSearchViewController::requestPage(const std::string& page, BaiKeNetworkService::SearchDone done) {
    BaiKeNetworkService::shareNetworkService().getJBJGListWithKeyword(gjz(), page, std::string(kPageSize),
                                                                     std::move(done));
}

void JBBKSearchViewController::openHit(const BaiKeSearchHit& hit) {
    auto* nav = navigationController();
    if (!nav) return;
    if (hit.kind == "1") {
        auto list = std::make_shared<JBBKSearchFLViewController>();
        list->setJBJGBH(hit.number);
        list->setJBJGMC(hit.name);
        nav->pushViewController(list, true);
    } else if (hit.kind == "2") {
        auto page = std::make_shared<JBBKDetailViewController>();
        page->setJBBH(hit.number);
        page->setJBMC(hit.name);
        nav->pushViewController(page, true);
    }
}

// The medicine search.

YPBKSearchViewController::YPBKSearchViewController() : BaiKeSearchViewController(pf::Color::darkGray()) {}

void YPBKSearchViewController::requestPage(const std::string& page, BaiKeNetworkService::SearchDone done) {
    BaiKeNetworkService::shareNetworkService().getYPJGListWithKeyword(gjz(), page, std::string(kPageSize),
                                                                     std::move(done));
}

void YPBKSearchViewController::openHit(const BaiKeSearchHit& hit) {
    auto* nav = navigationController();
    if (!nav) return;
    const std::int64_t kind = pf::Text::integerValue(hit.kind.value_or(""));
    if (kind == 1) {
        auto list = std::make_shared<YPBKFLViewController>();
        list->setYPXXFLBH(hit.number);
        list->setYPXXFLMC(hit.name);
        nav->pushViewController(list, true);
    } else if (kind == 2) {
        auto page = std::make_shared<YYBKDetailViewController>();
        page->setYPMC(hit.name);
        page->setYPXXBH(hit.number);
        nav->pushViewController(page, true);
    }
}
