/*
 * Checks a scrolling line chart: column widths, the value scale, places of dots, recycling of
 * labels, coloured bands, reloading and the stroke animation. A data source made of plain fields
 * answers the chart's questions; the chart builds an inner line chart from the answers, and the
 * tests read geometry from that and its scroll view. The Y side takes 30 points on the left, and
 * value zero lies 40 points above the bottom of the scroll view. The chart keeps the source's
 * address, so a source has to outlive the use of its chart.
 */
#include "foundation/ui/KUVChart.h"

#include <algorithm>
#include <set>

#include "foundation/ui/KUVChartLabel.h"
#include "tests/foundation/ui/GallerySupport.h"
#include "tests/support/LabelFit.h"
#include "tests/support/ListDriver.h"
#include "tests/support/UiDriver.h"

namespace {

using pf::test::findAllByClass;

// Answers the chart from its fields. The optional ones start empty, so a test sets just what it is
// about: choose fixes the scale, mark gives one band and group two. A Range is written top first,
// as in {14, 0}.
struct Source : KUVChartDataSource {
    std::vector<std::string> x;
    std::vector<pf::Array> y;
    std::optional<Range> choose, mark;
    std::optional<groupRange> group;
    std::optional<std::vector<pf::Color>> colors;
    bool gridLines = false;
    std::vector<std::string> KUVChart_xLableArray(KUVChart&) override { return x; }
    std::vector<pf::Array> KUVChart_yValueArray(KUVChart&) override { return y; }
    std::optional<std::vector<pf::Color>> KUVChart_ColorArray(KUVChart&) override { return colors; }
    std::optional<Range> KUVChartChooseRangeInLineChart(KUVChart&) override { return choose; }
    std::optional<Range> KUVChartMarkRangeInLineChart(KUVChart&) override { return mark; }
    std::optional<groupRange> KUVGroupChartMarkRangeInLineChart(KUVChart&) override { return group; }
    std::optional<bool> KUVChart_ShowHorizonLineAtIndex(KUVChart&, long) override {
        // With the flag off the question is left unanswered, which is not the same as answering
        // false.
        return gridLines ? std::optional<bool>(true) : std::nullopt;
    }
};

// Repeatable readings without a random source. i * 37 % 11 runs 0, 4, 8, 1, 5 and so on, so with
// base 5 the values are 5, 6.8, 8.6, 5.45 and never exceed 5 + 10 * 0.45 = 9.5, well inside a
// scale of 0 to 14. The marks look like days: 5/1 to 5/30, then 6/1.
Source readings(int count, double base = 5) {
    Source s;
    pf::Array values;
    for (int i = 0; i < count; ++i) {
        s.x.push_back(std::to_string(i / 30 + 5) + "/" + std::to_string(i % 30 + 1));
        values.push_back(base + (i * 37 % 11) * 0.45);
    }
    s.y = {values};
    return s;
}

class KUVChartTest : public pf::test::UiTest {
protected:
    std::shared_ptr<KUVChart> show(Source& source, pf::Rect frame = pf::Rect(0, 80, 320, 200)) {
        // The chart gets a pointer to the caller's source, not a copy. Settings that must be in
        // place before the chart is drawn cannot go through this helper, which is why some tests
        // build their chart by hand.
        auto chart = KUVChart::initwithKUVChartDataFrame(frame, &source);
        chart->setYLabelUnit("mmol/L");
        auto root = window().rootView() ? window().rootView() : std::shared_ptr<pf::View>();
        chart->showInView(window());
        window().layoutIfNeeded();
        return chart;
    }
    // Texts of the value labels on the fixed Y side, top to bottom.
    static std::vector<std::string> yTexts(KUVChart& chart) {
        std::vector<std::string> out;
        for (auto* v : findAllByClass(*chart.lineChart(), "KUVChartLabel")) {
            // The search by class name makes the cast valid. Labels inside the scroll view have
            // another parent, and among the line chart's own children the value labels are known
            // by their width of 30.
            auto* label = static_cast<KUVChartLabel*>(v);
            if (label->superview() == chart.lineChart().get() && label->frame().width() == 30)
                out.push_back(label->text());
        }
        return out;
    }
    // Recycling leaves the labels in no useful order, so the tags are sorted to make the first and
    // last column readable at the ends.
    static std::vector<int> visibleTags(KUVLineChart& line) {
        std::vector<int> tags;
        for (auto& l : line.visibleLabels()) tags.push_back(l->tag());
        std::sort(tags.begin(), tags.end());
        return tags;
    }
};

// The usable width is 320 - 30 - 10 = 280. Five or nine readings divide it by their number, three
// divide it by four and shift by one column, and thirty divide it by 9.5. The axis is one column
// longer than the readings: with five, 56 * 6 = 336. No readings must give the full width, not a
// division by zero.
TEST_F(KUVChartTest, ColumnsFollowTheNumberOfReadings) {
    struct Case {
        int count;
        double width;  // column width on a 320-point chart: 30 for the Y side, 10 of margin
        long flag;
        bool scrolls;
        double axis;
    } cases[] = {
        {3, 280.0 / 4, 1, false, 280.0},        // divisor c + 1, an empty first column
        {5, 280.0 / 5, 0, false, 280.0 / 5 * 6},
        {9, 280.0 / 9, 0, false, 280.0 / 9 * 10},
        {30, 280.0 / 9.5, 0, true, 280.0 / 9.5 * 31},  // and half a column more
        {0, 280.0, 0, false, 280.0},
    };
    for (const auto& c : cases) {
        Source source = readings(c.count);
        auto chart = show(source);
        auto& line = *chart->lineChart();
        EXPECT_NEAR(line.xLabelWidth(), c.width, 1e-9) << c.count;
        EXPECT_EQ(line.flag(), c.flag) << c.count;
        EXPECT_EQ(line.myScrollView().isScrollEnabled(), c.scrolls) << c.count;
        EXPECT_NEAR(line.xAxisLengh(), c.axis, 1e-6) << c.count;
        // No mark is cut by the plot's right edge: each lies wholly inside or wholly beyond.
        const double edge = line.myScrollView().bounds().maxX();
        // A dot reaches 3 points either side of its mark. With 30 readings a column is about 29.47
        // wide, so mark 9 stands near 295 and mark 10 near 325; an edge at 320 cuts neither.
        for (int k = 0; k < c.count; ++k) {
            const double x = 30 + double(k + c.flag) * line.xLabelWidth();
            EXPECT_FALSE(x - 3 < edge && x + 3 > edge) << c.count << " readings, mark " << k;
        }
        // The window holds the chart as well, so it is taken out here, before its source goes out
        // of scope at the end of the turn.
        chart->removeFromSuperview();
    }
}

TEST_F(KUVChartTest, ThreeReadingsStandInColumnsOneToThree) {
    Source source = readings(3);
    auto chart = show(source);
    auto& scroll = chart->lineChart()->myScrollView();
    std::vector<double> dots;
    // Dots have no class of their own; they are known by a width of 6 with a corner radius of 3, a
    // full circle.
    for (auto& v : scroll.subviews())
        if (v->frame().width() == 6 && v->layer().cornerRadius() == 3) dots.push_back(v->center().x);
    // A column is 70 wide, so the dots stand at 100, 170 and 240, and the place of the first
    // column at 30 stays empty.
    const double w = 280.0 / 4;
    EXPECT_EQ(dots, (std::vector<double>{30 + w, 30 + 2 * w, 30 + 3 * w}));
    // The grid line of the empty first column is drawn (not made transparent).
    int visibleGrid = 0;
    // Unwanted grid lines stay in the layer tree with a transparent stroke, so the count goes by
    // alpha, not by the number of layers.
    for (auto& l : scroll.layer().sublayers())
        if (auto shape = std::dynamic_pointer_cast<pf::ShapeLayer>(l); shape && shape->strokeColor()->a > 0) ++visibleGrid;
    EXPECT_EQ(visibleGrid, 3);
}

// The scale from 0 to 14 is divided by the number of levels, and neither the top nor zero gets a
// label. Seven levels give steps of 2. Eight give steps of 1.75, whose values lose their fraction:
// 12.25 reads 12, 10.5 reads 10, 8.75 reads 8 and 1.75 reads 1.
TEST_F(KUVChartTest, ValueLabelsOfAFixedScale) {
    struct Case {
        long levels;
        std::vector<std::string> texts;
    } cases[] = {
        {7, {"12", "10", "8", "6", "4", "2"}},
        {8, {"12", "10", "8", "7", "5", "3", "1"}},
    };
    for (const auto& c : cases) {
        Source source = readings(5);
        source.choose = Range{14, 0};
        auto chart = KUVChart::initwithKUVChartDataFrame(pf::Rect(0, 80, 320, 200), &source);
        // The number of levels is set before showInView(), so that it is in force when the labels
        // are made.
        chart->setNumberOfLabelsForY(c.levels);
        chart->showInView(window());
        EXPECT_EQ(yTexts(*chart), c.texts) << c.levels;
        chart->removeFromSuperview();
    }
}

// No range is chosen here, so the top comes from the data: 4.2 gives 5, 7.8 gives 8, and a whole
// maximum such as 12 stays as it is. The bottom is 0 even if the lowest reading is well above it.
TEST_F(KUVChartTest, ScaleWithoutAFixedRangeHoldsEveryReading) {
    struct Case {
        std::vector<double> values;
        double top;
    } cases[] = {
        {{3.1, 4.2, 2.0}, 5},
        {{6.0, 7.8, 5.5}, 8},  // a fractional maximum rounds up, so its dot stays on the plot
        {{12, 9}, 12},
    };
    for (const auto& c : cases) {
        Source source;
        pf::Array values;
        for (double v : c.values) {
            source.x.push_back("x");
            values.push_back(v);
        }
        source.y = {values};
        auto chart = show(source);
        auto& line = *chart->lineChart();
        EXPECT_EQ(line.yValueMax(), c.top);
        EXPECT_EQ(line.yValueMin(), 0);
        // The height that the scale covers. A dot above 0 or below this would lie off the plot.
        const double h = line.myScrollView().frame().height() - 40;
        for (auto& v : line.myScrollView().subviews())
            if (v->frame().width() == 6) {
                EXPECT_GE(v->center().y, 0);
                EXPECT_LE(v->center().y, h);
            }
        chart->removeFromSuperview();
    }
}

// Two equal readings give the same highest and lowest value. Placing a dot divides by the
// difference between them, so the chart has to open the scale a little.
TEST_F(KUVChartTest, EqualReadingsOnADataScaleStillHaveASpan) {
    Source source;
    source.x = {"a", "b"};
    source.y = {pf::Array{6.0, 6.0}};
    auto chart = KUVChart::initwithKUVChartDataFrame(pf::Rect(0, 80, 320, 200), &source);
    // Makes the inner chart without showing it, so that its scale setting can be changed before it
    // is drawn again.
    chart->setUpChart();
    // Redraw with the scale taken from the data.
    chart->lineChart()->setShowRange(true);
    chart->lineChart()->setYValues(source.y);
    chart->lineChart()->strokeChart();
    EXPECT_GT(chart->lineChart()->yValueMax(), chart->lineChart()->yValueMin());
}

// Readings at or beyond the ends of the scale are moved inwards for drawing, while their labels
// keep the real value. The third reading is given as text, which the chart has to take like a
// number.
TEST_F(KUVChartTest, AReadingAboveTheFixedTopSitsJustUnderItWithItsOwnValue) {
    Source source;
    source.x = {"1", "2", "3", "4"};
    source.y = {pf::Array{15.0, 7.0, "0", 3.0}};
    source.choose = Range{14, 0};
    auto chart = KUVChart::initwithKUVChartDataFrame(pf::Rect(0, 80, 320, 200), &source);
    chart->setShowDotValue(true);
    chart->showInView(window());
    auto& line = *chart->lineChart();
    const double s = line.myScrollView().frame().height(), h = s - 40;
    // The value that one point of height stands for, counted over s - 20. Three of these move a
    // dot by about its own radius: with s = 190, d is about 0.082, so 15 is drawn as if it were
    // 13.75 and sits some 2.6 points below the top.
    const double d = 14.0 / (s - 20);
    std::vector<double> ys;
    std::vector<std::string> texts;
    for (auto& v : line.myScrollView().subviews()) {
        if (v->frame().width() == 6) ys.push_back(v->center().y);
        // The labels beside the dots are told from the axis labels by their red text.
        if (auto* l = dynamic_cast<pf::Label*>(v.get()); l && l->textColor() == pf::Color::red())
            texts.push_back(l->text());
    }
    ASSERT_EQ(ys.size(), 4u);
    EXPECT_NEAR(ys[0], h - h * (14 - 3 * d) / 14, 1e-3);
    EXPECT_NEAR(ys[2], h - h * (3 * d) / 14, 1e-3) << "a reading at the bottom is lifted off the edge";
    EXPECT_EQ(texts, (std::vector<std::string>{"15", "7", "0", "3"}));
}

TEST_F(KUVChartTest, LabelsAreRecycledWhileThePlotScrolls) {
    Source source = readings(1000);
    auto chart = show(source);
    auto& line = *chart->lineChart();
    // Nine and a half columns fit the screen, so M is 9 and 9 + 2 = 11 labels cover the screen
    // with a spare.
    EXPECT_EQ(line.visibleLabels().size(), 11u) << "M + 2 labels at first";
    std::size_t most = 0;
    for (int step = 0; step < 40; ++step) {
        pf::test::dragScroll(line.myScrollView(), {-120, 0});
        advance(1);
        // Labels on show and labels waiting for reuse together are the ones in existence; a label
        // made anew for a column would push this sum up during the scroll.
        most = std::max(most, line.visibleLabels().size() + line.reusedLabels().size());
    }
    EXPECT_LE(most, 13u) << "labels are reused, not made for every column";
    const auto tags = visibleTags(line);
    const double x = line.myScrollView().contentOffset().x;
    // Far enough from the start that the first columns have gone and labels must have been reused.
    ASSERT_GT(x, 1000);
    const double w = line.xLabelWidth();
    // Column k starts at 30 + k * w, so these are the columns under the left and right edges. With
    // x = 1200 and w about 29.47, 1170 / w gives 39 and 1490 / w gives 50.
    EXPECT_EQ(tags.front(), int(std::floor((x - 30) / w)));
    EXPECT_EQ(tags.back(), int(std::floor((x + 320 - 30) / w)));
    // A reused label must carry the text of its new column, not that of the one it left.
    for (auto& l : line.visibleLabels()) EXPECT_EQ(l->text(), source.x[std::size_t(l->tag())]);
}

TEST_F(KUVChartTest, DayMarksReadWholeAndThinOutWhereTheColumnsAreNarrow) {
    // Readings as the reading pages mark them: the day over the time, two a day.
    Source source = readings(20);
    // Readings 0 and 1 share day 12/01, 2 and 3 share 12/02, up to 12/10 for the last two, where
    // the leading zero is dropped. The time on the second line is what tells a pair apart.
    for (int i = 0; i < 20; ++i)
        source.x[std::size_t(i)] = "12/" + std::string(i / 2 < 9 ? "0" : "") + std::to_string(i / 2 + 1) +
                                   (i % 2 ? "\n18:30" : "\n07:15");
    for (const double width : {320.0, 150.0}) {
        auto chart = show(source, pf::Rect(0, 80, width, 200));
        auto& line = *chart->lineChart();
        std::vector<std::string> shown;
        for (auto& l : line.visibleLabels()) {
            // A column whose mark is left out keeps its label with an empty text, so it is skipped
            // here and not counted as shown.
            if (l->text().empty()) continue;
            shown.push_back(l->text());
            EXPECT_TRUE(pf::test::showsWholeText(*l)) << width << ": " << l->text();
            EXPECT_TRUE(pf::test::breaksNoWord(*l)) << width << ": " << l->text();
        }
        if (width == 320.0) {
            EXPECT_EQ(line.xLabelStep(), 1);
            EXPECT_EQ(shown.size(), line.visibleLabels().size()) << "every column has its mark";
        } else {
            EXPECT_GT(line.xLabelStep(), 1) << "narrow columns show every second mark or fewer";
            EXPECT_GT(shown.size(), 1u);
        }
        // Two readings of one day are told apart.
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size()) << width;
        gallery::save(window(), width == 320.0 ? "chart-day-marks" : "chart-day-marks-thinned");
        chart->removeFromSuperview();
    }
}

