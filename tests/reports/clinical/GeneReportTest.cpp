// The gene-test report as a member reads it: loaded from the report service or the stored
// copy, the risk overview by tab, a disease's detail with its bars, sentences, stars,
// genotypes and advice, a gene's page, and the five pages under their title strip.
#include <gtest/gtest.h>

#include "foundation/MyMD5.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/core/Json.h"
#include "platform/gfx/Screen.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/components/Toast.h"
#include "reports/clinical/GeneticPEViewController.h"
#include "reports/clinical/gene/DetailViewController.h"
#include "reports/clinical/gene/GeneDescriptionPages.h"
#include "reports/clinical/gene/GeneDetailCells.h"
#include "tests/reports/clinical/ClinicalTestSupport.h"
#include "tests/support/EdgeSwipe.h"
#include "tests/support/LabelFit.h"
#include "tools/GeneDemoReplies.h"

using namespace clinicaltest;

namespace {

constexpr const char* kGenePath = "apiGene/Report/GetGeneInfo";
constexpr const char* kGeneHospital = "625";
constexpr const char* kGeneReport = "GR2016031801";
constexpr const char* kGenePassword = "qotys";

// Two high-risk diseases (the first with an index sent as the number 12.5), three of medium
// risk, one ability, one of another category and one without any, two sequencing rows.
const char* const kGeneDocument = R"({
 "OrganId":"625","name":"张伟","ReportQC":"<p>质控合格</p>","Instruments":"<p>高通量测序仪</p>",
 "TumorScience":"<p>认识基因检测</p>",
 "SicknessList":[
  {"SickName":"2型糖尿病","ResultsCategory":"高风险","Incidence":12.5,"Susceptibility":"10",
   "RelativeCoefficient":"1.25","ContributionGrade":"中","sickDescription":"<p>糖尿病</p>",
   "ContributionDescription":"",
   "GenotypicTestResults":[
     {"GeneName":"TCF7L2","SNP":"rs7903146","Genotype":"CT","Proportions":"21.3","AssessmentResults":"风险",
      "GeneDescription":["<p>TCF7L2基因</p>"]},
     {"GeneName":"PPARG","SNP":"rs1801282","Genotype":"CC","Proportions":"85.2","AssessmentResults":"正常",
      "GeneDescription":[]}],
   "HealthAdvice":[{"advice":"合理膳食","description":"少盐少油"},{"advice":"规律运动","Description":"每周五次"}]},
  {"SickName":"冠心病","ResultsCategory":"高风险","Incidence":"6.8","Susceptibility":"6.8"},
  {"SickName":"高脂血症","ResultsCategory":"中风险","Incidence":"14.2"},
  {"SickName":"痛风","ResultsCategory":"中风险","Incidence":"3.1"},
  {"SickName":"骨质疏松","ResultsCategory":"中风险","Incidence":"9.8","Susceptibility":"8.9","ContributionGrade":"较高"},
  {"SickName":"酒精代谢能力","ResultsCategory":"能力","Incidence":"45"},
  {"SickName":"近视","ResultsCategory":"其他","Incidence":"30"},
  {"SickName":"哮喘","Incidence":"2"}],
 "SequencingResults":[{"no":"1","gene":"TCF7L2","site":"rs7903146","Genotype":"CT"},{"no":"2","gene":"FTO","Genotype":"AT"}]
})";

GeneReportRow geneRow(const std::string& password = kGenePassword) { return {kGeneHospital, kGeneReport, password}; }

