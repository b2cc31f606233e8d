/*
 * Shows a member's stored readings month by month, as a list grouped by day or as two charts.
 * Loading reads and groups the records on a background queue, then hands the result to the main
 * thread, where the views are built once and month 0 is shown. months_ feeds the list, and
 * currentMonthArrayIndex_ selects the month; larger indexes are older. fillMonth must run before
 * the table reloads, because the data source methods read the day arrays it fills. Changes to a
 * reading go through ReadingChange, and its answer redraws what is visible.
 */
#include "monitoring/ReadingHistoryScreen.h"

#include "foundation/SignedInAccount.h"
#include "monitoring/MonitoringArtwork.h"
#include "monitoring/SectionTimeHeader.h"
#include "foundation/ui/QRBTools.h"
#include "platform/core/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ProgressHUD.h"

namespace {
constexpr double kHeaderHeight = 60, kGap = 10, kBackTopSide = 45;
constexpr double kNoDataFromFoot = 56;  // the notice's top, above the foot of the page
const pf::Color kBackground = theme::kScreenBackground;
}  // namespace

template <class Kind>
void ReadingHistoryScreen<Kind>::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    // navConfig comes before the load, which already uses containerView_ and noDataLabel_.
    navConfig();
    HYBH_ = SignedInAccount::memberNumber();
    loadDataFromDataBase();
}

// The icon shows where a tap leads: the list icon while charts are visible, the graph icon while
// the list is.
template <class Kind>
void ReadingHistoryScreen<Kind>::setGraphButton(bool charts) {
    rightBarButton()->setImage(pf::Image::imageNamed(charts ? "Listitem" : "Graph-btn"), pf::ControlState::Normal);
    rightBarButton()->setImage(pf::Image::imageNamed(charts ? "Listitem-click" : "Graph-btn-click"),
                               pf::ControlState::Highlighted);
}

template <class Kind>
void ReadingHistoryScreen<Kind>::navConfig() {
    view()->setBackgroundColor(kBackground);
    setGraphButton(false);

    containerView_ = contentView();
    const double W = containerView_->bounds().width(), H = containerView_->bounds().height();
    noDataLabel_ = std::make_shared<pf::Label>(pf::Rect(0, H - kNoDataFromFoot, W, 60));
    noDataLabel_->setText(kNoData);
    noDataLabel_->setTextAlignment(pf::TextAlignment::Center);
    noDataLabel_->setTextColor(pf::Color::lightGray());
    noDataLabel_->setFont(pf::Font::systemFont(15));
    // Stays hidden until a load finds no readings.
    noDataLabel_->setHidden(true);
    containerView_->addSubview(noDataLabel_);
}

// The indicator and the disabled right button hold until reloadCustomViewData undoes both. An
// empty result takes the indicator away but leaves the button disabled, as there are no charts or
// list to switch between.
template <class Kind>
void ReadingHistoryScreen<Kind>::loadDataFromDataBase() {
    pf::ProgressHUD::showHUDAddedTo(*containerView_, true);
    rightBarButton()->setEnabled(false);
    // The queued work uses this copy and does not read the screen's members off the main thread.
    const auto member = CYBH_;
    auto show = handles_.bind([this](const std::shared_ptr<ReadingMonths<Model>>& grouped) {
        if (grouped->allDataArray.empty()) {
            noDataLabel_->setHidden(false);
            pf::ProgressHUD::hideHUDForView(*containerView_, true);
            return;
        }
        // The grouped data is handed over whole on the main thread, so the list does not see a
        // half-filled set of months.
        months_ = std::move(*grouped);
        showCustomView();
    });
    pf::SerialQueue::global().async([show, member] {
        auto stored = Kind::store()->selectAllDataWithCYBH(member);
        std::vector<Reading> all;
        all.reserve(stored.size());
        // Each record gets its own shared object, so an edit made by ReadingChange reaches whoever
        // holds the same pointer without a new load.
        for (auto& r : stored) all.push_back(std::make_shared<Model>(std::move(r)));
        auto grouped = std::make_shared<ReadingMonths<Model>>();
        grouped->load(std::move(all));
        pf::dispatchMainAsync([show, grouped] { show(grouped); });
    });
}

