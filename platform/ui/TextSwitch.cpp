/*
 * Keeps an on/off state and paints it as a pill, a knob and a word. A tap flips the state through
 * setOn and then sends ValueChanged, while setOn called from code sends no action. drawContent
 * works all geometry out from the bounds and the state, so a change needs only a redraw.
 */
#include "platform/ui/TextSwitch.h"

#include "platform/gfx/GraphicsContext.h"

namespace pf {

TextSwitch::TextSwitch() : TextSwitch(Rect(0, 0, 70, 25)) {}

TextSwitch::TextSwitch(Rect frame) {
    setOpaque(false);
    setFrame(frame);
}

void TextSwitch::setOn(bool on, bool) {
    on_ = on;
    setNeedsDisplay();
}

void TextSwitch::didTapInside(Point) {
    setOn(!on_, true);
    sendActionsForControlEvents(ControlEvents::ValueChanged);
}

void TextSwitch::drawContent(GraphicsContext& ctx) {
    Control::drawContent(ctx);
    Rect b = bounds();
    if (b.width() <= 0 || b.height() <= 0) return;
    double radius = b.height() / 2;
    ctx.saveGState();
    ctx.setFillColor(on_ ? onTint_ : offTint_);
    ctx.beginPath();
    ctx.addRoundedRect(b, radius);
    ctx.fillPath();
    double d = b.height() - 4;
    // At 70 by 25 the knob is 21 across, with its left edge at 47 when on (70 - 21 - 2) and at 2
    // when off.
    Rect knob(on_ ? b.maxX() - d - 2 : b.minX() + 2, b.minY() + 2, d, d);
    // The word fills the track beside the knob.
    Rect track = on_ ? Rect(b.minX() + radius * 0.5, b.minY(), knob.minX() - b.minX() - radius * 0.5, b.height())
                     : Rect(knob.maxX(), b.minY(), b.maxX() - knob.maxX() - radius * 0.5, b.height());
    const std::string& word = on_ ? onText_ : offText_;
    // A square switch leaves no room: at 25 by 25 the on track is 2 - 6.25 wide, so the word is
    // skipped.
    if (!word.empty() && track.width() > 0) {
        Font font = font_.value_or(Font::systemFont(std::max(8.0, b.height() / 2)));
        double lh = font.lineHeight();
        ctx.drawText(word, Rect(track.x(), track.midY() - lh / 2, track.width(), lh + 1), font,
                     on_ ? onTextColor_ : offTextColor_, TextAlignment::Center, LineBreakMode::Clip, 1);
    }
    ctx.setFillColor(thumbTint_);
    ctx.fillEllipse(knob);
    ctx.setStrokeColor(Color::white(0.8));
    ctx.setLineWidth(0.5);
    ctx.strokeEllipse(knob);
    ctx.restoreGState();
}

}  // namespace pf