// Fixture for opening, closing and reading a gene report. The report opened last is held in a
// member, and overview() and overviewNames() follow it, so openReport() must have run before they
// are called. A test puts its reply, and where wanted a stored row, in place before opening.
class GeneReportTest : public FinderTest {
protected:
    // The account's gene report in the report store, with its change marker.
    static void storeGeneRow(const std::string& marker) {
        // The account, hospital and report number written here are the three values
        // storedDocument() looks the document up by. Calling this again with another marker is how
        // a test plays a refreshed report list, which makes the old copy go.
        HRInfo row;
        row.setHYBH(std::string(kAccount));
        row.setYYBH(std::string(kGeneHospital));
        row.setBGBH(std::string(kGeneReport));
        row.setCXMM(std::string(kGenePassword));
        row.setSCSJ(marker);
        row.setYLZD4(std::string("基因报告"));
        row.setYLZD5(std::string("1001"));
        HandleHRSQL::HRSQLUpateWithHRInfo(row);
    }
    static std::optional<std::string> storedDocument() {
        return HReportSql3::hReportSaveSql3().onlySelectBGXQByYYBH(kGeneHospital, kGeneReport, kAccount);
    }
    // Opens the report and waits until its load has ended.
    GeneticPEViewController& openReport(const GeneReportRow& row = geneRow()) {
        // Each opening makes a new controller, so nothing held by an earlier screen can stand in
        // for a request or a stored copy.
        report = std::make_shared<GeneticPEViewController>();
        report->setReportRow(row);
        open(report);
        // The load is over when the activity indicator exists and has stopped; an indicator not
        // made yet counts as still loading. EXPECT is used because the fatal ASSERT forms cannot
        // stand in a function that returns a value.
        EXPECT_TRUE(waitFor([&] {
            drain();
            auto& indicator = report->mainScrollView()->indicatorView();
            return indicator && !indicator->isAnimating();
        }));
        window().layoutIfNeeded();
        return *report;
    }
    // Leaves the report by its back control and waits until it has left the stack.
    void closeReport() {
        // These ASSERTs leave only this helper when they fail, not the calling test. The one
        // controller waited for is the root under the report.
        ASSERT_TRUE(pf::driver::goBack(window()));
        ASSERT_TRUE(waitFor([&] {
            drain();
            return stack->viewControllers().size() == 1;
        }));
    }
    // Counts from the start of the test, across openings, so a test compares it with a running
    // total.
    std::size_t geneRequests() const { return op.requestsFor(kGenePath).size(); }
    ResultOverallView& overview() { return *report->mainScrollView()->resultOverallView(); }
    // Reads the disease names from the table's cells, not from the page's arrays, so it sees what
    // the chosen tab shows. Row 0 is the title row and is skipped: three rows give two names. A
    // row without a ResultOverallCell is left out silently, so a short list may also mean a
    // missing cell.
    std::vector<std::string> overviewNames() {
        std::vector<std::string> names;
        auto& table = *overview().tableView();
        table.layoutIfNeeded();
        for (int r = 1; r < table.numberOfRowsInSection(0); ++r)
            if (auto cell = std::dynamic_pointer_cast<ResultOverallCell>(table.cellForRowAtIndexPath({0, r})))
                names.push_back(cell->nameLabel().text());
        return names;
    }
    std::shared_ptr<GeneticPEViewController> report;
};

TEST_F(GeneReportTest, AStoredReportIsAskedForOnceAndReadFromItsStoredCopyUntilItsMarkerChanges) {
    op.onJson(kGenePath, kGeneDocument);
    // The row has to exist before the opening, because the document is kept with its row; the demo
    // test has no row and keeps nothing.
    storeGeneRow("2016-03-25 10:00:00");
    openReport();
    ASSERT_EQ(geneRequests(), 1u);
    // The four form fields: hospital, report, the digest of report + password + verify code, the code.
    const std::string body = op.requestsFor(kGenePath).front().bodyText();
    const std::string code = Configuration::shared().string(ConfigKey::kGeneVerifyCode);
    EXPECT_EQ(gene_demo::multipartField(body, "user.OrganID"), std::optional<std::string>(kGeneHospital));
    EXPECT_EQ(gene_demo::multipartField(body, "user.PublishID"), std::optional<std::string>(kGeneReport));
    EXPECT_EQ(gene_demo::multipartField(body, "user.EncryptPwd"),
              std::optional<std::string>(MyMD5::md5for32(std::string(kGeneReport) + kGenePassword + code)));
    EXPECT_EQ(gene_demo::multipartField(body, "user.VerifyCode"), std::optional<std::string>(code));
    EXPECT_EQ(overviewNames(), (std::vector<std::string>{"2型糖尿病", "冠心病"}));
    ASSERT_TRUE(storedDocument());
    EXPECT_NE(storedDocument()->find("SicknessList"), std::string::npos);
    closeReport();

    // The second opening: the same pages, no request, even offline.
    pf::Reachability::shared().setStatus(pf::NetworkStatus::NotReachable);
    openReport();
    EXPECT_EQ(geneRequests(), 1u);
    EXPECT_EQ(overviewNames(), (std::vector<std::string>{"2型糖尿病", "冠心病"}));
    EXPECT_EQ(report->mainScrollView()->dnaTestResultView()->tableView()->numberOfRowsInSection(0), 3);
    closeReport();
    // The reachability state is shared, so it is put back before the next opening, which must
    // reach the service.
    pf::Reachability::shared().reset();

    // The report list brought a new change marker: the stored copy is gone and asked for again.
    storeGeneRow("2016-04-01 09:00:00");
    openReport();
    EXPECT_EQ(geneRequests(), 2u);
    EXPECT_TRUE(storedDocument());
}

