/*
 * Lays out and draws a line chart from layers and small views. setXLabels turns the label count
 * into a column width, setYValues turns the readings into a scale with its labels, grid and bands,
 * and strokeChart places the dots and lines using both. Scrolling calls showMoreLabels, which
 * moves label views between the visible list and the reuse list. What belongs to the Y side is
 * added to the chart itself, 20 points lower than the same height inside the scroll view, while
 * columns, bands and series live in the scroll view and move with it.
 */
#include "foundation/ui/KUVLineChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/NSArray_NSArray_Expend.h"
#include "foundation/ui/KUVChartLabel.h"
#include "platform/gfx/BezierPath.h"
#include "platform/gfx/Layer.h"
#include "platform/gfx/TextMeasure.h"

namespace {

constexpr double kLeft = 30;   // the plot's left edge
constexpr double kRight = 10;  // the margin between the plot's right edge and the chart's
constexpr double kTitleSize = 15;
constexpr double kLabelGap = 2;  // between two X labels side by side
const pf::Color kAxisColor = pf::Color::rgb(173, 173, 173);
const pf::Color kGridColor = pf::Color::rgb(217, 217, 217);
const pf::Color kLineColor = pf::Color::rgb(209, 209, 209);

std::shared_ptr<pf::ShapeLayer> lineLayer(pf::Point from, pf::Point to, pf::Color color, bool dashed) {
    auto path = pf::BezierPath::bezierPath();
    path->moveToPoint(from);
    path->addLineToPoint(to);
    auto layer = pf::ShapeLayer::layer();
    layer->setPath(path);
    layer->setLineWidth(0.5);
    layer->setLineCap(pf::LineCap::Round);
    layer->setFillColor(std::nullopt);
    layer->setStrokeColor(color);
    if (dashed) layer->setLineDashPattern({1, 3});
    return layer;
}

// The widest line of the texts in the font (an X label is a day over a time).
double widestChartLine(const std::vector<std::string>& texts, const pf::Font& font) {
    double widest = 0;
    for (const std::string& text : texts) {
        std::size_t from = 0;
        for (;;) {
            const std::size_t end = text.find('\n', from);
            // For the last line end is npos, and the oversized count makes substr take the rest of
            // the text.
            widest = std::max(widest, pf::TextMeasure::sizeWithFont(text.substr(from, end - from), font).width);
            if (end == std::string::npos) break;
            from = end + 1;
        }
    }
    return widest;
}

// Cuts the fraction off toward zero instead of rounding: 4.375 gives "4".
std::string wholeNumberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(v));
    return buf;
}

}  // namespace

KUVLineChart::KUVLineChart(pf::Rect frame) : pf::View(frame) {
    setClipsToBounds(true);
    // The plot scrolls within the chart, ending a margin before its right edge.
    const double plotRight = std::max(0.0, frame.width() - kRight);
    // The view starts 20 points down and is only 10 shorter than the chart, so its last 10 points
    // fall below the chart's edge and are clipped.
    myScrollView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, 20, plotRight, frame.height() - 10));
    myScrollView_->setContentSize({plotRight, 0});
    myScrollView_->setContentOffset({0, 0});
    myScrollView_->setDelegate(this);
    myScrollView_->setShowsHorizontalScrollIndicator(false);
    myScrollView_->setBackgroundColor(pf::Color::clear());
    addSubview(myScrollView_);
}

// The scroll view is shared and may outlive the chart, so the plain pointer it was given as
// delegate is cleared here.
KUVLineChart::~KUVLineChart() { myScrollView_->setDelegate(nullptr); }

// The 40 points left over hold the X labels. A chart 200 high has a scroll view of 190 and a plot
// of 150, running from 20 to 170 in the chart's own coordinates.
double KUVLineChart::plotHeight() const { return myScrollView_->frame().height() - 40; }

// The distance between two levels. The number counts the gaps, so the loops run from 0 to n
// inclusive: 8 gaps in a plot of 150 are 18.75 each.
double KUVLineChart::levelHeight() const {
    return numberLabelsForY_ > 0 ? plotHeight() / double(numberLabelsForY_) : 0;
}

// A level for which objectAt gives no value counts as 0: its label is shown and its horizontal
// line is not drawn.
long KUVLineChart::levelFlag(const pf::Array& levels, long i) const {
    const pf::Value* v = NSArray_NSArray_Expend::objectAt(levels, std::size_t(i));
    return v ? long(v->intValue()) : 0;
}

