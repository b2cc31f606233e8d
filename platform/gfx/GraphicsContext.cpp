/*
 * Draws shapes, images and text into a cairo image surface, taking coordinates in points and
 * leaving the pixel scale to the surface. Path calls build up cairo's current path, and a fill,
 * stroke or clip then consumes it. Clip, transform, line settings and blend mode live in cairo's
 * state, while the two colours and the alpha live in state_, so saves and restores must move both
 * together. The colours reach cairo just before painting, because images, layers and text replace
 * its single source. A per-thread stack says which context is current.
 */
#include "platform/gfx/GraphicsContext.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/gfx/CairoPaths.h"
#include "platform/gfx/TextBox.h"
#include "platform/gfx/TextMeasure.h"

namespace pf {

namespace {

// The pointers do not own their contexts, and the last one is current. A context pushed on one
// thread is not current on another.
thread_local std::vector<GraphicsContext*> contextStack;

cairo_operator_t toOperator(BlendMode m) {
    switch (m) {
        case BlendMode::Normal: return CAIRO_OPERATOR_OVER;
        case BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
        case BlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
        case BlendMode::Overlay: return CAIRO_OPERATOR_OVERLAY;
        case BlendMode::Darken: return CAIRO_OPERATOR_DARKEN;
        case BlendMode::Lighten: return CAIRO_OPERATOR_LIGHTEN;
        case BlendMode::ColorDodge: return CAIRO_OPERATOR_COLOR_DODGE;
        case BlendMode::ColorBurn: return CAIRO_OPERATOR_COLOR_BURN;
        case BlendMode::SoftLight: return CAIRO_OPERATOR_SOFT_LIGHT;
        case BlendMode::HardLight: return CAIRO_OPERATOR_HARD_LIGHT;
        case BlendMode::Difference: return CAIRO_OPERATOR_DIFFERENCE;
        case BlendMode::Exclusion: return CAIRO_OPERATOR_EXCLUSION;
        case BlendMode::Hue: return CAIRO_OPERATOR_HSL_HUE;
        case BlendMode::Saturation: return CAIRO_OPERATOR_HSL_SATURATION;
        case BlendMode::Color: return CAIRO_OPERATOR_HSL_COLOR;
        case BlendMode::Luminosity: return CAIRO_OPERATOR_HSL_LUMINOSITY;
        case BlendMode::Clear: return CAIRO_OPERATOR_CLEAR;
        case BlendMode::Copy: return CAIRO_OPERATOR_SOURCE;
        // Cairo's IN, OUT, DEST_IN and DEST_ATOP are not bounded by the shape: they also change
        // pixels outside it, as far as the clip reaches. Narrow the clip first to limit their
        // effect.
        case BlendMode::SourceIn: return CAIRO_OPERATOR_IN;
        case BlendMode::SourceOut: return CAIRO_OPERATOR_OUT;
        case BlendMode::SourceAtop: return CAIRO_OPERATOR_ATOP;
        case BlendMode::DestinationOver: return CAIRO_OPERATOR_DEST_OVER;
        case BlendMode::DestinationIn: return CAIRO_OPERATOR_DEST_IN;
        case BlendMode::DestinationOut: return CAIRO_OPERATOR_DEST_OUT;
        case BlendMode::DestinationAtop: return CAIRO_OPERATOR_DEST_ATOP;
        case BlendMode::XOR: return CAIRO_OPERATOR_XOR;
        case BlendMode::PlusLighter: return CAIRO_OPERATOR_ADD;
    }
    // Reached only for a value outside the listed modes, which then paints as Normal.
    return CAIRO_OPERATOR_OVER;
}

// Maps the image's stored pixels (in points) onto its upright drawing space.
void applyOrientation(cairo_t* cr, Image::Orientation o, Size upright) {
    // These are the upright sizes, so for the quarter turns W is the stored height and H the
    // stored width.
    double W = upright.width, H = upright.height;
    using O = Image::Orientation;
    // Cairo applies the latest transform to coordinates first, so the mirror set here acts on the
    // result of the rotation set below. Swapping the two switches would change the mirrored
    // quarter turns.
    switch (o) {
        case O::UpMirrored: cairo_translate(cr, W, 0); cairo_scale(cr, -1, 1); break;
        case O::DownMirrored: cairo_translate(cr, 0, H); cairo_scale(cr, 1, -1); break;
        case O::LeftMirrored:
        case O::RightMirrored: cairo_translate(cr, W, 0); cairo_scale(cr, -1, 1); break;
        default: break;
    }
    switch (o) {
        case O::Down: cairo_translate(cr, W, H); cairo_rotate(cr, M_PI); break;
        case O::Left:
        // A stored point (x, y) lands on (y, H - x): the stored top left corner goes to the bottom
        // left, and the translation brings the turned image back into positive coordinates.
        case O::LeftMirrored: cairo_translate(cr, 0, H); cairo_rotate(cr, -M_PI / 2); break;
        case O::Right:
        case O::RightMirrored: cairo_translate(cr, W, 0); cairo_rotate(cr, M_PI / 2); break;
        default: break;
    }
}

// Paints the pixel rectangle src (in image pixels) of surface into dst (user space).
// Tiling repeats the source at its own size instead of stretching it.
void paintSlice(cairo_t* cr, cairo_surface_t* surface, double imageScale, Rect src, Rect dst, bool tile,
                double alpha) {
    // This also keeps the divisions by the destination size below from dividing by zero.
    if (src.isEmpty() || dst.isEmpty()) return;
    // Sampling from a surface cut to the slice keeps padding and repeating inside it, so pixels of
    // the neighbouring slices do not bleed in.
    cairo_surface_t* sub = cairo_surface_create_for_rectangle(surface, src.x(), src.y(), src.width(), src.height());
    cairo_pattern_t* p = cairo_pattern_create_for_surface(sub);
    cairo_matrix_t m;
    if (tile) {
        // A pattern matrix leads from user space to the source, the reverse of a drawing
        // transform. With dst.x 20 and an image scale of 2, user x 25 reads source pixel (25 - 20)
        // * 2 = 10.
        cairo_matrix_init_scale(&m, imageScale, imageScale);
        cairo_matrix_translate(&m, -dst.x(), -dst.y());
        cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    } else {
        // One source pixel stretched over 50 points gives a factor of 0.02, so the whole width
        // still reads that one pixel.
        cairo_matrix_init_scale(&m, src.width() / dst.width(), src.height() / dst.height());
        cairo_matrix_translate(&m, -dst.x(), -dst.y());
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    }
    cairo_pattern_set_matrix(p, &m);
    cairo_save(cr);
    cairo_rectangle(cr, dst.x(), dst.y(), dst.width(), dst.height());
    cairo_clip(cr);
    cairo_set_source(cr, p);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
    cairo_surface_destroy(sub);
}

}  // namespace

GraphicsContext::GraphicsContext(Size sizeInPoints, bool opaque, double scale)
    : size_(sizeInPoints), scale_(scale > 0 ? scale : 1), opaque_(opaque) {
    // Rounding up keeps a partly covered last pixel. The small allowance stops floating-point
    // excess from adding one: 30.000000000000004 gives 30, but 30.2 gives 31.
    int w = std::max(0, int(std::ceil(size_.width * scale_ - 1e-9)));
    int h = std::max(0, int(std::ceil(size_.height * scale_ - 1e-9)));
    surface_ = newImageSurface(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
    // From here on user units are points: a 10 by 10 context at scale 2 has 20 by 20 pixels. This
    // scale is applied after the transform, so ctm() does not include it.
    cairo_surface_set_device_scale(surface_, scale_, scale_);
    cr_ = cairo_create(surface_);
    cairo_set_line_width(cr_, 1.0);
}

GraphicsContext::~GraphicsContext() {
    // The same context may have been pushed more than once, so the whole stack is searched and no
    // entry is left pointing at a destroyed object.
    for (auto it = contextStack.begin(); it != contextStack.end();)
        it = *it == this ? contextStack.erase(it) : it + 1;
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void GraphicsContext::saveGState() {
    cairo_save(cr_);
    saved_.push_back(state_);
}

void GraphicsContext::restoreGState() {
    // An unmatched restore is ignored. Passed on, it would put the cairo context into an error
    // state in which later drawing does nothing.
    if (saved_.empty()) return;
    cairo_restore(cr_);
    state_ = saved_.back();
    saved_.pop_back();
}

// Each new transform acts on coordinates before those already set: translate(10, 0) followed by
// scale(2, 2) puts x = 1 at 12.
void GraphicsContext::translate(double tx, double ty) { cairo_translate(cr_, tx, ty); }
// Both factors must be nonzero, because cairo treats a matrix that cannot be inverted as an error.
void GraphicsContext::scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }
void GraphicsContext::rotate(double radians) { cairo_rotate(cr_, radians); }

void GraphicsContext::concat(const AffineTransform& t) {
    cairo_matrix_t m;
    // Cairo's order xx, yx, xy, yy, x0, y0 matches a, b, c, d, tx, ty, and ctm() reads the fields
    // back in the same order.
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr_, &m);
}

AffineTransform GraphicsContext::ctm() const {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

void GraphicsContext::setFillColor(Color c) { state_.fill = c; }
void GraphicsContext::setStrokeColor(Color c) { state_.stroke = c; }
void GraphicsContext::setAlpha(double alpha) { state_.alpha = std::clamp(alpha, 0.0, 1.0); }
// The width is measured under the transform in force when the path is stroked, not the one in
// force here.
void GraphicsContext::setLineWidth(double width) { cairo_set_line_width(cr_, std::max(0.0, width)); }

void GraphicsContext::setLineDash(double phase, const std::vector<double>& lengths) {
    // An empty list or one without a positive length means a solid line, since cairo rejects a
    // dash array of zeros. A single length such as 4 gives 4 on and 4 off.
    bool any = false;
    for (double l : lengths) any = any || l > 0;
    if (!any)
        cairo_set_dash(cr_, nullptr, 0, 0);
    else
        cairo_set_dash(cr_, lengths.data(), int(lengths.size()), phase);
}

void GraphicsContext::setLineCap(LineCap cap) {
    cairo_set_line_cap(cr_, cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                            : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                     : CAIRO_LINE_CAP_BUTT);
}

void GraphicsContext::setLineJoin(LineJoin join) {
    cairo_set_line_join(cr_, join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                             : join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                       : CAIRO_LINE_JOIN_MITER);
}

void GraphicsContext::setBlendMode(BlendMode mode) {
    cairo_set_operator(cr_, toOperator(mode));
}

void GraphicsContext::beginPath() { cairo_new_path(cr_); }
void GraphicsContext::moveTo(double x, double y) { cairo_move_to(cr_, x, y); }

void GraphicsContext::lineTo(double x, double y) {
    if (cairo_has_current_point(cr_))
        cairo_line_to(cr_, x, y);
    else
        cairo_move_to(cr_, x, y);
}

void GraphicsContext::addArc(double cx, double cy, double radius, double startAngle, double endAngle,
                             bool clockwise) {
    // A true flag runs the angles downwards, which looks counter-clockwise where y grows
    // downwards. From 0 to pi/2 that covers three quarters of the circle, while false covers one
    // quarter. An existing current point is joined to the start of the arc by a line.
    if (clockwise)
        cairo_arc_negative(cr_, cx, cy, radius, startAngle, endAngle);
    else
        cairo_arc(cr_, cx, cy, radius, startAngle, endAngle);
}

// Rounds the corner at (x1, y1) between the line from the current point and the line towards (x2,
// y2). The path ends where the arc touches the second line, not at (x2, y2).
void GraphicsContext::addArcToPoint(double x1, double y1, double x2, double y2, double radius) {
    if (!cairo_has_current_point(cr_)) cairo_move_to(cr_, x1, y1);
    double x0, y0;
    cairo_get_current_point(cr_, &x0, &y0);
    double ax = x0 - x1, ay = y0 - y1, bx = x2 - x1, by = y2 - y1;
    double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    double cross = ax * by - ay * bx;
    // With no radius, a leg of no length or both legs on one line there is no corner to round, and
    // the tangent arithmetic below would divide by zero or run to infinity.
    if (radius <= 0 || la == 0 || lb == 0 || std::fabs(cross) < 1e-12) {
        cairo_line_to(cr_, x1, y1);
        return;
    }
    ax /= la, ay /= la, bx /= lb, by /= lb;
    // Theta is the angle between the legs. Rounding can push the dot product slightly past 1, for
    // which acos would give NaN, hence the clamp.
    double theta = std::acos(std::clamp(ax * bx + ay * by, -1.0, 1.0));
    // The tangent points lie this far from the corner along each leg, and the centre lies cd away
    // along the bisector. For a right angle and radius 10 these are 10 and about 14.14.
    double dist = radius / std::tan(theta / 2);
    double t1x = x1 + ax * dist, t1y = y1 + ay * dist, t2x = x1 + bx * dist, t2y = y1 + by * dist;
    double mx = ax + bx, my = ay + by, ml = std::hypot(mx, my);
    double cd = radius / std::sin(theta / 2);
    double cx = x1 + mx / ml * cd, cy = y1 + my / ml * cd;
    double a1 = std::atan2(t1y - cy, t1x - cx), a2 = std::atan2(t2y - cy, t2x - cx);
    cairo_line_to(cr_, t1x, t1y);
    // The sign of the cross product picks the direction that takes the short way round. From (0,
    // 0) by corner (100, 0) to (100, 100) with radius 10 it is negative, and the arc about (90,
    // 10) runs from -90 to 0 degrees.
    if (cross < 0)
        cairo_arc(cr_, cx, cy, radius, a1, a2);
    else
        cairo_arc_negative(cr_, cx, cy, radius, a1, a2);
}

void GraphicsContext::addCurveTo(double cp1x, double cp1y, double cp2x, double cp2y, double x, double y) {
    if (!cairo_has_current_point(cr_)) cairo_move_to(cr_, cp1x, cp1y);
    cairo_curve_to(cr_, cp1x, cp1y, cp2x, cp2y, x, y);
}

void GraphicsContext::addQuadCurveTo(double cpx, double cpy, double x, double y) {
    if (!cairo_has_current_point(cr_)) cairo_move_to(cr_, cpx, cpy);
    double x0, y0;
    cairo_get_current_point(cr_, &x0, &y0);
    // A quadratic curve equals a cubic whose control points lie two thirds of the way from each
    // end to the single control point. In one dimension, 0 to 60 with control 30 gives 20 and 40.
    cairo_curve_to(cr_, x0 + 2.0 / 3 * (cpx - x0), y0 + 2.0 / 3 * (cpy - y0), x + 2.0 / 3 * (cpx - x),
                   y + 2.0 / 3 * (cpy - y), x, y);
}

void GraphicsContext::addRect(Rect r) { cairo_rectangle(cr_, r.x(), r.y(), r.width(), r.height()); }

void GraphicsContext::addRoundedRect(Rect r, double radius) {
    double x = r.minX(), y = r.minY(), w = std::fabs(r.width()), h = std::fabs(r.height());
    // Meets the limit addRoundedRectPath sets for its caller: a 100 by 40 rectangle with radius 50
    // gets 20 and becomes a pill.
    radius = std::clamp(radius, 0.0, std::min(w, h) / 2);
    if (radius <= 0) {
        addRect(Rect(x, y, w, h));
        return;
    }
    addRoundedRectPath(cr_, x, y, w, h, radius);
}

void GraphicsContext::addEllipse(Rect r) {
    if (r.isEmpty()) return;
    cairo_matrix_t saved;
    cairo_get_matrix(cr_, &saved);
    // Without a new sub-path a line would join the current point to the start of the arc.
    cairo_new_sub_path(cr_);
    cairo_translate(cr_, r.midX(), r.midY());
    cairo_scale(cr_, r.width() / 2, r.height() / 2);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    // The points already laid keep their place when the matrix changes. Putting it back before a
    // stroke keeps the line width even instead of stretched with the ellipse.
    cairo_set_matrix(cr_, &saved);
    cairo_close_path(cr_);
}

void GraphicsContext::closePath() { cairo_close_path(cr_); }

bool GraphicsContext::isPathEmpty() const {
    // Cairo hands out a copy of the whole path, so the cost grows with its length and the copy
    // must be freed here.
    cairo_path_t* p = cairo_copy_path(cr_);
    bool empty = p->num_data == 0;
    cairo_path_destroy(p);
    return empty;
}

void GraphicsContext::applyFill() {
    const Color& c = state_.fill;
    // The two alphas multiply: a colour at 0.5 under a context alpha of 0.5 paints at 0.25.
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a * state_.alpha);
}

void GraphicsContext::applyStroke() {
    const Color& c = state_.stroke;
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a * state_.alpha);
}

