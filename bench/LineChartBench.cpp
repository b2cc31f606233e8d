// One scroll step of the trend chart: the plot moves by a few points, the X labels are
// recycled to the columns in view, and the chart's visible part is drawn at the screen's
// scale. The cost must stay flat as the readings grow (only what is in view is drawn).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "foundation/ui/KUVChart.h"
#include "platform/core/RunLoop.h"
#include "platform/gfx/GraphicsContext.h"

namespace {

struct Readings : KUVChartDataSource {
    std::vector<std::string> x;
    pf::Array y;
    std::vector<std::string> KUVChart_xLableArray(KUVChart&) override { return x; }
    std::vector<pf::Array> KUVChart_yValueArray(KUVChart&) override { return {y}; }
    std::optional<Range> KUVChartChooseRangeInLineChart(KUVChart&) override { return Range{14, 0}; }
    std::optional<Range> KUVChartMarkRangeInLineChart(KUVChart&) override { return Range{7, 4.4}; }
    std::optional<std::vector<pf::Color>> KUVChart_ColorArray(KUVChart&) override {
        return std::vector<pf::Color>{pf::Color::rgb(140, 210, 150)};
    }
    std::optional<bool> KUVChart_ShowHorizonLineAtIndex(KUVChart&, long) override { return true; }
};

void BM_LineChartScrollStep(benchmark::State& state) {
    pf::RunLoop::main().useVirtualClock(1465956000.0);
    Readings source;
    for (int i = 0; i < state.range(0); ++i) {
        source.x.push_back(std::to_string(i / 30 + 1) + "/" + std::to_string(i % 30 + 1));
        source.y.push_back(4.0 + (i * 37 % 11) * 0.5);
    }
    auto chart = KUVChart::initwithKUVChartDataFrame(pf::Rect(0, 0, 320, 200), &source);
    chart->setUpChart();
    auto& scroll = chart->lineChart()->myScrollView();
    const double end = scroll.contentSize().width - 320;
    double x = 0;
    pf::GraphicsContext ctx(pf::Size{320, 200}, true, 2);
    for (auto _ : state) {
        bench::measured([&] {
            x += 7;
            if (x > end) x = 0;
            scroll.setContentOffset({x, 0});
            chart->renderInContext(ctx);
        });
    }
    state.counters["labels"] = double(chart->lineChart()->visibleLabels().size() +
                                      chart->lineChart()->reusedLabels().size());
    pf::RunLoop::main().reset();
}
BENCHMARK(BM_LineChartScrollStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
