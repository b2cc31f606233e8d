/*
 * Places the load-more strip after the content and widens the bottom inset while it refreshes.
 * addedBottom_ remembers how much openInset added; happenOffsetY and place subtract it during a
 * refresh, so both work from the inset the scroll view had before, and closeInset takes the same
 * amount off.
 */
#include "platform/ui/components/RefreshFooter.h"

#include <algorithm>

#include "platform/ui/ScrollView.h"

namespace pf {

RefreshFooter::RefreshFooter(std::function<void()> block) : RefreshComponent(kHeight, std::move(block)) {
    setTitle("上拉可以加载更多数据", RefreshState::Idle);
    setTitle("松开立即加载更多数据", RefreshState::Pulling);
    setTitle("正在加载更多的数据...", RefreshState::Refreshing);
}

std::shared_ptr<RefreshFooter> RefreshFooter::footerWithRefreshingBlock(std::function<void()> block) {
    return std::make_shared<RefreshFooter>(std::move(block));
}

// With bounds 600 high, a top inset of 64 and content of 1000, 536 is visible and 464 overflows,
// giving offset 400. Content that fits gives -64, the resting offset.
double RefreshFooter::happenOffsetY() const {
    const ScrollView& sv = *scrollView();
    EdgeInsets e = sv.contentInset();
    double bottomInset = e.bottom - (isRefreshing() ? addedBottom_ : 0);
    double visible = sv.bounds().height() - e.top - bottomInset;
    double overflow = sv.contentSize().height - visible;
    return overflow > 0 ? overflow - e.top : -e.top;
}

void RefreshFooter::place() {
    if (!scrollView()) return;
    const ScrollView& sv = *scrollView();
    EdgeInsets e = sv.contentInset();
    double bottomInset = e.bottom - (isRefreshing() ? addedBottom_ : 0);
    double y = std::max(sv.contentSize().height, sv.bounds().height() - e.top - bottomInset);
    setFrame(Rect(0, y, sv.bounds().width(), kHeight));
}

bool RefreshFooter::pulledPastThreshold() const {
    return scrollView()->contentOffset().y - happenOffsetY() > kHeight;
}

void RefreshFooter::openInset() {
    ScrollView& sv = *scrollView();
    EdgeInsets e = sv.contentInset();
    double visible = sv.bounds().height() - e.top - e.bottom;
    // Short content: the strip sits below the visible area, so the gap is added too.
    double gap = std::max(0.0, visible - sv.contentSize().height);
    // Content of 300 in 536 visible leaves a gap of 236, so 280 is added. The amount is stored
    // before the inset changes, so a place() from then on subtracts the right value.
    addedBottom_ = kHeight + gap;
    e.bottom += addedBottom_;
    sv.setContentInset(e);
    if (!sv.isDragging()) sv.setContentOffset({sv.contentOffset().x, sv.maximumContentOffset().y});
}

void RefreshFooter::closeInset() {
    ScrollView& sv = *scrollView();
    EdgeInsets e = sv.contentInset();
    // The recorded amount is used because the content may have grown since, which would change a
    // recomputed gap.
    e.bottom -= addedBottom_;
    addedBottom_ = 0;
    sv.setContentInset(e);
    if (!sv.isDragging() && sv.contentOffset().y > sv.maximumContentOffset().y)
        sv.setContentOffset({sv.contentOffset().x, sv.maximumContentOffset().y});
}

}  // namespace pf
