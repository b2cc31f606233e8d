// The feedback conversation's rows laid out: 100 / 1,000 / 10,000 feedback records, each with the member's
// text and the operator's reply, against their floor.
// - FeedbackLayout: each record made a FeedBackCellFrame on a 320-point screen (both texts
//   measured, every rectangle and the row height computed); against measuring the same two
//   texts of each record with pf::TextMeasure alone, in the same font and width.
// The records are made before the clock, texts of one to seven lines.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "personal/feedback/FeedBackCellFrame.h"
#include "platform/core/Log.h"
#include "platform/gfx/TextMeasure.h"

namespace {

constexpr double kScreenWidth = 320;

std::vector<FeedBackModel> records(int count) {
    static const char* const texts[] = {
        "好用",
        "注册时一直收不到验证码，换了个时间才收到。",
        "希望体检报告可以按年份分开看，另外异常项目能不能单独列出来，方便我们查看和咨询医生。",
        "血压记录能不能导出给医生看？",
        "您好，短信偶尔会被运营商延迟，我们已更换了短信通道，给您带来不便非常抱歉，如仍收不到请拨打客服电话。",
        "Thanks, the app works well on my phone.",
        "您好，报告一般在体检后3至7个工作日生成，请确认手机号码与体检时登记的一致；仍查不到时可拨打客服电话。",
    };
    constexpr int kinds = sizeof texts / sizeof texts[0];
    std::vector<FeedBackModel> out;
    out.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        FeedBackModel m;
        m.FKBH = "FK" + std::to_string(i);
        m.FKNR = std::string(texts[i % kinds]) + std::to_string(i);
        m.HFNR = std::string(texts[(i * 3 + 1) % kinds]) + std::to_string(i);
        m.HFR = "客服小悠";
        out.push_back(std::move(m));
    }
    return out;
}

void BM_FeedbackLayout_Project(benchmark::State& state) {
    pf::Log::setQuiet(true);
    const auto models = records(int(state.range(0)));
    for (auto _ : state) {
        std::vector<FeedBackCellFrame> rows;
        rows.reserve(models.size());
        bench::measured([&] {
            for (const FeedBackModel& model : models) rows.emplace_back(model, kScreenWidth);
        });
        if (rows.size() != models.size() || rows.back().cellHeight() <= 0) std::abort();
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FeedbackLayout_Floor(benchmark::State& state) {
    const auto models = records(int(state.range(0)));
    const pf::Font font = pf::Font::systemFont(14);
    const pf::Size limit{FeedBackCellFrame::textWidthLimit(kScreenWidth), std::numeric_limits<double>::max()};
    for (auto _ : state) {
        std::vector<pf::Size> sizes;
        sizes.reserve(2 * models.size());
        bench::measured([&] {
            for (const FeedBackModel& model : models) {
                sizes.push_back(pf::TextMeasure::boundingRect(*model.FKNR, font, limit));
                sizes.push_back(pf::TextMeasure::boundingRect(*model.HFNR, font, limit));
            }
        });
        if (sizes.size() != 2 * models.size()) std::abort();
        benchmark::DoNotOptimize(sizes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_FeedbackLayout_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FeedbackLayout_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
