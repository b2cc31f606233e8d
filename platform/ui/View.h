#pragma once
// The view tree: rectangles that draw themselves and their subviews, receive touches
// through hit testing, and pass unhandled events along the responder chain. Views are
// held by std::shared_ptr; a view owns its subviews and knows its superview weakly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Layer.h"
#include "platform/ui/Responder.h"

namespace pf {

class GestureRecognizer;
class GraphicsContext;
class Image;
class Window;
class ConstraintMaker;
struct ViewConstraints;

enum class ContentMode {
    ScaleToFill, AspectFit, AspectFill, Redraw, Center, Top, Bottom, Left, Right,
    TopLeft, TopRight, BottomLeft, BottomRight
};

// How a view's frame follows its superview's size changes.
namespace Autoresizing {
constexpr unsigned None = 0, FlexibleLeftMargin = 1, FlexibleWidth = 2, FlexibleRightMargin = 4,
                   FlexibleTopMargin = 8, FlexibleHeight = 16, FlexibleBottomMargin = 32;
}

// Options of View::animate (bit flags, as the platform numbers them).
using AnimationOptions = unsigned;
namespace AnimationOption {
constexpr AnimationOptions None = 0, LayoutSubviews = 1 << 0, AllowUserInteraction = 1 << 1,
                           BeginFromCurrentState = 1 << 2, Repeat = 1 << 3, Autoreverse = 1 << 4,
                           CurveEaseInOut = 0, CurveEaseIn = 1 << 16, CurveEaseOut = 2 << 16,
                           CurveLinear = 3 << 16, TransitionNone = 0, TransitionFlipFromLeft = 1 << 20,
                           TransitionFlipFromRight = 2 << 20, TransitionCurlUp = 3 << 20,
                           TransitionCurlDown = 4 << 20, TransitionCrossDissolve = 5 << 20;
}

class View : public Responder, public LayerOwner, public std::enable_shared_from_this<View> {
public:
    View();
    explicit View(Rect frame);
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The class name the tree description shows ("View", "Label", "Button", ...).
    virtual std::string className() const { return "View"; }
    // The texts the view shows (a label's text, a button's current title, a text field's
    // text and placeholder), for finding views by text and describing the tree.
    virtual std::vector<std::string> displayedTexts() const { return {}; }

    // ---- geometry: frame is derived from center, bounds size and transform ----
    Rect frame() const;
    Rect layerOwnerFrame() const override { return frame(); }
    void setFrame(Rect frame);
    Rect bounds() const { return bounds_; }
    void setBounds(Rect bounds);
    // Where the layer's anchor point (the middle unless moved) sits in the superview.
    Point center() const { return center_; }
    void setCenter(Point c) { center_ = c; }
    // Applied about the layer's anchor point.
    AffineTransform transform() const { return transform_; }
    void setTransform(AffineTransform t) { transform_ = t; }

