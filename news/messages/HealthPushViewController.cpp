#include "news/messages/HealthPushViewController.h"

#include <algorithm>

#include "news/messages/MessageItems.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {
constexpr double kInset = 5;
const pf::Color kReadGrey = pf::Color::rgb(177, 177, 177);
}  // namespace

// A row: the title, two lines of the text and the time, all grey once the message is read.
class HealthPushViewController::Row : public pf::TableViewCell {
public:
    Row(pf::TableViewCellStyle style, std::string reuseIdentifier) : pf::TableViewCell(style, std::move(reuseIdentifier)) {
        title_ = label(17, 10, 20);
        // Two lines of the text, 40 points high or as much more as two lines of the font take.
        info_ = label(14, 33, std::max(40.0, 2 * pf::Font::systemFont(14).lineHeight()));
        info_->setNumberOfLines(2);
        info_->setLineBreakMode(pf::LineBreakMode::CharWrap);
        time_ = label(13, 75, 20);
    }
    std::string className() const override { return "HealthPushViewController::Row"; }

    void show(const QRBHistoryObject& item) {
        title_->setText(item.otitlestr.value_or(""));
        info_->setText(item.oInfostr.value_or(""));
        time_->setText(item.otimestr.value_or(""));
        const bool read = message_items::readFlag(item) == 1;
        title_->setTextColor(read ? kReadGrey : pf::Color::black());
        info_->setTextColor(read ? kReadGrey : pf::Color::darkGray());
        time_->setTextColor(read ? kReadGrey : pf::Color::darkGray());
    }

    void layoutSubviews() override {
        pf::TableViewCell::layoutSubviews();
        const double width = contentView()->bounds().width() - 2 * kInset;
        for (const auto& l : {title_, info_, time_}) {
            pf::Rect f = l->frame();
            l->setFrame(pf::Rect(kInset, f.minY(), width, f.height()));
            l->setNeedsDisplay();
        }
    }

private:
    std::shared_ptr<pf::Label> label(double fontSize, double y, double height) {
        auto l = std::make_shared<pf::Label>(pf::Rect(kInset, y, 0, height));
        l->setFont(pf::Font::systemFont(fontSize));
        contentView()->addSubview(l);
        return l;
    }

    std::shared_ptr<pf::Label> title_, info_, time_;
};

HealthPushViewController::HealthPushViewController()
    : MyViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Shown}) {
    setTitle(std::string(kTitle));
}

void HealthPushViewController::buildViews() {
    auto table = std::make_shared<pf::TableView>(contentView()->bounds(), pf::TableViewStyle::Plain);
    table->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    table->setTableFooterView(std::make_shared<pf::View>());
    table->registerClass<Row>(kReuseIdentifier);
    setTableView(table);
    contentView()->addSubview(table);
    loadEGORefreshTableHeaderView(table);
    // Nothing else starts the first load: the list asks for its first page as it opens.
    GetMyTableViewData();
}

void HealthPushViewController::viewWillAppear(bool animated) {
    MyViewController::viewWillAppear(animated);
    if (tableView()) tableView()->reloadData();
}

void HealthPushViewController::GetMyTableViewData() { load(paging_.next()); }

void HealthPushViewController::load(int page) {
    // A pull-down's page 1 makes the replies of the loads before it stale.
    paging_.loads.invalidate();
    paging_.loading = true;
    setLoading(true);
    showBusy(BusyText::LoadingPleaseWait, tableView().get());
    message_items::fetchHistoryPage(true, page, paging_.loads.bind([this, page](ServiceResult<pf::Value> result) {
        arrived(page, std::move(result));
    }));
}

void HealthPushViewController::refreshHeaderDidTriggerRefresh() {
    // Page 1 again; the rows shown stay until it arrives.
    load(1);
}

void HealthPushViewController::refreshFooterDidTriggerRefresh() {
    if (std::int64_t(rows_.size()) < paging_.count) return GetMyTableViewData();
    doneLoadingTableViewData1();
    toast(kLastRow);
}

void HealthPushViewController::arrived(int page, ServiceResult<pf::Value> result) {
    paging_.loading = false;
    setLoading(false);
    hideBusy(tableView().get());
    const pf::Value* reply = result.value();
    if (!reply || reply->get("error")) {
        // The rows and the pages stay as they were: the next pull asks for the same page.
        const std::string refusal = reply ? reply->text("error").value_or("") : "";
        toast(refusal.empty() ? kNetworkFailureMild : refusal);
        return endPulls();
    }
    paging_.count = reply->get("TotalRecord") ? reply->get("TotalRecord")->intValue() : 0;
    if (page == 1) {
        rows_.clear();
        paging_.loaded = 0;
    }
    const pf::Array* list = reply->get("List") ? reply->get("List")->array() : nullptr;
    bool came = false;
    if (list) {
        for (const pf::Value& entry : *list) {
            if (!entry.isDict()) continue;
            rows_.push_back(entry);
            came = true;
        }
    }
    // The next page is asked for only after this one came with messages.
    if (came) paging_.loaded = page;
    tableView()->reloadData();
    loadEGORefreshTableHeaderView(tableView());
    endPulls();
}

void HealthPushViewController::endPulls() {
    doneLoadingTableViewData();
    doneLoadingTableViewData1();
}

int HealthPushViewController::numberOfRows(pf::TableView&, int) { return int(rows_.size()); }

std::shared_ptr<pf::TableViewCell> HealthPushViewController::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto row = std::dynamic_pointer_cast<Row>(tv.dequeueReusableCellWithIdentifier(kReuseIdentifier, path));
    if (row && std::size_t(path.row) < rows_.size()) row->show(message_items::itemOf(rows_[std::size_t(path.row)]));
    return row;
}

void HealthPushViewController::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    auto* nav = navigationController();
    if (!nav || path.row < 0 || std::size_t(path.row) >= rows_.size()) return;
    pf::Value& entry = rows_[std::size_t(path.row)];
    QRBHistoryObject item = message_items::itemOf(entry);
    bool markRefused = false;
    message_items::openReportListMessage(*nav, item, [&] { markRefused = !message_items::sendReadMark(item); });
    // A report message whose read mark the server did not take stays unread.
    if (markRefused) return;
    if (pf::Dict* fields = entry.dict()) fields->set("readed", pf::Value("1"));
    tv.reloadData();
}
