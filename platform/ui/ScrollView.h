#pragma once
// A view that shows a movable window onto a larger content area. The content offset is
// the bounds origin, so subviews are drawn shifted by it and clipped to the bounds.
// A finger drag (the view's own pan recogniser, or the drag calls a test makes) moves
// the content one point per point; releasing decelerates to a resting offset (inside
// the content, on a page boundary when paging) over kDecelerationDuration on the run
// loop's clock, with the delegate told each step as the platform tells it.
// Zooming scales the one subview the delegate names (viewForZoomingInScrollView) between
// the minimum and maximum zoom scale; the content size follows the zoomed view's size.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/View.h"

namespace pf {

class ScrollView;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class RefreshComponent;

// Something riding on a scroll view's edge (the pull-to-refresh strips of the components
// library). The scroll view owns it and tells it when the scroll view goes away.
class ScrollViewAttachment {
public:
    virtual ~ScrollViewAttachment() = default;
    virtual void scrollViewGone() = 0;
};

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    // The resting offset may be changed through targetContentOffset.
    virtual void scrollViewWillEndDragging(ScrollView&, Point velocity, Point* targetContentOffset) {
        (void)velocity, (void)targetContentOffset;
    }
    virtual void scrollViewDidEndDragging(ScrollView&, bool willDecelerate) { (void)willDecelerate; }
    virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
    // ---- zooming ----
    // The subview that zooms; none (the default) means the scroll view does not zoom.
    virtual View* viewForZoomingInScrollView(ScrollView&) { return nullptr; }
    virtual void scrollViewWillBeginZooming(ScrollView&, View* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView&) {}
    // After a pinch ends (and the scale has settled inside the limits) or an animated zoom.
    virtual void scrollViewDidEndZooming(ScrollView&, View* view, double scale) { (void)view, (void)scale; }
};

// What observers inside the platform (pull-to-refresh controls) are told.
enum class ScrollEvent { DidScroll, ContentSizeChanged, WillBeginDragging, WillEndDragging, DidEndDragging };

class ScrollView : public View {
public:
    static constexpr double kDecelerationDuration = 0.3;
    static constexpr double kAnimationDuration = 0.3;

    ScrollView();
    explicit ScrollView(Rect frame);
    ~ScrollView() override;
    std::string className() const override { return "ScrollView"; }

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size s);
    Point contentOffset() const { return bounds().origin; }
    // Tells the delegate didScroll when the offset changes (also when set by code).
    void setContentOffset(Point p);
    // Animated: the offset moves when the animation ends, kAnimationDuration later on the
    // run-loop clock, then didEndScrollingAnimation. A newer call replaces a running one.
    void setContentOffset(Point p, bool animated);
    // Where a running animated move takes the offset; none while none runs.
    std::optional<Point> animatingTo() const { return pendingMove_ ? std::optional<Point>(pendingTarget_) : std::nullopt; }
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(EdgeInsets e);
    EdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
    void setScrollIndicatorInsets(EdgeInsets e) { indicatorInsets_ = e; }
    // Brings a rectangle of the content into view (the least movement that shows it).
    void scrollRectToVisible(Rect r, bool animated);

    // The smallest and largest offsets at rest.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool p) { pagingEnabled_ = p; }
    bool bounces() const { return bounces_; }
    void setBounces(bool b) { bounces_ = b; }
    // Whether an upright drag over it is its own: it scrolls up and down, or it scrolls neither
    // way and bounces; one that only pages sideways, or that cannot move at all (a strip of one
    // page that does not bounce), leaves the drag to the list it lies in.
    bool keepsUprightDrags() const;
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool b) { alwaysBounceVertical_ = b; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool b) { alwaysBounceHorizontal_ = b; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool s) { showsHorizontal_ = s; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool s) { showsVertical_ = s; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool e);
    bool isDirectionalLockEnabled() const { return directionalLock_; }
    void setDirectionalLockEnabled(bool d) { directionalLock_ = d; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool s) { scrollsToTop_ = s; }

    // How fast a thrown content slows down (kept for the screens that set it; the resting
    // offset is reached over kDecelerationDuration either way).
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double r) { decelerationRate_ = r; }

    // ---- zooming ----
    double minimumZoomScale() const { return minZoom_; }
    void setMinimumZoomScale(double s);
    double maximumZoomScale() const { return maxZoom_; }
    void setMaximumZoomScale(double s);
    double zoomScale() const { return zoomScale_; }
    // Clamped to the limits, about the middle of the visible area. Not animated: the
    // delegate hears didZoom. Animated: the scale changes kAnimationDuration later on the
    // run-loop clock, then didZoom and didEndZooming.
    void setZoomScale(double scale, bool animated = false);
    // Zooms so that a rectangle of the zoomed view (its own, unscaled coordinates) fills the
    // visible area as far as the limits allow, centred where the content allows.
    void zoomToRect(Rect rect, bool animated);
    bool isZooming() const { return zooming_; }
    // The pinch a pair of fingers makes (the pinch recogniser and the test drivers call
    // these). zoomTo takes the scale relative to beginZooming and the point between the
    // fingers in the scroll view's visible area; it may pass the limits while the fingers
    // are down, and endZooming brings it back inside them.
    bool beginZooming();
    void zoomTo(double relativeScale, Point focus);
    void endZooming();
    // A whole pinch: begin, spread in steps to the factor about a focus, lift.
    void zoomBy(double factor, Point focus, int steps = 5);

    ScrollViewDelegate* delegate() const { return delegate_; }
    void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }

    bool isTracking() const { return dragging_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }

    // ---- the drag a finger makes (the pan recogniser and the test drivers call these) ----
    // False when scrolling is disabled.
    bool beginDragging();
    // The finger moved by a total translation since beginDragging (window points).
    void dragTo(Point translation);
    // The finger lifted with a velocity in points per second (positive: finger moving
    // right/down, content moving back).
    void endDragging(Point velocity = {});
    // A whole drag: begin, move in steps to the translation, lift.
    void dragBy(Point translation, Point velocity = {}, int steps = 5);

    // Observers inside the platform (pull-to-refresh); owner identifies them for removal.
    using Observer = std::function<void(ScrollView&, ScrollEvent)>;
    void addScrollObserver(const void* owner, Observer observer);
    void removeScrollObserver(const void* owner);

    // Pull-to-refresh controls shown above and below the content. The setters are defined
    // with the controls in components/, which build on this layer.
    std::shared_ptr<RefreshComponent> refreshHeader() const { return header_; }
    void setRefreshHeader(std::shared_ptr<RefreshComponent> header);
    std::shared_ptr<RefreshComponent> refreshFooter() const { return footer_; }
    void setRefreshFooter(std::shared_ptr<RefreshComponent> footer);

    PanGestureRecognizer* panGestureRecognizer() const { return pan_.get(); }

