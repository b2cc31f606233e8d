#include "personal/wallet/TransactionRecordVC.h"

#include "foundation/SignedInAccount.h"
#include "personal/wallet/TransactionRecordCell.h"
#include "personal/wallet/WalletReplies.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableRows.h"
#include "platform/ui/TableView.h"
#include "services/TxtReportNetService.h"

namespace {
constexpr double kBandHeight = 40;
}

void TransactionRecordVC::buildViews() {
    view()->setBackgroundColor(pf::Color::whiteColor());
    auto band = std::make_shared<pf::View>(pf::Rect(0, 0, contentView()->bounds().width(), kBandHeight));
    band->setBackgroundColor(pf::Color::black());
    band->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    contentView()->addSubview(band);
    auto table = std::make_shared<pf::TableView>(contentView()->bounds(), pf::TableViewStyle::Plain);
    table->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    table->setBackgroundColor(pf::Color::whiteColor());
    table->setTableFooterView(std::make_shared<pf::View>());
    setTableView(table);
    contentView()->addSubview(table);
    placeRefreshControls();
    getAccountRecord(1);
}

void TransactionRecordVC::getAccountRecord(int page) {
    const pf::Dict request{
        {"PTZH", pf::Value(SignedInAccount::signInReplyOrNull().text("HYBH").value_or(""))},
        {"KSRQ", pf::Value("1990-01-01")},
        {"JSRQ", pf::Value(pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd"))},
        {"PageIndex", pf::Value(page)},
        {"PageSize", pf::Value(kPageSize)},
        {"RecordCount", pf::Value("0")},
    };
    showBusy(BusyText::Loading);
    // A newer request makes the reply of an older one stale.
    loads_.invalidate();
    TxtReportNetService::shareTxtReportNetworkService().transactionRecordWithDictionary(
        pf::Value(request), loads_.bind([this, page](ServiceResult<pf::Value> result) { show(page, std::move(result)); }));
    doneLoadingTableViewData();
    doneLoadingTableViewData1();
}

void TransactionRecordVC::takeRecords(pf::Value& result, std::vector<pf::Value>& into) {
    pf::Dict* holder = result.dict();
    pf::Value* list = holder ? holder->find("Records") : nullptr;
    pf::Dict* listDict = list ? list->dict() : nullptr;
    pf::Value* records = listDict ? listDict->find("TAccountRecrd") : nullptr;
    if (!records) return;
    if (records->isDict()) {
        into.push_back(std::move(*records));
    } else if (pf::Array* many = records->array()) {
        for (pf::Value& each : *many)
            if (each.isDict()) into.push_back(std::move(each));
    }
}

void TransactionRecordVC::show(int page, ServiceResult<pf::Value> result) {
    hideBusy();
    // Only a reply of ReturnSuccess 0 with its total count says what the account holds; one
    // that counts records brings some. Anything else leaves the list as it was.
    pf::Value* value = result.value();
    const std::optional<long long> count = value ? wallet::count(*value, "RecordCount") : std::nullopt;
    std::vector<pf::Value> arrived;
    if (count && *count != 0) takeRecords(*value, arrived);
    if (!count || (*count != 0 && arrived.empty())) {
        toast(wallet::failureText(result, kNetworkFailureMild));
        return;
    }
    recordCount_ = *count;
    if (page == 1) records_.clear();
    const std::size_t before = records_.size();
    if (recordCount_ == 0) {
        toast("暂无交易记录");
    } else {
        records_.insert(records_.end(), std::make_move_iterator(arrived.begin()),
                        std::make_move_iterator(arrived.end()));
        pageNumber_ = page;
    }
    // A later page goes in below the rows shown, which stay as they are; a first page
    // shows the list again.
    pf::showRowsAddedBelow(*tableView(), 0, before, records_.size());
    placeRefreshControls();
}

void TransactionRecordVC::placeRefreshControls() {
    loadEGORefreshTableHeaderView(tableView());
    if (const auto& header = refreshHeaderView()) {
        header->setTitle("下拉可以刷新了...", pf::RefreshState::Idle);
        header->setTitle("松开刷新...", pf::RefreshState::Pulling);
        header->setTitle("正在刷新...", pf::RefreshState::Refreshing);
    }
    if (const auto& footer = refreshFooterView()) {
        footer->setTitle("上拉可以加载更多了...", pf::RefreshState::Idle);
        footer->setTitle("松开加载...", pf::RefreshState::Pulling);
        footer->setTitle("正在加载...", pf::RefreshState::Refreshing);
    }
}

void TransactionRecordVC::headerRereshing() { getAccountRecord(1); }

void TransactionRecordVC::footerRereshing() {
    if (recordCount_ == 0) {
        doneLoadingTableViewData1();
        return toast("无交易记录");
    }
    if (static_cast<long long>(records_.size()) < recordCount_) return getAccountRecord(pageNumber_ + 1);
    doneLoadingTableViewData1();
    toast("已加载到最后一条");
}

void TransactionRecordVC::chickbackbut() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

int TransactionRecordVC::numberOfRows(pf::TableView&, int) { return static_cast<int>(records_.size()); }

std::shared_ptr<pf::TableViewCell> TransactionRecordVC::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<TransactionRecordCell>(
        tv.dequeueReusableCellWithIdentifier(TransactionRecordCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<TransactionRecordCell>(tv.bounds().width());
    if (path.row >= 0 && path.row < static_cast<int>(records_.size()))
        cell->show(records_[static_cast<std::size_t>(path.row)]);
    return cell;
}

double TransactionRecordVC::heightForRow(pf::TableView&, const pf::IndexPath&) {
    return TransactionRecordCell::kHeight;
}

void TransactionRecordVC::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
}
