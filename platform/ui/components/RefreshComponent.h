#pragma once
// The common part of the pull-to-refresh controls: a strip above (header) or below
// (footer) a scroll view's content with a state text and a spinner. It follows the scroll
// view's offset while a finger drags: pulled far enough it reads "release", released
// there it refreshes (widening the content inset so the strip stays in view) and calls
// its refreshing callback; endRefreshing puts it back to idle.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace pf {

class ScrollView;
class Label;
class ActivityIndicatorView;

enum class RefreshState { Idle, Pulling, Refreshing };

class RefreshComponent : public View, public ScrollViewAttachment {
public:
    ~RefreshComponent() override;
    std::string className() const override { return "RefreshComponent"; }

    RefreshState state() const { return state_; }
    bool isRefreshing() const { return state_ == RefreshState::Refreshing; }
    // Enters the refreshing state (and calls the callback) unless already refreshing.
    void beginRefreshing();
    void endRefreshing();

    void setRefreshingBlock(std::function<void()> block) { refreshingBlock_ = std::move(block); }
    void setTitle(const std::string& title, RefreshState state);
    std::string titleForState(RefreshState state) const;
    Label* stateLabel() const { return stateLabel_.get(); }
    ActivityIndicatorView* activityIndicator() const { return spinner_.get(); }
    ScrollView* scrollView() const { return scrollView_; }

    // Called by ScrollView::setRefreshHeader / setRefreshFooter.
    void attach(ScrollView& scrollView);
    void detach();

protected:
    RefreshComponent(double height, std::function<void()> block);
    void setState(RefreshState s);
    // Where the strip goes, whether the current offset is "pulled far enough", and what
    // entering and leaving the refreshing state does to the scroll view's inset.
    virtual void place() = 0;
    virtual bool pulledPastThreshold() const = 0;
    virtual void openInset() = 0;
    virtual void closeInset() = 0;
    double height() const { return height_; }

private:
    friend class ScrollView;
    void scrollViewGone() override { scrollView_ = nullptr; }
    void scrollEvent(ScrollEvent e);

    double height_;
    RefreshState state_ = RefreshState::Idle;
    std::function<void()> refreshingBlock_;
    std::map<RefreshState, std::string> titles_;
    std::shared_ptr<Label> stateLabel_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
    ScrollView* scrollView_ = nullptr;
};

}  // namespace pf
