/*
 * Keeps the refresh strip directly above the content's origin and makes room for it by raising the
 * top inset by kHeight during a refresh. openInset and closeInset add and subtract the same
 * constant, so they must run in pairs.
 */
#include "platform/ui/components/RefreshHeader.h"

#include "platform/ui/ScrollView.h"

namespace pf {

RefreshHeader::RefreshHeader(std::function<void()> block) : RefreshComponent(kHeight, std::move(block)) {
    setTitle("下拉可以刷新", RefreshState::Idle);
    setTitle("松开立即刷新", RefreshState::Pulling);
    setTitle("正在刷新数据中...", RefreshState::Refreshing);
}

std::shared_ptr<RefreshHeader> RefreshHeader::headerWithRefreshingBlock(std::function<void()> block) {
    return std::make_shared<RefreshHeader>(std::move(block));
}

void RefreshHeader::place() {
    if (!scrollView()) return;
    setFrame(Rect(0, -kHeight, scrollView()->bounds().width(), kHeight));
}

// With a top inset of 64 the offset must go below -118; exactly -118 is not enough.
bool RefreshHeader::pulledPastThreshold() const {
    const ScrollView& sv = *scrollView();
    return sv.contentOffset().y < -sv.contentInset().top - kHeight;
}

void RefreshHeader::openInset() {
    ScrollView& sv = *scrollView();
    EdgeInsets e = sv.contentInset();
    e.top += kHeight;
    sv.setContentInset(e);
    // While the finger is still down the release itself settles on the new inset.
    if (!sv.isDragging()) sv.setContentOffset({sv.contentOffset().x, -e.top});
}

void RefreshHeader::closeInset() {
    ScrollView& sv = *scrollView();
    EdgeInsets e = sv.contentInset();
    e.top -= kHeight;
    sv.setContentInset(e);
    // After the inset drops from 118 to 64, an offset of -118 moves to -64, while one scrolled
    // down to 200 stays.
    if (!sv.isDragging() && sv.contentOffset().y < -e.top) sv.setContentOffset({sv.contentOffset().x, -e.top});
}

}  // namespace pf
