/*
 * Draws a progress fraction as a pie or an arc. The setters store a value and ask for a redraw,
 * and drawContent works out the whole figure from the stored values and the current bounds.
 */
#include "platform/ui/components/RoundProgressView.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/GraphicsContext.h"

namespace pf {

RoundProgressView::RoundProgressView(Rect frame) : View(frame) {
    setOpaque(false);
    setBackgroundColor(std::nullopt);
}

void RoundProgressView::setProgress(double p) {
    // NaN is caught first because clamp's comparisons would let it through.
    progress_ = std::isnan(p) ? 0 : std::clamp(p, 0.0, 1.0);
    setNeedsDisplay();
}

void RoundProgressView::drawContent(GraphicsContext& ctx) {
    View::drawContent(ctx);
    Rect b = bounds();
    double cx = b.midX(), cy = b.midY();
    // Angles grow clockwise on screen; twelve o'clock is -pi/2.
    double start = -M_PI / 2, end = start + 2 * M_PI * progress_;
    ctx.saveGState();
    if (annular_) {
        // A stroke straddles its path, so the radius gives up half the line width: a 37-point box
        // gets radius 16 and an outer edge at 18.5.
        double line = 5, r = (std::min(b.width(), b.height()) - line) / 2;
        ctx.setLineWidth(line);
        ctx.setStrokeColor(track_);
        ctx.beginPath();
        ctx.addArc(cx, cy, r, 0, 2 * M_PI, false);
        ctx.strokePath();
        // At zero the round cap could still leave a dot, so the arc is skipped.
        if (progress_ > 0) {
            ctx.setLineCap(LineCap::Round);
            ctx.setStrokeColor(tint_);
            ctx.beginPath();
            ctx.addArc(cx, cy, r, start, end, false);
            ctx.strokePath();
        }
    } else {
        double line = 2, r = (std::min(b.width(), b.height()) - line) / 2;
        ctx.setLineWidth(line);
        ctx.setStrokeColor(tint_);
        ctx.setFillColor(track_);
        ctx.beginPath();
        ctx.addArc(cx, cy, r, 0, 2 * M_PI, false);
        ctx.fillPath();
        ctx.beginPath();
        ctx.addArc(cx, cy, r, 0, 2 * M_PI, false);
        ctx.strokePath();
        if (progress_ > 0) {
            ctx.setFillColor(tint_);
            ctx.beginPath();
            ctx.moveTo(cx, cy);
            // In a 37-point box the ring has radius 17.5 and reaches in to 16.5; the pie's 14.5
            // leaves a gap of 2 between them.
            ctx.addArc(cx, cy, r - line * 1.5, start, end, false);
            ctx.closePath();
            ctx.fillPath();
        }
    }
    ctx.restoreGState();
}

}  // namespace pf
