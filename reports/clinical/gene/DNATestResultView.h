#pragma once
// The gene report's page DNA测序结果: a table of the report's sequencing rows under a
// title row 序号 / 基因 / 位点 / 基因型, 35 points a row, shaded #F9F9F9 and #F1F0F0 by
// turns. The pager hands it the report's sequencing rows and reloads the table.
#include <memory>
#include <string>

#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "reports/clinical/gene/GeneReportRecords.h"

class NDATestResultCell : public pf::TableViewCell {
public:
    NDATestResultCell(pf::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "NDATestResultCell"; }

    bool isTitle() const { return isTitle_; }
    void setIsTitle(bool t) { isTitle_ = t; setNeedsLayout(); }
    pf::Label& numLabel() const { return *numLabel_; }
    pf::Label& geneLabel() const { return *geneLabel_; }
    pf::Label& pointLabel() const { return *pointLabel_; }
    pf::Label& geneTypeLabel() const { return *geneTypeLabel_; }
    void layoutSubviews() override;

private:
    void loadSubView();

    bool isTitle_ = false;
    std::shared_ptr<pf::Label> numLabel_, geneLabel_, pointLabel_, geneTypeLabel_;
    std::shared_ptr<pf::View> horiLine_, line1_, line2_, line3_;
};

class DNATestResultView : public pf::View, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    static constexpr double kRowHeight = 35;
    explicit DNATestResultView(pf::Rect frame);
    std::string className() const override { return "DNATestResultView"; }

    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }
    const std::vector<SequencingResult>& dnaResultArray() const { return dnaResultArray_; }
    void setDnaResultArray(std::vector<SequencingResult> rows) { dnaResultArray_ = std::move(rows); }

    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return kRowHeight; }

private:
    std::shared_ptr<pf::TableView> tableView_;
    std::vector<SequencingResult> dnaResultArray_;
};