    // ---- appearance ----
    std::optional<Color> backgroundColor() const { return layer_->backgroundColor(); }
    virtual void setBackgroundColor(std::optional<Color> c) { layer_->setBackgroundColor(c); }
    double alpha() const { return layer_->opacity(); }
    void setAlpha(double a) { layer_->setOpacity(a); }
    bool isHidden() const { return layer_->isHidden(); }
    void setHidden(bool h) { layer_->setHidden(h); }
    bool clipsToBounds() const { return layer_->masksToBounds(); }
    void setClipsToBounds(bool c) { layer_->setMasksToBounds(c); }
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool o) { opaque_ = o; }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode m) { contentMode_ = m; setNeedsDisplay(); }
    // The tint colour: set here or inherited from the superview (system blue at the root).
    Color tintColor() const;
    void setTintColor(std::optional<Color> c) { tintColor_ = c; }
    Layer& layer() { return *layer_; }
    const Layer& layer() const { return *layer_; }
    // The room a view's own content keeps from its edges (8 points on each side unless
    // set). Views that lay out standard content (table cells) place it by these.
    EdgeInsets layoutMargins() const { return layoutMargins_; }
    virtual void setLayoutMargins(EdgeInsets m) { layoutMargins_ = m; setNeedsLayout(); }

    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    // This view or the first descendant (depth first) with the tag.
    View* viewWithTag(int tag);
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool e) { userInteractionEnabled_ = e; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool e) { multipleTouchEnabled_ = e; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool e) { exclusiveTouch_ = e; }
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned m) { autoresizingMask_ = m; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool a) { autoresizesSubviews_ = a; }

    // ---- hierarchy ----
    void addSubview(std::shared_ptr<View> view);
    void insertSubview(std::shared_ptr<View> view, std::size_t index);
    void insertSubviewAbove(std::shared_ptr<View> view, const View* sibling);
    void insertSubviewBelow(std::shared_ptr<View> view, const View* sibling);
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void exchangeSubviewAtIndex(std::size_t a, std::size_t b);
    void removeFromSuperview();
    // Takes every subview away (a refill's first step); safe while the list changes under it.
    void removeAllSubviews();
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    View* superview() const { return superview_; }
    virtual Window* window() const;
    bool isDescendantOfView(const View* other) const;

    virtual void willMoveToSuperview(View* newSuperview) { (void)newSuperview; }
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(Window* newWindow) { (void)newWindow; }
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View* subview) { (void)subview; }
    virtual void willRemoveSubview(View* subview) { (void)subview; }

    // ---- layout ----
    // Marks the view for layout, and its superviews as holding one that needs it, so that a
    // layout pass goes down only where a view is marked.
    void setNeedsLayout() {
        needsLayout_ = true;
        markSubviewNeedsLayout();
    }
    bool needsLayout() const { return needsLayout_; }
    // Lays out this view (if marked) and then those of its subviews that are marked or hold
    // one that is, top down.
    void layoutIfNeeded();
    // Resolves the constraints of the subviews; override to place subviews by hand
    // (and call the base first to keep constraints working).
    virtual void layoutSubviews();
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();
    // Constraints (see platform/Constraints.h): replaces / adds to the view's constraints.
    void makeConstraints(const std::function<void(ConstraintMaker&)>& build);
    void remakeConstraints(const std::function<void(ConstraintMaker&)>& build);
    void updateConstraints(const std::function<void(ConstraintMaker&)>& build);
    ViewConstraints* constraintsData() const { return constraints_.get(); }

    // ---- drawing ----
    void setNeedsDisplay() { needsDisplay_ = true; }
    bool needsDisplay() const { return needsDisplay_; }
    // Custom drawing into GraphicsContext::current(), in bounds coordinates.
    virtual void drawRect(Rect rect) { (void)rect; }
    // Draws this view and its subtree into the context with the view's bounds origin at
    // the context's current origin (what snapshots and the window renderer use).
    void renderInContext(GraphicsContext& ctx);
    // A picture of the view at a scale (0: the device scale).
    std::shared_ptr<Image> snapshotImage(double scale = 0);

    // ---- hit testing and coordinates ----
    // The deepest visible, interactive descendant containing the point (own coordinates).
    virtual View* hitTest(Point p);
    virtual bool pointInside(Point p) const;
    // Conversions between this view and another; a null view means the window.
    Point convertPoint_toView(Point p, const View* view) const;
    Point convertPoint_fromView(Point p, const View* view) const;
    Rect convertRect_toView(Rect r, const View* view) const;
    Rect convertRect_fromView(Rect r, const View* view) const;
    // The transform from this view's bounds coordinates to its window's (root's) coordinates.
    AffineTransform transformToRoot() const;

    // ---- responder chain ----
    Responder* nextResponder() override;
    // The view controller that owns this view as its root view (set by the controller).
    void setViewDelegate(Responder* controller) { viewDelegate_ = controller; }
    Responder* viewDelegate() const { return viewDelegate_; }
    bool isFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // Asks the first responder within this view to resign (force: whatever it answers).
    bool endEditing(bool force);
    // The current first responder, anywhere.
    static View* currentFirstResponder();
    // Text-entry views bring up the keyboard when they become first responder.
    virtual bool showsKeyboard() const { return false; }
    // What the keyboard area shows in place of the keyboard, and the bar above it.
    virtual std::shared_ptr<View> inputView() const { return nullptr; }
    virtual std::shared_ptr<View> inputAccessoryView() const { return nullptr; }

    // ---- gestures ----
    void addGestureRecognizer(std::shared_ptr<GestureRecognizer> g);
    void removeGestureRecognizer(const GestureRecognizer* g);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestures_; }

    // ---- animation ----
    // Applies the animations' end state at once and calls the completion on the run loop
    // after delay + duration (finished = true). Calls may nest.
    static void animate(double duration, double delay, AnimationOptions options, const std::function<void()>& animations,
                        std::function<void(bool finished)> completion = {});
    static void animate(double duration, const std::function<void()>& animations,
                        std::function<void(bool finished)> completion = {});
    static void transitionWithView(View* view, double duration, AnimationOptions options,
                                   const std::function<void()>& animations,
                                   std::function<void(bool finished)> completion = {});
    // True while the animations block of an animate call runs.
    static bool isInAnimationBlock();

protected:
    // What a kind of view draws of itself between its background and its sublayers.
    // The default sets up the current context and calls drawRect.
    virtual void drawContent(GraphicsContext& ctx);

private:
    // Sets subviewNeedsLayout_ on the superviews up to the first that has it.
    void markSubviewNeedsLayout() {
        for (View* v = superview_; v && !v->subviewNeedsLayout_; v = v->superview_) v->subviewNeedsLayout_ = true;
    }
    void attach(std::shared_ptr<View> view, std::size_t index);
    void detachFromSuperview();
    void notifyWindowChange(Window* oldWindow, Window* newWindow);
    void applyAutoresizing(Size oldSize);
    void render(GraphicsContext& ctx);
    // Everything of render but the shadow, inside the view's alpha.
    void renderBody(GraphicsContext& ctx);

    Rect bounds_;
    Point center_;
    AffineTransform transform_;
    std::shared_ptr<Layer> layer_;
    bool opaque_ = true;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    std::optional<Color> tintColor_;
    EdgeInsets layoutMargins_{8, 8, 8, 8};
    int tag_ = 0;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    bool exclusiveTouch_ = false;
    unsigned autoresizingMask_ = Autoresizing::None;
    bool autoresizesSubviews_ = true;
    bool needsLayout_ = true;
    // A subview, or one below it, needs layout; whenever set, every superview's is set too.
    bool subviewNeedsLayout_ = false;
    bool needsDisplay_ = true;
    std::vector<std::shared_ptr<View>> subviews_;
    View* superview_ = nullptr;
    Responder* viewDelegate_ = nullptr;
    std::vector<std::shared_ptr<GestureRecognizer>> gestures_;
    std::shared_ptr<ViewConstraints> constraints_;
};

}  // namespace pf
