#pragma once
// A view that shows a movable window onto a larger content area. The content offset is
// the bounds origin, so subviews are drawn shifted by it and clipped to the bounds.
// A finger drag (the view's own pan recogniser, or the drag calls a test makes) moves
// the content one point per point; releasing decelerates to a resting offset (inside
// the content, on a page boundary when paging) over kDecelerationDuration on the run
// loop's clock, with the delegate told each step as the platform tells it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace pf {

class ScrollView;
class PanGestureRecognizer;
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

private:
    void notify(ScrollEvent e);
    void applyOffset(Point p);
    Point clampOffset(Point p) const;
    Point restingOffset(Point p, Point velocity) const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

    Size contentSize_;
    EdgeInsets contentInset_, indicatorInsets_;
    bool pagingEnabled_ = false, bounces_ = true, alwaysBounceVertical_ = false, alwaysBounceHorizontal_ = false;
    bool showsHorizontal_ = true, showsVertical_ = true, scrollEnabled_ = true, directionalLock_ = false;
    bool scrollsToTop_ = true;
    ScrollViewDelegate* delegate_ = nullptr;
    bool dragging_ = false, decelerating_ = false;
    Point dragStartOffset_;
    std::uint64_t pendingMove_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<std::pair<const void*, Observer>> observers_;
    std::shared_ptr<RefreshComponent> header_, footer_;
    ScrollViewAttachment* headerHook_ = nullptr;  // header_ and footer_ seen as attachments
    ScrollViewAttachment* footerHook_ = nullptr;
    std::shared_ptr<PanGestureRecognizer> pan_;
};

}  // namespace pf
