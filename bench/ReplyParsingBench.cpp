// Reading replies against the library underneath, on realistic replies with Chinese text
// of 100 / 1,000 / 10,000 items. Each pair is BM_<Row>_Project / BM_<Row>_Floor:
// - XmlDictionary, SoapCollector: the XML-to-dictionary reader and the SOAP reply collector
//   against expat building a minimal tree of the same bytes (bench/ExpatPass.h);
// - XmlDictionaryBare, SoapCollectorBare: the same readers against expat's bare pass, which
//   keeps nothing;
// - Json: the JSON reader against nlohmann's parse of the same text into its document;
// - JsonWrite: the JSON writer of the read list against nlohmann's dump of its own document
//   of the same list (UTF-8 checked, control characters escaped, shortest numbers);
// - SmallAfterLarge: a small reply read on a thread that has read a large one (of 100 /
//   1,000 / 10,000 members) against the same small reply read on a thread that has read
//   only small ones: a reader kept between replies must not make a later reply dearer. The
//   `faults` counter is the thread's page faults over the small replies: after a large reply
//   is let go the heap hands its memory back to the system, and a page touched again costs
//   more than a small reply's whole reading.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include <sys/resource.h>

#include "bench/BenchSupport.h"
#include "bench/CatalogueReplies.h"
#include "bench/NewsTexts.h"
#include "bench/ExpatPass.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "services/ClientXMLObject.h"

