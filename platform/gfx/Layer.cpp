/*
 * Keeps a tree of layers, times the animations attached to them and paints the tree through cairo.
 * A parent holds its sublayers by shared pointer while each sublayer points back with a plain
 * pointer, so insertion, removal and destruction must keep both sides in step. Painting a sublayer
 * moves the origin to its frame, lays down its shadow, then its content, which in turn paints its
 * own sublayers. Shape layers add a filled and stroked path on top of that content. Animations
 * here are only stored and timed: a main run loop timer marks the end and reports it through
 * didStop.
 */
#include "platform/gfx/Layer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/RunLoop.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"

namespace pf {

std::shared_ptr<LayerAnimation> LayerAnimation::animationWithKeyPath(std::string keyPath) {
    auto a = std::make_shared<LayerAnimation>();
    a->keyPath = std::move(keyPath);
    return a;
}

// Infinite repeats give infinity, which addAnimation takes as "no end timer". A repeat count below
// 1 counts as 1. For example, duration 2 with autoreverses and repeatCount 3 gives 2 * 2 * 3 = 12.
double LayerAnimation::totalDuration() const {
    if (std::isinf(repeatCount)) return std::numeric_limits<double>::infinity();
    double once = duration * (autoreverses ? 2 : 1);
    return once * std::max(1.0, repeatCount);
}

Layer::Layer() = default;

Layer::~Layer() {
    *alive_ = false;
    // The timers capture this layer, so they are cancelled with it; didStop is not called for
    // animations cut off this way.
    for (auto& [key, r] : animations_)
        if (r.timer) RunLoop::main().cancel(r.timer);
    // A sublayer can outlive its parent when someone else holds it, so its back pointer must not
    // be left dangling.
    for (auto& s : sublayers_) s->superlayer_ = nullptr;
}

// A layer with an owner takes its frame from there; frame_ counts only for a layer without one.
Rect Layer::frame() const {
    if (owner_) return owner_->layerOwnerFrame();
    return frame_;
}

// With width 100, moving the anchor from x 0.5 to x 0 shifts the frame right by 50: the anchor's
// place, x + 0.5 * 100, stays where it was.
void Layer::setAnchorPoint(Point p) {
    // A sublayer keeps its position (the anchor's place), so its frame shifts; a view's
    // layer gets its frame from the view, which reads the anchor.
    if (!owner_)
        frame_ = frame_.offsetBy((anchorPoint_.x - p.x) * frame_.width(), (anchorPoint_.y - p.y) * frame_.height());
    anchorPoint_ = p;
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) { insertSublayer(std::move(layer), sublayers_.size()); }

void Layer::insertSublayer(std::shared_ptr<Layer> layer, std::size_t index) {
    if (!layer || layer.get() == this) return;
    auto keep = layer;
    // Detaching comes before the index is clamped, since the layer may already be in this very
    // list. Moving the first of three sublayers to index 3 leaves two after the removal, so it
    // goes in at 2, the end.
    layer->removeFromSuperlayer();
    sublayers_.insert(sublayers_.begin() + std::ptrdiff_t(std::min(index, sublayers_.size())), keep);
    keep->superlayer_ = this;
}

void Layer::removeFromSuperlayer() {
    if (!superlayer_) return;
    auto& list = superlayer_->sublayers_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& l) { return l.get() == this; });
    // Cleared before the erase, because the erase may drop the last reference and destroy this
    // object.
    superlayer_ = nullptr;
    if (it != list.end()) list.erase(it);  // may release this layer: nothing after
}

// The callback runs last and may add or remove animations, so callers first move the entry out of
// animations_ and pass their own copy.
void Layer::stopAnimation(Running& r, bool finished) {
    if (r.timer) RunLoop::main().cancel(r.timer);
    r.timer = 0;
    if (r.animation && r.animation->didStop) r.animation->didStop(finished);
}

// An animation already under the key is replaced and told didStop(false). One that repeats forever
// gets no timer and stays until it is removed.
void Layer::addAnimation(std::shared_ptr<LayerAnimation> animation, const std::string& key) {
    if (!animation) return;
    removeAnimationForKey(key);
    Running r{animation, 0};
    double total = animation->totalDuration();
    if (!std::isinf(total)) {
        std::weak_ptr<bool> alive = alive_;
        LayerAnimation* raw = animation.get();
        // A negative beginTime counts as 0; beginTime 0.5 and a total of 2 fire after 2.5.
        r.timer = RunLoop::main().postAfter(std::max(0.0, animation->beginTime) + total, [this, alive, key, raw] {
            if (alive.expired()) return;
            // Matching the pointer as well as the key keeps the timer from ending a different
            // animation stored under the same key. The raw pointer is only compared, never
            // followed.
            auto it = std::find_if(animations_.begin(), animations_.end(),
                                   [&](auto& e) { return e.first == key && e.second.animation.get() == raw; });
            if (it == animations_.end()) return;
            // This reference keeps the animation alive for didStop after the erase below.
            auto anim = it->second.animation;
            it->second.timer = 0;
            // An entry that stays in the list after its end is marked, so that removing it later
            // does not report a second stop.
            it->second.done = true;
            if (anim->removedOnCompletion) animations_.erase(it);
            if (anim->didStop) anim->didStop(true);
        });
    }
    animations_.emplace_back(key, std::move(r));
}

