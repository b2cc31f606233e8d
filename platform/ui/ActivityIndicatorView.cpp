/*
 * Draws a ring of twelve spokes of rising opacity, and ties the view's visibility to its animating
 * flag. Style decides the size and the fallback colour.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <cmath>

#include "platform/gfx/GraphicsContext.h"

namespace pf {

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style) : style_(style) {
    setOpaque(false);
    setUserInteractionEnabled(false);
    sizeToFit();
    // Matches the initial flags: not animating, and hidden when stopped.
    setHidden(true);
}

void ActivityIndicatorView::setStyle(ActivityIndicatorViewStyle s) {
    style_ = s;
    // Read before the resize so the view grows or shrinks around the same middle point.
    Point c = center();
    sizeToFit();
    setCenter(c);
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
    return style_ == ActivityIndicatorViewStyle::WhiteLarge ? Size{37, 37} : Size{20, 20};
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool h) {
    hidesWhenStopped_ = h;
    // Hidden only when both hold, so passing false also reveals a stopped indicator.
    setHidden(h && !animating_);
}

void ActivityIndicatorView::drawContent(GraphicsContext& ctx) {
    View::drawContent(ctx);
    Color c = color_.value_or(style_ == ActivityIndicatorViewStyle::Gray ? Color::gray() : Color::whiteColor());
    Rect b = bounds();
    // At 20 by 20 the radius is 10, giving spokes from 5 to 9 and a line about 2.2 wide.
    double r = std::min(b.width(), b.height()) / 2;
    ctx.saveGState();
    ctx.setLineWidth(r / 4.5);
    ctx.setLineCap(LineCap::Round);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // Opacity climbs from a quarter at spoke 0 to the full colour at spoke 11.
        ctx.setStrokeColor(c.withAlpha(c.a * (0.25 + 0.75 * i / 11.0)));
        ctx.beginPath();
        ctx.moveTo(b.midX() + std::cos(a) * r * 0.5, b.midY() + std::sin(a) * r * 0.5);
        ctx.lineTo(b.midX() + std::cos(a) * r * 0.9, b.midY() + std::sin(a) * r * 0.9);
        ctx.strokePath();
    }
    ctx.restoreGState();
}

}  // namespace pf
