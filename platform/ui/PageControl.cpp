/*
 * Keeps the current page in range, turns taps into page steps and draws the dots. A new page count
 * clamps the current page again.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

#include "platform/gfx/GraphicsContext.h"

namespace pf {

void PageControl::setNumberOfPages(int n) {
    pages_ = std::max(0, n);
    setCurrentPage(current_);
}

void PageControl::setCurrentPage(int p) {
    current_ = pages_ > 0 ? std::clamp(p, 0, pages_ - 1) : 0;
    setNeedsDisplay();
}

void PageControl::didTapInside(Point location) {
    int before = current_;
    // On the last page a step forward is clamped back, so current_ stays equal and no action is
    // sent.
    setCurrentPage(location.x >= bounds().midX() ? current_ + 1 : current_ - 1);
    if (current_ != before) sendActionsForControlEvents(ControlEvents::ValueChanged);
}

void PageControl::drawContent(GraphicsContext& ctx) {
    Control::drawContent(ctx);
    if (pages_ == 0 || (hidesForSinglePage_ && pages_ == 1)) return;
    Rect b = bounds();
    // Dots are 7 wide and 16 apart: three pages take 16 * 3 - 9 = 39 points.
    double total = 16.0 * pages_ - 9;
    double x = b.midX() - total / 2;
    ctx.saveGState();
    for (int i = 0; i < pages_; ++i) {
        ctx.setFillColor(i == current_ ? currentDotColor_.value_or(Color::whiteColor())
                                       : dotColor_.value_or(Color::white(1, 0.2)));
        ctx.fillEllipse(Rect(x + 16.0 * i, b.midY() - 3.5, 7, 7));
    }
    ctx.restoreGState();
}

}  // namespace pf
