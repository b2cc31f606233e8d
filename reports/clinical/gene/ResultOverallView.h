#pragma once
// Page 结果总览 of the gene report: four vertical tabs at the left (高 风 险, 中 风 险,
// 低 风 险, 能 力; tags 10 to 13, 高风险 selected first) and the table of the chosen tab's
// diseases: a title row, then one ResultOverallCell per disease with its name and its index
// exactly as received. Tapping the selected tab again does nothing (no reload). A disease's
// arrow opens its detail (DetailViewController) on the navigation stack of the screen that
// shows this page, with the disease's genotypes and numbered advice texts.
//
// The pager files the report's diseases into the four lists once, on the main thread.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "reports/clinical/gene/GeneReportRecords.h"
#include "reports/clinical/gene/ResultOverallCell.h"

class ResultOverallView : public pf::View,
                          public pf::TableViewDataSource,
                          public pf::TableViewDelegate,
                          public ResultOveralDetailDelegate {
public:
    static constexpr std::int64_t kFirstTab = 10;
    static constexpr const char* kTabTitles[] = {"高 风 险", "中 风 险", "低 风 险", "能 力"};

    explicit ResultOverallView(pf::Rect frame);
    std::string className() const override { return "ResultOverallView"; }

    std::int64_t userSelectBtnTag() const { return userSelectBtnTag_; }
    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }
    const std::vector<Sickness>& highRiskArray() const { return lists_.tabs[0]; }
    const std::vector<Sickness>& riskArray() const { return lists_.tabs[1]; }
    const std::vector<Sickness>& lowRistArray() const { return lists_.tabs[2]; }
    const std::vector<Sickness>& abilityArray() const { return lists_.tabs[3]; }
    const std::array<std::shared_ptr<pf::Button>, 4>& tabButtons() const { return tabs_; }

    // Files the report's diseases under the tabs and reloads the table.
    void fileSicknesses(std::vector<Sickness> sicknessList);

    void riskAction(pf::Button& button);

    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return ResultOverallCell::kRowHeight; }
    void turnToResultOveralDetailViewControllerFromBtnTag(std::int64_t tag) override;

private:
    const std::vector<Sickness>& selectedList() const;

    std::int64_t userSelectBtnTag_ = kFirstTab;
    std::shared_ptr<pf::TableView> tableView_;
    std::array<std::shared_ptr<pf::Button>, 4> tabs_;
    GeneOverviewLists lists_;
};
