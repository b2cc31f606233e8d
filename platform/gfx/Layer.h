#pragma once
// Layers: the styling a view's drawing gets (corner radius, border, shadow, masking),
// sublayers such as shape layers, and the record of animations added to a layer.
// Animations here are records: the model values do not change by themselves; an
// animation ends (and is removed unless told otherwise) on the run-loop clock.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/gfx/BezierPath.h"
#include "platform/gfx/Geometry.h"

namespace pf {

class GraphicsContext;
class Image;
class View;

using AnimationValue = std::variant<double, Point, Size, Rect, Color, AffineTransform>;

// A basic (from/to) or keyframe (values) animation of one key path.
class LayerAnimation {
public:
    static std::shared_ptr<LayerAnimation> animationWithKeyPath(std::string keyPath);

    std::string keyPath;
    std::optional<AnimationValue> fromValue;
    std::optional<AnimationValue> toValue;
    std::optional<AnimationValue> byValue;
    std::vector<AnimationValue> values;  // keyframes
    double duration = 0.25;
    double beginTime = 0;                 // delay from adding
    double repeatCount = 0;               // 0 and 1 run once; infinity repeats for ever
    bool autoreverses = false;
    bool removedOnCompletion = true;
    std::string fillMode = "removed";     // "removed", "forwards", "backwards", "both"
    std::string timingFunction = "default";
    // Called when the animation stops: true when it ran to its end, false when removed.
    std::function<void(bool finished)> didStop;

    // Total running time including repeats and reversal; infinity for endless ones.
    double totalDuration() const;
};

// What a layer can back: a view, in the UI layer above. The layer reads its frame from it.
class LayerOwner {
public:
    virtual Rect layerOwnerFrame() const = 0;

protected:
    ~LayerOwner() = default;
};

class Layer : public std::enable_shared_from_this<Layer> {
public:
    Layer();
    virtual ~Layer();
    static std::shared_ptr<Layer> layer() { return std::make_shared<Layer>(); }

    // Geometry of a sublayer within its superlayer (a view's own layer follows its view).
    Rect frame() const;
    void setFrame(Rect r) { frame_ = r; }
    Rect bounds() const { return Rect(0, 0, frame().width(), frame().height()); }
    // The point of the bounds, in unit coordinates ((0,0) top left, (1,1) bottom right),
    // that stays in place: transforms turn and scale about it, and moving it keeps the
    // layer's position, so the frame moves instead (a view's centre is that position).
    Point anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(Point p);

    std::optional<Color> backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> c) { backgroundColor_ = c; }
    double opacity() const { return opacity_; }
    void setOpacity(double o) { opacity_ = o; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool h) { hidden_ = h; }

    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double r) { cornerRadius_ = r; }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double w) { borderWidth_ = w; }
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color c) { borderColor_ = c; }
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool m) { masksToBounds_ = m; }

    std::optional<Color> shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<Color> c) { shadowColor_ = c; }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size s) { shadowOffset_ = s; }
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double o) { shadowOpacity_ = o; }
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double r) { shadowRadius_ = r; }
    // The shape the shadow takes, in the layer's coordinates. Unset: the bounds (rounded
    // by the corner radius) when the layer has a background, else what the layer draws.
    std::shared_ptr<BezierPath> shadowPath() const { return shadowPath_; }
    void setShadowPath(std::shared_ptr<BezierPath> p) { shadowPath_ = std::move(p); }

    // An image shown as the layer's content, stretched to its bounds.
    std::shared_ptr<Image> contents() const { return contents_; }
    void setContents(std::shared_ptr<Image> img) { contents_ = std::move(img); }

    // Sublayers are drawn after the layer's own content, in order.
    void addSublayer(std::shared_ptr<Layer> layer);
    void insertSublayer(std::shared_ptr<Layer> layer, std::size_t index);
    void removeFromSuperlayer();
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    Layer* superlayer() const { return superlayer_; }

    // What this layer backs (a view), if anything; its frame is then the owner's.
    LayerOwner* owner() const { return owner_; }

    // Animations by key; adding under a key in use replaces (and stops) the old one.
    void addAnimation(std::shared_ptr<LayerAnimation> animation, const std::string& key);
    std::shared_ptr<LayerAnimation> animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();

    // Draws the layer's content, sublayers and border with (0,0) at its bounds' origin.
    // For a view's own layer, the view draws its content between background and sublayers.
    virtual void renderContent(GraphicsContext& ctx);
    // Draws a sublayer in its superlayer's coordinates.
    void renderAsSublayer(GraphicsContext& ctx);
    // Draws the sublayers, skipping those whose painted area lies outside the clip.
    void renderSublayers(GraphicsContext& ctx);
    // Where the layer paints in its superlayer's coordinates when that is known (no
    // sublayers, no shadow); nothing when it may paint anywhere.
    virtual std::optional<Rect> paintedRect() const;
    // The context's clip in its current user space, and whether a painted rectangle
    // misses it.
    static Rect clipRect(GraphicsContext& ctx);
    static bool isOutside(const Rect& clip, const Rect& painted);
    void renderBorder(GraphicsContext& ctx, Rect bounds) const;
    void renderBackground(GraphicsContext& ctx, Rect bounds) const;
    // Draws the shadow (nothing while the shadow opacity is 0), blurred by the shadow
    // radius. drawBody draws what the layer shows, for a shadow of that shape.
    void renderShadow(GraphicsContext& ctx, Rect bounds, const std::function<void(GraphicsContext&)>& drawBody) const;

