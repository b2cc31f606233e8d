// The medical-record timeline of 1,000 cached records (one a week, going back from 2016):
// what the timeline does with a row's cached list before it lays out its cards (the list
// parsed from its JSON, the records read, sorted newest first and grouped by year with
// each card's texts and month-and-day label), against its floor, parsing the same JSON.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/CatalogueReplies.h"
#include "platform/core/Json.h"
#include "reports/clinical/EMRTimeline.h"

namespace {

// The cached "modelList" of n records, oldest first as a hospital may send them: the demo
// holder's medical record (the reply catalogue's report list) with the demo account's latest
// visit (the catalogue's clinical records), once a week.
std::string cachedList(int n) {
    const pf::Value* visits = bench::cataloguePartJson("clinical").get("visits");
    static const pf::Value none;
    const pf::Value& visit = visits && visits->at(0) ? *visits->at(0) : none;
    const auto text = [&](const char* key) { return pf::Value(visit.text(key).value_or("")); };
    const long long latest = visit.get("seconds") ? visit.get("seconds")->intValue() : 0;
    pf::Dict sample = bench::recordFields(bench::recordsOf(bench::cataloguePart("report-list-1001"), "DZBLInfo")[0]);
    sample.set("BLRQ", text("date"));
    sample.set("YS", text("doctor"));
    sample.set("KSMC", text("department"));
    sample.set("SCSJ", pf::Value(visit.text("date").value_or("") + " 11:00:00"));
    sample.set("BLLX", text("type"));
    sample.set("ZS", text("complaint"));
    pf::Array records;
    for (int i = 0; i < n; ++i) {
        pf::Dict record = sample;
        record.set("BLRQ_TS", pf::Value(std::to_string(latest - 604800LL * (n - 1 - i))));
        record.set("JZBH", pf::Value("JZ" + std::to_string(i)));
        records.push_back(pf::Value(std::move(record)));
    }
    return pf::Json::write(pf::Value(pf::Dict{{"DZBLInfo", pf::Value(std::move(records))}}));
}

void BM_Timeline_Project(benchmark::State& state) {
    const std::string json = cachedList(int(state.range(0)));
    for (auto _ : state) {
        auto list = pf::Json::parse(json);
        auto groups = EMRTimeline::groups(EMRTimeline::recordsOfList(*list), false);
        benchmark::DoNotOptimize(groups.data());
    }
}

void BM_Timeline_Floor(benchmark::State& state) {
    const std::string json = cachedList(int(state.range(0)));
    for (auto _ : state) {
        auto list = pf::Json::parse(json);
        benchmark::DoNotOptimize(&list);
    }
}

}  // namespace

BENCHMARK(BM_Timeline_Project)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Timeline_Floor)->Arg(1000)->Unit(benchmark::kMicrosecond);