// Label drawing and recycling read this list and not xLabels_, so setLabelNames can replace the
// texts shown.
std::vector<std::string>& KUVLineChart::labelNames() {
    if (!labelNamesMade_) {
        labelNames_ = xLabels_;
        labelNames_.reserve(std::max<std::size_t>(50, labelNames_.size()));
        labelNamesMade_ = true;
    }
    return labelNames_;
}

std::vector<std::shared_ptr<KUVChartLabel>> KUVLineChart::chartLabelsForX() const {
    std::vector<std::shared_ptr<KUVChartLabel>> out;
    for (const auto& w : chartLabelsForX_)
        if (auto l = w.lock()) out.push_back(l);
    return out;
}

void KUVLineChart::setXLabels(const std::vector<std::string>& labels) {
    chartLabelsMade_ = true;
    xLabels_ = labels;
    const long c = long(labels.size());
    const long m = maxNumbersDotForX_;
    if (c <= m) myScrollView_->setScrollEnabled(false);

    // With m = 9 and 280 points of width, 12 readings scroll at 280 / 9.5, about 29.5 each; 6
    // readings share the width at about 46.7. Fewer than four get one column extra and flag_ = 1,
    // which moves them all one column off the Y axis: 2 readings take 93.3 each and stand at
    // columns 1 and 2.
    long divisor = m;
    if (c < m) {
        if (c >= 4) {
            divisor = c;
        } else {
            divisor = c + 1;
            flag_ = 1;
        }
    }
    const double width = myScrollView_->frame().width() - kLeft;
    // A plot that scrolls shows its columns and half of one more, so that the plot's right
    // edge falls between two marks instead of through one.
    const double columns = double(divisor) + (c > m ? 0.5 : 0.0);
    xLabelWidth_ = divisor > 0 ? width / columns : width;
    const double w = xLabelWidth_;
    // Columns narrower than a label show every second (third, ...) label whole rather than
    // each one cut.
    const double widest = widestChartLine(labels, KUVChartLabel::axisFont()) + kLabelGap;
    // With columns of 30 and a widest label of 50, gap included, the ratio 1.67 rounds up to 2.
    // The tiny subtraction keeps a label that fits exactly from being pushed to the next step by
    // rounding error.
    xLabelStep_ = w > 0 ? std::max(1L, long(std::ceil(widest / w - 1e-9))) : 1;
    const double h = plotHeight();
    const double s = myScrollView_->frame().height();

    if (c > 0) {
        xAxisLengh_ = w * double(c + 1);
        // The Y axis stays put while the plot scrolls.
        layer().addSublayer(lineLayer({kLeft, 20}, {kLeft, 20 + h}, kAxisColor, false));
        // The axis was added after the scroll view; bringing the view forward again keeps dots in
        // the first column above the axis.
        bringSubviewToFront(myScrollView_.get());
        myScrollView_->setContentSize({double(c) * w + kLeft, 0});
        // Fills the first m + 2 columns before any scrolling. Indexes past the last reading get an
        // empty label, which the first scroll recycles.
        for (long i = 0; i <= m + 1; ++i) showLabelAtIndex(i);
        for (long i = 0; i < c; ++i) {
            const double x = kLeft + double(i + flag_) * w;
            auto grid = lineLayer({x, 0}, {x, h}, kGridColor, true);
            // A line on the Y axis itself would only dim it.
            if (i == 0 && flag_ == 0) grid->setStrokeColor(kGridColor.withAlpha(0));
            myScrollView_->layer().addSublayer(grid);
        }
        const float wide = float(double(c + 1) * w + 10);
        // Makes room for one column past the last reading. With a view 310 wide and 12 columns of
        // 29.5, wide is 393.5, and 310 is less than 393.5 - 9, so the content grows to it. Two
        // columns of 93.3 give 290 and keep the size set above.
        if (myScrollView_->frame().width() < double(wide) - double(m))
            myScrollView_->setContentSize({double(wide), s});
    } else {
        xAxisLengh_ = myScrollView_->frame().width() - kLeft;
        // A count of 0 went through the branch for fewer than four readings above, so its shift is
        // taken back.
        flag_ = 0;
        myScrollView_->layer().addSublayer(lineLayer({kLeft, 0}, {kLeft, h}, kGridColor, false));
    }
}

