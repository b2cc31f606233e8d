#pragma once
// The inner line chart: a fixed Y side (value labels, unit, title, horizontal grid lines)
// and a horizontally scrolling plot (vertical grid lines, X labels, shaded bands, the
// series lines with their dots). The plot ends a margin inside the chart's right edge and
// scrolls within it when the columns need more room; the title is as wide as its text.
// Only the X labels of the columns in view exist; labels scrolled out are kept and reused.
// An X label is a day over its time (two lines); where the columns are narrower than a
// label, only every second (third, ...) column has its label, as wide as the columns it
// stands for.
//
// Calling order: settings, ranges, colours and level arrays; then setXLabels (fixes the
// column width); then setYValues (the bands use the axis length); then strokeChart.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class KUVChartLabel;

// A Y range; max equal to min counts as not given.
struct Range {
    double max = 0;
    double min = 0;
    bool isGiven() const { return max != min; }
};

struct groupRange {
    Range range1;
    Range range2;
};

class KUVLineChart : public pf::View, public pf::ScrollViewDelegate {
public:
    explicit KUVLineChart(pf::Rect frame);
    ~KUVLineChart() override;
    std::string className() const override { return "KUVLineChart"; }

    // ---- data ----
    const std::vector<std::string>& xLabels() const { return xLabels_; }
    void setXLabels(const std::vector<std::string>& labels);
    const std::vector<pf::Array>& yValues() const { return yValues_; }
    void setYValues(const std::vector<pf::Array>& series);
    // Computes the scale and draws the Y side and the bands; keeps nothing.
    void setYLabels(const std::vector<pf::Array>& series);
    std::vector<std::string> yLabels() const { return {}; }
    const std::vector<pf::Color>& colors() const { return colors_; }
    void setColors(std::vector<pf::Color> c) { colors_ = std::move(c); }
    // Draws and animates the series.
    void strokeChart();

    // ---- settings ----
    const std::string& yUnitString() const { return yUnitString_; }
    void setYUnitString(std::string s) { yUnitString_ = std::move(s); }
    const std::string& viewTitle() const { return viewTitle_; }
    void setViewTitle(std::string s) { viewTitle_ = std::move(s); }
    double strokeAnimateDuration() const { return strokeAnimateDuration_; }
    void setStrokeAnimateDuration(double d) { strokeAnimateDuration_ = d; }
    void setStokeAnimateDuration(double d) { setStrokeAnimateDuration(d); }
    long maxNumbersDotForX() const { return maxNumbersDotForX_; }
    void setMaxNumbersDotForX(long m) { maxNumbersDotForX_ = m; }
    long numberLabelsForY() const { return numberLabelsForY_; }
    void setNumberLabelsForY(long n) { numberLabelsForY_ = n; }
    bool isShowTextValue() const { return showTextValue_; }
    void setShowTextValue(bool s) { showTextValue_ = s; }
    bool showRange() const { return showRange_; }
    void setShowRange(bool s) { showRange_ = s; }
    bool reloadFlag() const { return reloadFlag_; }
    void setReloadFlag(bool r) { reloadFlag_ = r; }
    bool showFloatValue() const { return showFloatValue_; }
    void setShowFloatValue(bool s) { showFloatValue_ = s; }

    // ---- ranges and level arrays (index 0 = top level) ----
    Range markRange() const { return markRange_; }
    void setMarkRange(Range r) { markRange_ = r; }
    groupRange groupMarkRange() const { return groupMarkRange_; }
    void setGroupMarkRange(groupRange r) { groupMarkRange_ = r; }
    Range chooseRange() const { return chooseRange_; }
    void setChooseRange(Range r) { chooseRange_ = r; }
    const pf::Array& ShowHorizonLine() const { return showHorizonLine_; }
    void setShowHorizonLine(pf::Array a) { showHorizonLine_ = std::move(a); }
    const pf::Array& hideYLabelValue() const { return hideYLabelValue_; }
    void setHideYLabelValue(pf::Array a) { hideYLabelValue_ = std::move(a); }
    void hideYLabelValue(pf::Array a) { setHideYLabelValue(std::move(a)); }
    const pf::Array& ShowMaxMinArray() const { return showMaxMinArray_; }
    void setShowMaxMinArray(pf::Array a) { showMaxMinArray_ = std::move(a); }

    // ---- computed scale and layout state ----
    double yValueMin() const { return yValueMin_; }
    void setYValueMin(double v) { yValueMin_ = v; }
    double yValueMax() const { return yValueMax_; }
    void setYValueMax(double v) { yValueMax_ = v; }
    double xLabelWidth() const { return xLabelWidth_; }
    void setXLabelWidth(double w) { xLabelWidth_ = w; }
    double xAxisLengh() const { return xAxisLengh_; }
    // Every how many columns an X label is shown: 1, or more where a label is wider than a column.
    long xLabelStep() const { return xLabelStep_; }
    long flag() const { return flag_; }
    pf::ScrollView& myScrollView() const { return *myScrollView_; }

    // ---- label recycling ----
    // A copy of the X labels, made the first time it is asked for.
    std::vector<std::string>& labelNames();
    void setLabelNames(std::vector<std::string> names) { labelNames_ = std::move(names); labelNamesMade_ = true; }
    const std::vector<std::shared_ptr<KUVChartLabel>>& visibleLabels() const { return visibleLabels_; }
    const std::vector<std::shared_ptr<KUVChartLabel>>& reusedLabels() const { return reusedLabels_; }
    // The chart's weak record of X labels; the drawing adds nothing to it.
    std::vector<std::shared_ptr<KUVChartLabel>> chartLabelsForX() const;

    // One dot at a point (the series index is not used), with its value written beside
    // it when show is set.
    void addPoint(pf::Point point, long index, bool show, double value);
    // Places one X label under column i.
    void showLabelAtIndex(long i);
    // Recycles the X labels to the columns in view.
    void showMoreLabels();
    void scrollViewDidScroll(pf::ScrollView&) override;

private:
    double plotHeight() const;
    double levelHeight() const;
    long levelFlag(const pf::Array& levels, long i) const;
    void addBand(const Range& range, std::size_t colorIndex);

    std::vector<std::string> xLabels_;
    std::vector<pf::Array> yValues_;
    std::vector<pf::Color> colors_;
    std::string yUnitString_, viewTitle_;
    double strokeAnimateDuration_ = 0;
    long maxNumbersDotForX_ = 0;
    long numberLabelsForY_ = 0;
    bool showTextValue_ = false, showRange_ = false, reloadFlag_ = false, showFloatValue_ = false;
    Range markRange_, chooseRange_;
    groupRange groupMarkRange_;
    pf::Array showHorizonLine_, hideYLabelValue_, showMaxMinArray_;
    double yValueMin_ = 0, yValueMax_ = 0;
    double xLabelWidth_ = 0, xAxisLengh_ = 0;
    long xLabelStep_ = 1;
    long flag_ = 0;
    std::shared_ptr<pf::ScrollView> myScrollView_;
    std::vector<std::string> labelNames_;
    bool labelNamesMade_ = false;
    std::vector<std::shared_ptr<KUVChartLabel>> visibleLabels_, reusedLabels_;
    std::vector<std::weak_ptr<KUVChartLabel>> chartLabelsForX_;
    bool chartLabelsMade_ = false;
};
