// Cost of making the entry template of 录报告 ready: a GetReportRecdTemplete reply of 2,000
// items in 40 categories read into its result record, the items grouped under their
// categories, and the last item of the last category searched for by its name, against the
// floor of the plain XML-to-dictionary read of the same reply.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "bench/CatalogueReplies.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "records/ReportTemplate.h"
#include "services/SoapReply.h"

namespace {

constexpr int kCategories = 40;
constexpr int kItemsPerCategory = 50;

// The demo's entry template (the reply catalogue's) grown to 40 categories of 50 items: its
// categories and items over and over, numbered, each item under its category.
const std::string& catalogueTemplate() { return bench::catalogueSoap("GetReportRecdTemplete"); }

std::string itemName(int n) {
    static const auto items = bench::recordsOf(catalogueTemplate(), "TJ_TJBG_LR_XMBZ");
    return bench::fieldOf(items[std::size_t(n) % items.size()], "XMMC") + std::to_string(n);
}

std::string templateReply() {
    const auto twoDigits = [](int c) { return pf::format("%02d", c); };
    const std::string categories =
        bench::scaledReply(catalogueTemplate(), "TJ_TJBG_LR_XMFL", kCategories, [&](std::string category, int c) {
            category = bench::withField(std::move(category), "FLBH", twoDigits(c));
            return bench::withField(category, "FLMC", bench::fieldOf(category, "FLMC") + std::to_string(c));
        });
    // The items arrive category by category, as the server lists them.
    return bench::scaledReply(categories, "TJ_TJBG_LR_XMBZ", kCategories * kItemsPerCategory, [&](std::string item, int n) {
        item = bench::withField(std::move(item), "FLBH", twoDigits(n / kItemsPerCategory));
        item = bench::withField(std::move(item), "XMBH", std::to_string(n));
        return bench::withField(std::move(item), "XMMC", itemName(n));
    });
}

const std::string& reply() {
    static const std::string text = templateReply();
    return text;
}

void BM_Template_Project(benchmark::State& state) {
    const pf::Bytes bytes(reply().begin(), reply().end());
    const std::string last = itemName(kCategories * kItemsPerCategory - 1);
    for (auto _ : state) {
        bench::measured([&] {
            const auto result = SoapReply::read(bytes, "GetReportRecdTemplete", reply_contracts::kOperatorStatus);
            const ReportTemplate t = ReportTemplate::fromResult(*result.value());
            const auto found = t.search(last);
            if (!found || *found != kCategories - 1) state.SkipWithError("the last item was not found");
            benchmark::DoNotOptimize(found);
        });
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reply().size()));
}

void BM_Template_Floor(benchmark::State& state) {
    for (auto _ : state) bench::measured([&] { benchmark::DoNotOptimize(pf::XmlDictionary::dictionaryFromXml(reply())); });
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reply().size()));
}

}  // namespace

BENCHMARK(BM_Template_Project)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Template_Floor)->Unit(benchmark::kMillisecond);
