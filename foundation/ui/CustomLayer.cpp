#include "foundation/ui/CustomLayer.h"

#include <numbers>

#include "platform/gfx/GraphicsContext.h"

pf::Rect CustomLayer::ovalRect() const {
    std::lock_guard lock(ovalMutex_);
    return ovalRect_;
}

void CustomLayer::setOvalRect(pf::Rect rect) {
    std::lock_guard lock(ovalMutex_);
    ovalRect_ = rect;
}

void CustomLayer::drawInContext(pf::GraphicsContext& ctx) {
    const pf::Rect oval = ovalRect();
    const double cx = oval.x() + oval.width() / 2;
    const double cy = oval.y() + oval.height() / 2;
    const double radius = oval.width() / 2;
    const double pi = std::numbers::pi;
    ctx.saveGState();
    ctx.setLineWidth(lineWidth_);
    // With y pointing down, angles from pi to 2 pi by increasing angle pass through the
    // top of the circle: the upper half is white, the lower half green.
    ctx.beginPath();
    ctx.addArc(cx, cy, radius, pi, 2 * pi, false);
    ctx.setStrokeColor(pf::Color::whiteColor());
    ctx.strokePath();
    ctx.beginPath();
    ctx.addArc(cx, cy, radius, 0, pi, false);
    ctx.setStrokeColor(pf::Color::rgb(0, 255, 0));
    ctx.strokePath();
    ctx.restoreGState();
}

void CustomLayer::renderContent(pf::GraphicsContext& ctx) {
    renderBackground(ctx, bounds());
    drawInContext(ctx);
    renderSublayers(ctx);
    renderBorder(ctx, bounds());
}