TEST_F(GeneReportTest, TheDemoReportIsAskedForAtEveryOpeningAndNeverKept) {
    // The demo report has no row: asked for at every opening.
    op.onJson(kGenePath, kGeneDocument);
    // Unlike the test before, no storeGeneRow() comes first; the row passed to the screen is the
    // same.
    openReport();
    closeReport();
    openReport();
    EXPECT_EQ(geneRequests(), 2u);
    EXPECT_EQ(overviewNames().size(), 2u);
    EXPECT_TRUE(rows().empty());
}

TEST_F(GeneReportTest, AReplyThatIsNoReportSaysItCouldNotLoadAndIsNeitherShownNorKept) {
    // Among them, documents whose words come as values of another type: "12345" is never a
    // disease's name.
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    // The replies fail at different depths: the wrong kind of document, a known key holding the
    // wrong type at disease, genotype, advice or sequencing level, and text that is no JSON. The
    // last body is the good document under status 500, so there the status alone must refuse it.
    const std::vector<Case> cases = {
        {"an error object", R"({"ReturnSuccess":1,"ReturnMsg":"校验失败"})", 200},
        {"an empty object", "{}", 200},
        {"a list of diseases as a text", R"({"name":"张伟","SicknessList":"无","ReportQC":"<p>质控</p>"})", 200},
        {"a list", R"([{"SickName":"冠心病"}])", 200},
        {"a disease name as a number", R"({"SicknessList":[{"SickName":12345,"ResultsCategory":"高风险"}]})", 200},
        {"a category as a list", R"({"SicknessList":[{"SickName":"冠心病","ResultsCategory":["高风险"]}]})", 200},
        {"a gene name as a number",
         R"({"SicknessList":[{"SickName":"冠心病","GenotypicTestResults":[{"GeneName":7}]}]})", 200},
        {"advice as an object", R"({"SicknessList":[{"SickName":"冠心病","HealthAdvice":[{"advice":{"a":1}}]}]})", 200},
        {"a sequenced gene as a truth value", R"({"SicknessList":[],"SequencingResults":[{"gene":true}]})", 200},
        {"a page as a number", R"({"SicknessList":[],"ReportQC":1})", 200},
        {"not JSON", "<html>维护中</html>", 200},
        {"an empty body", "", 200},
        {"a server fault", kGeneDocument, 500},
    };
    // With a row present a bad reply would have a place to be kept, which gives the check for an
    // empty copy its meaning.
    storeGeneRow("2016-03-25 10:00:00");
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the toasts, because the same words are expected in each round and an old one
        // would satisfy the check.
        pf::Toast::resetForTesting();
        op.onJson(kGenePath, c.body, c.status);
        openReport();
        // A refused reply leaves nothing stored, so the next opening has to ask again: the total
        // rises by one in each round.
        EXPECT_EQ(geneRequests(), ++asked);
        EXPECT_EQ(lastToast(), "网络不给力");
        EXPECT_EQ(overview().tableView()->numberOfRowsInSection(0), 1);  // the title row only
        // One of the bad documents has a valid ReportQC beside a list of the wrong type. Its page
        // must stay without a web view too: a document is refused as a whole, not shown in part.
        EXPECT_EQ(report->mainScrollView()->qcControlView()->webView(), nullptr);
        EXPECT_EQ(storedDocument().value_or(""), "");
        closeReport();
    }
    // The report itself, once it comes, is shown and kept.
    pf::Toast::resetForTesting();
    op.onJson(kGenePath, kGeneDocument);
    openReport();
    EXPECT_EQ(overviewNames(), (std::vector<std::string>{"2型糖尿病", "冠心病"}));
    EXPECT_NE(storedDocument().value_or("").find("SicknessList"), std::string::npos);
    EXPECT_EQ(lastToast(), "");
}

