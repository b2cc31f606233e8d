/*
 * Feeds a paged list from the wallet's transaction call. The list asks for a page by number,
 * getAccountRecord sends the request and turns the reply into rows and a total, and the list's
 * options decide what a pull or an empty reply shows. A failure travels the same way back and ends
 * in the toast set as the failure handler. Until buildViews has made the list, the public readers
 * answer with empty values.
 */
#include "personal/wallet/TransactionRecordVC.h"

#include <cstdint>

#include "foundation/SignedInMember.h"
#include "personal/wallet/TransactionRecordCell.h"
#include "personal/wallet/WalletReplies.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "services/TxtReportNetService.h"

namespace {
constexpr double kBandHeight = 40;
}

// The order matters at the end: the failure handler is set and the list is in the view before
// load() asks for page 1, so a first request that fails at once can still say so.
void TransactionRecordVC::buildViews() {
    view()->setBackgroundColor(pf::Color::whiteColor());
    auto band = std::make_shared<pf::View>(pf::Rect(0, 0, contentView()->bounds().width(), kBandHeight));
    band->setBackgroundColor(pf::Color::black());
    band->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    contentView()->addSubview(band);
    paged_list::Options options;
    options.pullDown = true;
    options.pullDownTitles = {"下拉可以刷新了...", "松开刷新...", "正在刷新..."};
    options.pullUpTitles = {"上拉可以加载更多了...", "松开加载...", "正在加载..."};
    // Until a page has said what the account holds, a pull-up asks for the first page again:
    // an account whose first page never came is not an account without records.
    options.moreWhile = [](const paged_list::PagingState& s) {
        // With a total of 45, 40 rows shown allow another page and 45 rows do not. The cast
        // compares the row count in the signed type of the total.
        return !s.total || static_cast<std::int64_t>(s.rows) < *s.total;
    };
    options.failedReloadKeepsPaging = true;
    options.emptyShows = paged_list::EmptyShows::Toast;
    options.emptyText = "暂无交易记录";
    options.noMoreText = "已加载到最后一条";
    options.noRowsText = "无交易记录";
    options.toastOver = [this] { return view().get(); };
    list_ = std::make_shared<List>(
        contentView()->bounds(), options,
        handles_.bind([this](int page, ServiceCallback<List::Page> answer) {
            getAccountRecord(page, std::move(answer));
        }),
        List::RowMaker{.cell =
                           [](pf::TableView& tv, const pf::IndexPath&, const wallet::Transaction& record) {
                               // The cast gives null both when no cell waits for reuse and when
                               // the waiting one is of another type; either way a new cell is made
                               // at the table's width.
                               auto cell = std::dynamic_pointer_cast<TransactionRecordCell>(
                                   tv.dequeueReusableCellWithIdentifier(TransactionRecordCell::kReuseIdentifier));
                               if (!cell) cell = std::make_shared<TransactionRecordCell>(tv.bounds().width());
                               // A reused cell still holds the record it showed before, so it is
                               // filled again for the new row.
                               cell->show(record);
                               return std::shared_ptr<pf::TableViewCell>(cell);
                           },
                       .height = [](const wallet::Transaction&, int) { return TransactionRecordCell::kHeight; },
                       .tap = nullptr});
    list_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    list_->setFailureHandler(handles_.bind([this](const ServiceResult<List::Page>& result) {
        toast(wallet::failureText(result, kNetworkFailureMild));
    }));
    list_->table().setBackgroundColor(pf::Color::whiteColor());
    list_->table().setTableFooterView(std::make_shared<pf::View>());
    contentView()->addSubview(list_);
    list_->load();
}

const std::vector<wallet::Transaction>& TransactionRecordVC::records() const {
    // The function returns a reference, so it needs an empty list that outlives the call while
    // list_ is not there yet.
    static const std::vector<wallet::Transaction> none;
    return list_ ? list_->rows() : none;
}

// The end date is taken anew at each call, so a reload after midnight also covers the new day.
void TransactionRecordVC::getAccountRecord(int page, ServiceCallback<List::Page> answer) {
    const pf::Dict request{
        {"PTZH", pf::Value(SignedInMember::stored().memberNumber.value_or(""))},
        {"KSRQ", pf::Value("1990-01-01")},
        {"JSRQ", pf::Value(pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd"))},
        {"PageIndex", pf::Value(page)},
        {"PageSize", pf::Value(kPageSize)},
        {"RecordCount", pf::Value("0")},
    };
    showBusy(BusyText::Loading);
    const int asked = ++requests_;
    // Only a reply of ReturnSuccess 0 with its total count says what the account holds; one
    // that counts records brings some. Anything else is a failure and leaves the list as it was.
    wallet::transactions(pf::Value(request),
                         handles_.bind([this, asked, answer](ServiceResult<wallet::TransactionPage> result) {
                             // If request 2 goes out before request 1 is answered, the answer to 1
                             // finds 1 != 2 and leaves the indicator up for 2. The answer itself
                             // is passed on in both cases.
                             if (asked == requests_) hideBusy();
                             wallet::TransactionPage* page = result.value();
                             // The failure is carried over into the list's own result type, so
                             // that the failure handler can still tell a server's message from a
                             // network failure.
                             if (!page) return answer(result.failureAs<List::Page>());
                             answer(List::Page{.rows = std::move(page->rows), .total = page->total});
                         }));
}

void TransactionRecordVC::chickbackbut() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}
