/*
 * One paged list serves both kinds of message; the kind set in setMessgaeType decides which
 * address is asked, how an empty reply is judged and what a tap does. buildViews makes the list
 * and starts the first load. The list then calls fetch with a page number, and pageOf turns the
 * reply into rows and a total, or into a failure. The kind has to be set before buildViews runs,
 * because that first load already reads it.
 */
#include "news/messages/MessgeCoverpageViewController.h"

#include "news/messages/MessageDetailTableViewCell.h"
#include "news/messages/MessageItems.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "screens/HelpWebViewController.h"

namespace {
const pf::Color kListBackground = pf::Color::rgb(238, 239, 243);
}  // namespace

void MessgeCoverpageViewController::setMessgaeType(std::string v) {
    messgaeType_ = std::move(v);
    // The comparison is exact: a text that differs from kReportKind in any way gives the health
    // tips.
    isReportList_ = messgaeType_ == kReportKind;
    const char* title = isReportList_ ? kReportTitle : kTipsTitle;
    setTitle(std::string(title));
    setBarTitle(title);
}

const std::vector<QRBHistoryObject>& MessgeCoverpageViewController::dataSource() const {
    // A reference has to point at something even before buildViews has made the list, so one
    // lasting empty vector stands in.
    static const std::vector<QRBHistoryObject> none;
    return list_ ? list_->rows() : none;
}

void MessgeCoverpageViewController::buildViews() {
    auto root = contentView();
    paged_list::Options options;
    options.pullUpTitles = {"上拉可以加载更多了...", "松开加载...", "正在加载..."};
    options.more = paged_list::More::WhileBelowTotal;
    options.emptyShows = paged_list::EmptyShows::Nothing;
    options.noMoreText = kAllShown;
    options.toastOver = [this] { return view().get(); };
    // An empty list of health tips is taken silently.
    options.emptyPageSaysNoMore = false;
    list_ = std::make_shared<List>(
        root->bounds(), options,
        handles_.bind([this](int page, ServiceCallback<List::Page> answer) { fetch(page, std::move(answer)); }),
        List::RowMaker{.cell =
                           [](pf::TableView& table, const pf::IndexPath&, const QRBHistoryObject& item) {
                               auto cell = std::static_pointer_cast<MessageDetailTableViewCell>(
                                   table.dequeueReusableCellWithIdentifier(MessageDetailTableViewCell::kReuseIdentifier));
                               cell->loadDataWithModel(item);
                               return std::shared_ptr<pf::TableViewCell>(cell);
                           },
                       .height = [](const QRBHistoryObject&, int) { return MessageDetailTableViewCell::kHeight; },
                       .tap = handles_.bind([this](pf::TableView& table, const pf::IndexPath& path,
                                                   const QRBHistoryObject&) {
                           open(table, static_cast<std::size_t>(path.row));
                       })});
    list_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    // A failure is said over the screen, the missing messages over the list.
    list_->setFailureHandler(handles_.bind([this](const ServiceResult<List::Page>& result) {
        if (result.transportError()) return toast(kNetworkFailure);
        toastOver(list_->table(), result.failureText());
    }));
    pf::TableView& table = list_->table();
    table.setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    table.setBackgroundColor(kListBackground);
    table.setShowsVerticalScrollIndicator(false);
    table.registerClass<MessageDetailTableViewCell>(MessageDetailTableViewCell::kReuseIdentifier);
    table.setTableFooterView(std::make_shared<pf::View>());
    root->addSubview(list_);
    // Loading comes last: fetch dereferences list_ to place the busy sign, and a failed answer is
    // told through the handler set above.
    list_->load();
}

void MessgeCoverpageViewController::fetch(int page, ServiceCallback<List::Page> answer) {
    showBusy(BusyText::LoadingPleaseWait, &list_->table());
    message_items::fetchHistoryPage(isReportList_, page,
                                    handles_.bind([this, answer](ServiceResult<message_items::HistoryPage> result) {
                                        hideBusy(&list_->table());
                                        answer(pageOf(result));
                                    }));
}

ServiceResult<MessgeCoverpageViewController::List::Page> MessgeCoverpageViewController::pageOf(
    const ServiceResult<message_items::HistoryPage>& result) {
    const message_items::HistoryPage* reply = result.value();
    // No value means a failed exchange or a refusal, which is passed on under the list's own page
    // type.
    if (!reply) return result.failureAs<List::Page>();
    // The page is not counted: the next pull-up asks for it again.
    if (!reply->items || (isReportList_ && reply->items->empty())) return ServiceRefusal::unjudged(kNoMessages);
    // Reached with at least one message or, for the health tips only, with an empty list, which
    // passes as a page of zero rows carrying the server's total.
    return List::Page{.rows = *reply->items, .total = reply->total};
}

void MessgeCoverpageViewController::open(pf::TableView& table, std::size_t row) {
    // The pointer leads to the list's own row, so a flag set through item is still there when the
    // table reloads.
    QRBHistoryObject* found = list_->rowAt(row);
    if (!found) return;
    QRBHistoryObject& item = *found;
    pf::NavigationController* nav = navigationController();
    if (isReportList_) {
        if (!nav) return;
        // The callback captures by reference, so it must run before this method returns.
        // sendReadMark waits for the server, which holds up the tap until the answer is in.
        message_items::openReportListMessage(*nav, item, [&] {
            if (message_items::sendReadMark(item)) table.reloadData();
        });
        return;
    }
    // Unlike a report message, a tip is marked and the table reloaded even when there is no
    // navigation controller to push the page on.
    item.oisread = "1";
    auto page = std::make_shared<HelpWebViewController>();
    page->setMyTitle(item.otitlestr.value_or(""));
    page->setUrlStr(item.ourlstr.value_or(""));
    if (nav) nav->pushViewController(page, true);
    table.reloadData();
}
