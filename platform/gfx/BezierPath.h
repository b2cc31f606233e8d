#pragma once
// A path of lines, arcs and curves in points, kept as a list of elements so that it can
// be replayed into any graphics context (a shape layer's path, drawing in drawRect).
#include <memory>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/GraphicsContext.h"

namespace pf {

class BezierPath {
public:
    static std::shared_ptr<BezierPath> bezierPath();
    static std::shared_ptr<BezierPath> bezierPathWithRect(Rect r);
    static std::shared_ptr<BezierPath> bezierPathWithOvalInRect(Rect r);
    static std::shared_ptr<BezierPath> bezierPathWithRoundedRect(Rect r, double cornerRadius);
    static std::shared_ptr<BezierPath> bezierPathWithArcCenter(Point center, double radius, double startAngle,
                                                               double endAngle, bool clockwise);

    void moveToPoint(Point p);
    void addLineToPoint(Point p);
    void addArcWithCenter(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    void addCurveToPoint(Point end, Point cp1, Point cp2);
    void addQuadCurveToPoint(Point end, Point cp);
    void closePath();
    void appendPath(const BezierPath& other);
    void removeAllPoints() { elements_.clear(); }
    bool isEmpty() const { return elements_.empty(); }
    Point currentPoint() const { return current_; }
    // The smallest rectangle holding every point of the path (control points included).
    Rect bounds() const;

    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double w) { lineWidth_ = w; }
    LineCap lineCapStyle() const { return cap_; }
    void setLineCapStyle(LineCap c) { cap_ = c; }
    LineJoin lineJoinStyle() const { return join_; }
    void setLineJoinStyle(LineJoin j) { join_ = j; }
    void setLineDash(const std::vector<double>& pattern, double phase) { dash_ = pattern; dashPhase_ = phase; }

    // Adds the path to the context's current path.
    void addToContext(GraphicsContext& ctx) const;
    // The same for a solid stroke, leaving out straight segments that lie wholly outside
    // the visible rectangle grown by outset (the stroke's reach): a long polyline costs
    // only what is in view.
    void addStrokeToContext(GraphicsContext& ctx, Rect visible, double outset) const;
    // False when every subpath is a single straight segment: filling paints nothing.
    bool enclosesArea() const;
    // Fill and stroke into the current context with its colours and this path's line settings.
    void fill() const;
    void stroke() const;

private:
    enum class Kind { Move, Line, Arc, Curve, Quad, Close, Rect, Oval, RoundedRect };
    struct Element {
        Kind kind;
        Point p, c1, c2;
        double radius = 0, start = 0, end = 0;
        bool clockwise = false;
        pf::Rect rect;
        Element(Kind k, Point p0 = {}, Point cp1 = {}, Point cp2 = {}, double r = 0, double s = 0, double e = 0,
                bool cw = false, pf::Rect rc = {})
            : kind(k), p(p0), c1(cp1), c2(cp2), radius(r), start(s), end(e), clockwise(cw), rect(rc) {}
    };
    void add(Element e);
    static void addElement(GraphicsContext& ctx, const Element& e);
    std::vector<Element> elements_;
    Point current_;
    double lineWidth_ = 1;
    LineCap cap_ = LineCap::Butt;
    LineJoin join_ = LineJoin::Miter;
    std::vector<double> dash_;
    double dashPhase_ = 0;
};

}  // namespace pf