// Needs at least one month, since it ends in showMonth(0). The guards build each view once; a
// further call goes back to the newest month with the existing views.
template <class Kind>
void ReadingHistoryScreen<Kind>::showCustomView() {
    const pf::Size screen = pf::Screen::main().size();
    const double W = screen.width, H = screen.height;
    if (!dateHeaderView_) {
        dateHeaderView_ = std::make_shared<DateHeaderView>(pf::Rect(0, 0, W, kHeaderHeight));
        dateHeaderView_->setDelegate(this);
        containerView_->addSubview(dateHeaderView_);
    }
    if (!tableView_) {
        tableView_ = std::make_shared<pf::TableView>(pf::Rect(0, kHeaderHeight + kGap, W, H - 134),
                                                     pf::TableViewStyle::Plain);
        tableView_->setBackgroundColor(kBackground);
        tableView_->setDataSource(this);
        tableView_->setDelegate(this);
        QRBTools::setSeparatorWithTableView(*tableView_);
        containerView_->addSubview(tableView_);

        // On a screen 667 high each chart is 256.5 high: the first spans 70 to 326.5, the second
        // 336.5 to 593, with a gap of 10 between them.
        const double chartHeight = (H - 154) / 2;
        firstChart_ = KUVChart::initwithKUVChartDataFrame(pf::Rect(10, kHeaderHeight + kGap, W - 20, chartHeight), this);
        secondChart_ = KUVChart::initwithKUVChartDataFrame(
            pf::Rect(10, kHeaderHeight + kGap + chartHeight + kGap, W - 20, chartHeight), this);
        for (auto& chart : {firstChart_, secondChart_}) {
            chart->setBackgroundColor(pf::Color::whiteColor());
            chart->setMaxDotsNumberForX(9);
            chart->layer().setCornerRadius(5);
            chart->setClipsToBounds(true);
        }
        setUpCharts(*firstChart_, *secondChart_);
        firstChart_->showInView(*containerView_);
        secondChart_->showInView(*containerView_);
        // The charts share the list's area, so they stay hidden until listTolineChartViewClick
        // swaps the two.
        firstChart_->setHidden(true);
        secondChart_->setHidden(true);

        // Added after the table and charts so that it lies above them; its right edge is 15 points
        // from the side and its foot 45 above the bottom.
        backTopView_ = std::make_shared<pf::ImageView>(
            pf::Rect(W - 60, containerView_->bounds().height() - kBackTopSide - 45, kBackTopSide, kBackTopSide));
        backTopView_->setImage(pf::Image::imageNamed("question15"));
        backTopView_->setAlpha(0.8);
        backTopView_->setUserInteractionEnabled(true);
        backTopView_->addGestureRecognizer(
            std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { backTop(); }));
        backTopView_->setHidden(true);
        containerView_->addSubview(backTopView_);
    }
    tableView_->setHidden(false);
    currentMonthArrayIndex_ = 0;
    showMonth(0);
}

// Brings the header, list and charts to one month; index must be below monthCount(). The date
// header is updated before the table reloads, because viewForHeader reads year and month from it.
template <class Kind>
void ReadingHistoryScreen<Kind>::showMonth(std::size_t index) {
    const auto c = ReadingCalendar::of(months_.monthSeparatedArray[index]);
    currentSelectedYear_ = c.year;
    currentSelectedMonth_ = c.month;
    dateHeaderView_->upDateYearMonthToYear(c.year, c.month);
    // With three months, index 0 allows past but not next, index 1 allows both, and index 2 allows
    // next but not past.
    dateHeaderView_->setUPPastDataState(index + 1 < months_.monthCount(), index > 0);
    updateUIWithMonthIndex(index);
    // Hidden charts are skipped here; switching to them reloads them.
    if (showGraphics_) reloadCharts();
}