TEST_F(GeneReportTest, OfflineWithoutAStoredCopyTheMemberIsToldAndThePagesStayEmpty) {
    op.onJson(kGenePath, kGeneDocument);
    pf::Reachability::shared().setStatus(pf::NetworkStatus::NotReachable);
    openReport();
    EXPECT_EQ(lastToast(), "网络不给力");
    EXPECT_EQ(geneRequests(), 0u);
    EXPECT_EQ(overview().tableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(report->mainScrollView()->qcControlView()->webView(), nullptr);
    // Puts the shared state back for later tests; the checks above are EXPECTs, so a failure among
    // them does not skip this line.
    pf::Reachability::shared().reset();
}

// The reader is tested on its own, without the fixture, as it turns parsed JSON into records with
// no screen or store involved.
TEST(GeneReportReader, EveryListEntryIsOneRecordAndAKeyWithoutAListGivesNone) {
    // An entry that is no object still takes its row (shown blank), and a lone object where a
    // list belongs is no list: the pages count rows and number advice as the document does.
    const auto report = readGeneReport(*pf::Json::parse(R"({
     "SicknessList":[
      {"SickName":"2型糖尿病","GenotypicTestResults":[
         {"GeneName":"TCF7L2","GeneDescription":["<p>TCF7L2</p>"]},
         {"GeneName":"FTO","GeneDescription":[7]},
         {"GeneName":"PPARG","GeneDescription":[]},
         "TCF7L2"],
       "HealthAdvice":[{"advice":"合理膳食"},3,{"advice":"规律运动"}]},
      {"SickName":"冠心病","GenotypicTestResults":{"GeneName":"APOE"},"HealthAdvice":{"advice":"戒烟"}},
      "痛风"],
     "SequencingResults":[{"no":"1","gene":"TCF7L2"},null]})"));
    ASSERT_TRUE(report);
    ASSERT_EQ(report->SicknessList.size(), 3u);
    const Sickness& diabetes = report->SicknessList[0];
    // What the four genotype entries must give: a list with a text offers a page and has its HTML;
    // a list holding the number 7 still offers one but has no HTML; an empty list offers nothing;
    // and the bare string entry gives a blank record.
    const struct {
        const char* gene;
        bool offered;
        std::optional<std::string> html;
    } genotypes[] = {{"TCF7L2", true, "<p>TCF7L2</p>"}, {"FTO", true, std::nullopt}, {"PPARG", false, std::nullopt},
                     {"", false, std::nullopt}};
    ASSERT_EQ(diabetes.GenotypicTestResults.size(), std::size(genotypes));
    for (std::size_t i = 0; i < std::size(genotypes); ++i) {
        const GenotypiTestResult& read = diabetes.GenotypicTestResults[i];
        EXPECT_EQ(shown(read.GeneName), genotypes[i].gene) << i;
        EXPECT_EQ(read.hasDescription, genotypes[i].offered) << i;
        EXPECT_EQ(read.descriptionHtml, genotypes[i].html) << i;
    }
    // Each advice takes two texts, its numbered heading and its description. The entry 3 is no
    // object but keeps its place as number 2 with a blank heading, so 规律运动 is numbered 3, its
    // place in the document.
    EXPECT_EQ(adviceTexts(diabetes), (std::vector<std::string>{"1、合理膳食", "", "2、", "", "3、规律运动", ""}));
    EXPECT_TRUE(report->SicknessList[1].GenotypicTestResults.empty());
    EXPECT_TRUE(report->SicknessList[1].HealthAdvice.empty());
    EXPECT_EQ(report->SicknessList[2], Sickness{});
    ASSERT_EQ(report->SequencingResults.size(), 2u);
    EXPECT_EQ(report->SequencingResults[1], SequencingResult{});
}

TEST_F(GeneReportTest, TheOverviewFilesDiseasesByTabAndOpensTheChosenOne) {
    op.onJson(kGenePath, kGeneDocument);
    openReport();
    // The document's eight diseases give two high, three medium, none low and one ability; the
    // remaining two are dropped, which leaves six.
    auto& page = overview();
    // 其他 and the disease without a category are under no tab.
    EXPECT_EQ(page.highRiskArray().size() + page.riskArray().size() + page.lowRistArray().size() +
                  page.abilityArray().size(), 6u);
    // The title row and the index exactly as sent (the number 12.5 as its decimal text).
    auto& table = *page.tableView();
    auto title = std::dynamic_pointer_cast<ResultOverallCell>(table.cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->riskLabel().text(), "遗传风险值%");
    EXPECT_TRUE(title->arrowImg().isHidden());
    auto first = std::dynamic_pointer_cast<ResultOverallCell>(table.cellForRowAtIndexPath({0, 1}));
    EXPECT_EQ(first->riskLabel().text(), "12.5");
    EXPECT_TRUE(pf::test::colorsNear(first->riskLabel().textColor(), pf::Color::rgb(240, 78, 87)));
    shoot("gene-report-overview");

    // Tapping the selected tab again does not reload; another tab does.
    table.clearUpdates();
    // The first tab is selected from the start. The table's record of updates was just cleared, so
    // an empty one shows that this tap reloaded nothing.
    ASSERT_TRUE(pf::driver::tap(*page.tabButtons()[0]));
    EXPECT_TRUE(table.updates().empty());
    ASSERT_TRUE(pf::driver::tap(*page.tabButtons()[3]));
    EXPECT_EQ(overviewNames(), (std::vector<std::string>{"酒精代谢能力"}));
    auto ability = std::dynamic_pointer_cast<ResultOverallCell>(table.cellForRowAtIndexPath({0, 1}));
    EXPECT_TRUE(pf::test::colorsNear(ability->riskLabel().textColor(), ability->nameLabel().textColor()));

    // Row 3 of the medium tab opens its third disease.
    ASSERT_TRUE(pf::driver::tap(*page.tabButtons()[1]));
    EXPECT_EQ(overviewNames(), (std::vector<std::string>{"高脂血症", "痛风", "骨质疏松"}));
    // Row 3 is the third disease, index 2 among the names, because the title row is row 0.
    auto third = std::dynamic_pointer_cast<ResultOverallCell>(table.cellForRowAtIndexPath({0, 3}));
    EXPECT_EQ(third->detailBtn().tag(), 103);
    ASSERT_TRUE(pf::driver::tap(third->detailBtn()));
    drain();
    auto* detail = dynamic_cast<DetailViewController*>(stack->topViewController().get());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(shown(detail->sickness().SickName), "骨质疏松");
}

TEST_F(GeneReportTest, TheRiskTabsReadAsTheirTitlesOneCharacterALine) {
    op.onJson(kGenePath, kGeneDocument);
    openReport();
    auto& page = overview();
    auto shot = shoot("gene-report-tabs");
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string written = ResultOverallView::kTabTitles[i];
        SCOPED_TRACE(written);
        // A person finds the tab by its title as it is written, blanks and all.
        auto* tab = dynamic_cast<pf::Button*>(pf::driver::findByText(window(), written));
        ASSERT_EQ(tab, page.tabButtons()[i].get());
        // Broken at its blanks, a character a line, every line inside the narrow tab.
        const pf::Label& title = *tab->titleLabel();
        // Index 3 is 能 力 with two characters; the other titles have three, so they take three
        // lines.
        const std::size_t lines = i == 3 ? 2 : 3;
        EXPECT_EQ(pf::TextMeasure::lineCount(title.text(), title.font(), title.bounds().width()), int(lines));
        EXPECT_GE(title.frame().height(), double(lines) * title.font().lineHeight() - 0.5);
        const pf::Rect f = title.frame();
        EXPECT_TRUE(f.minX() >= 0 && f.minY() >= 0 && f.maxX() <= tab->bounds().width() && f.maxY() <= tab->bounds().height());
        if (i == 0) continue;  // the selected tab's picture lies under its title
        // And the rendered tab shows ink on each of its lines.
        const pf::Rect at = title.convertRect_toView(title.bounds(), nullptr);
        // The title is cut into equal bands, one for each line: a height of 60 with three lines
        // would give bands of 20.
        const double step = at.height() / double(lines);
        for (std::size_t line = 0; line < lines; ++line) {
            bool ink = false;
            // Samples every half point and leaves out one point at the top and bottom of a band,
            // so that a stroke of the neighbouring line is not taken for this one. The search
            // stops at the first dark pixel.
            for (double y = at.y() + step * double(line) + 1; y < at.y() + step * double(line + 1) - 1 && !ink; y += 0.5)
                for (double x = at.x(); x < at.maxX() && !ink; x += 0.5) {
                    const pf::Color c = pixel(*shot, x, y);
                    // Dark means that the three channels add up to less than 1.5, half of the 3
                    // that white gives.
                    ink = c.r + c.g + c.b < 1.5;
                }
            EXPECT_TRUE(ink) << "line " << line;
        }
    }
    ASSERT_TRUE(pf::driver::tap(*pf::driver::findByText(window(), "能 力")));
    EXPECT_EQ(overviewNames(), (std::vector<std::string>{"酒精代谢能力"}));
}