void KUVLineChart::showLabelAtIndex(long i) {
    std::shared_ptr<KUVChartLabel> label;
    if (!reusedLabels_.empty()) {
        label = reusedLabels_.back();
        reusedLabels_.pop_back();
    } else {
        label = std::make_shared<KUVChartLabel>();
    }
    const double w = xLabelWidth_;
    // As wide as the columns it stands for, centred under its own; a day over its time.
    const double span = w * double(xLabelStep_);
    // With columns of 30 and a step of 2, the label of column 2 is 60 wide and reaches from 60 to
    // 120 around its mark at 90.
    label->setFrame(pf::Rect(kLeft + double(i + flag_) * w - span / 2, plotHeight() - 5, span, 40));
    label->setNumberOfLines(2);
    // The tag holds the column index; showMoreLabels relies on it to tell which columns already
    // have a label.
    label->setTag(int(i));
    auto& names = labelNames();
    // Columns skipped by the step still get a label, only an empty one. Without it showMoreLabels
    // would find their tag missing and add another at each scroll.
    const bool shown = i >= 0 && std::size_t(i) < names.size() && i % xLabelStep_ == 0;
    label->setText(shown ? names[std::size_t(i)] : std::string());
    visibleLabels_.push_back(label);
    myScrollView_->addSubview(label);
}

void KUVLineChart::showMoreLabels() {
    const double w = xLabelWidth_;
    // The width is 0 until setXLabels has run, and it divides below.
    if (w <= 0) return;
    const pf::Rect visible = myScrollView_->bounds();
    // At offset 100 in a view 310 wide with columns of 30, first is floor(70 / 30) = 2 and last is
    // floor(380 / 30) = 12, which 12 names limit to 11. A step of 2 moves first back to 1.
    long first = long(std::floor(float((visible.minX() - kLeft) / w)));
    // A label as wide as several columns reaches into view from a column left of it.
    first = std::max(first - (xLabelStep_ - 1), 0L);
    long last = long(std::floor(float((visible.maxX() - kLeft) / w)));
    // With no names last becomes -1, so all visible labels are recycled and none is added.
    last = std::min(last, long(labelNames().size()) - 1);

    // Labels out of range are released before missing ones are made, so that showLabelAtIndex can
    // take them from the reuse list instead of creating new ones.
    std::vector<std::shared_ptr<KUVChartLabel>> keep;
    for (auto& label : visibleLabels_) {
        if (label->tag() < first || label->tag() > last) {
            label->removeFromSuperview();
            reusedLabels_.push_back(label);
        } else {
            keep.push_back(label);
        }
    }
    visibleLabels_ = std::move(keep);
    for (long i = first; i <= last; ++i) {
        const bool shown = std::any_of(visibleLabels_.begin(), visibleLabels_.end(),
                                       [i](const auto& l) { return l->tag() == i; });
        if (!shown) showLabelAtIndex(i);
    }
}

void KUVLineChart::scrollViewDidScroll(pf::ScrollView&) { showMoreLabels(); }

void KUVLineChart::setYValues(const std::vector<pf::Array>& series) {
    yValues_ = series;
    setYLabels(series);
}

