// The medical-record timeline of 1,000 cached records (one a week, going back from 2016):
// what the timeline does with a row's cached list before it lays out its cards (the list
// parsed from its JSON, the records read, sorted newest first and grouped by year with
// each card's texts and month-and-day label), against its floor, parsing the same JSON.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "reports/clinical/EMRTimeline.h"
#include "tests/support/ReplyCatalogue.h"

namespace {

// The cached "modelList" of n records, oldest first as a hospital may send them: the demo
// account's latest visit (the reply catalogue's), once a week.
std::string cachedList(int n) {
    const pf::Value* visits = pf::test::ReplyCatalogue::shared().partJson("clinical").get("visits");
    static const pf::Value none;
    const pf::Value& visit = visits && visits->at(0) ? *visits->at(0) : none;
    const auto text = [&](const char* key) { return visit.text(key).value_or(""); };
    const std::string date = text("date"), doctor = text("doctor"), department = text("department"),
                      type = text("type"), complaint = text("complaint");
    const long long latest = visit.get("seconds") ? visit.get("seconds")->intValue() : 0;
    std::string records;
    for (int i = 0; i < n; ++i) {
        const long long seconds = latest - 604800LL * (n - 1 - i);
        if (i) records += ",";
        records += pf::format(
            R"({"BLRQ_TS":"%lld","BLRQ":"%s","YYBH":"H0571","YYMC":"浙江省人民医院","MZBH":"MZ778812",)"
            R"("JZBH":"JZ%d","CXMM":"D41D8CD98F00B204E9800998ECF8427E","YS":"%s","KSMC":"%s","XM":"张伟",)"
            R"("XB":"男","NL":"35","YYDH":"0571-85893000","SCSJ":"%s 11:00:00","BGZSF":"N","CYBH":"1001",)"
            R"("BLLX":"%s","ZS":"%s"})",
            seconds, date.c_str(), i, doctor.c_str(), department.c_str(), date.c_str(), type.c_str(), complaint.c_str());
    }
    return R"({"DZBLInfo":[)" + records + "]}";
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
