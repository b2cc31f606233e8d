/*
 * Holds the paging texts and the white background that the encyclopedia's paged lists share. A
 * screen passes the result of options to baike_list::add, which calls whiten itself before placing
 * the list.
 */
#include "encyclopedia/browse/BaiKeList.h"

namespace baike_list {

paged_list::Options options(const std::string& emptyToast) {
    paged_list::Options o;
    o.pullUpTitles = {"上拉可以刷新了...", paged_list::kPullingToRefresh, kRefreshing};
    o.emptyShows = paged_list::EmptyShows::Toast;
    o.emptyText = emptyToast;
    o.noMoreText = kNoMore;
    o.noMoreInFooter = true;
    o.emptyFirstPageSaysNoMore = true;
    o.failureText = BaseScreen::kNetworkFailure;
    return o;
}

void whiten(BasesViewController& screen) {
    screen.view()->setBackgroundColor(pf::Color::whiteColor());
    screen.contentView()->setBackgroundColor(pf::Color::whiteColor());
}

}  // namespace baike_list