template <class Kind>
void ReadingHistoryScreen<Kind>::updateUIWithMonthIndex(std::size_t index) {
    months_.fillMonth(index);
    reloadCustomViewData();
}

// Ends the waiting state for both the first load and a month change, and keeps the table hidden if
// the charts are showing.
template <class Kind>
void ReadingHistoryScreen<Kind>::reloadCustomViewData() {
    tableView_->setHidden(showGraphics_);
    noDataLabel_->setHidden(true);
    rightBarButton()->setEnabled(true);
    pf::ProgressHUD::hideHUDForView(*containerView_, true);
    tableView_->reloadData();
}

template <class Kind>
void ReadingHistoryScreen<Kind>::reloadCharts() {
    // The charts do not exist until a load has found readings.
    if (firstChart_) firstChart_->reloadLineChartData();
    if (secondChart_) secondChart_->reloadLineChartData();
}

// Past raises the index and next lowers it. With three months at index 0, past leads to 1, while
// next leaves 0 and returns before the indicator is shown, which nothing would then remove.
template <class Kind>
void ReadingHistoryScreen<Kind>::clickPastOrNext(pf::Button& button, DateHeaderView&) {
    const std::int64_t count = std::int64_t(months_.monthCount());
    std::int64_t next = currentMonthArrayIndex_;
    if (button.tag() == DateHeaderView::kPastTag && currentMonthArrayIndex_ + 1 < count) ++next;
    if (button.tag() == DateHeaderView::kNextTag && currentMonthArrayIndex_ > 0) --next;
    if (next == currentMonthArrayIndex_) return;
    // The indicator covers the header until the new month shows, so no second tap arrives.
    pf::ProgressHUD::showHUDAddedTo(*containerView_, true);
    currentMonthArrayIndex_ = next;
    // Showing the month is posted to the main queue, so this handler returns first and the
    // indicator has a chance to be drawn.
    pf::dispatchMainAsync(handles_.bind([this, next] { showMonth(std::size_t(next)); }));
}

template <class Kind>
void ReadingHistoryScreen<Kind>::listTolineChartViewClick(pf::Button&) {
    // Without a table there was no data, and the charts and the back-to-top view are missing too.
    if (!tableView_) return;
    showGraphics_ = !showGraphics_;
    const double H = pf::Screen::main().size().height;
    setGraphButton(showGraphics_);
    if (showGraphics_) {
        titleLbl()->setText("趋势图");
        tableView_->setHidden(true);
        backTopView_->setHidden(true);
        firstChart_->setHidden(false);
        secondChart_->setHidden(false);
        pf::View::transitionWithView(view().get(), 0.7,
                                     pf::AnimationOption::TransitionFlipFromRight | pf::AnimationOption::CurveEaseInOut,
                                     [] {});
        reloadCharts();
    } else {
        titleLbl()->setText("历史记录");
        pf::View::transitionWithView(view().get(), 0.7,
                                     pf::AnimationOption::TransitionFlipFromLeft | pf::AnimationOption::CurveEaseInOut,
                                     [] {});
        firstChart_->setHidden(true);
        secondChart_->setHidden(true);
        tableView_->setHidden(false);
        // Entering the charts hid the back-to-top view, so it is brought back here if the list is
        // still scrolled by more than one screen height.
        if (tableView_->contentOffset().y > H) backTopView_->setHidden(false);
    }
}

template <class Kind>
void ReadingHistoryScreen<Kind>::backTop() {
    if (!tableView_) return;
    // The rectangle has the table's own size and starts at the origin, so making it visible
    // scrolls to the top.
    tableView_->scrollRectToVisible(pf::Rect(0, 0, tableView_->bounds().width(), tableView_->bounds().height()), true);
}