void KUVLineChart::setYLabels(const std::vector<pf::Array>& series) {
    // The maximum starts at 0, so readings that are all negative still give a top of 5 unless a
    // chosen range replaces it.
    float maxValue = 0, minValue = 1000000000.0f;
    for (const auto& s : series) {
        for (const auto& v : s) {
            const float f = float(v.doubleValue());
            maxValue = std::max(maxValue, f);
            minValue = std::min(minValue, f);
        }
    }
    yValueMin_ = showRange_ ? double(minValue) : 0;
    // The top of the scale holds the largest reading: a fractional maximum rounds up.
    yValueMax_ = maxValue < 5 ? 5 : std::ceil(double(maxValue));
    // A chosen range replaces both ends of the scale, whatever the readings are; strokeChart then
    // pulls readings outside it back to the edge.
    if (chooseRange_.isGiven()) {
        yValueMax_ = chooseRange_.max;
        yValueMin_ = chooseRange_.min;
    }
    // Equal readings on a data-range scale (or none) leave no span: give it one.
    if (!(yValueMax_ > yValueMin_)) yValueMax_ = yValueMin_ + 5;

    const long n = numberLabelsForY_;
    const double g = levelHeight();
    const double W = myScrollView_->frame().width();
    // Left of the Y axis (short of the first column's dots) the plot scrolled aside is
    // covered, so the value labels stand on a clean ground; the X labels below stay in view.
    auto ground = std::make_shared<pf::View>(pf::Rect(0, 20, kLeft - 4, plotHeight()));
    ground->setBackgroundColor(pf::Color::whiteColor());
    ground->setUserInteractionEnabled(false);
    addSubview(ground);
    // A scale of 0 to 40 with 8 gaps has a step of 5, and the labels run 40, 35 and so on down to
    // 0, as level 0 is the top.
    const float step = n > 0 ? float((yValueMax_ - yValueMin_) / double(n)) : 0.0f;
    for (long i = 0; i <= n; ++i) {
        if (levelFlag(hideYLabelValue_, i) != 0) continue;
        // The 20 is the scroll view's top, which lines the label up with the plot; the 5 is half
        // the label's height, which centres it on its level.
        auto label = std::make_shared<KUVChartLabel>(pf::Rect(0, 20 + double(i) * g - 5, kLeft, 10));
        const double value = yValueMax_ - double(i) * double(step);
        if (showFloatValue_) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.1f", value);
            label->setText(buf);
        } else {
            label->setText(wholeNumberText(value));
        }
        label->setTextColor(pf::Color::rgb(51, 51, 51));
        label->setFont(pf::Font::systemFont(10));
        addSubview(label);
    }
    if (!yUnitString_.empty()) {
        auto unit = std::make_shared<KUVChartLabel>(pf::Rect(15, 5, 60, 10));
        unit->setText(yUnitString_);
        unit->setTextAlignment(pf::TextAlignment::Left);
        addSubview(unit);
    }
    // The dot count divides the width below, so it must be above 0. With W = 310 and 9 dots the
    // title is at least 68.9 wide.
    if (!viewTitle_.empty() && maxNumbersDotForX_ > 0) {
        // As wide as its text, at least two columns, ending where the plot ends.
        const pf::Font font = pf::Font::systemFont(kTitleSize);
        const double tw = std::min(W, std::max(2 * W / double(maxNumbersDotForX_),
                                               pf::TextMeasure::sizeWithFont(viewTitle_, font).width));
        auto title = std::make_shared<KUVChartLabel>(pf::Rect(W - tw, 0, tw, 20));
        title->setText(viewTitle_);
        title->setFont(font);
        title->setTextColor(pf::Color::rgb(26, 26, 26));
        addSubview(title);
    }
    for (long i = 0; i <= n; ++i) {
        if (levelFlag(showHorizonLine_, i) < 1) continue;
        const double y = 20 + double(i) * g;
        // The bottom level is drawn as a solid axis line, the others as dashed grid lines.
        layer().addSublayer(lineLayer({kLeft, y}, {W, y}, i == n ? kAxisColor : kGridColor, i != n));
    }
    // A single series uses the mark range and a pair uses the group ranges; with any other number
    // of series no band is added.
    if (series.size() == 1) {
        addBand(markRange_, 0);
    } else if (series.size() == 2) {
        addBand(groupMarkRange_.range1, 0);
        addBand(groupMarkRange_.range2, 1);
    }
}

// Needs the scale from setYLabels, which leaves the span above 0, and the axis length from
// setXLabels. On a scale of 0 to 40 in a plot of 150, a range of 10 to 30 starts at 150 * (1 - 30
// / 40) = 37.5 and is 75 high. A range left at its zeros gives a band of no height.
void KUVLineChart::addBand(const Range& range, std::size_t colorIndex) {
    const double h = plotHeight();
    const double span = yValueMax_ - yValueMin_;
    const double y = h * (1 - (range.max - yValueMin_) / span);
    const double height = h * (range.max - range.min) / span;
    auto band = std::make_shared<pf::View>(pf::Rect(kLeft, y, xAxisLengh_, height));
    band->setUserInteractionEnabled(false);
    // A band without a colour of its own is still added, but clear.
    band->setBackgroundColor(colorIndex < colors_.size() ? colors_[colorIndex].withAlpha(0.6) : pf::Color::clear());
    myScrollView_->addSubview(band);
}

