#include "platform/gfx/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace pf {

std::shared_ptr<BezierPath> BezierPath::bezierPath() { return std::make_shared<BezierPath>(); }

std::shared_ptr<BezierPath> BezierPath::bezierPathWithRect(Rect r) {
    auto p = bezierPath();
    p->add(Element{Kind::Rect, r.origin, {}, {}, 0, 0, 0, false, r});
    return p;
}

std::shared_ptr<BezierPath> BezierPath::bezierPathWithOvalInRect(Rect r) {
    auto p = bezierPath();
    p->add(Element{Kind::Oval, r.origin, {}, {}, 0, 0, 0, false, r});
    return p;
}

std::shared_ptr<BezierPath> BezierPath::bezierPathWithRoundedRect(Rect r, double cornerRadius) {
    auto p = bezierPath();
    p->add(Element{Kind::RoundedRect, r.origin, {}, {}, cornerRadius, 0, 0, false, r});
    return p;
}

std::shared_ptr<BezierPath> BezierPath::bezierPathWithArcCenter(Point center, double radius, double startAngle,
                                                                double endAngle, bool clockwise) {
    auto p = bezierPath();
    p->addArcWithCenter(center, radius, startAngle, endAngle, clockwise);
    return p;
}

void BezierPath::add(Element e) {
    switch (e.kind) {
        case Kind::Arc:
            current_ = {e.p.x + e.radius * std::cos(e.end), e.p.y + e.radius * std::sin(e.end)};
            break;
        case Kind::Rect:
        case Kind::Oval:
        case Kind::RoundedRect:
            current_ = e.rect.origin;
            break;
        case Kind::Close:
            break;
        default:
            current_ = e.p;
    }
    elements_.push_back(e);
}

void BezierPath::moveToPoint(Point p) { add(Element{Kind::Move, p}); }
void BezierPath::addLineToPoint(Point p) { add(Element{Kind::Line, p}); }
void BezierPath::addArcWithCenter(Point c, double radius, double start, double end, bool clockwise) {
    add(Element{Kind::Arc, c, {}, {}, radius, start, end, clockwise, {}});
}
void BezierPath::addCurveToPoint(Point end, Point cp1, Point cp2) { add(Element{Kind::Curve, end, cp1, cp2}); }
void BezierPath::addQuadCurveToPoint(Point end, Point cp) { add(Element{Kind::Quad, end, cp}); }
void BezierPath::closePath() { add(Element{Kind::Close, current_}); }

void BezierPath::appendPath(const BezierPath& other) {
    for (auto& e : other.elements_) add(e);
}

Rect BezierPath::bounds() const {
    if (elements_.empty()) return Rect();
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    auto take = [&](Point p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    };
    for (auto& e : elements_) {
        switch (e.kind) {
            case Kind::Rect:
            case Kind::Oval:
            case Kind::RoundedRect:
                take({e.rect.minX(), e.rect.minY()});
                take({e.rect.maxX(), e.rect.maxY()});
                break;
            case Kind::Arc:
                take({e.p.x - e.radius, e.p.y - e.radius});
                take({e.p.x + e.radius, e.p.y + e.radius});
                break;
            case Kind::Curve:
                take(e.c1), take(e.c2), take(e.p);
                break;
            case Kind::Quad:
                take(e.c1), take(e.p);
                break;
            case Kind::Close:
                break;
            default:
                take(e.p);
        }
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void BezierPath::addToContext(GraphicsContext& ctx) const {
    for (auto& e : elements_) {
        switch (e.kind) {
            case Kind::Move: ctx.moveTo(e.p.x, e.p.y); break;
            case Kind::Line: ctx.lineTo(e.p.x, e.p.y); break;
            case Kind::Arc: ctx.addArc(e.p.x, e.p.y, e.radius, e.start, e.end, e.clockwise); break;
            case Kind::Curve: ctx.addCurveTo(e.c1.x, e.c1.y, e.c2.x, e.c2.y, e.p.x, e.p.y); break;
            case Kind::Quad: ctx.addQuadCurveTo(e.c1.x, e.c1.y, e.p.x, e.p.y); break;
            case Kind::Close: ctx.closePath(); break;
            case Kind::Rect: ctx.addRect(e.rect); break;
            case Kind::Oval: ctx.addEllipse(e.rect); break;
            case Kind::RoundedRect: ctx.addRoundedRect(e.rect, e.radius); break;
        }
    }
}

void BezierPath::fill() const {
    GraphicsContext* ctx = GraphicsContext::current();
    if (!ctx) return;
    ctx->beginPath();
    addToContext(*ctx);
    ctx->fillPath();
}

void BezierPath::stroke() const {
    GraphicsContext* ctx = GraphicsContext::current();
    if (!ctx) return;
    ctx->saveGState();
    ctx->setLineWidth(lineWidth_);
    ctx->setLineCap(cap_);
    ctx->setLineJoin(join_);
    ctx->setLineDash(dashPhase_, dash_);
    ctx->beginPath();
    addToContext(*ctx);
    ctx->strokePath();
    ctx->restoreGState();
}

}  // namespace pf