void GraphicsContext::fillPath() {
    applyFill();
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    // Filling clears the path, as stroking does, so painting both means building the path twice.
    cairo_fill(cr_);
}

void GraphicsContext::eoFillPath() {
    applyFill();
    // With even-odd, a rectangle nested in another leaves a hole whichever way the two run. The
    // winding rule leaves one only when they run in opposite directions.
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr_);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
}

void GraphicsContext::strokePath() {
    applyStroke();
    cairo_stroke(cr_);
}

void GraphicsContext::fillRect(Rect r) {
    // A path under construction is discarded here, as it is by the other rectangle and ellipse
    // painting calls.
    cairo_new_path(cr_);
    addRect(r);
    fillPath();
}

void GraphicsContext::strokeRect(Rect r) {
    cairo_new_path(cr_);
    addRect(r);
    strokePath();
}

void GraphicsContext::fillEllipse(Rect r) {
    cairo_new_path(cr_);
    addEllipse(r);
    fillPath();
}

void GraphicsContext::strokeEllipse(Rect r) {
    cairo_new_path(cr_);
    addEllipse(r);
    strokePath();
}

void GraphicsContext::clearRect(Rect r) {
    cairo_save(cr_);
    cairo_new_path(cr_);
    addRect(r);
    // Clearing ignores the colours, alpha and blend mode in force. The surrounding save brings the
    // blend mode back.
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void GraphicsContext::clip() {
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    // The new clip is intersected with the old one, so it can only shrink. To widen it again, save
    // the state beforehand and restore it.
    cairo_clip(cr_);
}

void GraphicsContext::clipToRect(Rect r) {
    cairo_new_path(cr_);
    addRect(r);
    cairo_clip(cr_);
}

// Collects drawing in a separate group so that it is faded once as a whole: two overlapping shapes
// under alpha 0.5 show no darker overlap. Saves made inside the layer must be restored before it
// ends, because the end reads the top saved entry.
void GraphicsContext::beginTransparencyLayer() {
    saveGState();
    cairo_push_group(cr_);
    // Inside the layer drawing is plain; alpha and blend apply when it is composited.
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    saved_.back().alpha = state_.alpha;
    state_.alpha = 1;
    ++layers_;
}

void GraphicsContext::endTransparencyLayer() {
    if (layers_ == 0) return;
    --layers_;
    // The layer is taken as a pattern before the state is restored: restoring would
    // otherwise put back the source that was current before the layer began.
    cairo_pattern_t* layer = cairo_pop_group(cr_);
    // Read before the restore, which removes this entry. The restore also brings back the clip and
    // blend mode under which the layer is painted.
    double alpha = saved_.back().alpha;
    restoreGState();
    cairo_save(cr_);
    cairo_set_source(cr_, layer);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
    cairo_pattern_destroy(layer);
}

void GraphicsContext::drawImage(const Image& image, Rect r) {
    if (r.isEmpty() || image.pixelWidth() <= 0 || image.pixelHeight() <= 0) return;
    cairo_surface_t* s = image.cairoSurface();
    cairo_surface_flush(s);
    double is = image.scale();
    double alpha = state_.alpha;
    if (!image.isResizable()) {
        Size upright = image.size();
        cairo_save(cr_);
        cairo_rectangle(cr_, r.x(), r.y(), r.width(), r.height());
        cairo_clip(cr_);
        // Read from the last call backwards, the transforms turn stored pixels into points, turn
        // them upright, stretch them to the target size and move them to r. A 200-pixel image at
        // scale 2 drawn 50 points wide uses 1/2 and then 50/100, so a pixel covers 0.25 points.
        cairo_translate(cr_, r.x(), r.y());
        cairo_scale(cr_, r.width() / upright.width, r.height() / upright.height);
        applyOrientation(cr_, image.imageOrientation(), upright);
        cairo_scale(cr_, 1 / is, 1 / is);
        cairo_set_source_surface(cr_, s, 0, 0);
        // Padding keeps the filtered edges from fading into transparency, and the clip set above
        // confines the padded paint to r. The mode belongs to the pattern, so it must follow the
        // call that creates it.
        cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
        cairo_paint_with_alpha(cr_, alpha);
        cairo_restore(cr_);
        return;
    }
    // Nine slices: corners keep their size, edges and middle stretch or tile.
    EdgeInsets caps = image.capInsets();
    double pw = image.pixelWidth(), ph = image.pixelHeight();
    double w = pw / is, h = ph / is;
    // The left cap is served first and the right one gets what remains: for a width of 20, caps of
    // 15 and 10 become 15 and 5. Top and bottom work alike.
    double L = std::clamp(caps.left, 0.0, w), R = std::clamp(caps.right, 0.0, w - L);
    double T = std::clamp(caps.top, 0.0, h), B = std::clamp(caps.bottom, 0.0, h - T);
    // Caps larger than the destination shrink in proportion.
    double fx = L + R > r.width() ? r.width() / (L + R) : 1.0;
    double fy = T + B > r.height() ? r.height() / (T + B) : 1.0;
    // Only the destination caps shrink, so corners are scaled down, not cropped. Caps of 10 and 10
    // in a width of 10 are drawn 5 wide each, with no middle.
    double dl = L * fx, dr = R * fx, dt = T * fy, db = B * fy;
    // Source columns and rows in pixels; a middle of nothing stretches the pixel row
    // or column at the cap boundary.
    auto middle = [](double a, double b, double total) {
        double lo = a, hi = total - b;
        if (hi - lo >= 1) return std::make_pair(lo, hi);
        // Caps of 5 and 5 in 10 pixels leave no middle, so pixel 5 to 6 is used. A cap covering
        // all 10 is held to the last pixel, 9 to 10.
        lo = std::clamp(std::floor(a), 0.0, total - 1);
        return std::make_pair(lo, lo + 1);
    };
    auto [mx0, mx1] = middle(L * is, R * is, pw);
    auto [my0, my1] = middle(T * is, B * is, ph);
    double sw[3] = {L * is, mx1 - mx0, R * is};
    double sxs[3] = {0, mx0, pw - R * is};
    double sys[3] = {0, my0, ph - B * is};
    double sh[3] = {T * is, my1 - my0, B * is};
    // Slice edges on whole device pixels: two slices meeting inside a pixel each cover part
    // of it, and their partial coverages composited over each other leave a faint seam.
    auto snap = [this](double x, double y, bool horizontal) {
        // The point goes through the current transform, one coordinate is rounded, and it comes
        // back: 10.4 becomes 10 in an untransformed context at scale 1.
        double dx = x, dy = y;
        cairo_user_to_device(cr_, &dx, &dy);
        (horizontal ? dx : dy) = std::round(horizontal ? dx : dy);
        cairo_device_to_user(cr_, &dx, &dy);
        return horizontal ? dx : dy;
    };
    // Neighbouring slices take their common border from the same entry, so rounding opens no gap
    // and causes no overlap between them.
    const double xs[4] = {snap(r.x(), r.y(), true), snap(r.x() + dl, r.y(), true), snap(r.maxX() - dr, r.y(), true),
                          snap(r.maxX(), r.y(), true)};
    const double ys[4] = {snap(r.x(), r.y(), false), snap(r.x(), r.y() + dt, false),
                          snap(r.x(), r.maxY() - db, false), snap(r.x(), r.maxY(), false)};
    double dxs[3] = {xs[0], xs[1], xs[2]};
    double dw[3] = {xs[1] - xs[0], xs[2] - xs[1], xs[3] - xs[2]};
    double dys[3] = {ys[0], ys[1], ys[2]};
    double dh[3] = {ys[1] - ys[0], ys[2] - ys[1], ys[3] - ys[2]};
    bool tile = image.resizingMode() == Image::ResizingMode::Tile;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Corners are stretched to their snapped size even when tiling, and slices without an
            // area are skipped by paintSlice.
            paintSlice(cr_, s, is, Rect(sxs[i], sys[j], sw[i], sh[j]), Rect(dxs[i], dys[j], dw[i], dh[j]),
                       tile && (i == 1 || j == 1), alpha);
        }
}

