/*
 * Carries settings and data from a chart's owner to an inner line chart. Every entry point ends in
 * setUpChart, which builds the inner chart if there is none, then asks the data source for ranges,
 * colours, level flags, labels and values and has the result drawn. The settings are handed over
 * only while the inner chart is being built, so a later change to one shows after a reload.
 */
#include "foundation/ui/KUVChart.h"

KUVChart::KUVChart(pf::Rect frame) : pf::View(frame) {
    setBackgroundColor(pf::Color::whiteColor());
    setClipsToBounds(false);
}

std::shared_ptr<KUVChart> KUVChart::initwithKUVChartDataFrame(pf::Rect frame, KUVChartDataSource* source) {
    auto chart = std::make_shared<KUVChart>(frame);
    chart->setDataSource(source);
    return chart;
}

void KUVChart::showInView(pf::View& view) {
    setUpChart();
    view.addSubview(shared_from_this());
}

void KUVChart::strokeChart() { setUpChart(); }

void KUVChart::reloadLineChartData() {
    reloadFlag_ = true;
    setUpChart();
}

void KUVChart::setUpChart() {
    // The flag stays set after the first reload, so later setups also start from a new inner
    // chart.
    if (reloadFlag_ && lineChart_) {
        lineChart_->removeFromSuperview();
        lineChart_.reset();
    }
    if (!lineChart_) {
        lineChart_ = std::make_shared<KUVLineChart>(pf::Rect(0, 0, bounds().width(), bounds().height()));
        if (showDotValue_) lineChart_->setShowTextValue(true);
        lineChart_->setYUnitString(yLabelUnit_);
        lineChart_->setViewTitle(title_);
        lineChart_->setStrokeAnimateDuration(strokeDuration_);
        lineChart_->setMaxNumbersDotForX(maxDotsNumberForX_ == 0 ? 9 : maxDotsNumberForX_);
        // The default is stored back because the level loops below count with the same number: 8
        // means nine levels, 0 to 8.
        if (numberOfLabelsForY_ == 0) numberOfLabelsForY_ = 8;
        lineChart_->setNumberLabelsForY(numberOfLabelsForY_);
        addSubview(lineChart_);
    }
    if (!dataSource_) return;
    KUVChartDataSource& source = *dataSource_;
    if (auto r = source.KUVChartMarkRangeInLineChart(*this)) lineChart_->setMarkRange(*r);
    if (auto r = source.KUVGroupChartMarkRangeInLineChart(*this)) lineChart_->setGroupMarkRange(*r);
    if (auto r = source.KUVChartChooseRangeInLineChart(*this)) lineChart_->setChooseRange(*r);
    if (auto c = source.KUVChart_ColorArray(*this)) lineChart_->setColors(*c);

    const long n = numberOfLabelsForY_;
    // This tests whether there is an answer, not what it is: a false for level 0 still has the
    // whole array built.
    if (source.KUVChart_ShowHorizonLineAtIndex(*this, 0)) {
        pf::Array levels;
        for (long i = 0; i <= n; ++i)
            levels.push_back(source.KUVChart_ShowHorizonLineAtIndex(*this, i).value_or(false) ? "1" : "0");
        lineChart_->setShowHorizonLine(levels);
    }
    pf::Array hidden;
    // Without an answer for level 0 the top and bottom labels are hidden; with n = 8 that leaves
    // levels 1 to 7.
    const bool answers = source.KUVChart_hideYLabelValueAtIndex(*this, 0).has_value();
    for (long i = 0; i <= n; ++i) {
        const bool hide = answers ? source.KUVChart_hideYLabelValueAtIndex(*this, i).value_or(false)
                                  : (i == 0 || i == n);
        hidden.push_back(hide ? "1" : "0");
    }
    lineChart_->setHideYLabelValue(hidden);

    lineChart_->setXLabels(source.KUVChart_xLableArray(*this));
    lineChart_->setYValues(source.KUVChart_yValueArray(*this));
    lineChart_->strokeChart();
}
