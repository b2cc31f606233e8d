// Replies with many distinct attributes or child names: reading them must stay linear, so
// the ratio against its floor stays flat as the count grows. The floor (XmlAttributes,
// XmlChildNames) is expat building a minimal tree of the same bytes; the Bare rows keep
// expat's pass that keeps nothing beside it.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "bench/ExpatPass.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"

namespace {

// One element whose attribute names all differ, since XML refuses a start tag that repeats one: n
// = 2 gives <r a0="值0" a1="值1"/>, and n = 0 leaves <r/>. The casts match %lld, because
// std::int64_t is plain long on some platforms.
std::string manyAttributes(std::int64_t n) {
    std::string s = "<r";
    for (std::int64_t i = 0; i < n; ++i) s += pf::format(" a%lld=\"值%lld\"", static_cast<long long>(i), static_cast<long long>(i));
    return s + "/>";
}

// The same growth in child elements: n = 2 gives <r><c0>值0</c0><c1>值1</c1></r>. The number in the
// name keeps siblings from sharing one, so no child repeats an earlier key.
std::string manyChildNames(std::int64_t n) {
    std::string s = "<r>";
    for (std::int64_t i = 0; i < n; ++i)
        s += pf::format("<c%lld>值%lld</c%lld>", static_cast<long long>(i), static_cast<long long>(i),
                        static_cast<long long>(i));
    return s + "</r>";
}

// The text arrives already built, so making it stays out of the loop. An empty result aborts the
// run, so a failed read can't pass for a fast one.
void read(benchmark::State& state, const std::string& xml) {
    for (auto _ : state) {
        bench::measured([&] {
            auto v = pf::XmlDictionary::dictionaryFromXml(xml);
            if (!v) std::abort();
            benchmark::DoNotOptimize(v);
        });
    }
}

void tree(benchmark::State& state, const std::string& xml) {
    for (auto _ : state) bench::measured([&] { benchmark::DoNotOptimize(bench::expatTree(xml)); });
}

void pass(benchmark::State& state, const std::string& xml) {
    for (auto _ : state) bench::measured([&] { bench::expatPass(xml); });
}

// The argument is built once per call and lives until the loop inside ends; state.range(0) is the
// count given to Arg below.
void BM_XmlAttributes_Project(benchmark::State& state) { read(state, manyAttributes(state.range(0))); }
void BM_XmlAttributes_Floor(benchmark::State& state) { tree(state, manyAttributes(state.range(0))); }
// Runs the same work as BM_XmlAttributes_Project; only the floor it is paired with differs.
void BM_XmlAttributesBare_Project(benchmark::State& state) { read(state, manyAttributes(state.range(0))); }
void BM_XmlAttributesBare_Floor(benchmark::State& state) { pass(state, manyAttributes(state.range(0))); }
void BM_XmlChildNames_Project(benchmark::State& state) { read(state, manyChildNames(state.range(0))); }
void BM_XmlChildNames_Floor(benchmark::State& state) { tree(state, manyChildNames(state.range(0))); }
void BM_XmlChildNamesBare_Project(benchmark::State& state) { read(state, manyChildNames(state.range(0))); }
void BM_XmlChildNamesBare_Floor(benchmark::State& state) { pass(state, manyChildNames(state.range(0))); }

}  // namespace

// Counts rise tenfold, so linear reading takes roughly ten times as long at each step, where
// quadratic reading would take about a hundred.
BENCHMARK(BM_XmlAttributes_Project)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlAttributes_Floor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlChildNames_Project)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlChildNames_Floor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlAttributesBare_Project)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlAttributesBare_Floor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlChildNamesBare_Project)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlChildNamesBare_Floor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
