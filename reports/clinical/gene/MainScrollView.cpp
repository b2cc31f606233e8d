/*
 * Lays out the pages of a gene report side by side, loads the report and hands each page its part.
 * Control runs from initWithSubViews to loadData, which does the parsing or the request on a
 * shared serial queue and comes back to the main thread in show(). That fills the pages and marks
 * the HTML texts as pending; scrolling then uses up those marks as the pager nears each page. The
 * row has to be set before initWithSubViews, because the load reads it at once.
 */
#include "reports/clinical/gene/MainScrollView.h"

#include <cmath>
#include <functional>

#include "foundation/SignedInAccount.h"
#include "platform/core/RunLoop.h"
#include "platform/gfx/Screen.h"
#include "doors/ArchiveDoors.h"
#include "screens/BasesViewController.h"

namespace {

// One queue for every report's load: the request blocks it, never the screen.
pf::SerialQueue& loadQueue() {
    static pf::SerialQueue queue("gene-report");
    return queue;
}

}  // namespace

MainScrollView::MainScrollView(pf::Rect frame, std::vector<std::string> titleArray)
    : pf::ScrollView(frame), titleArray_(std::move(titleArray)) {
    setDelegate(this);
    setPagingEnabled(true);
    setBounces(false);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setBackgroundColor(pf::Color::lightGray());
}

void MainScrollView::initWithSubViews() {
    const pf::Rect b = bounds();
    const double W = b.width(), h = b.height();
    auto page = [&](int i) { return pf::Rect(W * i, 0, W, h); };
    resultOverallView_ = std::make_shared<ResultOverallView>(page(0));
    dnaTestResultView_ = std::make_shared<DNATestResultView>(page(1));
    qcControlView_ = std::make_shared<QCControlVIew>(page(2));
    testInfoView_ = std::make_shared<TestInfoView>(page(3));
    scientificView_ = std::make_shared<ScientificView>(page(4));
    addSubview(resultOverallView_);
    addSubview(dnaTestResultView_);
    addSubview(qcControlView_);
    addSubview(testInfoView_);
    addSubview(scientificView_);
    // The titles, not the pages built above, set how far the pager scrolls: five titles at width
    // 400 give 2000. Height 0 leaves nothing to scroll vertically.
    setContentSize(pf::Size{double(titleArray_.size()) * W, 0});
    leaveSidewaysPansToPager();
    loadData();
}

// A pan moved by (30, 10) is refused here and left to the pager; (10, 30) or a tie begins. The
// cast is unchecked, so this delegate belongs on pan recognizers only.
bool MainScrollView::SidewaysToPager::gestureRecognizerShouldBegin(pf::GestureRecognizer& g) {
    const pf::Point t = static_cast<pf::PanGestureRecognizer&>(g).translationInView(nullptr);
    return std::abs(t.y) >= std::abs(t.x);
}

void MainScrollView::leaveSidewaysPansToPager() {
    // Starts from the children, so the pager's own pan keeps its delegate and can still turn
    // pages.
    std::function<void(pf::View&)> walk = [&](pf::View& view) {
        for (const auto& child : view.subviews()) {
            if (auto* scroll = dynamic_cast<pf::ScrollView*>(child.get()))
                if (auto* pan = scroll->panGestureRecognizer()) pan->setDelegate(&sideways_);
            walk(*child);
        }
    };
    walk(*this);
}

void MainScrollView::isShowLoading(bool show) {
    if (!indicatorView_) {
        const pf::Size screen = pf::Screen::main().size();
        indicatorView_ = std::make_shared<pf::ActivityIndicatorView>(pf::ActivityIndicatorViewStyle::Gray);
        indicatorView_->setFrame(pf::Rect((screen.width - 20) / 2, screen.height / 2 - 100, 20, 20));
        addSubview(indicatorView_);
    }
    if (show) {
        indicatorView_->setHidden(false);
        indicatorView_->startAnimating();
    } else {
        indicatorView_->stopAnimating();
        indicatorView_->setHidden(true);
    }
}

