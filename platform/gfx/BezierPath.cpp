/*
 * Records a path as a list of elements and replays it into a graphics context to fill or stroke
 * it. The building methods go through add, which also keeps current_ in step with the end of the
 * path; addElement is the one place where an element becomes context calls. Since the list
 * outlives each drawing, the same path can be measured, appended to another or drawn again.
 */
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
    // The corner radius travels in the field an arc uses for its own radius; addElement reads it
    // back from there.
    p->add(Element{Kind::RoundedRect, r.origin, {}, {}, cornerRadius, 0, 0, false, r});
    return p;
}

std::shared_ptr<BezierPath> BezierPath::bezierPathWithArcCenter(Point center, double radius, double startAngle,
                                                                double endAngle, bool clockwise) {
    auto p = bezierPath();
    p->addArcWithCenter(center, radius, startAngle, endAngle, clockwise);
    return p;
}

// Moves current_ to where the element leaves the pen, then stores it. An arc keeps its centre in
// p, so its end is worked out from the end angle: centre (10, 10), radius 5 and angle 0 give (15,
// 10). Moves, lines and curves share the default case because their p is the end point.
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
    // Going through add rather than copying the list keeps current_ right for what is added next.
    for (auto& e : other.elements_) add(e);
}

// Gives a box that holds the path but may be larger than it, and leaves the line width out. Curves
// count by their control points, since a Bezier curve stays within the hull of these, and an arc
// counts as its whole circle: radius 5 around (10, 10) gives (5, 5) to (15, 15) even for a quarter
// turn.
Rect BezierPath::bounds() const {
    if (elements_.empty()) return Rect();
    // The limits start inside out so that the first point taken sets all four.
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

void BezierPath::addElement(GraphicsContext& ctx, const Element& e) {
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

// Adds to whatever path the context already has; fill and stroke call beginPath first for that
// reason.
void BezierPath::addToContext(GraphicsContext& ctx) const {
    for (auto& e : elements_) addElement(ctx, e);
}

// Leaves out straight segments that cannot show, which spares the context work on long lines
// mostly out of view. The outset has to cover how far the stroke reaches from its segment, or
// lines just beyond the edge lose their visible rim.
void BezierPath::addStrokeToContext(GraphicsContext& ctx, Rect visible, double outset) const {
    const Rect keep = visible.insetBy(-outset, -outset);
    Point at;
    bool moved = false;  // the pen was lifted over segments left out
    for (auto& e : elements_) {
        if (e.kind == Kind::Line) {
            const Rect seg(std::min(at.x, e.p.x), std::min(at.y, e.p.y), std::abs(e.p.x - at.x),
                           std::abs(e.p.y - at.y));
            // Compares the segment's box, so a slanted line that only passes near a corner may be
            // kept, but none that crosses keep is dropped. The comparisons are strict: a level
            // line with a box of height 0 counts as inside when it touches keep.
            const bool outside = seg.maxX() < keep.minX() || seg.minX() > keep.maxX() || seg.maxY() < keep.minY() ||
                                 seg.minY() > keep.maxY();
            if (outside) {
                moved = true;
            } else {
                // With keep ending at x = 105, a line from 200 to 300 is left out; if the next one
                // runs back from 300 to 50, the pen must first be set down at 300, or it would be
                // drawn from the last point added.
                if (moved) ctx.moveTo(at.x, at.y);
                moved = false;
                ctx.lineTo(e.p.x, e.p.y);
            }
            at = e.p;
            continue;
        }
        // A curve also starts from the pen's place, so it needs the same step back; a move sets
        // its own.
        if (moved && e.kind != Kind::Move) ctx.moveTo(at.x, at.y);
        moved = false;
        addElement(ctx, e);
        double x = 0, y = 0;
        // For these kinds p need not be the end (it is the centre of an arc, for one), so cairo is
        // asked where the pen now stands.
        cairo_get_current_point(ctx.cairo(), &x, &y);
        at = {x, y};
    }
}

// Judges by counting points, not by measuring: a move and one line make 2 points and enclose
// nothing, a second line makes 3 and counts even if they lie in a row. Kinds other than moves and
// lines count at once, a close included.
bool BezierPath::enclosesArea() const {
    int pointsInSubpath = 0;
    for (auto& e : elements_) {
        switch (e.kind) {
            case Kind::Move: pointsInSubpath = 1; break;
            case Kind::Line:
                if (++pointsInSubpath > 2) return true;
                break;
            default: return true;
        }
    }
    return false;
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
    // Saved and restored so that this path's width, cap, join and dash do not carry over to later
    // drawing. The return above comes before the save, which keeps the two paired.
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
