#pragma once
// 基因体检结果, one gene-test report in five pages: 结果总览 (the risk overview by tab),
// DNA测序结果, 质量控制, 检测信息 and 科普知识, under a strip of their titles (three in view
// at a time) with a drop-down button at its right that lists all five. Tapping a title or
// choosing a row of the list turns the pager to that page; swiping the pager selects its
// title. Each time the screen appears it shows page 0 with its title selected. The opener
// hands the fields of the report's row (setReportRow: YYBH, BGBH, CXMM) before pushing it;
// the pager loads the document (reports/clinical/gene/MainScrollView.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "records/GeneReportRow.h"
#include "reports/clinical/gene/MainScrollView.h"
#include "reports/clinical/gene/TopScrollVIew.h"
#include "screens/QRBCustomNavigationViewController.h"

class GeneticPEViewController : public QRBCustomNavigationViewController,
                                public TopViewScrollViewDelegate,
                                public TarBarActionFromShelterViewDelegate,
                                public MainScrollViewDidScrolDelegate,
                                public pf::TableViewDataSource,
                                public pf::TableViewDelegate {
public:
    static constexpr const char* kTitle = "基因体检结果";
    static constexpr double kDropDownHeight = 220;
    GeneticPEViewController()
        : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "GeneticPEViewController"; }

    const GeneReportRow& reportRow() const { return reportRow_; }
    void setReportRow(GeneReportRow row) { reportRow_ = std::move(row); }
    const std::vector<std::string>& titleArray();

    const std::shared_ptr<TopScrollVIew>& topScrollView() const { return topScrollView_; }
    const std::shared_ptr<MainScrollView>& mainScrollView() const { return mainScrollView_; }
    const std::shared_ptr<pf::Button>& overalBtn() const { return overalBtn_; }
    const std::shared_ptr<pf::View>& shelterView() const { return shelterView_; }
    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }

    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void overalBtnAction(pf::Button& button);
    void hidenShelterView();

    void mainViewSetScrollViewContentOffsetToPage(std::int64_t page) override;
    void tarBarActionFromShelterView() override { hidenShelterView(); }
    void mainScrollViewScrollWithTag(std::int64_t tag) override;

    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 44; }
    void didSelectRow(pf::TableView&, const pf::IndexPath&) override;

protected:
    void buildViews() override;

private:
    void initTopScrollView();
    void initRsultOverallView();
    void addOveralButton();

    GeneReportRow reportRow_;
    std::vector<std::string> titleArray_;
    std::shared_ptr<TopScrollVIew> topScrollView_;
    std::shared_ptr<MainScrollView> mainScrollView_;
    std::shared_ptr<pf::Button> overalBtn_;
    std::shared_ptr<pf::View> shelterView_;
    std::shared_ptr<pf::TableView> tableView_;
};