TextLayout::Options textBoxOptions(Rect box, TextAlignment alignment, LineBreakMode mode, int numberOfLines) {
    TextLayout::Options o;
    o.width = box.width();
    o.height = box.height();
    // Zero stands for no line limit, and negative counts are treated the same way.
    o.numberOfLines = std::max(0, numberOfLines);
    o.mode = mode;
    o.alignment = alignment;
    return o;
}

Size GraphicsContext::drawAttributedText(const AttributedString& text, Rect r, const Font& defaultFont,
                                         Color defaultColor, TextAlignment alignment, LineBreakMode mode,
                                         int numberOfLines) {
    TextLayout layout(cr_, text, defaultFont, textBoxOptions(r, alignment, mode, numberOfLines));
    PangoLayout* pl = layout.pango();
    // Without a layout width Pango has no box to align in, so the loop below places each line from
    // the width of r.
    bool layoutAligns = pango_layout_get_width(pl) > 0;

    // Only whole lines are drawn: those within the line limit whose bottom fits the box
    // (the first line always, as a label shows it even when the box is too low).
    if (state_.alpha < 1) cairo_push_group(cr_);
    // Runs with a colour of their own override this source. That is why the context alpha is
    // applied to the finished group and not multiplied into the default colour.
    cairo_set_source_rgba(cr_, defaultColor.r, defaultColor.g, defaultColor.b, defaultColor.a);
    double drawnWidth = 0, drawnHeight = 0;
    int index = 0;
    PangoLayoutIter* it = pango_layout_get_iter(pl);
    do {
        int y0 = 0, y1 = 0;
        pango_layout_iter_get_line_yrange(it, &y0, &y1);
        double bottom = y1 / double(PANGO_SCALE);
        // In a box 30 high with lines of 20, the second line would end at 40 and is left out, so
        // the returned height is 20. A box height of zero sets no limit.
        if (index > 0 && ((numberOfLines > 0 && index >= numberOfLines) ||
                          (r.height() > 0 && bottom > r.height() + 1e-6)))
            break;
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        double lineWidth = logical.width / double(PANGO_SCALE);
        double x = logical.x / double(PANGO_SCALE);
        if (!layoutAligns) {
            // A line wider than the box hangs over on both sides when centred: 120 in a box of 100
            // starts at -10.
            if (layout.alignment() == TextAlignment::Center)
                x = (r.width() - lineWidth) / 2;
            else if (layout.alignment() == TextAlignment::Right)
                x = r.width() - lineWidth;
            else
                x = 0;
        }
        double baseline = pango_layout_iter_get_baseline(it) / double(PANGO_SCALE);
        cairo_save(cr_);
        if (layout.lineBreakMode() == LineBreakMode::Clip && r.width() > 0) {
            // The clip reaches at least to the bottom of the line, so a first line taller than the
            // box is cut at the sides only.
            cairo_rectangle(cr_, r.x(), r.y(), r.width(), std::max(bottom, r.height()));
            cairo_clip(cr_);
        }
        cairo_move_to(cr_, r.x() + x, r.y() + baseline);
        pango_cairo_show_layout_line(cr_, pango_layout_iter_get_line_readonly(it));
        cairo_restore(cr_);
        drawnWidth = std::max(drawnWidth, lineWidth);
        drawnHeight = bottom;
        ++index;
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    // Placing the lines left a current point behind, which would otherwise join the caller's next
    // path.
    cairo_new_path(cr_);
    if (state_.alpha < 1) {
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, state_.alpha);
    }
    return {drawnWidth, drawnHeight};
}

