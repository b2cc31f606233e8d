#pragma once
// The white paged list of the encyclopedia's server lists: a table filling the screen's
// content, under a footer whose pull-up asks for the next page.
#include <functional>
#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/components/RefreshFooter.h"
#include "screens/BasesViewController.h"

namespace baike_list {

inline constexpr const char* kRefreshing = "正在刷新...";

struct PagedList {
    std::shared_ptr<pf::TableView> table;
    std::shared_ptr<pf::RefreshFooter> footer;
};

// Whitens the screen and adds the list; `more` runs on each pull-up.
PagedList addPagedList(BasesViewController& screen, pf::TableViewDataSource& source, pf::TableViewDelegate& delegate,
                       std::function<void()> more);

}  // namespace baike_list
