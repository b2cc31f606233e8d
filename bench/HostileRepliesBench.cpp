// Replies with many distinct attributes or child names: reading them must stay linear, so
// the ratio against a plain expat pass over the same bytes stays flat as the count grows.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ExpatPass.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"

namespace {

std::string manyAttributes(std::int64_t n) {
    std::string s = "<r";
    for (std::int64_t i = 0; i < n; ++i) s += pf::format(" a%lld=\"值%lld\"", static_cast<long long>(i), static_cast<long long>(i));
    return s + "/>";
}

std::string manyChildNames(std::int64_t n) {
    std::string s = "<r>";
    for (std::int64_t i = 0; i < n; ++i)
        s += pf::format("<c%lld>值%lld</c%lld>", static_cast<long long>(i), static_cast<long long>(i),
                        static_cast<long long>(i));
    return s + "</r>";
}

void read(benchmark::State& state, const std::string& xml) {
    for (auto _ : state) {
        auto v = pf::XmlDictionary::dictionaryFromXml(xml);
        if (!v) std::abort();
        benchmark::DoNotOptimize(v);
    }
}

void BM_XmlAttributes_Project(benchmark::State& state) { read(state, manyAttributes(state.range(0))); }
void BM_XmlAttributes_Floor(benchmark::State& state) {
    const std::string xml = manyAttributes(state.range(0));
    for (auto _ : state) bench::expatPass(xml);
}
void BM_XmlChildNames_Project(benchmark::State& state) { read(state, manyChildNames(state.range(0))); }
void BM_XmlChildNames_Floor(benchmark::State& state) {
    const std::string xml = manyChildNames(state.range(0));
    for (auto _ : state) bench::expatPass(xml);
}

}  // namespace

BENCHMARK(BM_XmlAttributes_Project)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlAttributes_Floor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlChildNames_Project)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlChildNames_Floor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
