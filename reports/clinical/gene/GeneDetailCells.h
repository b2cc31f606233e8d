#pragma once
// The rows of a disease's detail (DetailViewController), each made afresh for its section:
// - DetailSickNameCell: the relative coefficient ("1.5x") beside two bars, the member's
//   index in red and the average index in green; the larger index fills half the screen
//   width and the other its share of that (both 0, or texts that are not numbers: no bars);
// - DetailEvaluateCell: the two evaluation sentences ① and ② with the indices and the
//   coefficient;
// - DetailContributeCell: the hereditary contribution grade as stars (高 10, 较高 8, 中 6,
//   较低 4, anything else 2 of 10) and its text;
// - DetailTestResultCell: the genotype table (GenotypicTestResultCell rows under a title row)
//   and its two footnotes; a row whose gene has a description page offers it;
// - DetailAdviceCell: the advice texts one below the other.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "reports/clinical/gene/GeneReportRecords.h"
#include "reports/clinical/gene/RatingView.h"

namespace gene_detail {
// The sentences of the evaluation cell and the footnotes of the genotype table.
inline constexpr const char* kFirstSentence = "您的易感性指数(相同基因型人群发病率)%@%%等于平均值";
inline constexpr const char* kSecondSentence = "HX平均易感性指数:%@%%相对系数%@x";
inline constexpr const char* kFirstFootnote = "1、比例指基因型在禾曦数据库人群中的百分比。";
inline constexpr const char* kSecondFootnote = "2、正常指正常基因型，风险值风险基因型。";
// The height of a text in the bold 15-point font wrapped at a width (at most 1000).
double textHeight(const std::string& text, double width);
// The score of a contribution grade.
double gradeScore(const std::string& grade);
// The widths of the red (member) and green (average) bars for two index texts, half of
// the width being the larger.
struct BarWidths {
    double red = 0, green = 0;
};
BarWidths barWidths(const std::string& incidence, const std::string& susceptibility, double half);
}  // namespace gene_detail

class DetailSickNameCell : public pf::TableViewCell {
public:
    DetailSickNameCell();
    std::string className() const override { return "DetailSickNameCell"; }
    void setIncidence(std::string v) { Incidence_ = std::move(v); setNeedsLayout(); }
    void setSusceptibility(std::string v) { Susceptibility_ = std::move(v); setNeedsLayout(); }
    void setRelativeCoefficient(std::string v) { RelativeCoefficient_ = std::move(v); setNeedsLayout(); }
    pf::Label& resultLabel() const { return *resultLabel_; }
    pf::ImageView& redImgView() const { return *redImgView_; }
    pf::ImageView& greenImgView() const { return *greenImgView_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::Label> resultLabel_;
    std::shared_ptr<pf::ImageView> redImgView_, greenImgView_;
    std::string Incidence_, Susceptibility_, RelativeCoefficient_;
};

class DetailEvaluateCell : public pf::TableViewCell {
public:
    DetailEvaluateCell();
    std::string className() const override { return "DetailEvaluateCell"; }
    void setIncidence(std::string v) { Incidence_ = std::move(v); setNeedsLayout(); }
    void setSusceptibility(std::string v) { Susceptibility_ = std::move(v); setNeedsLayout(); }
    void setRelativeCoefficient(std::string v) { RelativeCoefficient_ = std::move(v); setNeedsLayout(); }
    pf::Label& contentLabel1() const { return *contentLabel1_; }
    pf::Label& contentLabel2() const { return *contentLabel2_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::Label> number1_, number2_, contentLabel1_, contentLabel2_;
    std::string Incidence_, Susceptibility_, RelativeCoefficient_;
};

class DetailContributeCell : public pf::TableViewCell {
public:
    DetailContributeCell();
    std::string className() const override { return "DetailContributeCell"; }
    void setContributionGrade(std::string v) { ContributionGrade_ = std::move(v); setNeedsLayout(); }
    RatingView& ratingView() const { return *ratingView_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<RatingView> ratingView_;
    std::string ContributionGrade_;
};

class DetailAdviceCell : public pf::TableViewCell {
public:
    explicit DetailAdviceCell(std::vector<std::string> healthAdviceArray);
    std::string className() const override { return "DetailAdviceCell"; }
    const std::vector<std::string>& healthAdviceArray() const { return healthAdviceArray_; }
    void layoutSubviews() override;

private:
    std::vector<std::string> healthAdviceArray_;
    std::vector<std::shared_ptr<pf::Label>> labels_;
};

class GenotypicTestResultCell : public pf::TableViewCell {
public:
    static constexpr double kHeight = 40;
    static constexpr const char* kTitles[] = {"基因", "SNP标记", "基因型", "比例(1)", "评估(2)", "详情"};
    GenotypicTestResultCell(pf::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "GenotypicTestResultCell"; }
    void setIsTitle(bool t) { isTitle_ = t; setNeedsLayout(); }
    void setGenotypicTestModel(GenotypiTestResult m) { GenotypicTestModel_ = std::move(m); setNeedsLayout(); }
    void setDetailSicknessTitle(std::string t) { detailSicknessTitle_ = std::move(t); }
    void layoutSubviews() override;
    // Opens the gene's description page.
    void detailBtnAction(pf::Button& button);

private:
    bool isTitle_ = false;
    GenotypiTestResult GenotypicTestModel_;
    std::string detailSicknessTitle_;
    std::shared_ptr<pf::Label> labels_[6];
    std::shared_ptr<pf::View> lines_[6], bottomLine_;
    std::shared_ptr<pf::ImageView> picture_;
    std::shared_ptr<pf::Button> button_;
};

class DetailTestResultCell : public pf::TableViewCell, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    DetailTestResultCell();
    std::string className() const override { return "DetailTestResultCell"; }
    void setGeneTestResultsArray(std::vector<GenotypiTestResult> list) { geneTestResultsArray_ = std::move(list); setNeedsLayout(); }
    void setDetailSicknessTitle(std::string t) { detailSicknessTitle_ = std::move(t); }
    pf::TableView& tableView() const { return *tableView_; }
    void layoutSubviews() override;

    int numberOfRows(pf::TableView&, int section) override { (void)section; return int(geneTestResultsArray_.size()) + 1; }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 41; }

    // The row's height for n genotypes.
    static double heightFor(std::size_t n);

private:
    std::vector<GenotypiTestResult> geneTestResultsArray_;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<pf::Label> tipLabel1_, tipLabel2_;
    std::shared_ptr<pf::View> rightLine_, topLine_, bottomLine_;
    std::string detailSicknessTitle_;
};
