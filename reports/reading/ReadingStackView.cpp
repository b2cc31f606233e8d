/*
 * Lays views out in a scrolling column from two lists, the views and their heights, matched by
 * index. Adding and clearing change both lists together and ask for a new layout, which then
 * computes frames and content size afresh. The column is also the delegate of its own pan
 * recognizer, to decide which drags it takes.
 */
#include "reports/reading/ReadingStackView.h"

#include <algorithm>
#include <cmath>

ReadingStackView::ReadingStackView() {
    setAlwaysBounceVertical(true);
    setShowsHorizontalScrollIndicator(false);
    panGestureRecognizer()->setDelegate(this);
}

bool ReadingStackView::gestureRecognizerShouldBegin(pf::GestureRecognizer& recognizer) {
    auto* pan = dynamic_cast<pf::PanGestureRecognizer*>(&recognizer);
    if (!pan) return true;
    const pf::Point t = pan->translationInView(nullptr);
    // A drag of 8 across and 3 down is refused; an even one, 5 and 5, still scrolls.
    return std::abs(t.y) >= std::abs(t.x);
}

void ReadingStackView::addArrangedView(std::shared_ptr<pf::View> view, double height) {
    addSubview(view);
    views_.push_back(std::move(view));
    heights_.push_back(height);
    setNeedsLayout();
}

void ReadingStackView::removeAllArrangedViews() {
    for (auto& v : views_) v->removeFromSuperview();
    views_.clear();
    heights_.clear();
    setNeedsLayout();
}

void ReadingStackView::layoutSubviews() {
    ScrollView::layoutSubviews();
    const double width = std::max(0.0, bounds().width() - 2 * kSide);
    // A gap precedes the first view and follows each visible one: heights 50 and 30 give 10 + 50 +
    // 10 + 30 + 10, a content height of 110.
    double y = kGap;
    for (std::size_t i = 0; i < views_.size(); ++i) {
        auto& v = views_[i];
        if (v->isHidden()) continue;
        const double h = heights_[i] >= 0 ? heights_[i] : v->sizeThatFits(pf::Size{width, 1e6}).height;
        v->setFrame(pf::Rect(kSide, y, width, h));
        y += h + kGap;
    }
    setContentSize(pf::Size{bounds().width(), y});
}