void MainScrollView::loadData() {
    isShowLoading(true);
    const std::optional<std::string> HYBH = SignedInAccount::memberNumber();
    const auto cached = HReportSql3::hReportSaveSql3().onlySelectBGXQByYYBH(row_.YYBH, row_.BGBH, HYBH);
    // The row and account number are captured by value, so the write goes to the row this load was
    // for even if setReportRow is called meanwhile.
    auto done = handles_.bind([this, row = row_, HYBH](gene_report_calls::Loaded loaded) {
        // The row is updated whether or not it still exists; a report without one keeps nothing.
        if (loaded.keep) HReportSql3::hReportSaveSql3().OnlyUpdateHRBGXQWith(*loaded.keep, row.YYBH, row.BGBH, HYBH);
        show(std::move(loaded));
    });
    loadQueue().async([cached, row = row_, done = std::move(done)]() mutable {
        // Held by pointer so that the inner lambda, which is not mutable, can still move the
        // result out.
        auto loaded = std::make_shared<gene_report_calls::Loaded>(gene_report_calls::load(cached, row));
        pf::dispatchMainAsync([done = std::move(done), loaded] { done(std::move(*loaded)); });
    });
}

void MainScrollView::show(gene_report_calls::Loaded loaded) {
    if (!loaded.report) {
        // No report came: the pages keep what they showed.
        BaseScreen::toastOver(*this, BaseScreen::kNetworkFailure);
        isShowLoading(false);
        return;
    }
    UserModel& report = *loaded.report;
    resultOverallView_->fileSicknesses(std::move(report.SicknessList));
    dnaTestResultView_->setDnaResultArray(std::move(report.SequencingResults));
    dnaTestResultView_->tableView()->reloadData();
    qcControlView_->setReportQCStr(std::move(report.ReportQC));
    testInfoView_->setInstrumentsStr(std::move(report.Instruments));
    scientificView_->setTumorScienceHtml(std::move(report.TumorScience));
    // Marked only after all three texts are handed over, since showHtmlNear may show them
    // immediately.
    htmlToShow_ = {true, true, true};
    showHtmlNear(currentPage());
    // Needed even after showHtmlNear, which walks the views only if it showed a page; at page 0 it
    // shows none.
    leaveSidewaysPansToPager();
    isShowLoading(false);
}

std::int64_t MainScrollView::currentPage() const {
    const double W = bounds().width();
    // Rounds to the nearest page: at width 400, offset 700 gives 1.75 + 0.5, so page 2. A zero
    // width counts as page 0.
    return W > 0 ? std::int64_t(contentOffset().x / W + 0.5) : 0;
}

void MainScrollView::showHtmlNear(std::int64_t page) {
    // The HTML pages (2, 3, 4) are laid out when the page at rest or one beside it is one
    // of them: a swipe always finds the next page shown.
    bool shown = false;
    // From page 1 this reaches only page 2; from page 3 it reaches 2, 3 and 4. The range test
    // comes first, keeping the index within 0 to 2, and clearing the mark stops later scroll
    // callbacks from rebuilding the web view.
    for (std::int64_t p = page - 1; p <= page + 1; ++p) {
        if (p < 2 || p > 4 || !htmlToShow_[std::size_t(p - 2)]) continue;
        htmlToShow_[std::size_t(p - 2)] = false;
        shown = true;
        if (p == 2) qcControlView_->showQCControlWebView();
        else if (p == 3) testInfoView_->showInstrumentsWebView();
        else scientificView_->showInstrumentsWebView();
    }
    // A show creates a new web view, whose pan does not have the sideways rule yet.
    if (shown) leaveSidewaysPansToPager();
}

void MainScrollView::scrollViewDidScroll(pf::ScrollView&) { showHtmlNear(currentPage()); }

void MainScrollView::setScrollViewContentOffsetToPage(std::int64_t page) {
    setContentOffset(pf::Point{double(page) * bounds().width(), 0});
}

void MainScrollView::scrollViewDidEndDecelerating(pf::ScrollView&) {
    // At width 400, resting at offset 800 reports tag 102.
    const auto page = std::int64_t(contentOffset().x / bounds().width());
    if (auto* d = mainDelegate_.get()) d->mainScrollViewScrollWithTag(100 + page);
}
