/*
 * Keeps two lists of pushed messages side by side in a paging scroller under a slider. Each Tab
 * has its own rows, page number, total and table, while selectIndex_ says which tab a pull-up is
 * for. load asks for a tab's next page and arrived adds its rows and moves the page number on; the
 * footer, or choosing an empty tab, calls load again. A slider tap and a finished swipe both end
 * in choose, the first moving the scroller and the second the slider's button. open handles a
 * tapped row, and markRead changes a report's flag once the server has answered.
 */
#include "news/messages/QRBHealthPushViewController.h"

#include "news/messages/MessageItems.h"
#include "news/messages/QRBHealthPushTableViewCell.h"
#include "platform/ui/NavigationController.h"
#include "screens/HelpWebViewController.h"
#include "screens/Theme.h"

namespace {
// Each number is at once the index into tabs_, the place of the title in the slider and the place
// of the table in the scroller, so the three orders must stay the same.
constexpr int kReports = 0, kNotices = 1;
constexpr double kSliderHeight = 40;
const pf::Color kSliderLine = pf::Color::rgb(36, 157, 216);
constexpr const char* kNoHistory = "没有历史消息";
constexpr const char* kAllLoaded = "已经是全部数据了";

}  // namespace

struct QRBHealthPushViewController::Tab {
    std::vector<QRBHistoryObject> items;
    int nextPage = 1;
    // Taken from each reply that could be read, even one without messages. It is 0 until then, so
    // a pull-up before the first such reply asks for nothing.
    std::int64_t total = 0;
    std::shared_ptr<pf::TableView> table;
    std::shared_ptr<pf::RefreshFooter> footer;
    std::shared_ptr<TabList> list;
};

// One tab's list: its rows and what a tap on one does.
class QRBHealthPushViewController::TabList : public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    TabList(Tab& tab, std::function<void(std::size_t)> onTap) : tab_(tab), onTap_(std::move(onTap)) {}
    int numberOfRows(pf::TableView&, int) override { return int(tab_.items.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override {
        auto cell = std::dynamic_pointer_cast<QRBHealthPushTableViewCell>(
            tv.dequeueReusableCellWithIdentifier(QRBHealthPushTableViewCell::kReuseIdentifier, path));
        cell->QRBHealthPushTableViewCellModel(tab_.items.at(std::size_t(path.row)));
        return cell;
    }
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return QRBHealthPushTableViewCell::kHeight; }
    void didSelectRow(pf::TableView& tv, const pf::IndexPath& path) override {
        tv.deselectRowAtIndexPath(path, true);
        onTap_(std::size_t(path.row));
    }

private:
    // A plain reference, because the tab owns this list and a shared pointer back would keep both
    // alive. tabs_ holds pointers, so a tab stays at its address when that vector grows.
    Tab& tab_;
    std::function<void(std::size_t)> onTap_;
};

QRBHealthPushViewController::QRBHealthPushViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
}

// Before buildViews has run there are no tabs and at() throws, as it does for any index but 0 and
// 1.
pf::TableView& QRBHealthPushViewController::tableView(int tab) const { return *tabs_.at(std::size_t(tab))->table; }
const std::vector<QRBHistoryObject>& QRBHealthPushViewController::items(int tab) const {
    return tabs_.at(std::size_t(tab))->items;
}

void QRBHealthPushViewController::buildViews() {
    const pf::Rect area = contentView()->bounds();
    slider_ = std::make_shared<QRBSliderView>(pf::Rect(0, 0, area.width(), kSliderHeight));
    slider_->sliderTextArr({"体检报告", "通知"}, kSliderLine);
    slider_->setDelegate(this);
    contentView()->addSubview(slider_);

    scroller_ = std::make_shared<pf::ScrollView>(
        pf::Rect(0, kSliderHeight, area.width(), area.height() - kSliderHeight));
    scroller_->setPagingEnabled(true);
    scroller_->setShowsHorizontalScrollIndicator(false);
    // Two pages wide: with an area of 320 the content is 640 and the second table starts at 320.
    scroller_->setContentSize(pf::Size{2 * area.width(), scroller_->bounds().height()});
    scroller_->setDelegate(this);
    contentView()->addSubview(scroller_);

    for (int i = 0; i < 2; ++i) {
        auto tab = std::make_shared<Tab>();
        tab->list = std::make_shared<TabList>(*tab, [this, i](std::size_t row) { open(i, row); });
        tab->table = std::make_shared<pf::TableView>(
            pf::Rect(double(i) * area.width(), 0, area.width(), scroller_->bounds().height()));
        tab->table->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
        tab->table->setBackgroundColor(theme::kScreenBackground);
        tab->table->registerClass<QRBHealthPushTableViewCell>(QRBHealthPushTableViewCell::kReuseIdentifier);
        // The table gets bare pointers here, so the list must live as long as the table uses it;
        // the tab holds on to both.
        tab->table->setDataSource(tab->list.get());
        tab->table->setDelegate(tab->list.get());
        tab->footer = pf::RefreshFooter::footerWithRefreshingBlock([this] { footerRereshing(); });
        tab->footer->setTitle("上拉可以加载更多了...", pf::RefreshState::Idle);
        tab->footer->setTitle("松开加载...", pf::RefreshState::Pulling);
        tab->footer->setTitle("正在加载...", pf::RefreshState::Refreshing);
        tab->table->setRefreshFooter(tab->footer);
        scroller_->addSubview(tab->table);
        tabs_.push_back(tab);
    }
    selectIndex_ = kReports;
    load(kReports);
}

