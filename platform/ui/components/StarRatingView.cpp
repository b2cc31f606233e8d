/*
 * Turns touches into a score and draws it as two rows of stars, the full one clipped over the
 * empty one. Touch down and tracking both go through follow, which stores the score with
 * setScorePercent and reports it only if the stored value changed.
 */
#include "platform/ui/components/StarRatingView.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/GraphicsContext.h"

namespace pf {

namespace {
// A five-pointed star filling the square, point up.
void addStar(GraphicsContext& ctx, Rect r) {
    // The lower points reach only about 0.81 of the radius, so the star is moved down a little to
    // look centred: in a 20-point square it spans roughly 0.8 to 18.9.
    double cx = r.midX(), cy = r.midY() + r.height() * 0.04;
    double outer = r.width() / 2, inner = outer * 0.4;
    for (int i = 0; i < 10; ++i) {
        double radius = i % 2 == 0 ? outer : inner;
        double a = -M_PI / 2 + i * M_PI / 5;
        double x = cx + radius * std::cos(a), y = cy + radius * std::sin(a);
        if (i == 0) ctx.moveTo(x, y);
        else ctx.lineTo(x, y);
    }
    ctx.closePath();
}
}  // namespace

// At least one star is kept, since the star count is a divisor later.
StarRatingView::StarRatingView(Rect frame, int numberOfStars) : stars_(std::max(1, numberOfStars)) {
    setFrame(frame);
    setOpaque(false);
}

void StarRatingView::setScorePercent(double p) {
    score_ = std::isnan(p) ? 0 : std::round(std::clamp(p, 0.0, 1.0) * 100) / 100;
    setNeedsDisplay();
}

void StarRatingView::setStarImages(std::shared_ptr<Image> full, std::shared_ptr<Image> empty) {
    fullImage_ = std::move(full);
    emptyImage_ = std::move(empty);
    setNeedsDisplay();
}

// In 200 by 30 with five stars each cell is 40 wide and the side 30, so star 1 starts at x 45.
Rect StarRatingView::rectForStar(int index) const {
    Rect b = bounds();
    double cell = b.width() / stars_;
    double side = std::min(cell, b.height());
    return Rect(b.minX() + cell * index + (cell - side) / 2, b.minY() + (b.height() - side) / 2, side, side);
}

void StarRatingView::touchesBegan(const Touches& touches) {
    Control::touchesBegan(touches);
    if (isEnabled() && !touches.empty()) follow(touches.front().locationInView(this));
}

void StarRatingView::trackingMoved(Point location) { follow(location); }

void StarRatingView::follow(Point location) {
    Rect b = bounds();
    if (b.width() <= 0) return;
    double p = (location.x - b.minX()) / b.width();
    // Rounds up to the star under the finger: x 90 of 200 is 0.45, or 2.25 of five stars, which
    // becomes 3 and a score of 0.6.
    if (!incomplete_) p = std::ceil(std::clamp(p, 0.0, 1.0) * stars_) / stars_;
    double before = score_;
    setScorePercent(p);
    if (score_ == before) return;
    // Keeps a shared view alive if the delegate drops its last owner, as the actions are still to
    // be sent.
    auto keep = weak_from_this().lock();
    if (auto* d = delegate()) d->didChangeScorePercent(*this, score_);
    sendActionsForControlEvents(ControlEvents::ValueChanged);
}

void StarRatingView::drawContent(GraphicsContext& ctx) {
    Control::drawContent(ctx);
    Rect b = bounds();
    double edge = b.minX() + b.width() * score_;
    // The empty row, then the full row clipped to the score's share of the width.
    for (bool filled : {false, true}) {
        // Each pass saves and restores the state so that the clip does not reach later drawing.
        ctx.saveGState();
        if (filled) {
            ctx.beginPath();
            ctx.addRect(Rect(b.minX(), b.minY(), edge - b.minX(), b.height()));
            ctx.clip();
        }
        const auto& image = filled ? fullImage_ : emptyImage_;
        for (int i = 0; i < stars_; ++i) {
            Rect r = rectForStar(i);
            if (image) {
                ctx.drawImage(*image, r);
                continue;
            }
            ctx.setFillColor(filled ? full_ : empty_);
            ctx.beginPath();
            addStar(ctx, r);
            ctx.fillPath();
        }
        ctx.restoreGState();
    }
}

}  // namespace pf