// A second series without readings must not stop the first from being drawn. The two bands come
// from the group ranges, not from the readings, so both are there, while the six dots belong to
// the first series.
TEST_F(KUVChartTest, TwoSeriesWithAnEmptySecondDrawTheFirstAndBothBands) {
    Source source = readings(6);
    source.y.push_back(pf::Array{});
    source.group = groupRange{{7, 4.4}, {11, 7}};
    source.colors = std::vector<pf::Color>{pf::Color::rgb(140, 210, 150), pf::Color::rgb(250, 190, 120)};
    auto chart = show(source);
    auto& scroll = chart->lineChart()->myScrollView();
    int bands = 0, dots = 0;
    for (auto& v : scroll.subviews()) {
        // Bands are plain views, recognised by a background with alpha 0.6.
        if (v->backgroundColor() && v->backgroundColor()->a == 0.6) ++bands;
        if (v->frame().width() == 6) ++dots;
    }
    EXPECT_EQ(bands, 2);
    EXPECT_EQ(dots, 6);
}

TEST_F(KUVChartTest, ReloadingTwiceLeavesOneInnerChart) {
    Source source = readings(5);
    auto chart = show(source);
    chart->reloadLineChartData();
    // The chart still points at this object, so assigning new readings to it is enough for the
    // next reload to see them.
    source = readings(8);
    chart->reloadLineChartData();
    // A reload replaces the inner chart. If the old one stayed behind, the search would find more
    // than one and old lines would show under the new.
    EXPECT_EQ(findAllByClass(*chart, "KUVLineChart").size(), 1u);
    EXPECT_EQ(chart->lineChart()->xLabels().size(), 8u);
    auto line = chart->lineChart()->myScrollView().layer().sublayers();
    ASSERT_FALSE(chart->lineChart()->myScrollView().subviews().empty());
}

