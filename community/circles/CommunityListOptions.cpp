/*
 * Builds the settings the topic lists start from. The toast target is a callback that holds the
 * screen weakly and looks it up at each toast, so options kept longer than their screen do not
 * keep it alive.
 */
#include "community/circles/CommunityListOptions.h"

#include "platform/core/WeakHandles.h"

namespace community_lists {

std::function<pf::View*()> toastsOver(BaseScreen& screen) {
    return [weak = pf::weakAs<BaseScreen>(&screen)]() -> pf::View* {
        const auto held = weak.lock();
        // Null tells the list its screen is gone; a raw captured reference would dangle here.
        return held ? held->view().get() : nullptr;
    };
}

paged_list::Options topicListOptions(BaseScreen& screen) {
    paged_list::Options options;
    options.pullDown = true;
    options.pullDownWhileLoading = true;
    // A failed pull-down keeps the topics shown and where their pages stand.
    options.failedReloadKeepsPaging = true;
    options.pullDownTitles = {"下拉可以刷新了...", "松开刷新...", "正在刷新..."};
    options.pullUpTitles = {"上拉可以加载更多了...", "松开加载...", "正在加载..."};
    options.failureText = BaseScreen::kNetworkFailure;
    options.toastOver = toastsOver(screen);
    return options;
}

}  // namespace community_lists
