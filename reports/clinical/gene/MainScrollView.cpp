#include "reports/clinical/gene/MainScrollView.h"

#include <cmath>
#include <functional>

#include "foundation/Configuration.h"
#include "foundation/MyMD5.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/gfx/Screen.h"
#include "doors/ArchiveDoors.h"
#include "screens/BasesViewController.h"
#include "services/HttpService.h"

namespace {

std::string field(const pf::Dict& info, const char* key) {
    const pf::Value* v = info.find(key);
    return v ? v->description() : std::string();
}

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
    setContentSize(pf::Size{double(titleArray_.size()) * W, 0});
    leaveSidewaysPansToPager();
    loadData();
}

bool MainScrollView::SidewaysToPager::gestureRecognizerShouldBegin(pf::GestureRecognizer& g) {
    const pf::Point t = static_cast<pf::PanGestureRecognizer&>(g).translationInView(nullptr);
    return std::abs(t.y) >= std::abs(t.x);
}

void MainScrollView::leaveSidewaysPansToPager() {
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

pf::Dict MainScrollView::requestFields(const pf::Dict& info) {
    const std::string code = Configuration::shared().string(ConfigKey::kGeneVerifyCode);
    const std::string BGBH = field(info, "BGBH");
    pf::Dict fields;
    fields.set("user.OrganID", pf::Value(field(info, "YYBH")));
    fields.set("user.PublishID", pf::Value(BGBH));
    fields.set("user.EncryptPwd", pf::Value(MyMD5::md5for32(BGBH + field(info, "CXMM") + code)));
    fields.set("user.VerifyCode", pf::Value(code));
    return fields;
}

bool MainScrollView::isReport(const pf::Value& document) {
    const pf::Value* list = document.get("SicknessList");
    return document.isDict() && list && list->isArray();
}

MainScrollView::Loaded MainScrollView::read(const std::optional<std::string>& cached, const pf::Dict& info) {
    Loaded loaded;
    if (cached) {
        const auto document = pf::Json::parse(*cached);
        if (document && isReport(*document)) {
            loaded.model = KeyValueFiller::fill<UserModel>(*document);
            return loaded;
        }
    }
    if (!HttpService::connectedToNetwork()) return loaded;
    const auto reply = HttpService::requestWithURL(
        Configuration::shared().string(ConfigKey::kApiHost) + kPath, requestFields(info));
    if (!reply || !isReport(*reply)) return loaded;
    loaded.keep = pf::Json::write(*reply);
    loaded.model = KeyValueFiller::fill<UserModel>(*reply);
    return loaded;
}

void MainScrollView::loadData() {
    isShowLoading(true);
    const std::string YYBH = field(infoDict_, "YYBH"), BGBH = field(infoDict_, "BGBH");
    const std::optional<std::string> HYBH = SignedInAccount::memberNumber();
    const auto cached = HReportSql3::hReportSaveSql3().onlySelectBGXQByYYBH(YYBH, BGBH, HYBH);
    auto done = handles_.bind([this, YYBH, BGBH, HYBH](Loaded loaded) {
        // The row is updated whether or not it still exists; a report without one keeps nothing.
        if (loaded.keep) HReportSql3::hReportSaveSql3().OnlyUpdateHRBGXQWith(*loaded.keep, YYBH, BGBH, HYBH);
        show(std::move(loaded));
    });
    loadQueue().async([cached, info = infoDict_, done = std::move(done)]() mutable {
        auto loaded = std::make_shared<Loaded>(read(cached, info));
        pf::dispatchMainAsync([done = std::move(done), loaded] { done(std::move(*loaded)); });
    });
}

void MainScrollView::show(Loaded loaded) {
    if (!loaded.model) {
        // No report came: the pages keep what they showed.
        BaseScreen::toastOver(*this, BaseScreen::kNetworkFailure);
        isShowLoading(false);
        return;
    }
    userModel_ = std::move(*loaded.model);
    resultOverallView_->fileSicknessList(userModel_.SicknessList.value_or(pf::Array{}));
    dnaTestResultView_->setDnaResultArray(userModel_.SequencingResults.value_or(pf::Array{}));
    dnaTestResultView_->tableView()->reloadData();
    qcControlView_->setReportQCStr(userModel_.ReportQC);
    testInfoView_->setInstrumentsStr(userModel_.Instruments);
    scientificView_->setTumorScienceHtml(userModel_.TumorScience);
    htmlToShow_ = {true, true, true};
    showHtmlNear(currentPage());
    leaveSidewaysPansToPager();
    isShowLoading(false);
}

std::int64_t MainScrollView::currentPage() const {
    const double W = bounds().width();
    return W > 0 ? std::int64_t(contentOffset().x / W + 0.5) : 0;
}

void MainScrollView::showHtmlNear(std::int64_t page) {
    // The HTML pages (2, 3, 4) are laid out when the page at rest or one beside it is one
    // of them: a swipe always finds the next page shown.
    bool shown = false;
    for (std::int64_t p = page - 1; p <= page + 1; ++p) {
        if (p < 2 || p > 4 || !htmlToShow_[std::size_t(p - 2)]) continue;
        htmlToShow_[std::size_t(p - 2)] = false;
        shown = true;
        if (p == 2) qcControlView_->showQCControlWebView();
        else if (p == 3) testInfoView_->showInstrumentsWebView();
        else scientificView_->showInstrumentsWebView();
    }
    if (shown) leaveSidewaysPansToPager();
}

void MainScrollView::scrollViewDidScroll(pf::ScrollView&) { showHtmlNear(currentPage()); }

void MainScrollView::setScrollViewContentOffsetToPage(std::int64_t page) {
    setContentOffset(pf::Point{double(page) * bounds().width(), 0});
}

void MainScrollView::scrollViewDidEndDecelerating(pf::ScrollView&) {
    const auto page = std::int64_t(contentOffset().x / bounds().width());
    if (auto* d = mainDelegate_.get()) d->mainScrollViewScrollWithTag(100 + page);
}