// Also finds an animation that has finished but was kept because removedOnCompletion is false.
std::shared_ptr<LayerAnimation> Layer::animationForKey(const std::string& key) const {
    for (auto& [k, r] : animations_)
        if (k == key) return r.animation;
    return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    for (auto& [k, r] : animations_) keys.push_back(k);
    return keys;
}

void Layer::removeAnimationForKey(const std::string& key) {
    auto it = std::find_if(animations_.begin(), animations_.end(), [&](auto& e) { return e.first == key; });
    if (it == animations_.end()) return;
    Running r = std::move(it->second);
    animations_.erase(it);
    if (!r.done) stopAnimation(r, false);
}

void Layer::removeAllAnimations() {
    // The list is emptied before any callback runs, so an animation added from didStop goes into
    // the fresh list and survives this call.
    auto all = std::move(animations_);
    animations_.clear();
    for (auto& [k, r] : all)
        if (!r.done) stopAnimation(r, false);
}

void Layer::renderBackground(GraphicsContext& ctx, Rect b) const {
    if (!backgroundColor_ || backgroundColor_->a <= 0) return;
    ctx.saveGState();
    ctx.setFillColor(*backgroundColor_);
    ctx.beginPath();
    ctx.addRoundedRect(b, cornerRadius_);  // a plain rectangle at radius 0
    ctx.fillPath();
    ctx.restoreGState();
}

// Draws the caster into an offscreen group, blurs it and uses the result as a mask for the shadow
// colour. Shadow alpha is the colour's alpha times the opacity capped at 1: 0.5 and 0.4 give 0.2.
void Layer::renderShadow(GraphicsContext& ctx, Rect b,
                         const std::function<void(GraphicsContext&)>& drawBody) const {
    if (shadowOpacity_ <= 0) return;
    const Color sc = shadowColor_.value_or(Color::black());
    const double alpha = sc.a * std::min(1.0, shadowOpacity_);
    if (alpha <= 0) return;
    const bool filled = backgroundColor_ && backgroundColor_->a > 0;
    const double sigma = std::max(0.0, shadowRadius_);
    // The blur spreads about three sigmas; the shape is drawn only that far around.
    const double pad = std::ceil(3 * sigma) + 1;
    Rect area = shadowPath_ ? shadowPath_->bounds() : b;
    cairo_t* cr = ctx.cairo();

    ctx.saveGState();
    ctx.translate(shadowOffset_.width, shadowOffset_.height);
    // Clipping after the translation lets the clip follow the shadow's offset, and it bounds the
    // area the group covers. A sigma of 4 gives a margin of 13.
    ctx.clipToRect(area.insetBy(-pad, -pad));
    cairo_push_group(cr);
    ctx.saveGState();
    // A shadow path wins over everything; a filled background casts its rounded rectangle. Only a
    // layer with a clear background draws its real content here, which means that content is
    // rendered twice.
    if (shadowPath_ || filled || !drawBody) {
        ctx.setFillColor(Color::black());
        ctx.beginPath();
        if (shadowPath_) shadowPath_->addToContext(ctx);
        else ctx.addRoundedRect(b, cornerRadius_);
        ctx.fillPath();
    } else {
        drawBody(ctx);
    }
    ctx.restoreGState();
    cairo_pattern_t* shape = cairo_pop_group(cr);

    // Only the shape's coverage counts: blur it in device pixels and paint the shadow
    // colour through it, with the group's own placement.
    cairo_pattern_t* mask = shape;
    cairo_surface_t* surface = nullptr;
    std::shared_ptr<Image> soft;
    // The surface is borrowed from the pattern, so it is not released here and shape must live
    // until the mask is painted.
    if (sigma > 0 && cairo_pattern_get_surface(shape, &surface) == CAIRO_STATUS_SUCCESS) {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        double dsx = 1, dsy = 1, dox = 0, doy = 0;
        cairo_surface_get_device_scale(surface, &dsx, &dsy);
        cairo_surface_get_device_offset(surface, &dox, &doy);
        // The root of the determinant is the mean scale of the transform: at a uniform scale of 2
        // and device scale 1, a sigma of 4 becomes 8 pixels.
        const double pixelsPerUnit = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx)) * dsx;
        auto hard = Image::fromSurface(surface);
        // If no blurred picture results, mask still points to shape and the shadow is painted with
        // a hard edge.
        soft = hard ? hard->blurred(sigma * pixelsPerUnit) : nullptr;
        if (soft) {
            // Device scale, offset and pattern matrix are copied from the group, so the blurred
            // pixels land exactly where the unblurred ones would.
            cairo_surface_set_device_scale(soft->cairoSurface(), dsx, dsy);
            cairo_surface_set_device_offset(soft->cairoSurface(), dox, doy);
            mask = cairo_pattern_create_for_surface(soft->cairoSurface());
            cairo_matrix_t pm;
            cairo_pattern_get_matrix(shape, &pm);
            cairo_pattern_set_matrix(mask, &pm);
        }
    }
    cairo_set_source_rgba(cr, sc.r, sc.g, sc.b, alpha);
    cairo_mask(cr, mask);
    // Without a blur both names refer to one pattern, which must be released only once.
    if (mask != shape) cairo_pattern_destroy(mask);
    cairo_pattern_destroy(shape);
    ctx.restoreGState();
}