TEST_F(GeneReportTest, ADiseaseShowsItsBarsSentencesStarsGenotypesAndNumberedAdvice) {
    op.onJson(kGenePath, kGeneDocument);
    openReport();
    auto first = std::dynamic_pointer_cast<ResultOverallCell>(overview().tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(first);
    ASSERT_TRUE(pf::driver::tap(first->detailBtn()));
    drain();
    auto* detail = dynamic_cast<DetailViewController*>(stack->topViewController().get());
    ASSERT_NE(detail, nullptr);
    // The first entry spells its key description and the second Description; both must be read.
    // Only the headings are numbered.
    EXPECT_EQ(detail->healthAdviceArray(), (std::vector<std::string>{"1、合理膳食", "少盐少油", "2、规律运动", "每周五次"}));
    EXPECT_EQ(detail->geneTestResultsArray().size(), 2u);
    window().layoutIfNeeded();
    auto& table = *detail->tableView();
    table.layoutIfNeeded();

    // 12.5 against 10: the red bar half the screen, the green bar its share.
    const double W = pf::Screen::main().size().width;
    auto bars = std::dynamic_pointer_cast<DetailSickNameCell>(table.cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(bars);
    bars->layoutIfNeeded();
    // The larger index takes half the screen and the other its share of that: with W at 320, red
    // is 160 and green is 160 * 10 / 12.5 = 128.
    EXPECT_DOUBLE_EQ(bars->redImgView().frame().width(), W / 2);
    EXPECT_NEAR(bars->greenImgView().frame().width(), W / 2 * 10 / 12.5, 0.01);
    EXPECT_EQ(bars->resultLabel().text(), "1.25x");
    auto sentences = std::dynamic_pointer_cast<DetailEvaluateCell>(table.cellForRowAtIndexPath({1, 0}));
    ASSERT_TRUE(sentences);
    sentences->layoutIfNeeded();
    EXPECT_EQ(sentences->contentLabel1().text(), "您的易感性指数(相同基因型人群发病率)12.5%等于平均值");
    auto stars = std::dynamic_pointer_cast<DetailContributeCell>(table.cellForRowAtIndexPath({2, 0}));
    ASSERT_TRUE(stars);
    stars->layoutIfNeeded();
    EXPECT_EQ(stars->ratingView().ratingLabel().text(), "中");
    EXPECT_DOUBLE_EQ(stars->ratingView().baseView().frame().width(), 78);  // three of five stars

    // 查看详情 shows for the disease's description, not for the empty contribution text.
    auto* header0 = table.headerViewForSection(0).get();
    auto* header2 = table.headerViewForSection(2).get();
    ASSERT_TRUE(header0 && header2);
    EXPECT_FALSE(pf::driver::findByTag(*header0, DetailViewController::kSickNameButton)->isHidden());
    EXPECT_TRUE(pf::driver::findByTag(*header2, DetailViewController::kContributionButton)->isHidden());
    shoot("gene-report-disease");

    // The genotype with a page offers it; the one with an empty list does not.
    ASSERT_TRUE(pf::driver::swipeRowIntoSight(table, {3, 0}));
    auto genotypes = std::dynamic_pointer_cast<DetailTestResultCell>(table.cellForRowAtIndexPath({3, 0}));
    ASSERT_TRUE(genotypes);
    genotypes->layoutIfNeeded();
    // This cell holds a table of its own. Its genotypes start at row 1, so the two from the
    // document are rows 1 and 2.
    auto& inner = genotypes->tableView();
    inner.layoutIfNeeded();
    auto offered = inner.cellForRowAtIndexPath({0, 1});
    auto plain = inner.cellForRowAtIndexPath({0, 2});
    ASSERT_TRUE(offered && plain);
    offered->layoutIfNeeded();
    plain->layoutIfNeeded();
    // Gene names and marker ids read whole: shrunk onto their line, never broken inside the word.
    for (const auto& [row, texts] : std::vector<std::pair<int, std::vector<std::string>>>{
             {1, {"TCF7L2", "rs7903146"}}, {2, {"PPARG", "rs1801282"}}}) {
        auto cell = inner.cellForRowAtIndexPath({0, row});
        for (int column = 0; column < 2; ++column) {
            auto* label = dynamic_cast<pf::Label*>(pf::driver::findByTag(*cell, 100 + column));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), texts[std::size_t(column)]);
            EXPECT_TRUE(pf::test::showsWholeText(*label)) << label->text();
            EXPECT_TRUE(pf::test::breaksNoWord(*label)) << label->text() << " at " << label->fontForDrawing().pointSize();
        }
    }
    shoot("gene-report-genotypes");
    // Tag 200 is the button that opens the gene's page. It exists in both rows and is hidden where
    // the description list is empty.
    EXPECT_TRUE(pf::driver::findByTag(*plain, 200)->isHidden());
    auto* pageButton = pf::driver::findByTag(*offered, 200);
    ASSERT_FALSE(pageButton->isHidden());
    ASSERT_TRUE(pf::driver::tap(*pageButton));
    drain();
    auto* gene = dynamic_cast<GeneDescriptionViewController*>(stack->topViewController().get());
    ASSERT_NE(gene, nullptr);
    EXPECT_EQ(gene->geneName(), "TCF7L2");
    EXPECT_EQ(gene->title(), "");
    ASSERT_TRUE(gene->webView());
    EXPECT_EQ(gene->webView()->loadedHTML(), std::optional<std::string>("<p>TCF7L2基因</p>"));
    shoot("gene-report-gene-page");
}

