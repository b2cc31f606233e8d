#pragma once
// The trend chart the monitoring screens create: reads its data source and configures
// the inner line chart (KUVLineChart), which lays out and draws.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ui/KUVLineChart.h"
#include "platform/core/Value.h"
#include "platform/ui/View.h"

class KUVChart;

// What the owner screen gives the chart. The optional operations answer nothing unless
// overridden: a data source that does not answer leaves the chart's default.
class KUVChartDataSource {
public:
    virtual ~KUVChartDataSource() = default;
    // The X labels, left to right, one per reading.
    virtual std::vector<std::string> KUVChart_xLableArray(KUVChart& chart) = 0;
    // One or two series, one value (number or numeric text) per X label.
    virtual std::vector<pf::Array> KUVChart_yValueArray(KUVChart& chart) = 0;
    // Band colours: the single band or band 1, then band 2.
    virtual std::optional<std::vector<pf::Color>> KUVChart_ColorArray(KUVChart&) { return std::nullopt; }
    virtual std::optional<Range> KUVChartChooseRangeInLineChart(KUVChart&) { return std::nullopt; }
    virtual std::optional<Range> KUVChartMarkRangeInLineChart(KUVChart&) { return std::nullopt; }
    virtual std::optional<groupRange> KUVGroupChartMarkRangeInLineChart(KUVChart&) { return std::nullopt; }
    virtual std::optional<bool> KUVChart_ShowHorizonLineAtIndex(KUVChart&, long) { return std::nullopt; }
    virtual std::optional<bool> KUVChart_hideYLabelValueAtIndex(KUVChart&, long) { return std::nullopt; }
};

class KUVChart : public pf::View {
public:
    // White, not clipping; the data source is kept weakly (as a plain pointer).
    explicit KUVChart(pf::Rect frame);
    static std::shared_ptr<KUVChart> initwithKUVChartDataFrame(pf::Rect frame, KUVChartDataSource* source);
    std::string className() const override { return "KUVChart"; }

    KUVChartDataSource* dataSource() const { return dataSource_; }
    void setDataSource(KUVChartDataSource* s) { dataSource_ = s; }
    const std::string& yLabelUnit() const { return yLabelUnit_; }
    void setYLabelUnit(std::string u) { yLabelUnit_ = std::move(u); }
    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }
    double strokeDuration() const { return strokeDuration_; }
    void setStrokeDuration(double d) { strokeDuration_ = d; }
    long maxDotsNumberForX() const { return maxDotsNumberForX_; }
    void setMaxDotsNumberForX(long m) { maxDotsNumberForX_ = m; }
    long numberOfLabelsForY() const { return numberOfLabelsForY_; }
    void setNumberOfLabelsForY(long n) { numberOfLabelsForY_ = n; }
    bool isShowDotValue() const { return showDotValue_; }
    void setShowDotValue(bool s) { showDotValue_ = s; }
    std::shared_ptr<KUVLineChart> lineChart() const { return lineChart_; }
    void setLineChart(std::shared_ptr<KUVLineChart> c) { lineChart_ = std::move(c); }
    bool reloadFlag() const { return reloadFlag_; }

    // Sets the chart up, then adds it to the view.
    void showInView(pf::View& view);
    void strokeChart();
    // Replaces the drawing with one of the data source's current values.
    void reloadLineChartData();
    void setUpChart();

private:
    KUVChartDataSource* dataSource_ = nullptr;
    std::string yLabelUnit_, title_;
    double strokeDuration_ = 0;
    long maxDotsNumberForX_ = 0;
    long numberOfLabelsForY_ = 0;
    bool showDotValue_ = false;
    std::shared_ptr<KUVLineChart> lineChart_;
    bool reloadFlag_ = false;
};
