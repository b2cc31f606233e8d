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
    : BasesViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Shown}) {
    setTitle(std::string(kTitle));
}

namespace {
// A page: the messages of its "List" and the server's "TotalRecord"; a failure as it came.
ServiceResult<HealthPushViewController::List::Page> healthPushPageOf(
    const ServiceResult<message_items::HistoryPage>& result) {
    const message_items::HistoryPage* reply = result.value();
    if (!reply) return result.failureAs<HealthPushViewController::List::Page>();
    return HealthPushViewController::List::Page{.rows = reply->items.value_or(std::vector<QRBHistoryObject>{}),
                                                .total = reply->total};
}
}  // namespace

const std::vector<QRBHistoryObject>& HealthPushViewController::dataArray() const {
    static const std::vector<QRBHistoryObject> none;
    return list_ ? list_->rows() : none;
}

std::int64_t HealthPushViewController::totalCount() const { return list_ ? list_->total().value_or(0) : 0; }

std::shared_ptr<pf::TableView> HealthPushViewController::tableView() const {
    if (!list_) return nullptr;
    return std::static_pointer_cast<pf::TableView>(list_->table().shared_from_this());
}

void HealthPushViewController::buildViews() {
    paged_list::Options options;
    // The pull controls say their own texts.
    options.pullDown = true;
    options.pullDownTitles = options.pullUpTitles = {};
    // A pull-down's page 1 takes the place of the rows when it arrives; until then, and
    // after a failure, the rows and the pages stay.
    options.failedReloadKeepsPaging = true;
    options.more = paged_list::More::WhileBelowTotal;
    // The pull-up shows under rows only.
    options.pullUpNeedsRows = true;
    options.noMoreText = kLastRow;
    options.emptyPageSaysNoMore = false;
    options.emptyShows = paged_list::EmptyShows::Nothing;
    options.busyIndicator = true;
    options.busyDetails = kPleaseWait;
    options.failureText = kNetworkFailureMild;
    options.toastOver = [this] { return view().get(); };
    list_ = std::make_shared<List>(
        contentView()->bounds(), options,
        handles_.bind([](int page, ServiceCallback<List::Page> answer) {
            message_items::fetchHistoryPage(true, page, [answer = std::move(answer)](ServiceResult<message_items::HistoryPage> result) {
                answer(healthPushPageOf(result));
            });
        }),
        List::RowMaker{.cell =
                           [](pf::TableView& table, const pf::IndexPath& path, const QRBHistoryObject& item) {
                               auto row = std::dynamic_pointer_cast<Row>(table.dequeueReusableCellWithIdentifier(kReuseIdentifier, path));
                               if (row) row->show(item);
                               return std::shared_ptr<pf::TableViewCell>(row);
                           },
                       .height = [](const QRBHistoryObject&, int) { return kRowHeight; },
                       .tap = handles_.bind([this](pf::TableView& table, const pf::IndexPath& path, const QRBHistoryObject&) {
                           open(table, std::size_t(path.row));
                       })});
    list_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    list_->table().setTableFooterView(std::make_shared<pf::View>());
    list_->table().registerClass<Row>(kReuseIdentifier);
    contentView()->addSubview(list_);
    // Nothing else starts the first load: the list asks for its first page as it opens.
    list_->load();
}

void HealthPushViewController::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    if (list_) list_->table().reloadData();
}


void HealthPushViewController::open(pf::TableView& table, std::size_t row) {
    auto* nav = navigationController();
    QRBHistoryObject* entry = list_->rowAt(row);
    if (!nav || !entry) return;
    QRBHistoryObject item = *entry;
    bool markRefused = false;
    message_items::openReportListMessage(*nav, item, [&] { markRefused = !message_items::sendReadMark(item); });
    // A report message whose read mark the server did not take stays unread.
    if (markRefused) return;
    entry->oisread = "1";
    table.reloadData();
}