TEST_F(GeneReportTest, BarsAndStarsFollowTheIndicesAndTheGrade) {
    const double half = 160;
    const struct {
        const char* incidence;
        const char* susceptibility;
        double red, green;
    } bars[] = {{"30", "10", 160, 160.0 / 3}, {"10", "30", 160.0 / 3, 160}, {"20", "20", 160, 160},
                {"0", "0", 0, 0}, {"", "", 0, 0}, {"abc", "x", 0, 0}, {"0", "5", 0, 160}};
    // The larger index fills the whole half and the other follows in proportion: 30 against 10
    // gives 160 and 160 / 3, about 53.3. Two zeros, empty texts and texts that are no numbers give
    // no bars, so there is no division by zero to survive, and 0 against 5 gives just the green
    // one.
    for (const auto& c : bars) {
        const auto w = gene_detail::barWidths(c.incidence, c.susceptibility, half);
        EXPECT_NEAR(w.red, c.red, 0.01) << c.incidence << "/" << c.susceptibility;
        EXPECT_NEAR(w.green, c.green, 0.01) << c.incidence << "/" << c.susceptibility;
    }
    const struct {
        const char* grade;
        double covered;
    } grades[] = {{"高", 130}, {"较高", 104}, {"中", 78}, {"较低", 52}, {"低", 26}, {"", 26}};
    // Each step of the five grades covers 26 points more, from 26 for 低 to 130 for 高; an empty
    // grade counts as the lowest. The layout is brought up to date before the covered width is
    // read.
    for (const auto& g : grades) {
        RatingView stars;
        stars.ratingLabel().setText(g.grade);
        stars.setRatingScore(gene_detail::gradeScore(g.grade));
        stars.layoutIfNeeded();
        EXPECT_DOUBLE_EQ(stars.baseView().frame().width(), g.covered) << g.grade;
        EXPECT_EQ(stars.ratingLabel().text(), g.grade);
    }
    RatingView half5;
    // The score counts half stars of 13 points, so 5 gives 65.
    half5.setRatingScore(5);
    half5.layoutIfNeeded();
    EXPECT_DOUBLE_EQ(half5.baseView().frame().width(), 65);  // two and a half stars
}