void Layer::renderBorder(GraphicsContext& ctx, Rect b) const {
    if (borderWidth_ <= 0 || borderColor_.a <= 0) return;
    ctx.saveGState();
    ctx.setStrokeColor(borderColor_);
    ctx.setLineWidth(borderWidth_);
    // The border lies inside the bounds.
    Rect inner = b.insetBy(borderWidth_ / 2, borderWidth_ / 2);
    ctx.beginPath();
    // A stroke is centred on its path, so the radius shrinks with the inset: width 2 and corner
    // radius 8 stroke a radius of 7, whose outer edge has radius 8 again.
    ctx.addRoundedRect(inner, cornerRadius_ - borderWidth_ / 2);
    ctx.strokePath();
    ctx.restoreGState();
}

// The extents are in the context's current coordinates, so rectangles compared with them must be
// in the same space.
Rect Layer::clipRect(GraphicsContext& ctx) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(ctx.cairo(), &x1, &y1, &x2, &y2);
    return Rect(x1, y1, x2 - x1, y2 - y1);
}

// An empty rectangle on either side proves nothing, so the answer is false and the layer is drawn.
bool Layer::isOutside(const Rect& clip, const Rect& painted) {
    return !clip.isEmpty() && !painted.isEmpty() && !clip.intersects(painted);
}

// No value means the extent is unknown, and renderSublayers then draws the layer without testing
// it. Sublayers and shadows can reach beyond the frame.
std::optional<Rect> Layer::paintedRect() const {
    // Only a layer without sublayers and shadow paints inside its own frame.
    if (!sublayers_.empty() || shadowOpacity_ > 0) return std::nullopt;
    return frame();
}

void Layer::renderSublayers(GraphicsContext& ctx) {
    if (sublayers_.empty()) return;
    // The copy holds the sublayers and keeps the loop valid should drawing change the list.
    auto subs = sublayers_;
    const Rect clip = clipRect(ctx);
    for (auto& s : subs) {
        // A long chart has hundreds of grid lines; those outside the clip cost nothing.
        if (auto painted = s->paintedRect(); painted && isOutside(clip, *painted)) continue;
        s->renderAsSublayer(ctx);
    }
}

// The clip of masksToBounds covers contents and sublayers only; it is lifted before the border,
// which lies on top of both.
void Layer::renderContent(GraphicsContext& ctx) {
    Rect b = bounds();
    renderBackground(ctx, b);
    ctx.saveGState();
    if (masksToBounds_) {
        ctx.beginPath();
        ctx.addRoundedRect(b, cornerRadius_);
        ctx.clip();
    }
    if (contents_) ctx.drawImage(*contents_, b);
    renderSublayers(ctx);
    ctx.restoreGState();
    renderBorder(ctx, b);
}

std::optional<Rect> ShapeLayer::paintedRect() const {
    if (!sublayers().empty() || shadowOpacity() > 0) return std::nullopt;
    Rect r = frame();
    if (!path_ || path_->isEmpty()) return r;
    const Rect b = path_->bounds();
    // Half the stroke lies outside the path, plus one unit of slack: a line width of 4 widens the
    // path's box by 3 on each side.
    const double out = lineWidth_ / 2 + 1;
    return Rect(r.x() + b.x() - out, r.y() + b.y() - out, b.width() + 2 * out, b.height() + 2 * out);
}

void Layer::renderAsSublayer(GraphicsContext& ctx) {
    if (hidden_ || opacity_ <= 0.01) return;
    ctx.saveGState();
    ctx.translate(frame_.x(), frame_.y());
    bool group = opacity_ < 1;
    // A translucent layer is painted whole and then faded once. Fading its parts separately would
    // let the background show through the sublayers.
    if (group) cairo_push_group(ctx.cairo());
    renderShadow(ctx, bounds(), [this](GraphicsContext& c) { renderContent(c); });
    renderContent(ctx);
    if (group) {
        cairo_pop_group_to_source(ctx.cairo());
        cairo_paint_with_alpha(ctx.cairo(), opacity_);
    }
    ctx.restoreGState();
}

