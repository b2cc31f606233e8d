#pragma once
// A slider: a value between a minimum and a maximum that follows the finger; sends
// ValueChanged as it moves (continuous) or once at the end.
#include "platform/ui/Control.h"

namespace pf {

class Slider : public Control {
public:
    using Control::Control;
    std::string className() const override { return "Slider"; }
    float value() const { return value_; }
    // Kept within minimum ... maximum.
    void setValue(float v, bool animated = false);
    float minimumValue() const { return min_; }
    void setMinimumValue(float v);
    float maximumValue() const { return max_; }
    void setMaximumValue(float v);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool c) { continuous_ = c; }
    std::optional<Color> minimumTrackTintColor() const { return minTint_; }
    void setMinimumTrackTintColor(std::optional<Color> c) { minTint_ = c; }
    std::optional<Color> maximumTrackTintColor() const { return maxTint_; }
    void setMaximumTrackTintColor(std::optional<Color> c) { maxTint_ = c; }
    Size sizeThatFits(Size size) const override { return Size{size.width, 31}; }
    void touchesBegan(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;

protected:
    void trackingMoved(Point location) override;
    void drawContent(GraphicsContext& ctx) override;

private:
    float valueAt(double x) const;
    float value_ = 0, min_ = 0, max_ = 1;
    float startValue_ = 0;
    bool continuous_ = true;
    std::optional<Color> minTint_, maxTint_;
};

}  // namespace pf