// ---- list ----

template <class Kind>
int ReadingHistoryScreen<Kind>::numberOfSections(pf::TableView&) {
    // Sections are the days of the month last filled; dayNumbers and everyDayDataArray share the
    // section index.
    return int(months_.dayNumbers.size());
}

template <class Kind>
int ReadingHistoryScreen<Kind>::numberOfRows(pf::TableView&, int section) {
    if (section < 0 || std::size_t(section) >= months_.everyDayDataArray.size()) return 0;
    return int(months_.everyDayDataArray[std::size_t(section)].size());
}

template <class Kind>
std::shared_ptr<pf::TableViewCell> ReadingHistoryScreen<Kind>::cellForRow(pf::TableView& table,
                                                                          const pf::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<BloodRecordCell>(table.dequeueReusableCellWithIdentifier(cellIdentifier()));
    // The cast yields null both when no cell can be reused and when the cell is of another type;
    // either way a new one is made.
    if (!cell) {
        cell = std::make_shared<BloodRecordCell>(pf::TableViewCellStyle::Default, cellIdentifier());
        QRBTools::setSeparatorWithTableViewCell(*cell);
        cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    }
    // Set for reused cells as well, together with the content, so that nothing from an earlier row
    // is relied on.
    cell->setRecordDelegate(this);
    fillCell(*cell, months_.everyDayDataArray[std::size_t(path.section)][std::size_t(path.row)]);
    return cell;
}

template <class Kind>
std::shared_ptr<pf::View> ReadingHistoryScreen<Kind>::viewForHeader(pf::TableView&, int section) {
    const double W = pf::Screen::main().size().width;
    auto header = std::make_shared<SectionTimeHeader>(pf::Rect(0, 0, W, 30));
    header->setTimeDateWithYear(dateHeaderView_->currentYear(), dateHeaderView_->currentMonth(),
                                months_.dayNumbers[std::size_t(section)]);
    return header;
}

template <class Kind>
std::shared_ptr<pf::View> ReadingHistoryScreen<Kind>::viewForFooter(pf::TableView&, int) {
    auto footer = std::make_shared<pf::View>();
    footer->setBackgroundColor(pf::Color::clear());
    return footer;
}

// Rows about to appear serve as the scroll signal. On a screen 667 high the view shows at an
// offset of 700 and hides at 600; at exactly 667 it keeps its state.
template <class Kind>
void ReadingHistoryScreen<Kind>::willDisplayCell(pf::TableView& table, pf::TableViewCell&, const pf::IndexPath&) {
    const double H = pf::Screen::main().size().height, y = table.contentOffset().y;
    if (y < H) backTopView_->setHidden(true);
    if (y > H) backTopView_->setHidden(false);
}

// ---- changes ----

template <class Kind>
void ReadingHistoryScreen<Kind>::changeReading(const Reading& reading, std::int64_t choice,
                                               const typename ReadingChange<Kind>::Before& before) {
    // A copy of the block lets the answer reach the opener without touching this screen.
    auto block = cancelBlock_;
    auto redraw = handles_.bind([this](bool stored) {
        if (!stored) toast(kChangeFailed);
        // The redraw also follows a failure: ReadingChange edited the shared reading before
        // uploading and has by now restored it, so the old values must be drawn again.
        if (tableView_) tableView_->reloadData();
        if (showGraphics_) reloadCharts();
    });
    ReadingChange<Kind>::apply(reading, choice, before, HYBH_, CYBH_, GXBH_, [block, redraw](bool stored) {
        // The opener hears of a stored change even when this screen has gone.
        if (stored && block) block();
        redraw(stored);
    });
}

// The member definitions are in this source, so the two kinds of history are instantiated here for
// the rest of the program.
template class ReadingHistoryScreen<BloodSugarSyncKind>;
template class ReadingHistoryScreen<BloodPressureSyncKind>;
