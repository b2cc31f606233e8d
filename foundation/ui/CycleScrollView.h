#pragma once
// An endless, paged banner carousel: a horizontal scroller that always holds the
// previous, current and next page, recentres after every page change, advances by itself
// on a repeating timer while it is in a window, and shows the current page's title and
// page dots in a strip over its bottom edge.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

// The page dots: dot 0 at the right end, page 0 shown by the leftmost dot.
class BannerIconView : public pf::View {
public:
    BannerIconView(pf::Rect frame, std::size_t count);
    std::string className() const override { return "BannerIconView"; }
    std::int64_t iconCount() const { return iconCount_; }
    void changeIconViewImageWithTag(std::int64_t page);

private:
    std::int64_t iconCount_ = 0;
};

// An image view that carries the title of a banner page.
class BannerImageView : public pf::ImageView {
public:
    BannerImageView(pf::Rect frame, std::string title) : pf::ImageView(frame), imageTitle_(std::move(title)) {}
    std::string className() const override { return "BannerImageView"; }
    const std::string& imageTitle() const { return imageTitle_; }
    void setImageTitle(std::string t) { imageTitle_ = std::move(t); }

private:
    std::string imageTitle_;
};

class CycleScrollView : public pf::View, public pf::ScrollViewDelegate {
public:
    // With a title list (at least one title) and an interval; 0 moves only by hand.
    static std::shared_ptr<CycleScrollView> initWithFrame(pf::Rect frame, double animationDuration,
                                                          const std::vector<std::string>& titles);
    CycleScrollView(pf::Rect frame, const std::string& title);
    ~CycleScrollView() override;
    std::string className() const override { return "CycleScrollView"; }

    // Asks the source once for the page count and lays the pages out.
    void setTotalPagesCount(const std::function<std::int64_t()>& source);
    void setFetchContentViewAtIndex(std::function<std::shared_ptr<pf::View>(std::int64_t)> f) {
        fetchContentViewAtIndex_ = std::move(f);
    }
    void setTapActionBlock(std::function<void(std::int64_t)> f) { TapActionBlock_ = std::move(f); }

    void configContentViews();
    void setScrollViewContentDataSource();
    std::int64_t getValidNextPageIndexWithPageIndex(std::int64_t index) const;
    void animationTimerDidFired();
    void contentViewTapAction();

    void scrollViewDidScroll(pf::ScrollView&) override;
    void scrollViewDidEndDecelerating(pf::ScrollView&) override;
    void didMoveToWindow() override;

    pf::ScrollView& scrollView() const { return *scrollView_; }
    std::int64_t currentPageIndex() const { return currentPageIndex_; }
    std::int64_t totalPageCount() const { return totalPageCount_; }
    const std::vector<std::shared_ptr<pf::View>>& contentViews() const { return contentViews_; }
    std::shared_ptr<pf::Timer> animationTimer() const { return animationTimer_; }
    double animationDuration() const { return animationDuration_; }
    std::shared_ptr<pf::Label> imageTitleLabel() const { return imageTitleLabel_; }
    const std::vector<std::string>& showTitleArray() const { return showTitleArray_; }
    std::shared_ptr<BannerIconView> iconsView() const { return iconsView_; }

private:
    explicit CycleScrollView(pf::Rect frame);
    void build(const std::string& title);
    void startTimer();
    void stopTimer();

    std::shared_ptr<pf::ScrollView> scrollView_;
    std::function<std::shared_ptr<pf::View>(std::int64_t)> fetchContentViewAtIndex_;
    std::function<void(std::int64_t)> TapActionBlock_;
    std::int64_t currentPageIndex_ = 0;
    std::int64_t totalPageCount_ = 0;
    std::vector<std::shared_ptr<pf::View>> contentViews_;
    std::shared_ptr<pf::Timer> animationTimer_;
    double animationDuration_ = 0;
    std::shared_ptr<pf::Label> imageTitleLabel_;
    std::vector<std::string> showTitleArray_;
    std::shared_ptr<BannerIconView> iconsView_;
};
