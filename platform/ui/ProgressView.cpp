/*
 * Paints the track over the whole bounds and then the filled part over its left end, with the
 * progress held between 0 and 1 so the fill never runs past the bar.
 */
#include "platform/ui/ProgressView.h"

#include <algorithm>

#include "platform/gfx/GraphicsContext.h"

namespace pf {

ProgressView::ProgressView() { setOpaque(false); }

ProgressView::ProgressView(Rect frame) : ProgressView() { setFrame(frame); }

void ProgressView::setProgress(double progress, bool animated) {
    (void)animated;
    progress_ = std::clamp(progress, 0.0, 1.0);
    setNeedsDisplay();
}

Size ProgressView::sizeThatFits(Size size) const {
    return Size{size.width > 0 ? size.width : bounds().width(), kBarHeight};
}

void ProgressView::drawContent(GraphicsContext& ctx) {
    View::drawContent(ctx);
    Rect b = bounds();
    ctx.setFillColor(trackTint_.value_or(Color::rgb(183, 183, 183)));
    ctx.fillRect(b);
    // Drawn second, so it covers the track: progress 0.25 fills 50 of 200 points.
    ctx.setFillColor(progressTint_.value_or(tintColor()));
    ctx.fillRect(Rect(b.x(), b.y(), b.width() * progress_, b.height()));
}

}  // namespace pf
