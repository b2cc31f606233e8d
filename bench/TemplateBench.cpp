// Cost of making the entry template of 录报告 ready: a GetReportRecdTemplete reply of 2,000
// items in 40 categories read into its result record, the items grouped under their
// categories, and the last item of the last category searched for by its name, against the
// floor of the plain XML-to-dictionary read of the same reply.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "bench/ListReplies.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "reports/entry/ReportTemplate.h"
#include "services/SoapReply.h"

namespace {

constexpr int kCategories = 40;
constexpr int kItemsPerCategory = 50;

std::string templateReply() {
    std::string s = "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status><FLList>";
    for (int c = 0; c < kCategories; ++c)
        s += pf::format("<TJ_TJBG_LR_XMFL><FLBH>%02d</FLBH><FLMC>检查类别%d</FLMC></TJ_TJBG_LR_XMFL>", c, c);
    s += "</FLList><modelList>";
    // The items arrive category by category, as the server lists them.
    const char* kinds[] = {"N", "C", "S", "D"};
    for (int c = 0; c < kCategories; ++c) {
        for (int i = 0; i < kItemsPerCategory; ++i) {
            const int n = c * kItemsPerCategory + i;
            const char* kind = kinds[n % 4];
            s += pf::format(
                "<TJ_TJBG_LR_XMBZ><FLBH>%02d</FLBH><XMBH>%d</XMBH><XMMC>检查项目%d号</XMMC><JLDW>mmol/L</JLDW>"
                "<CKXX>3.9</CKXX><CKSX>6.1</CKSX><SJLX>%s</SJLX><SJSZX>%s</SJSZX></TJ_TJBG_LR_XMBZ>",
                c, n, n, kind, std::string(kind) == "S" ? "阴性|阳性" : std::string(kind) == "D" ? "A型|B型|AB型|O型" : "");
        }
    }
    return bench::operatorReply("GetReportRecdTemplete", s + "</modelList>");
}

const std::string& reply() {
    static const std::string text = templateReply();
    return text;
}

void BM_Template_Project(benchmark::State& state) {
    const pf::Bytes bytes(reply().begin(), reply().end());
    const std::string last = "检查项目" + std::to_string(kCategories * kItemsPerCategory - 1) + "号";
    for (auto _ : state) {
        bench::measured([&] {
            const auto result = SoapReply::read(bytes, "GetReportRecdTemplete", SoapReply::StatusAt::StatusElement);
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