TEST_F(GeneReportTest, TheStripFollowsTheChosenTitleAndThePagerFollowsTheStrip) {
    op.onJson(kGenePath, kGeneDocument);
    openReport();
    auto& strip = *report->topScrollView();
    auto& pager = *report->mainScrollView();
    // Three titles share the width left after 44 points: on a 320-point screen w is 92, and the
    // strip of five titles and 44 points is 504 long.
    const double W = pf::Screen::main().size().width, w = (W - 44) / 3;
    EXPECT_DOUBLE_EQ(strip.frame().width(), 5 * w + 44);

    // A title tap turns the pager; the strip slides by the tag's rule.
    const struct {
        // Tags 100 and 101 leave the strip at 0, 102 moves it one title to the left, 103 and 104
        // move it two. After two titles its end meets the screen's edge: 504 - 184 = 320. The list
        // goes forward and back, so the strip is tried in both directions.
        int tag;
        double left;
    } places[] = {{102, -w}, {103, -2 * w}, {104, -2 * w}, {102, -w}, {101, 0}, {100, 0}};
    for (const auto& p : places) {
        ASSERT_TRUE(pf::driver::tap(*strip.btnArray()[std::size_t(p.tag - 100)])) << p.tag;
        advance(0.3);
        EXPECT_DOUBLE_EQ(strip.frame().x(), p.left) << p.tag;
        EXPECT_DOUBLE_EQ(pager.contentOffset().x, (p.tag - 100) * W) << p.tag;
    }

    // Swiping to page 3 selects 检测信息 (tag 103).
    for (int i = 0; i < 3; ++i) {
        // The loop above ended on page 0, and each drag from right to left turns one page, so
        // three reach page 3.
        pf::driver::drag(window(), {W - 20, 300}, {20, 300});
        advance(1);
    }
    EXPECT_DOUBLE_EQ(pager.contentOffset().x, 3 * W);
    EXPECT_EQ(strip.userSelectBtnTag(), 103);
    EXPECT_TRUE(strip.btnArray()[3]->isSelected());
    shoot("gene-report-test-info");

    // The drop-down list's DNA测序结果 jumps to page 1 and selects tag 101.
    ASSERT_TRUE(pf::driver::tap(*report->overalBtn()));
    // The list has a superview while it is open, which tells whether it shows; after the choice it
    // must be null again.
    ASSERT_NE(report->tableView()->superview(), nullptr);
    report->tableView()->layoutIfNeeded();
    shoot("gene-report-drop-down");
    report->tableView()->tapRow({0, 1});
    EXPECT_EQ(report->tableView()->superview(), nullptr);
    EXPECT_DOUBLE_EQ(pager.contentOffset().x, W);
    EXPECT_EQ(strip.userSelectBtnTag(), 101);
    EXPECT_FALSE(report->overalBtn()->isSelected());
    window().layoutIfNeeded();
    shoot("gene-report-dna");

    // Leaving and coming back shows page 0.
    stack->pushViewController(std::make_shared<pf::ViewController>(), false);
    drain();
    pf::test::swipeBackFromEdge(window());  // the stand-in screen shows no bar of its own
    ASSERT_EQ(stack->topViewController(), report);
    // The pager was left on page 1 and the strip on tag 101, so both must have been put back on
    // return.
    EXPECT_DOUBLE_EQ(pager.contentOffset().x, 0);
    EXPECT_EQ(strip.userSelectBtnTag(), 100);
}