Size GraphicsContext::drawText(const std::string& text, Rect r, const Font& font, Color color,
                               TextAlignment alignment, LineBreakMode mode, int numberOfLines) {
    return drawAttributedText(AttributedString(text), r, font, color, alignment, mode, numberOfLines);
}

Size GraphicsContext::drawTextAtPoint(const std::string& text, Point p, const Font& font, Color color) {
    // A box without width or height switches off the clipping and the height limit, and zero lines
    // means no line limit.
    return drawAttributedText(AttributedString(text), Rect(p.x, p.y, 0, 0), font, color, TextAlignment::Left,
                              LineBreakMode::Clip, 0);
}

// Takes a snapshot that later drawing does not change. Content of a transparency layer that is
// still open is absent, because it sits in the group until the layer ends.
std::shared_ptr<Image> GraphicsContext::makeImage() const {
    cairo_surface_flush(surface_);
    int w = cairo_image_surface_get_width(surface_), h = cairo_image_surface_get_height(surface_);
    cairo_surface_t* copy = newImageSurface(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    cairo_surface_flush(copy);
    const unsigned char* src = cairo_image_surface_get_data(surface_);
    unsigned char* dst = cairo_image_surface_get_data(copy);
    int ss = cairo_image_surface_get_stride(surface_), ds = cairo_image_surface_get_stride(copy);
    for (int y = 0; y < h; ++y) {
        // Both formats use four bytes a pixel, but the strides may differ, so rows are copied one
        // at a time.
        std::memcpy(dst + y * ds, src + y * ss, std::size_t(w) * 4);
        if (opaque_)
            for (int x = 0; x < w; ++x) dst[y * ds + x * 4 + 3] = 0xFF;  // RGB24 leaves the top byte unset
    }
    // Cairo must be told that the pixels were written directly, or it may go on using what it
    // cached before.
    cairo_surface_mark_dirty(copy);
    auto img = Image::fromSurface(copy, scale_);
    cairo_surface_destroy(copy);
    return img;
}

bool GraphicsContext::writePng(const std::string& path) const {
    auto img = makeImage();
    if (!img) return false;
    auto data = img->pngData();
    if (!data) return false;
    // The file is opened only once the encoded data exists, so a failed encoding leaves an
    // existing file untouched.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(data->data()), std::streamsize(data->size()));
    return bool(out);
}

GraphicsContext* GraphicsContext::current() { return contextStack.empty() ? nullptr : contextStack.back(); }

void GraphicsContext::push(GraphicsContext* context) {
    // Null is not pushed, so such a call must not be paired with a pop, which would remove another
    // context.
    if (context) contextStack.push_back(context);
}

void GraphicsContext::pop() {
    if (!contextStack.empty()) contextStack.pop_back();
}

ImageContext::ImageContext(Size size, bool opaque, double scale) : ctx_(size, opaque, scale) {
    // The stack holds the address of the member, so this object has to stay in place while it is
    // current. When it is destroyed, the context below it on the stack becomes current again.
    GraphicsContext::push(&ctx_);
}

ImageContext::~ImageContext() {
    // The destroyed context takes itself off the stack.
}

}  // namespace pf