namespace {

// The demo family's member list (the reply catalogue's) grown to `items` members, each
// with a number of its own.
std::string memberListReply(std::int64_t items) {
    return bench::scaledReply(bench::cataloguePart("family"), "HY_JTCY", int(items), [](std::string member, int i) {
        return bench::withField(std::move(member), "CYBH", std::to_string(i));
    });
}

// A news list of `items` records with the demo's titles and tips (the reply catalogue's), in
// a record that holds every kind of JSON value: numbers whole and fractional, escapes, true
// and false, null.
std::string newsListJson(std::int64_t items) {
    pf::Array list;
    for (std::int64_t i = 0; i < items; ++i) {
        const int n = int(i);
        list.push_back(pf::Value(pf::Dict{{"NewsID", pf::Value(i)},
                                          {"Title", pf::Value(bench::newsTitle(n))},
                                          {"Summary", pf::Value(bench::newsTip(n) + "\n" + bench::newsTip(n + 1))},
                                          {"Url", pf::Value("http://news.example.cn/view/" + std::to_string(i))},
                                          {"Hits", pf::Value(i * 7)},
                                          {"Score", pf::Value(4.5)},
                                          {"Top", pf::Value(false)},
                                          {"Pic", pf::Value()}}));
    }
    return pf::Json::write(pf::Value(pf::Dict{{"ReturnSuccess", pf::Value(0)},
                                              {"ReturnMsg", pf::Value("成功")},
                                              {"Total", pf::Value(items)},
                                              {"List", pf::Value(std::move(list))}}));
}

void BM_XmlDictionary_Project(benchmark::State& state) {
    const std::string xml = memberListReply(state.range(0));
    for (auto _ : state) bench::measured([&] { benchmark::DoNotOptimize(pf::XmlDictionary::dictionaryFromXml(xml)); });
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}

void BM_XmlDictionary_Floor(benchmark::State& state) {
    const std::string xml = memberListReply(state.range(0));
    for (auto _ : state) bench::measured([&] { benchmark::DoNotOptimize(bench::expatTree(xml)); });
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}

void BM_XmlDictionaryBare_Project(benchmark::State& state) { BM_XmlDictionary_Project(state); }

void BM_XmlDictionaryBare_Floor(benchmark::State& state) {
    const std::string xml = memberListReply(state.range(0));
    for (auto _ : state) bench::measured([&] { bench::expatPass(xml); });
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}

void BM_SoapCollector_Project(benchmark::State& state) {
    const std::string xml = memberListReply(state.range(0));
    const pf::Bytes bytes(xml.begin(), xml.end());
    ClientXMLObject& client = ClientXMLObject::sharedManager();
    ClientXMLObject::setRequestType(57);
    for (auto _ : state) {
        bench::measured([&] {
            pf::Array& results = client.dataParserWithData(bytes);
            if (results.size() != 1) std::abort();
        });
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}

void BM_SoapCollector_Floor(benchmark::State& state) {
    const std::string xml = memberListReply(state.range(0));
    for (auto _ : state) bench::measured([&] { benchmark::DoNotOptimize(bench::expatTree(xml)); });
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}

void BM_SoapCollectorBare_Project(benchmark::State& state) { BM_SoapCollector_Project(state); }

void BM_SoapCollectorBare_Floor(benchmark::State& state) {
    const std::string xml = memberListReply(state.range(0));
    for (auto _ : state) bench::measured([&] { bench::expatPass(xml); });
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}

void BM_Json_Project(benchmark::State& state) {
    const std::string text = newsListJson(state.range(0));
    for (auto _ : state) {
        bench::measured([&] {
            auto v = pf::Json::parse(text);
            if (!v) std::abort();
            benchmark::DoNotOptimize(v);
        });
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_Json_Floor(benchmark::State& state) {
    const std::string text = newsListJson(state.range(0));
    for (auto _ : state) {
        bench::measured([&] {
            auto j = nlohmann::json::parse(text, nullptr, false);
            if (j.is_discarded()) std::abort();
            benchmark::DoNotOptimize(j);
        });
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_JsonWrite_Project(benchmark::State& state) {
    const auto value = pf::Json::parse(newsListJson(state.range(0)));
    if (!value) std::abort();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bench::measured([&] {
            std::string text = pf::Json::write(*value);
            bytes = text.size();
            benchmark::DoNotOptimize(text);
        });
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

void BM_JsonWrite_Floor(benchmark::State& state) {
    const auto document = nlohmann::json::parse(newsListJson(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        bench::measured([&] {
            std::string text = document.dump();
            bytes = text.size();
            benchmark::DoNotOptimize(text);
        });
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

// Small replies read on a thread of their own after one reply read first (untimed): each
// iteration is a new thread, whose reader state starts fresh, and its time is the thread's
// CPU time over the small replies; its page faults there are counted beside it.
constexpr int kSmallReplies = 50;

void smallRepliesAfter(benchmark::State& state, const std::string& first) {
    const std::string small = memberListReply(1);
    double faults = 0;
    for (auto _ : state) {
        double seconds = 0;
        std::thread reader([&] {
            if (!pf::XmlDictionary::dictionaryFromXml(first)) std::abort();
            rusage before{};
            getrusage(RUSAGE_THREAD, &before);
            const double start = bench::threadSeconds();
            bench::measured([&] {
                for (int i = 0; i < kSmallReplies; ++i)
                    benchmark::DoNotOptimize(pf::XmlDictionary::dictionaryFromXml(small));
            });
            seconds = bench::threadSeconds() - start;
            rusage after{};
            getrusage(RUSAGE_THREAD, &after);
            faults += double(after.ru_minflt - before.ru_minflt);
        });
        reader.join();
        state.SetIterationTime(seconds);
    }
    state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kSmallReplies);
}

void BM_SmallAfterLarge_Project(benchmark::State& state) { smallRepliesAfter(state, memberListReply(state.range(0))); }
void BM_SmallAfterLarge_Floor(benchmark::State& state) { smallRepliesAfter(state, memberListReply(1)); }

}  // namespace

BENCHMARK(BM_XmlDictionary_Project)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_XmlDictionary_Floor)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SoapCollector_Project)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SoapCollector_Floor)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_XmlDictionaryBare_Project)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_XmlDictionaryBare_Floor)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SoapCollectorBare_Project)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SoapCollectorBare_Floor)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Json_Project)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Json_Floor)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_JsonWrite_Project)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_JsonWrite_Floor)->Arg(100)->Arg(1000)->Arg(10000);
// Each iteration reads its large reply outside the clock, a hundred times the small
// replies' time at 10,000 members: a fixed count of iterations keeps the run short.
BENCHMARK(BM_SmallAfterLarge_Project)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmallAfterLarge_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);
