/*
 * Maps a finger position to a value within the range and draws the track and thumb from that
 * value. Moves go through valueAt and setValue; the value at touch-down is kept so that a
 * non-continuous slider reports once, at the end, and only if the value changed.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/gfx/GraphicsContext.h"

namespace pf {

namespace {
constexpr double kThumb = 28;
}

void Slider::setValue(float v, bool) {
    value_ = std::clamp(v, min_, std::max(min_, max_));
    setNeedsDisplay();
}

// The limits push each other, so minimum never ends up above maximum: a minimum of 5 on a 0 to 1
// range makes both limits and the value 5.
void Slider::setMinimumValue(float v) {
    min_ = v;
    if (max_ < min_) max_ = min_;
    setValue(value_);
}

void Slider::setMaximumValue(float v) {
    max_ = v;
    if (min_ > max_) min_ = max_;
    setValue(value_);
}

// The thumb's centre travels from 14 points inside one end to 14 inside the other. At width 128
// the track is 100, so an offset of 64 gives (64 - 14) / 100, halfway. With no room to travel, the
// value stays.
float Slider::valueAt(double x) const {
    double track = bounds().width() - kThumb;
    if (track <= 0) return value_;
    double f = std::clamp((x - bounds().minX() - kThumb / 2) / track, 0.0, 1.0);
    return float(min_ + f * (max_ - min_));
}

void Slider::touchesBegan(const Touches& touches) {
    startValue_ = value_;
    Control::touchesBegan(touches);
}

void Slider::trackingMoved(Point location) {
    float v = valueAt(location.x);
    if (v == value_) return;
    setValue(v);
    if (continuous_) sendActionsForControlEvents(ControlEvents::ValueChanged);
}

void Slider::touchesEnded(const Touches& touches) {
    // Read before the base class handles the end of the touch, which may reset it.
    bool tracking = isTracking();
    Control::touchesEnded(touches);
    if (tracking && !continuous_ && value_ != startValue_) sendActionsForControlEvents(ControlEvents::ValueChanged);
}

void Slider::drawContent(GraphicsContext& ctx) {
    Control::drawContent(ctx);
    Rect b = bounds();
    // An empty range puts the thumb at the start instead of dividing by zero.
    double f = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
    double x = b.minX() + kThumb / 2 + f * (b.width() - kThumb);
    ctx.saveGState();
    ctx.setFillColor(minTint_.value_or(tintColor()));
    ctx.fillRect(Rect(b.minX() + 2, b.midY() - 1, x - b.minX() - 2, 2));
    ctx.setFillColor(maxTint_.value_or(Color::rgb(183, 183, 183)));
    ctx.fillRect(Rect(x, b.midY() - 1, b.maxX() - 2 - x, 2));
    ctx.setFillColor(Color::whiteColor());
    Rect thumb(x - kThumb / 2, b.midY() - kThumb / 2, kThumb, kThumb);
    ctx.fillEllipse(thumb);
    ctx.setStrokeColor(Color::white(0.8));
    ctx.setLineWidth(0.5);
    ctx.strokeEllipse(thumb);
    ctx.restoreGState();
}

}  // namespace pf
