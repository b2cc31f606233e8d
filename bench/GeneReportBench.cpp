// Loading a gene-test report of 300 diseases (the demo report's twenty, each with its genotypes
// and their gene pages, three pieces of advice and the disease and contribution pages, over
// and over, numbered; with the report's pages about 0.5 MB of JSON): what the report does
// once the document is in hand (the text read as JSON, the report's records filled, the
// diseases filed under the overview's tabs and the overview's table reloaded and laid out),
// against its floor, reading the same text as JSON.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/gfx/Screen.h"
#include "reports/clinical/gene/GeneReportRecords.h"
#include "reports/clinical/gene/ResultOverallView.h"
#include "tests/support/ReplyCatalogue.h"

namespace {

// The demo report's document (the reply catalogue's), its diseases over and over, numbered,
// up to `diseases`.
std::string document(int diseases) {
    const pf::Value& demo = pf::test::ReplyCatalogue::shared().partJson("gene-document");
    const pf::Value* list = demo.get("SicknessList");
    if (!demo.dict() || !list || !list->array() || list->array()->empty()) std::abort();
    const pf::Array& records = *list->array();
    pf::Array sickness;
    for (int d = 0; d < diseases; ++d) {
        pf::Dict record = *records[std::size_t(d) % records.size()].dict();
        record.set("SickName", pf::Value(record.find("SickName")->description() + std::to_string(d + 1)));
        sickness.push_back(pf::Value(std::move(record)));
    }
    pf::Dict out = *demo.dict();
    out.set("SicknessList", pf::Value(std::move(sickness)));
    return pf::Json::write(pf::Value(std::move(out)));
}

void BM_GeneReport_Project(benchmark::State& state) {
    const std::string json = document(int(state.range(0)));
    const pf::Size screen = pf::Screen::main().size();
    for (auto _ : state) {
        state.PauseTiming();
        auto overview = std::make_shared<ResultOverallView>(pf::Rect(0, 0, screen.width, screen.height - 108));
        state.ResumeTiming();
        const auto parsed = pf::Json::parse(json);
        auto report = readGeneReport(*parsed);
        overview->fileSicknesses(std::move(report->SicknessList));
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