void KUVLineChart::strokeChart() {
    const double w = xLabelWidth_;
    const double h = plotHeight();
    const double s = myScrollView_->frame().height();
    const double span = yValueMax_ - yValueMin_;
    for (std::size_t index = 0; index < yValues_.size(); ++index) {
        const pf::Array& series = yValues_[index];
        // The first empty series ends the drawing, including that of the series after it.
        if (series.empty()) break;
        auto line = pf::ShapeLayer::layer();
        line->setLineCap(pf::LineCap::Round);
        line->setFillColor(pf::Color::whiteColor());
        line->setLineWidth(2);
        line->setStrokeEnd(0);
        // The line lies above the bands: it gets a host view of its own, added after them.
        auto host = std::make_shared<pf::View>(pf::Rect(0, 0, 0, 0));
        host->setUserInteractionEnabled(false);
        host->setBackgroundColor(std::nullopt);
        host->layer().addSublayer(line);
        myScrollView_->addSubview(host);

        auto path = pf::BezierPath::bezierPath();
        for (std::size_t k = 0; k < series.size(); ++k) {
            const double value = series[k].doubleValue();
            double placed = value;
            if (chooseRange_.isGiven()) {
                // d is the part of the scale that one point of height stands for, so readings at
                // or beyond an end are drawn about a dot's radius inside it. For 0 to 40 and s =
                // 190, d is 40 / 170, about 0.235, and a reading of 50 is placed at 39.3.
                const double d = (chooseRange_.max - chooseRange_.min) / (s - 20);
                if (placed >= chooseRange_.max) placed = chooseRange_.max - 3 * d;
                if (placed <= chooseRange_.min) placed = chooseRange_.min + 3 * d;
            }
            const float q = float((placed - yValueMin_) / span);
            // Y grows downward, so the fraction is taken from the bottom: 30 on a scale of 0 to 40
            // in a plot of 150 lies at 37.5, matching addBand. The column shift is the one the
            // grid lines and X labels use.
            const pf::Point p{kLeft + double(flag_ + long(k)) * w, h - h * double(q)};
            // The text gets the reading itself, not the position it was pulled to. The dot is
            // added after the line's host view and so covers the joint.
            addPoint(p, long(index), showTextValue_, value);
            if (k == 0) {
                path->moveToPoint(p);
            } else {
                path->addLineToPoint(p);
                // Starting anew at the same point makes each segment a subpath of its own. One
                // continuous path would enclose an area, and the layer's white fill would paint it
                // over the bands.
                path->moveToPoint(p);
            }
        }
        line->setPath(path);
        line->setStrokeColor(kLineColor);
        auto anim = pf::LayerAnimation::animationWithKeyPath("strokeEnd");
        // Without a set duration the time grows with the number of labels: 12 labels give 0.6.
        anim->duration = strokeAnimateDuration_ > 0 ? strokeAnimateDuration_ : 0.05 * double(xLabels_.size());
        anim->timingFunction = "easeIn";
        anim->fromValue = 0.0;
        anim->toValue = 1.0;
        anim->autoreverses = false;
        line->addAnimation(anim, "strokeEndAnimation");
        // The layer's own value becomes the animation's end value, so the line stays whole once
        // the animation is over.
        line->setStrokeEnd(1);
    }
}

void KUVLineChart::addPoint(pf::Point point, long, bool show, double value) {
    // A square of 6 centred on the point; the corner radius of 3 makes it a circle.
    auto dot = std::make_shared<pf::View>(pf::Rect(point.x - 3, point.y - 3, 6, 6));
    dot->layer().setCornerRadius(3);
    dot->setClipsToBounds(true);
    dot->layer().setBorderWidth(1);
    dot->layer().setBorderColor(kLineColor);
    dot->setBackgroundColor(pf::Color::whiteColor());
    myScrollView_->addSubview(dot);
    if (show) {
        // The text is centred over the point and ends 5 above it, 2 clear of the dot's top edge.
        auto text = std::make_shared<pf::Label>(pf::Rect(point.x - 40, point.y - 15, 80, 10));
        text->setFont(pf::Font::systemFont(10));
        text->setTextAlignment(pf::TextAlignment::Center);
        text->setTextColor(pf::Color::red());
        text->setText(wholeNumberText(value));
        myScrollView_->addSubview(text);
    }
}