protected:
    // Called after every offset change, before the delegate hears of it; table and
    // collection views tile their cells here.
    virtual void contentOffsetDidChange() {}
    // A subclass may take a finger's pan for itself instead of scrolling (a table row
    // swiped sideways): asked when the pan begins, with its movement so far (window
    // points) and where the finger went down (content coordinates).
    virtual bool takesSidewaysPan(Point translation, Point start) { (void)translation, (void)start; return false; }
    virtual void sidewaysPanMoved(Point translation) { (void)translation; }
    // The finger lifted (velocity in points per second) or the pan was cancelled (zeros).
    virtual void sidewaysPanEnded(Point translation, Point velocity) { (void)translation, (void)velocity; }

private:
    void notify(ScrollEvent e);
    void applyOffset(Point p);
    Point clampOffset(Point p) const;
    Point restingOffset(Point p, Point velocity) const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    View* zoomView();
    // Scales the zoom view keeping the content point under focus (a point of the visible
    // area) where it is; false when nothing zooms.
    bool applyZoom(double scale, Point focus, bool clamp);
    void updatePinch();

    Size contentSize_;
    EdgeInsets contentInset_, indicatorInsets_;
    bool pagingEnabled_ = false, bounces_ = true, alwaysBounceVertical_ = false, alwaysBounceHorizontal_ = false;
    bool showsHorizontal_ = true, showsVertical_ = true, scrollEnabled_ = true, directionalLock_ = false;
    bool scrollsToTop_ = true;
    ScrollViewDelegate* delegate_ = nullptr;
    bool dragging_ = false, decelerating_ = false, sidePan_ = false;
    Point dragStartOffset_;
    std::uint64_t pendingMove_ = 0;
    Point pendingTarget_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<std::pair<const void*, Observer>> observers_;
    std::shared_ptr<RefreshComponent> header_, footer_;
    ScrollViewAttachment* headerHook_ = nullptr;  // header_ and footer_ seen as attachments
    ScrollViewAttachment* footerHook_ = nullptr;
    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<PinchGestureRecognizer> pinch_;
    double decelerationRate_ = 0.998;
    double minZoom_ = 1, maxZoom_ = 1, zoomScale_ = 1, zoomStart_ = 1;
    bool zooming_ = false;
    std::uint64_t pendingZoom_ = 0;
};

}  // namespace pf
