#pragma once
// A hospital exam report, read page by page. The opener hands the report's row (HRInfo: the
// account, hospital, report number, query password, the hospital's own report service, the
// hospital's and the member's names, the exam date, ...) and pushes the screen.
//
// What the member sees under the blue bar "体检报告" (its right button "打印码" asks for the
// report's print code): pages that he swipes sideways.
// - Page 1, the summary: the header card (sex, name, hospital, age, exam date); the card
//   "异常项目" listing every abnormal item of the report with its result and mark; the
//   card "总检结论" with the hospital's conclusion (a web view: a link tapped in it opens
//   the abnormality's interpretation "体检异常解读"; links of other schemes are not
//   followed); the card "健康建议"; the buttons "从饮食开始改善" (the diet home) and "找医生"
//   (the doctors for the report's hospital, department "全科" and its doctor); and, when
//   the hospital has a home page, "医院主页" (opened with the hospital's desktop identity).
// - One page per department: at the top left the department button "科室", which opens
//   the list of departments to jump to, then the department's name, doctor and number of
//   abnormal items; the department's items, abnormal ones first and marked; its summary.
// Every item row opens that item's interpretation, with the report's values.
//
// The detail comes from the row's cache when it holds one (no request), else from the
// hospital's report service, and is then cached. While it loads a progress indicator
// shows; a failure shows the toast (the service's message or the network-failure text) and a card with
// "重新加载". The first time a report is read a guide over the second page points at the
// department button. A reply for a screen already closed is dropped.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/IntroduceView.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "doors/ArchiveDoors.h"
#include "records/HRInfo.h"
#include "records/HospitalReportDetail.h"
#include "reports/reading/ItemInterpretation.h"
#include "screens/ExpandReadTopView.h"

class ExpandReadTopView;
class ReadingStackView;
class ReadingCardView;

class HRDetailViewController : public QRBCustomNavigationViewController,
                               public pf::ScrollViewDelegate,
                               public pf::WebViewDelegate,
                               public tapIntroduceViewProtocol {
public:
    static constexpr const char* kTitle = "体检报告";
    static constexpr double kDepartmentStripHeight = 84;

    HRDetailViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .rightTitle = "打印码"}) {
        setTitle(std::string(kTitle));
    }
    ~HRDetailViewController() override;
    std::string className() const override { return "HRDetailViewController"; }

    const HRInfo& reportInfo() const { return reportInfo_; }
    void setReportInfo(HRInfo row) { reportInfo_ = std::move(row); }

    void viewDidLoad() override;

    // The paged content, built once the detail is there: the summary and one page per
    // department.
    void addTotalScrollViewUseArray(const std::vector<ExamDepartment>& departments);
    // The guide over the second page was tapped: it goes.
    void tapReportDetailViewIntroduceView(IntroduceView& overlay) override;
    // "从饮食开始改善".
    void foodButtonClick();

    int currentPage() const;
    int numberOfPages() const;
    void scrollToPage(int page, bool animated);

    // ---- paging and the conclusion's web view ----
    void scrollViewDidEndDecelerating(pf::ScrollView&) override;
    void scrollViewDidEndScrollingAnimation(pf::ScrollView&) override;
    bool shouldStartLoadWithRequest(pf::WebView&, const pf::HttpRequest& request,
                                    pf::WebViewNavigationType type) override;
    void didFinishLoad(pf::WebView&) override;

private:
    enum class State { Loading, Shown, Failed };
    struct Model {
        State state = State::Loading;
        std::optional<HospitalReportDetail> detail;
        bool departmentListShown = false;
        bool printing = false;
        std::optional<PrintCode> printCode;
        double printCodeShownAt = 0;
    };

    void buildViews() override;
    void load(bool download);
    void show(HospitalReportDetail detail);
    void showFailure(const std::optional<std::string>& message, bool network);
    void buildSummaryPage(const HospitalReportDetail& d);
    std::shared_ptr<pf::View> departmentPage(const ExamDepartment& dep, int page);
    std::shared_ptr<pf::View> itemRow(const ExamItem& item);
    void openItem(const std::string& name, const std::string& itemId);
    void openDoctors();
    void openHospitalHome();
    void toggleDepartmentList();
    void requestPrintCode();
    void renderPrintCode();
    void renderPageTitle();

    HRInfo reportInfo_;  // the report's row
    Model model_;
    int webLoads_ = 0;
    std::shared_ptr<pf::ScrollView> pages_;
    std::shared_ptr<ReadingStackView> summary_;
    std::shared_ptr<ExpandReadTopView> header_;
    std::shared_ptr<pf::WebView> conclusion_;
    std::shared_ptr<ReadingCardView> conclusionCard_;
    std::shared_ptr<ReadingCardView> printCard_;
    std::shared_ptr<pf::Label> printCodeLabel_;
    std::shared_ptr<pf::View> departmentList_;
    std::vector<std::shared_ptr<pf::View>> pageViews_;
    std::shared_ptr<pf::View> introduce_;
    std::shared_ptr<pf::Timer> printTimer_;
    pf::WeakHandles handles_{this};
};
