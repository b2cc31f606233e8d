// Loading a gene-test report of 300 diseases (five genotypes with their gene pages and three
// pieces of advice each, the disease and contribution pages, the report's three pages: about
// 1 MB of JSON): what the report does once the document is in hand (the text read as JSON,
// the report's records filled, the diseases filed under the overview's tabs and the overview's
// table reloaded and laid out), against its floor, reading the same text as JSON.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "foundation/KeyValueFiller.h"
#include "platform/core/Json.h"
#include "platform/gfx/Screen.h"
#include "reports/clinical/gene/GeneReportRecords.h"
#include "reports/clinical/gene/ResultOverallView.h"

namespace {

constexpr const char* kCategories[] = {"高风险", "中风险", "低风险", "能力"};

std::string page(const std::string& title, int paragraphs) {
    std::string html = "<html><body><h3>" + title + "</h3>";
    for (int i = 0; i < paragraphs; ++i)
        html += "<p>" + title + "与遗传因素和生活方式共同相关。携带风险基因型的人群患病风险相对较高，"
                                "保持良好的生活习惯、定期体检可以有效降低风险。</p>";
    return html + "</body></html>";
}

std::string document(int diseases) {
    pf::Array sickness;
    for (int d = 0; d < diseases; ++d) {
        const std::string name = "疾病" + std::to_string(d + 1);
        pf::Array genotypes, advice;
        for (int g = 0; g < 5; ++g) {
            const std::string gene = "GENE" + std::to_string(d * 5 + g);
            genotypes.push_back(pf::Value(pf::Dict{{"GeneName", pf::Value(gene)},
                                                   {"SNP", pf::Value("rs" + std::to_string(7903146 + d * 5 + g))},
                                                   {"Genotype", pf::Value("CT")},
                                                   {"Proportions", pf::Value("21.3")},
                                                   {"AssessmentResults", pf::Value(g % 2 ? "正常" : "风险")},
                                                   {"GeneDescription", pf::Value(pf::Array{pf::Value(page(gene, 2))})}}));
        }
        for (int a = 0; a < 3; ++a)
            advice.push_back(pf::Value(pf::Dict{{"advice", pf::Value("建议" + std::to_string(a + 1))},
                                                {"description", pf::Value("少盐少油，规律运动，保证睡眠，定期体检。")}}));
        sickness.push_back(pf::Value(pf::Dict{{"SickName", pf::Value(name)},
                                              {"sickDescription", pf::Value(page(name, 3))},
                                              {"Incidence", pf::Value(12.5 + d % 7)},
                                              {"Susceptibility", pf::Value("10")},
                                              {"RelativeCoefficient", pf::Value("1.25")},
                                              {"ContributionGrade", pf::Value("较高")},
                                              {"ContributionDescription", pf::Value(page("遗传因素贡献率", 2))},
                                              {"ResultsCategory", pf::Value(kCategories[d % 4])},
                                              {"GenotypicTestResults", pf::Value(std::move(genotypes))},
                                              {"HealthAdvice", pf::Value(std::move(advice))}}));
    }
    return pf::Json::write(pf::Value(pf::Dict{{"OrganId", pf::Value("625")},
                                              {"ReportQC", pf::Value(page("质量控制", 5))},
                                              {"Instruments", pf::Value(page("检测信息", 5))},
                                              {"TumorScience", pf::Value(page("科普知识", 8))},
                                              {"SicknessList", pf::Value(std::move(sickness))},
                                              {"SequencingResults", pf::Value(pf::Array{})}}));
}

void BM_GeneReport_Project(benchmark::State& state) {
    const std::string json = document(int(state.range(0)));
    const pf::Size screen = pf::Screen::main().size();
    for (auto _ : state) {
        state.PauseTiming();
        auto overview = std::make_shared<ResultOverallView>(pf::Rect(0, 0, screen.width, screen.height - 108));
        state.ResumeTiming();
        const auto parsed = pf::Json::parse(json);
        const auto report = KeyValueFiller::fill<UserModel>(*parsed);
        overview->fileSicknessList(report.SicknessList.value_or(pf::Array{}));
        overview->tableView()->layoutIfNeeded();
        benchmark::DoNotOptimize(overview->highRiskArray().data());
    }
    state.counters["bytes"] = double(json.size());
}

void BM_GeneReport_Floor(benchmark::State& state) {
    const std::string json = document(int(state.range(0)));
    for (auto _ : state) {
        auto parsed = pf::Json::parse(json);
        benchmark::DoNotOptimize(&parsed);
    }
    state.counters["bytes"] = double(json.size());
}

}  // namespace

BENCHMARK(BM_GeneReport_Project)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneReport_Floor)->Arg(300)->Unit(benchmark::kMillisecond);
