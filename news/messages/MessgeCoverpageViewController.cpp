#include "news/messages/MessgeCoverpageViewController.h"

#include "news/messages/MessageDetailTableViewCell.h"
#include "news/messages/MessageItems.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/RefreshFooter.h"
#include "screens/HelpWebViewController.h"

namespace {
const pf::Color kListBackground = pf::Color::rgb(238, 239, 243);
}  // namespace

void MessgeCoverpageViewController::setMessgaeType(std::string v) {
    messgaeType_ = std::move(v);
    isReportList_ = messgaeType_ == kReportKind;
    const char* title = isReportList_ ? kReportTitle : kTipsTitle;
    setTitle(std::string(title));
    setBarTitle(title);
}

void MessgeCoverpageViewController::buildViews() {
    auto root = contentView();
    tableView_ = std::make_shared<pf::TableView>(root->bounds(), pf::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(kListBackground);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->registerClass<MessageDetailTableViewCell>(MessageDetailTableViewCell::kReuseIdentifier);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setTableFooterView(std::make_shared<pf::View>());
    auto footer = pf::RefreshFooter::footerWithRefreshingBlock(handles_.bind([this] { loadMore(); }));
    footer->setTitle("上拉可以加载更多了...", pf::RefreshState::Idle);
    footer->setTitle("松开加载...", pf::RefreshState::Pulling);
    footer->setTitle("正在加载...", pf::RefreshState::Refreshing);
    tableView_->setRefreshFooter(footer);
    root->addSubview(tableView_);
    pageIndex_ = 1;
    dataSource_.clear();
    loadPage();
}

void MessgeCoverpageViewController::loadPage() {
    showBusy(BusyText::LoadingPleaseWait, tableView_.get());
    message_items::fetchHistoryPage(isReportList_, pageIndex_, handles_.bind([this](ServiceResult<pf::Value> result) {
        if (const pf::Value* reply = result.value()) {
            pageArrived(*reply);
        } else {
            pageFailed();
        }
    }));
}

void MessgeCoverpageViewController::pageArrived(const pf::Value& reply) {
    hideBusy(tableView_.get());
    const pf::Value* total = reply.get(isReportList_ ? "TotalRecord" : "Recordcount");
    recordCount_ = total ? total->intValue() : 0;
    const pf::Value* list = reply.get("List");
    const pf::Array* items = list ? list->array() : nullptr;
    if (!items || (isReportList_ && items->empty())) {
        toastOver(*tableView_, kNoMessages);
        endLoading();
        return;
    }
    for (const pf::Value& element : *items) dataSource_.push_back(message_items::itemOf(element));
    // The next page is asked for only once this one came with messages.
    if (!items->empty()) ++pageIndex_;
    tableView_->reloadData();
    endLoading();
}

void MessgeCoverpageViewController::pageFailed() {
    endLoading();
    toast(kNetworkFailure);
}

void MessgeCoverpageViewController::endLoading() {
    if (auto footer = tableView_->refreshFooter()) footer->endRefreshing();
    hideBusy(tableView_.get());
}

void MessgeCoverpageViewController::loadMore() {
    if (static_cast<std::int64_t>(dataSource_.size()) < recordCount_) {
        loadPage();
        return;
    }
    endLoading();
    toast(kAllShown);
}

int MessgeCoverpageViewController::numberOfRows(pf::TableView&, int) { return static_cast<int>(dataSource_.size()); }

std::shared_ptr<pf::TableViewCell> MessgeCoverpageViewController::cellForRow(pf::TableView& table,
                                                                              const pf::IndexPath& path) {
    auto cell = std::static_pointer_cast<MessageDetailTableViewCell>(
        table.dequeueReusableCellWithIdentifier(MessageDetailTableViewCell::kReuseIdentifier));
    cell->loadDataWithModel(dataSource_.at(static_cast<std::size_t>(path.row)));
    return cell;
}

double MessgeCoverpageViewController::heightForRow(pf::TableView&, const pf::IndexPath&) {
    return MessageDetailTableViewCell::kHeight;
}

void MessgeCoverpageViewController::didSelectRow(pf::TableView& table, const pf::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    const std::size_t row = static_cast<std::size_t>(path.row);
    if (row >= dataSource_.size()) return;
    QRBHistoryObject& item = dataSource_[row];
    pf::NavigationController* nav = navigationController();
    if (isReportList_) {
        if (!nav) return;
        message_items::openReportListMessage(*nav, item, [&] {
            if (message_items::sendReadMark(item)) table.reloadData();
        });
        return;
    }
    item.oisread = "1";
    auto page = std::make_shared<HelpWebViewController>();
    page->setMyTitle(item.otitlestr.value_or(""));
    page->setUrlStr(item.ourlstr.value_or(""));
    if (nav) nav->pushViewController(page, true);
    table.reloadData();
}
