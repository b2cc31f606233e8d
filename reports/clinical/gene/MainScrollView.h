#pragma once
// The pager of the gene report: five pages side by side, one screen wide each, in the
// order 结果总览, DNA测序结果, 质量控制, 检测信息, 科普知识, swiped one at a time.
//
// Loading, once, when the pages are built: the report comes from the report store's cached
// detail of the row (YYBH, BGBH of the report, the signed-in account) when that holds a
// report; otherwise it is asked of the gene-report service when the network is reachable
// (reports/clinical/gene/GeneReportCalls.h). The request and reading the report run on a
// serial background queue; the store is read and written on the main thread. Only a report
// is shown and kept. Anything else (no network, no reply, a reply that is not JSON, an error
// object) leaves the pages as they were under the toast "网络不给力". A grey indicator turns
// on page 0 while the load runs.
// The HTML pages show their text once the pager stands at them or beside them.
//
// When a swipe comes to rest the pager tells its mainDelegate the page's tag (100 + page).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DelegateRef.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "records/GeneReportRow.h"
#include "reports/clinical/gene/DNATestResultView.h"
#include "reports/clinical/gene/GeneHtmlPages.h"
#include "reports/clinical/gene/GeneReportCalls.h"
#include "reports/clinical/gene/ResultOverallView.h"

class MainScrollViewDidScrolDelegate {
public:
    virtual ~MainScrollViewDidScrolDelegate() = default;
    virtual void mainScrollViewScrollWithTag(std::int64_t tag) { (void)tag; }
};

class MainScrollView : public pf::ScrollView, public pf::ScrollViewDelegate {
public:
    MainScrollView(pf::Rect frame, std::vector<std::string> titleArray);
    std::string className() const override { return "MainScrollView"; }

    void setReportRow(GeneReportRow row) { row_ = std::move(row); }
    void setMainDelegate(MainScrollViewDidScrolDelegate* d) { mainDelegate_.set(d); }
    void setMainDelegate(std::weak_ptr<MainScrollViewDidScrolDelegate> d) { mainDelegate_.set(std::move(d)); }

    // Builds the pages and starts loading.
    void initWithSubViews();
    void loadData();
    void isShowLoading(bool show);
    // Jumps to a page without animation.
    void setScrollViewContentOffsetToPage(std::int64_t page);
    void mainViewSetScrollViewContentOffsetToPage(std::int64_t page) { setScrollViewContentOffsetToPage(page); }
    void scrollViewDidScroll(pf::ScrollView&) override;
    void scrollViewDidEndDecelerating(pf::ScrollView&) override;

    const std::shared_ptr<ResultOverallView>& resultOverallView() const { return resultOverallView_; }
    const std::shared_ptr<DNATestResultView>& dnaTestResultView() const { return dnaTestResultView_; }
    const std::shared_ptr<QCControlVIew>& qcControlView() const { return qcControlView_; }
    const std::shared_ptr<TestInfoView>& testInfoView() const { return testInfoView_; }
    const std::shared_ptr<ScientificView>& scientificView() const { return scientificView_; }
    const std::shared_ptr<pf::ActivityIndicatorView>& indicatorView() const { return indicatorView_; }

private:
    // The pages' own lists and web pages scroll up and down only: a sideways pan on them
    // turns the pages.
    class SidewaysToPager : public pf::GestureRecognizerDelegate {
    public:
        bool gestureRecognizerShouldBegin(pf::GestureRecognizer& g) override;
    };
    void leaveSidewaysPansToPager();
    void show(gene_report_calls::Loaded loaded);
    std::int64_t currentPage() const;
    // Shows the loaded text of the HTML pages at or beside the page, once each.
    void showHtmlNear(std::int64_t page);

    GeneReportRow row_;
    std::vector<std::string> titleArray_;
    // Whether each HTML page (2, 3, 4) has loaded text not shown yet.
    std::array<bool, 3> htmlToShow_{};
    pf::DelegateRef<MainScrollViewDidScrolDelegate> mainDelegate_;
    std::shared_ptr<ResultOverallView> resultOverallView_;
    std::shared_ptr<DNATestResultView> dnaTestResultView_;
    std::shared_ptr<QCControlVIew> qcControlView_;
    std::shared_ptr<TestInfoView> testInfoView_;
    std::shared_ptr<ScientificView> scientificView_;
    std::shared_ptr<pf::ActivityIndicatorView> indicatorView_;
    SidewaysToPager sideways_;
    pf::WeakHandles handles_{this};
};
