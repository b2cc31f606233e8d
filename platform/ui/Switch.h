#pragma once
// An on/off switch of the platform's fixed size; a tap flips it and sends ValueChanged.
#include "platform/ui/Control.h"

namespace pf {

class Switch : public Control {
public:
    Switch();
    explicit Switch(Rect frame);
    std::string className() const override { return "Switch"; }
    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    std::optional<Color> onTintColor() const { return onTint_; }
    void setOnTintColor(std::optional<Color> c) { onTint_ = c; setNeedsDisplay(); }
    Size sizeThatFits(Size) const override { return Size{51, 31}; }

protected:
    void didTapInside(Point location) override;
    void drawContent(GraphicsContext& ctx) override;

private:
    bool on_ = false;
    std::optional<Color> onTint_;
};

}  // namespace pf