namespace {
// Replaces the context's current path by the part of it between two fractions of its
// length (what strokeStart / strokeEnd show).
void trimPath(cairo_t* cr, double from, double to) {
    // Flattening turns curves into lines, so lengths are simple sums and only moves, lines and
    // closes remain to be handled.
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    struct Seg { double x0, y0, x1, y1, len; bool move; };
    std::vector<Seg> segs;
    double total = 0, cx = 0, cy = 0, sx = 0, sy = 0;
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        cairo_path_data_t* d = &flat->data[i];
        switch (d->header.type) {
            case CAIRO_PATH_MOVE_TO:
                cx = sx = d[1].point.x, cy = sy = d[1].point.y;
                segs.push_back({cx, cy, cx, cy, 0, true});
                break;
            case CAIRO_PATH_LINE_TO: {
                double nx = d[1].point.x, ny = d[1].point.y, l = std::hypot(nx - cx, ny - cy);
                segs.push_back({cx, cy, nx, ny, l, false});
                total += l, cx = nx, cy = ny;
                break;
            }
            case CAIRO_PATH_CLOSE_PATH: {
                double l = std::hypot(sx - cx, sy - cy);
                // A close becomes an ordinary segment back to the subpath's start, so it can be
                // cut like the others.
                segs.push_back({cx, cy, sx, sy, l, false});
                total += l, cx = sx, cy = sy;
                break;
            }
            default:
                break;
        }
    }
    cairo_path_destroy(flat);
    cairo_new_path(cr);
    // Fractions apply to the summed length of all subpaths. Two segments of 10 with 0.25 to 0.75
    // give a = 5 and b = 15: the second half of the first and the first half of the second.
    double a = std::clamp(from, 0.0, 1.0) * total, b = std::clamp(to, 0.0, 1.0) * total;
    if (b <= a) return;
    double pos = 0;
    bool pen = false;
    for (auto& s : segs) {
        if (s.move) { pen = false; continue; }
        double s0 = pos, s1 = pos + s.len;
        pos = s1;
        if (s1 <= a || s0 >= b || s.len <= 0) { pen = false; continue; }
        double t0 = std::max(0.0, (a - s0) / s.len), t1 = std::min(1.0, (b - s0) / s.len);
        double x0 = s.x0 + (s.x1 - s.x0) * t0, y0 = s.y0 + (s.y1 - s.y0) * t0;
        double x1 = s.x0 + (s.x1 - s.x0) * t1, y1 = s.y0 + (s.y1 - s.y0) * t1;
        if (!pen) cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        // Only a segment kept to its very end lets the next one continue from it, which gives a
        // join there instead of two caps.
        pen = t1 >= 1.0;
    }
}
}  // namespace

void ShapeLayer::renderContent(GraphicsContext& ctx) {
    // The base content goes first, so the path lies above background, sublayers and border, and
    // outside the masksToBounds clip.
    Layer::renderContent(ctx);
    if (!path_) return;
    ctx.saveGState();
    // The fill takes the whole path; strokeStart and strokeEnd trim the stroke alone.
    if (fillColor_ && fillColor_->a > 0 && path_->enclosesArea()) {
        ctx.setFillColor(*fillColor_);
        ctx.beginPath();
        path_->addToContext(ctx);
        ctx.fillPath();
    }
    if (strokeColor_ && strokeColor_->a > 0 && lineWidth_ > 0 && strokeEnd_ > strokeStart_) {
        ctx.setStrokeColor(*strokeColor_);
        ctx.setLineWidth(lineWidth_);
        ctx.setLineCap(lineCap_);
        ctx.setLineDash(0, dash_);
        ctx.beginPath();
        const bool trimmed = strokeStart_ > 0 || strokeEnd_ < 1;
        if (dash_.empty() && !trimmed) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            cairo_clip_extents(ctx.cairo(), &x1, &y1, &x2, &y2);
            // Miter joins reach furthest: ten half line widths.
            path_->addStrokeToContext(ctx, Rect(x1, y1, x2 - x1, y2 - y1), lineWidth_ * 5 + 1);
        } else {
            // Dashes and trim fractions are measured along the path from its start, so these
            // strokes need all of it, even the parts outside the clip.
            path_->addToContext(ctx);
        }
        if (trimmed) trimPath(ctx.cairo(), strokeStart_, strokeEnd_);
        ctx.strokePath();
    }
    ctx.restoreGState();
}

}  // namespace pf
