#pragma once
// A disease's detail, titled with its name: five sections of one row each under white
// headers: the name with the index bars (查看详情 opens the disease's description), 您的遗传评估结果
// with the two sentences, 遗传因素贡献率 with the stars (查看详情 opens the contribution's
// description), 基因型检测结果 with the genotype table, and 健康建议 with the advice texts.
// A header's 查看详情 is hidden when its description is the empty text. The opener sets the
// disease and fills the genotype and advice lists before pushing it.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "reports/clinical/gene/GeneDescriptionPages.h"
#include "reports/clinical/gene/GeneReportRecords.h"

class DetailViewController : public GXPBBaseViewController, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    static constexpr int kSickNameButton = 2000, kContributionButton = 2001;
    std::string className() const override { return "DetailViewController"; }

    const Sickness& sickness() const { return sickness_; }
    void setSickness(Sickness s) { sickness_ = std::move(s); }
    std::vector<GenotypiTestResult>& geneTestResultsArray() { return geneTestResultsArray_; }
    std::vector<std::string>& healthAdviceArray() { return healthAdviceArray_; }
    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }

    int numberOfSections(pf::TableView&) override { return 5; }
    int numberOfRows(pf::TableView&, int section) override { (void)section; return 1; }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForHeader(pf::TableView&, int section) override { (void)section; return 51; }
    std::shared_ptr<pf::View> viewForHeader(pf::TableView&, int section) override;
    double heightForFooter(pf::TableView&, int section) override { (void)section; return 10; }
    std::shared_ptr<pf::View> viewForFooter(pf::TableView&, int section) override;

    void detailBtnAction(pf::Button& button);

protected:
    void buildViews() override;

private:
    Sickness sickness_;
    std::vector<GenotypiTestResult> geneTestResultsArray_;
    std::vector<std::string> healthAdviceArray_;
    std::shared_ptr<pf::TableView> tableView_;
};