TEST_F(KUVChartTest, StrokeAnimationRunsOverTheReadings) {
    Source source = readings(10);
    auto chart = show(source);
    pf::ShapeLayer* line = nullptr;
    // The curve's shape layer hangs under a subview of the scroll view; the grid lines are on the
    // scroll view's own layer and so are not met here.
    for (auto& v : chart->lineChart()->myScrollView().subviews())
        for (auto& l : v->layer().sublayers())
            if (auto s = std::dynamic_pointer_cast<pf::ShapeLayer>(l)) line = s.get();
    ASSERT_NE(line, nullptr);
    auto anim = line->animationForKey("strokeEndAnimation");
    ASSERT_TRUE(anim);
    EXPECT_DOUBLE_EQ(anim->duration, 0.5);
    // The layer already holds its final value while the animation runs, so the curve stays whole
    // once the animation is over.
    EXPECT_EQ(line->strokeEnd(), 1);
}

// Draws three typical charts one after another and reads pixels where a band must show or must
// not. The first two charts are removed at the end of their block, since the next one uses the
// same frame.
TEST_F(KUVChartTest, Gallery) {
    window().setBackgroundColor(pf::Color::rgb(240, 240, 240));
    const pf::Color sugar = pf::Color::rgb(140, 210, 150), high = pf::Color::rgb(250, 190, 120);
    {
        Source source = readings(5);
        source.choose = Range{14, 0};
        source.mark = Range{7, 4.4};
        source.colors = std::vector<pf::Color>{sugar};
        source.gridLines = true;
        auto chart = show(source);
        chart->lineChart()->setShowTextValue(true);
        // Longer than the stroke animation of half a second, so the picture has the whole curve.
        advance(1);
        auto image = gallery::save(window(), "linechart-5-readings-band");
        // The band between 4.4 and 7 on a 0-14 scale; plot top at 100 in the window.
        const double h = 190 - 40;
        // 5.5 lies inside the band: 100 + 150 * (1 - 5.5 / 14) is about 191. At x = 300 the point
        // is right of the last dot, which stands at 30 + 4 * 56 = 254, so no curve covers it. The
        // second check reads value 10, above the band.
        const double y = 100 + h * (1 - 5.5 / 14);
        EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(300, y), gallery::overWhite(sugar, 0.6)));
        EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(300, 100 + h * (1 - 10.0 / 14)), pf::Color::whiteColor()));
        chart->removeFromSuperview();
    }
    {
        Source source = readings(30);
        source.choose = Range{14, 0};
        source.mark = Range{7, 4.4};
        source.colors = std::vector<pf::Color>{sugar};
        auto chart = show(source);
        pf::test::dragScroll(chart->lineChart()->myScrollView(), {-200, 0});
        advance(1);
        auto image = gallery::save(window(), "linechart-30-readings-scrolled");
        EXPECT_GT(chart->lineChart()->myScrollView().contentOffset().x, 0);
        // The point at x = 10 is inside the 30 points of the Y side, which must stay white
        // although the plot has moved under it.
        EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(10, 150), pf::Color::whiteColor())) << "the Y side stays";
        chart->removeFromSuperview();
    }
    {
        Source source;
        pf::Array sys, dia;
        // The first series runs from 118 to 142 and the second from 72 to 87, so the upper band is
        // crossed at its top and the lower one holds its readings.
        for (int i = 0; i < 7; ++i) {
            source.x.push_back("6/" + std::to_string(i + 10));
            sys.push_back(118 + (i * 7 % 5) * 6);
            dia.push_back(72 + (i * 3 % 4) * 5);
        }
        source.y = {sys, dia};
        source.choose = Range{240, 0};
        source.group = groupRange{{139, 90}, {89, 60}};
        source.colors = std::vector<pf::Color>{high, sugar};
        source.gridLines = true;
        auto chart = KUVChart::initwithKUVChartDataFrame(pf::Rect(0, 80, 320, 200), &source);
        chart->setYLabelUnit("mmHg");
        chart->setTitle("血压");
        chart->setShowDotValue(true);
        chart->showInView(window());
        advance(1);
        auto image = gallery::save(window(), "linechart-two-series-bands");
        const double h = 150;
        // 62 is inside the lower band but under the lowest reading of 72, and 95 is inside the
        // upper band but under its lowest of 118, so the curves touch neither point. The colours
        // go to the bands in the order given, the upper one first.
        EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(300, 100 + h * (1 - 62.0 / 240), 2), gallery::overWhite(sugar, 0.6)));
        EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(300, 100 + h * (1 - 95.0 / 240)), gallery::overWhite(high, 0.6)));
    }
}

}  // namespace