TEST_F(GeneReportTest, TheSelectedTitleTellsNobodyAndATagBeyondTheRuleLeavesTheStrip) {
    struct Pages : TopViewScrollViewDelegate, TarBarActionFromShelterViewDelegate {
        std::vector<std::int64_t> pages;
        int closed = 0;
        void mainViewSetScrollViewContentOffsetToPage(std::int64_t page) override { pages.push_back(page); }
        void tarBarActionFromShelterView() override { ++closed; }
    } told;
    const double w = TopScrollVIew::titleWidth(pf::Screen::main().size().width);
    // Six titles, one more than the report has, give a tag of 105, for which the slide rule has no
    // place.
    auto strip = std::make_shared<TopScrollVIew>(pf::Rect(0, 0, 6 * w + 44, 44),
                                                 std::vector<std::string>{"一", "二", "三", "四", "五", "六"});
    // The strip gets plain pointers to told. It is declared after told and so destroyed first,
    // which keeps the pointers valid for as long as it lives.
    strip->setTopViewDelegate(&told);
    strip->setDelegate(&told);
    // The first title is selected from the beginning, so choosing it again must reach neither
    // listener.
    strip->selectNameBtn(*strip->btnArray()[0]);
    EXPECT_TRUE(told.pages.empty());
    EXPECT_EQ(told.closed, 0);
    strip->selectNameBtn(*strip->btnArray()[3]);
    EXPECT_EQ(told.pages, (std::vector<std::int64_t>{3}));
    EXPECT_EQ(told.closed, 1);
    EXPECT_DOUBLE_EQ(strip->frame().x(), -2 * w);
    strip->selectNameBtn(*strip->btnArray()[5]);  // tag 105
    // The strip stays where tag 103 had put it, while the selection still moves on.
    EXPECT_DOUBLE_EQ(strip->frame().x(), -2 * w);
    EXPECT_EQ(strip->userSelectBtnTag(), 105);
}

TEST_F(GeneReportTest, AnHtmlPageShownTwiceKeepsOneWebViewWithTheLatestText) {
    TestInfoView page(pf::Rect(0, 0, 320, 460));
    page.setInstrumentsStr(std::string("<p>旧</p>"));
    page.showInstrumentsWebView();
    page.setInstrumentsStr(std::string("<p>新</p>"));
    page.showInstrumentsWebView();
    // The second round must load its text into the web view made by the first, not lay another
    // over it.
    EXPECT_EQ(pf::driver::findAllByClass(page, "WebView").size(), 1u);
    EXPECT_EQ(page.webView()->loadedHTML(), std::optional<std::string>("<p>新</p>"));
    ScientificView science(pf::Rect(0, 0, 320, 460));
    science.setTumorScienceHtml(std::nullopt);
    science.showInstrumentsWebView();
    // Without a text the web view is still made, but nothing is loaded into it.
    ASSERT_TRUE(science.webView());
    EXPECT_FALSE(science.webView()->loadedHTML());
}

}  // namespace