void QRBHealthPushViewController::load(int index) {
    Tab& tab = *tabs_.at(std::size_t(index));
    showBusy(BusyText::LoadingPleaseWait, tab.table.get());
    // The index travels with the request, so the rows reach the tab that asked even if the member
    // has switched tabs meanwhile.
    message_items::fetchHistoryPage(index == kReports, tab.nextPage, handles_.bind([this, index](ServiceResult<message_items::HistoryPage> result) {
        Tab& t = *tabs_.at(std::size_t(index));
        hideBusy(t.table.get());
        // Done for failures too, so the footer can be pulled again after one.
        t.footer->endRefreshing();
        if (const message_items::HistoryPage* reply = result.value()) return arrived(index, *reply);
        toastOver(*t.table, result.failureText(kNetworkFailure));
    }));
}

void QRBHealthPushViewController::arrived(int index, const message_items::HistoryPage& reply) {
    Tab& tab = *tabs_.at(std::size_t(index));
    const bool reports = index == kReports;
    tab.total = reply.total;
    if (!reply.items || (reports && reply.items->empty())) return toastOver(*tab.table, kNoHistory);
    // Only an empty list of notices gets here; nothing is said and nextPage stays as it was.
    if (reply.items->empty()) return;
    // Each item is copied because the reply is const and the flag may have to be cleared.
    for (QRBHistoryObject item : *reply.items) {
        // The notices are not marked read here.
        if (!reports) item.oisread.reset();
        tab.items.push_back(std::move(item));
    }
    // The next page is asked for only after this one came with messages.
    ++tab.nextPage;
    tab.table->reloadData();
}

void QRBHealthPushViewController::footerRereshing() {
    Tab& tab = *tabs_.at(std::size_t(selectIndex_));
    // With 20 rows held and a total of 45 the next page is loaded. With 45 held no load runs, so
    // the footer has to be ended here.
    if (std::int64_t(tab.items.size()) < tab.total) return load(selectIndex_);
    tab.footer->endRefreshing();
    toastOver(*tab.table, kAllLoaded);
}

void QRBHealthPushViewController::choose(int index) {
    if (index < 0 || index > 1) return;
    // An empty tab still has nextPage at 1, since that number grows only when rows are added, so
    // this asks for the first page.
    if (tabs_.at(std::size_t(index))->items.empty()) load(index);
    selectIndex_ = index;
}

void QRBHealthPushViewController::seletIndex(long index) {
    scroller_->setContentOffset(pf::Point{double(index) * scroller_->bounds().width(), 0}, true);
    choose(int(index));
}

void QRBHealthPushViewController::scrollViewDidEndDecelerating(pf::ScrollView& scrollView) {
    if (&scrollView != scroller_.get()) return;
    // The division is cut to a whole page: at a width of 320 an offset of 320 gives 1, and 319
    // gives 0.
    const int index = int(scrollView.contentOffset().x / scrollView.bounds().width());
    choose(index);
    slider_->selectBtn(index);
}

void QRBHealthPushViewController::open(int index, std::size_t row) {
    auto* nav = navigationController();
    Tab& tab = *tabs_.at(std::size_t(index));
    if (!nav || row >= tab.items.size()) return;
    const QRBHistoryObject& item = tab.items[row];
    if (index == kNotices) {
        auto page = std::make_shared<HelpWebViewController>();
        page->setMyTitle(item.otitlestr.value_or(""));
        page->setUrlStr(item.ourlstr.value_or(""));
        return nav->pushViewController(page, true);
    }
    // The row number is passed on, not the item, because the answer comes later and rows added
    // meanwhile may move the vector's storage. Rows are only appended, so the number still means
    // the same message.
    message_items::openReportListMessage(*nav, item, [this, row] { markRead(row); });
}

void QRBHealthPushViewController::markRead(std::size_t row) {
    // The row turns read once the server took the mark; an address off the operator's
    // hosts is never sent to, and the row stays unread.
    message_items::sendReadMarkLater(tabs_.at(kReports)->items.at(row).ourlstr,
                                     handles_.bind([this, row](bool answered) {
                                         Tab& reports = *tabs_.at(kReports);
                                         if (!answered || row >= reports.items.size()) return;
                                         reports.items[row].oisread = "1";
                                         reports.table->reloadData();
                                     }));
}
