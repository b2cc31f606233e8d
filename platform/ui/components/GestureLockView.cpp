/*
 * Turns a touch over a grid of nine round dots into a string of digits and draws that string as
 * joined dots. A touch clears the old pattern, each move adds the dot under the finger, and the
 * lift reports the result through the delegate and then onFinish. Hit testing and both drawings
 * take their geometry from cellRect, so they agree at whatever size the view has. The drawing
 * reads the state the touch methods leave behind.
 */
#include "platform/ui/components/GestureLockView.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/GraphicsContext.h"

namespace pf {

namespace {

const Color kRing = Color::rgb(200, 200, 205);
const Color kError = Color::rgb(230, 60, 60);

// The square cells of a 3 x 3 grid centred in the bounds.
Rect cellRect(Rect b, int number) {
    double side = std::min(b.width(), b.height()) / 3;
    // The spare room is split evenly: bounds of 320 x 480 give cells of 106.67, left 0 and top 80.
    double left = b.minX() + (b.width() - 3 * side) / 2, top = b.minY() + (b.height() - 3 * side) / 2;
    // Dot 6 has index 5, so it lies in column 2 and row 1, both counted from 0.
    int index = number - 1;
    return Rect(left + (index % 3) * side, top + (index / 3) * side, side, side);
}

Rect dotIn(Rect cell, double share) {
    double d = cell.width() * share;
    return Rect(cell.midX() - d / 2, cell.midY() - d / 2, d, d);
}

}  // namespace

GestureLockView::GestureLockView(Rect frame) {
    setFrame(frame);
    setOpaque(false);
}

Rect GestureLockView::rectForDot(int number) const { return dotIn(cellRect(bounds(), number), 0.56); }

// A dot is hit within its circle, not its whole cell; between the circles the answer is 0.
int GestureLockView::dotAt(Point p) const {
    for (int n = 1; n <= 9; ++n) {
        Rect r = rectForDot(n);
        double dx = p.x - r.midX(), dy = p.y - r.midY();
        if (std::sqrt(dx * dx + dy * dy) <= r.width() / 2) return n;
    }
    return 0;
}

void GestureLockView::showErrorPattern(const std::string& pattern) {
    pattern_ = pattern;
    error_ = true;
    // Without this the drawing would run a line on from the last dot to the finger.
    fingerDown_ = false;
    setNeedsDisplay();
}

void GestureLockView::clear() {
    pattern_.clear();
    error_ = false;
    fingerDown_ = false;
    setNeedsDisplay();
}

void GestureLockView::touchesBegan(const Touches& touches) {
    Control::touchesBegan(touches);
    if (!isEnabled() || touches.empty()) return;
    clear();
    fingerDown_ = true;
    follow(touches.front().locationInView(this));
}

void GestureLockView::trackingMoved(Point location) { follow(location); }

void GestureLockView::follow(Point location) {
    finger_ = location;
    int n = dotAt(location);
    // A dot already in the pattern is passed over, so a drawn pattern has at most nine digits.
    if (n > 0 && pattern_.find(char('0' + n)) == std::string::npos) pattern_.push_back(char('0' + n));
    setNeedsDisplay();
}

void GestureLockView::touchesEnded(const Touches& touches) {
    bool wasTracking = isTracking();
    // A handler may release the last owner of the view, whose members are still used below.
    auto keep = weak_from_this().lock();
    Control::touchesEnded(touches);
    if (!wasTracking) return;
    fingerDown_ = false;
    // A copy, because a handler may change pattern_ through clear or showErrorPattern.
    const std::string drawn = pattern_;
    if (!drawn.empty()) {
        if (auto* d = delegate()) d->gestureLockViewDidFinish(*this, drawn);
        if (onFinish) onFinish(drawn);
    }
    // The touch began with error_ false, so true here means showErrorPattern was called since.
    if (!error_) clear();
    setNeedsDisplay();
}

void GestureLockView::touchesCancelled(const Touches& touches) {
    Control::touchesCancelled(touches);
    clear();
}

void GestureLockView::drawContent(GraphicsContext& ctx) {
    Control::drawContent(ctx);
    const Color on = error_ ? kError : tint_;
    // The lines first, so that the dots lie over them.
    if (!pattern_.empty()) {
        ctx.saveGState();
        ctx.setStrokeColor(on);
        ctx.setLineWidth(std::max(2.0, rectForDot(1).width() / 10));
        ctx.setLineCap(LineCap::Round);
        ctx.setLineJoin(LineJoin::Round);
        ctx.beginPath();
        for (std::size_t i = 0; i < pattern_.size(); ++i) {
            // Characters are taken as digits 1 to 9, so showErrorPattern must be given no others.
            Point c = centerOfDot(pattern_[i] - '0');
            if (i == 0) ctx.moveTo(c.x, c.y);
            else ctx.lineTo(c.x, c.y);
        }
        if (fingerDown_) ctx.lineTo(finger_.x, finger_.y);
        ctx.strokePath();
        ctx.restoreGState();
    }
    for (int n = 1; n <= 9; ++n) {
        Rect r = rectForDot(n);
        bool chosen = pattern_.find(char('0' + n)) != std::string::npos;
        ctx.setFillColor(Color::whiteColor());
        ctx.beginPath();
        ctx.addEllipse(r);
        ctx.fillPath();
        ctx.setStrokeColor(chosen ? on : kRing);
        ctx.setLineWidth(2);
        ctx.beginPath();
        // Half the line width, which keeps the stroke inside the dot.
        ctx.addEllipse(r.insetBy(1, 1));
        ctx.strokePath();
        if (chosen) {
            ctx.setFillColor(on);
            ctx.beginPath();
            ctx.addEllipse(dotIn(r, 0.36));
            ctx.fillPath();
        }
    }
}

GestureLockIndicator::GestureLockIndicator(Rect frame) {
    setFrame(frame);
    setOpaque(false);
}

void GestureLockIndicator::drawContent(GraphicsContext& ctx) {
    View::drawContent(ctx);
    const Color tint = Color::rgb(36, 157, 216);
    for (int n = 1; n <= 9; ++n) {
        Rect r = dotIn(cellRect(bounds(), n), 0.6);
        if (pattern_.find(char('0' + n)) != std::string::npos) {
            ctx.setFillColor(tint);
            ctx.beginPath();
            ctx.addEllipse(r);
            ctx.fillPath();
        } else {
            ctx.setStrokeColor(kRing);
            ctx.setLineWidth(1);
            ctx.beginPath();
            ctx.addEllipse(r.insetBy(0.5, 0.5));
            ctx.strokePath();
        }
    }
}

}  // namespace pf