private:
    friend class View;
    struct Running {
        std::shared_ptr<LayerAnimation> animation;
        std::uint64_t timer = 0;
        bool done = false;  // ran to its end (kept when not removed on completion)
    };
    void stopAnimation(Running& r, bool finished);

    LayerOwner* owner_ = nullptr;
    Rect frame_;
    Point anchorPoint_{0.5, 0.5};
    std::optional<Color> backgroundColor_;
    double opacity_ = 1;
    bool hidden_ = false;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    Color borderColor_ = Color::black();
    bool masksToBounds_ = false;
    std::optional<Color> shadowColor_;
    Size shadowOffset_{0, -3};
    double shadowOpacity_ = 0;
    double shadowRadius_ = 3;
    std::shared_ptr<BezierPath> shadowPath_;
    std::shared_ptr<Image> contents_;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    Layer* superlayer_ = nullptr;
    std::vector<std::pair<std::string, Running>> animations_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A layer that draws a path: filled, then stroked between strokeStart and strokeEnd
// (fractions of the path's length).
class ShapeLayer : public Layer {
public:
    static std::shared_ptr<ShapeLayer> layer() { return std::make_shared<ShapeLayer>(); }

    std::shared_ptr<BezierPath> path() const { return path_; }
    void setPath(std::shared_ptr<BezierPath> p) { path_ = std::move(p); }
    std::optional<Color> fillColor() const { return fillColor_; }
    void setFillColor(std::optional<Color> c) { fillColor_ = c; }
    std::optional<Color> strokeColor() const { return strokeColor_; }
    void setStrokeColor(std::optional<Color> c) { strokeColor_ = c; }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double w) { lineWidth_ = w; }
    double strokeStart() const { return strokeStart_; }
    void setStrokeStart(double s) { strokeStart_ = s; }
    double strokeEnd() const { return strokeEnd_; }
    void setStrokeEnd(double e) { strokeEnd_ = e; }
    LineCap lineCap() const { return lineCap_; }
    void setLineCap(LineCap c) { lineCap_ = c; }
    const std::vector<double>& lineDashPattern() const { return dash_; }
    void setLineDashPattern(std::vector<double> d) { dash_ = std::move(d); }

    void renderContent(GraphicsContext& ctx) override;
    std::optional<Rect> paintedRect() const override;

private:
    std::shared_ptr<BezierPath> path_;
    std::optional<Color> fillColor_ = Color::black();
    std::optional<Color> strokeColor_;
    double lineWidth_ = 1;
    double strokeStart_ = 0, strokeEnd_ = 1;
    LineCap lineCap_ = LineCap::Butt;
    std::vector<double> dash_;
};

}  // namespace pf
