#pragma once
// The pieces the paged list (screens/PagedListView.h) is made of: the texts it says, the empty
// look that stands in for the table (on white, the picture "catton_animate.png", 120 by 120 points, a third of the screen
// across less 8 and a sixth down, over one line of text 200 by 30 points, 105 points lower,
// system font 16, black at 60 %) and the busy indicator while a page loads; and the paging
// state of a list that keeps its own table (the last page that arrived, the count of records,
// one load at a time, and a reload that drops the replies of earlier loads).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/WeakHandles.h"
#include "platform/gfx/Geometry.h"

namespace pf {
class ProgressHUD;
class View;
}

namespace paged_list {

inline constexpr const char* kLastPage = "已经加载到最后一条";
inline constexpr const char* kFailure = "网络不给力啊";
inline constexpr const char* kPullingToLoad = "松开加载...";
inline constexpr const char* kPullingToRefresh = "松开刷新...";

// The empty look with `text` under the picture, growing with its holder.
std::shared_ptr<pf::View> emptyLook(pf::Rect frame, const std::string& text);

// The busy indicator over `view` while a page loads ("正在努力加载").
std::shared_ptr<pf::ProgressHUD> showLoading(pf::View& view);

// Where a paged list stands. `loads` hands out the reply callbacks of page loads; restart()
// forgets the pages and drops the replies of every load made before it.
struct Paging {
    template <class T>
    explicit Paging(T* owner) : loads(owner) {}

    void restart() {
        loads.invalidate();
        loading = false;
        loaded = 0;
        count = 0;
    }
    int next() const { return loaded + 1; }

    // The last page that arrived (0 before any).
    int loaded = 0;
    bool loading = false;
    // The number of records the server counts.
    std::int64_t count = 0;
    pf::WeakHandles loads;
};

}  // namespace paged_list
