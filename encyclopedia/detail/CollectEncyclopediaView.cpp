#include "encyclopedia/detail/CollectEncyclopediaView.h"

#include "encyclopedia/detail/EncyTableViewCell.h"
#include "encyclopedia/detail/JBBKDetailViewController.h"
#include "encyclopedia/detail/JYBKKPDetailViewController.h"
#include "encyclopedia/detail/JYJBXXDetailViewController.h"
#include "encyclopedia/detail/YYBKDetailViewController.h"
#include "encyclopedia/detail/ZZBKDetailViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKDetailViewController.h"
#include "foundation/SignedInAccount.h"
#include "foundation/ui/UIView_FirstViewController.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "screens/BasesViewController.h"
#include "screens/Theme.h"
#include "services/NewsListNetWorkService.h"

namespace {
// A detail page with its number and name as the collected entry gives them.
template <class Page>
std::shared_ptr<Page> detailPage(void (Page::*setNumber)(std::optional<std::string>),
                                 void (Page::*setName)(std::optional<std::string>), const pf::Value& record) {
    auto page = std::make_shared<Page>();
    (page.get()->*setNumber)(record.text("XXBH"));
    (page.get()->*setName)(record.text("Title"));
    return page;
}
}  // namespace

CollectEncyclopediaView::CollectEncyclopediaView(pf::Rect frame) : pf::View(frame) {
    setBackgroundColor(pf::Color::whiteColor());
    tableView_ = std::make_shared<pf::TableView>(bounds());
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    addSubview(tableView_);
    footer_ = paged_list::footer([this] { footerRereshing(); }, paged_list::kPullingToRefresh);
    tableView_->setRefreshFooter(footer_);

    reminderView_ = paged_list::emptyLook(bounds(), kNothingCollected);
    addSubview(reminderView_);
}

void CollectEncyclopediaView::getDataSource() {
    if (paging_.loading) return;
    paging_.loading = true;
    const int page = paging_.next();
    auto rand = pf::UserDefaults::standard().stringForKey("Rand");
    NewsListNetWorkService::shareNewsListNetWorkService().getBaikeCollectListWithHYBH(
        SignedInAccount::memberNumber(), SignedInAccount::mobile(), rand, kPageSize, page,
        paging_.loads.bind([this, page](ServiceResult<pf::Value> result) {
            if (const pf::Value* reply = result.value()) return pageArrived(page, *reply);
            paging_.loading = false;
            footer_->endRefreshing();
            toastHere(BasesViewController::kNetworkFailure);
        }));
}

void CollectEncyclopediaView::footerRereshing() {
    if (paging_.loading) return footer_->endRefreshing();
    getDataSource();
}

void CollectEncyclopediaView::pageArrived(int page, const pf::Value& reply) {
    paging_.loading = false;
    footer_->endRefreshing();
    bool brought = false;
    if (const pf::Array* rows = reply.get("data") ? reply.get("data")->array() : nullptr) {
        if (!rows->empty()) {
            brought = true;
            dataSourceArrays_.insert(dataSourceArrays_.end(), rows->begin(), rows->end());
            paging_.loaded = page;
        }
    }
    const pf::Value* count = reply.get("Recordcount");
    if (page != 1 && (count ? count->intValue() : 0) == 0) {
        if (brought) tableView_->reloadData();
        return toastHere(kLastPage);
    }
    showListOrNotice();
}

void CollectEncyclopediaView::showListOrNotice() {
    const bool any = !dataSourceArrays_.empty();
    tableView_->setHidden(!any);
    reminderView_->setHidden(any);
    tableView_->reloadData();
}

void CollectEncyclopediaView::changeCollectStateWithModel(const std::string&) {
    paging_.restart();
    dataSourceArrays_.clear();
    tableView_->reloadData();
    getDataSource();
}

void CollectEncyclopediaView::toastHere(const std::string& text) { BasesViewController::toastOver(*this, text); }

double CollectEncyclopediaView::heightForRow(pf::TableView&, const pf::IndexPath&) { return EncyTableViewCell::kHeight; }

std::shared_ptr<pf::TableViewCell> CollectEncyclopediaView::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto reused = std::dynamic_pointer_cast<EncyTableViewCell>(tv.dequeueReusableCellWithIdentifier(EncyTableViewCell::kIdentifier));
    auto cell = reused ? reused : std::make_shared<EncyTableViewCell>();
    if (path.row >= 0 && std::size_t(path.row) < dataSourceArrays_.size())
        cell->loadDataWithDictionary(dataSourceArrays_[std::size_t(path.row)]);
    const pf::Color background = path.row % 2 == 1 ? pf::Color::whiteColor() : theme::kScreenBackground;
    cell->setBackgroundColor(background);
    cell->contentView()->setBackgroundColor(background);
    return cell;
}

void CollectEncyclopediaView::didSelectRow(pf::TableView&, const pf::IndexPath& path) {
    if (path.row < 0 || std::size_t(path.row) >= dataSourceArrays_.size()) return;
    const pf::Value& record = dataSourceArrays_[std::size_t(path.row)];
    pf::ViewController* shower = UIView_FirstViewController::firstViewController(*this);
    pf::NavigationController* nav = shower ? shower->navigationController() : nullptr;
    if (!nav) return;
    const auto delegate = pf::weakAs<QDCollectDelegate>(this);
    const pf::Value* kindValue = record.get("BKXXLB");
    std::shared_ptr<pf::ViewController> page;
    switch (kindValue ? kindValue->intValue() : -1) {
        case 0: {
            auto p = detailPage(&JYJBXXDetailViewController::setJYJBBH, &JYJBXXDetailViewController::setJYJBMC, record);
            p->setDelegate(delegate);
            page = p;
            break;
        }
        case 1: {
            auto p = detailPage(&JBBKDetailViewController::setJBBH, &JBBKDetailViewController::setJBMC, record);
            p->setDelegate(delegate);
            page = p;
            break;
        }
        case 2: {
            auto p = detailPage(&YYBKDetailViewController::setYPXXBH, &YYBKDetailViewController::setYPMC, record);
            p->setDelegate(delegate);
            page = p;
            break;
        }
        case 3: {
            auto p = detailPage(&ZZBKDetailViewController::setZZBH, &ZZBKDetailViewController::setZZMC, record);
            p->setDelegate(delegate);
            page = p;
            break;
        }
        case 4: {
            auto p = std::make_shared<YDBKDetailViewController>();
            p->setYDXXBH(record.text("XXBH"));
            p->setBarTitle(record.text("Title").value_or(""));
            p->setDelegate(delegate);
            page = p;
            break;
        }
        case 5: {
            auto p = detailPage(&JYBKKPDetailViewController::setJYKPBH, &JYBKKPDetailViewController::setJYKPMC, record);
            p->setDelegate(delegate);
            page = p;
            break;
        }
        default: return;
    }
    nav->pushViewController(page, true);
}
