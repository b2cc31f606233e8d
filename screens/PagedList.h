#pragma once
// The pieces the paged list (screens/PagedListView.h) is made of: the texts it says, the empty
// look that stands in for the table (on white, the picture "catton_animate.png", 120 by 120 points, a third of the screen
// across less 8 and a sixth down, over one line of text 200 by 30 points, 105 points lower,
// system font 16, black at 60 %), the failure look that stands in its place where a list
// without rows could not be loaded, and the busy indicator while a page loads.
#include <functional>
#include <memory>
#include <string>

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
inline constexpr const char* kLoadAgain = "重新加载";

// The empty look with `text` under the picture, growing with its holder.
std::shared_ptr<pf::View> emptyLook(pf::Rect frame, const std::string& text);

// The failure look: the empty look's picture over the failure's `text`, and under it the
// button "重新加载", which calls `again`.
std::shared_ptr<pf::View> failureLook(pf::Rect frame, const std::string& text, std::function<void()> again);

// The busy indicator over `view` while a page loads ("正在努力加载").
std::shared_ptr<pf::ProgressHUD> showLoading(pf::View& view);

}  // namespace paged_list
