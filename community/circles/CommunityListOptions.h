#pragma once
// What the community's paged lists share: toasts in the middle of their screen, and the
// topic lists' pull controls (a pull-down starts over even while a page is out) and
// failure text.
#include <functional>

#include "screens/BasesViewController.h"
#include "screens/PagedListView.h"

namespace community_lists {

// The list's toasts stand in the middle of the screen's view, as the screen's own do.
std::function<pf::View*()> toastsOver(BaseScreen& screen);
// A topic list: both pull controls with their titles, a pull-down that starts over while a
// page is out, "网络不给力" for a failure, the toasts over the screen.
paged_list::Options topicListOptions(BaseScreen& screen);

}  // namespace community_lists
