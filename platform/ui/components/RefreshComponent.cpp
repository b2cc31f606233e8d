/*
 * Moves a refresh strip through its three states and leaves the geometry to hooks that subclasses
 * fill in. ScrollView's setters attach it, and from then on scroll events reach scrollEvent, which
 * places the strip and compares the drag with the threshold. A release in Pulling enters
 * beginRefreshing, which opens the inset and runs the callback; endRefreshing closes the inset
 * again. scrollView_ is a plain pointer, null while detached, so the hooks that dereference it run
 * only while it is set.
 */
#include "platform/ui/components/RefreshComponent.h"

#include "platform/gfx/Font.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace pf {

RefreshComponent::RefreshComponent(double height, std::function<void()> block)
    : View(Rect(0, 0, 0, height)), height_(height), refreshingBlock_(std::move(block)) {
    setBackgroundColor(Color::clear());
    stateLabel_ = std::make_shared<Label>(Rect(0, 0, 0, height));
    stateLabel_->setFont(Font::boldSystemFont(14));
    stateLabel_->setTextColor(Color::rgb(90, 90, 90));
    stateLabel_->setTextAlignment(TextAlignment::Center);
    stateLabel_->setAutoresizingMask(Autoresizing::FlexibleWidth);
    addSubview(stateLabel_);
    spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    addSubview(spinner_);
}

// The observer's lambda captures this, so it must not outlive the strip. After detach() or
// scrollViewGone() the pointer is null and there is nothing to remove.
RefreshComponent::~RefreshComponent() {
    if (scrollView_) scrollView_->removeScrollObserver(this);
}

void RefreshComponent::setTitle(const std::string& title, RefreshState state) {
    titles_[state] = title;
    if (state == state_) stateLabel_->setText(title);
}

std::string RefreshComponent::titleForState(RefreshState state) const {
    auto it = titles_.find(state);
    return it == titles_.end() ? std::string() : it->second;
}

// Detaching first makes the strip give back any inset and observer it holds on an earlier scroll
// view. shared_from_this() requires that a shared_ptr already owns the strip.
void RefreshComponent::attach(ScrollView& sv) {
    detach();
    scrollView_ = &sv;
    sv.setAlwaysBounceVertical(true);
    sv.addSubview(std::static_pointer_cast<View>(shared_from_this()));
    sv.addScrollObserver(this, [this](ScrollView&, ScrollEvent e) { scrollEvent(e); });
    place();
}

void RefreshComponent::detach() {
    if (!scrollView_) return;
    scrollView_->removeScrollObserver(this);
    // closeInset() dereferences the scroll view, so it has to run before the pointer is cleared.
    if (isRefreshing()) closeInset();
    state_ = RefreshState::Idle;
    scrollView_ = nullptr;
    removeFromSuperview();
}

void RefreshComponent::setState(RefreshState s) {
    state_ = s;
    stateLabel_->setText(titleForState(s));
    if (s == RefreshState::Refreshing) spinner_->startAnimating();
    else spinner_->stopAnimating();
    // The spinner sits left of the centred text.
    double w = bounds().width();
    spinner_->setCenter({w / 2 - 100, height_ / 2});
}

void RefreshComponent::scrollEvent(ScrollEvent e) {
    if (!scrollView_) return;
    switch (e) {
        case ScrollEvent::DidScroll:
        case ScrollEvent::ContentSizeChanged:
            place();
            // Outside a drag the state stays put, so an offset set from code cannot arm a refresh.
            if (state_ == RefreshState::Refreshing || !scrollView_->isDragging()) return;
            if (state_ == RefreshState::Idle && pulledPastThreshold()) setState(RefreshState::Pulling);
            else if (state_ == RefreshState::Pulling && !pulledPastThreshold()) setState(RefreshState::Idle);
            break;
        case ScrollEvent::WillEndDragging:
            if (state_ == RefreshState::Pulling) beginRefreshing();
            break;
        default:
            break;
    }
}

void RefreshComponent::beginRefreshing() {
    if (isRefreshing()) return;
    setState(RefreshState::Refreshing);
    if (scrollView_) openInset();
    if (refreshingBlock_) {
        // Running a copy lets the callback replace refreshingBlock_ without destroying the
        // function being executed.
        auto block = refreshingBlock_;
        block();
    }
}

void RefreshComponent::endRefreshing() {
    if (!isRefreshing()) return;
    setState(RefreshState::Idle);
    if (scrollView_) closeInset();
}

// ---- the scroll view's side ----

void ScrollView::setRefreshHeader(std::shared_ptr<RefreshComponent> header) {
    // Setting the same header again must not detach it, which would cut short a running refresh.
    if (header_ == header) return;
    if (header_) header_->detach();
    header_ = std::move(header);
    headerHook_ = header_.get();
    if (header_) header_->attach(*this);
}

void ScrollView::setRefreshFooter(std::shared_ptr<RefreshComponent> footer) {
    if (footer_ == footer) return;
    if (footer_) footer_->detach();
    footer_ = std::move(footer);
    footerHook_ = footer_.get();
    if (footer_) footer_->attach(*this);
}

}  // namespace pf
