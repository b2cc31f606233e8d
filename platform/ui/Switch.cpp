/*
 * Keeps an on/off state and draws it as a filled or outlined capsule with a round knob. Only a tap
 * sends ValueChanged, after the state has flipped, so handlers read the new value; setOn just
 * redraws.
 */
#include "platform/ui/Switch.h"

#include "platform/gfx/GraphicsContext.h"

namespace pf {

Switch::Switch() : Switch(Rect(0, 0, 51, 31)) {}

// The platform keeps a switch at its own size whatever frame it is given.
Switch::Switch(Rect frame) {
    setOpaque(false);
    setFrame(Rect(frame.x(), frame.y(), 51, 31));
}

void Switch::setOn(bool on, bool) {
    on_ = on;
    setNeedsDisplay();
}

void Switch::didTapInside(Point) {
    setOn(!on_, true);
    sendActionsForControlEvents(ControlEvents::ValueChanged);
}

void Switch::drawContent(GraphicsContext& ctx) {
    Control::drawContent(ctx);
    Rect b = bounds();
    ctx.saveGState();
    if (on_) {
        ctx.setFillColor(onTint_.value_or(Color::rgb(76, 217, 100)));
        ctx.beginPath();
        ctx.addRoundedRect(b, b.height() / 2);
        ctx.fillPath();
    } else {
        ctx.setStrokeColor(Color::white(0.9));
        ctx.setLineWidth(1.5);
        ctx.beginPath();
        // The inset is half the line width, so the stroke stays inside the bounds.
        ctx.addRoundedRect(b.insetBy(0.75, 0.75), b.height() / 2);
        ctx.strokePath();
    }
    double d = b.height() - 2;
    // The knob keeps a one-point margin. At 51 by 31 it is 29 across and starts at x = 1 when off,
    // 51 - 29 - 1 = 21 when on.
    Rect knob(on_ ? b.maxX() - d - 1 : b.minX() + 1, b.minY() + 1, d, d);
    ctx.setFillColor(Color::whiteColor());
    ctx.fillEllipse(knob);
    ctx.setStrokeColor(Color::white(0.85));
    ctx.setLineWidth(0.5);
    ctx.strokeEllipse(knob);
    ctx.restoreGState();
}

}  // namespace pf
