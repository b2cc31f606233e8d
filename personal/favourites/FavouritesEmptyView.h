#pragma once
// The empty state of a favourites page: the paged lists' empty look (screens/PagedList.h),
// on white the picture "catton_animate.png" over one line of text.
#include <memory>
#include <string>

#include "platform/gfx/Geometry.h"

namespace pf {
class View;
}

namespace favourites {

std::shared_ptr<pf::View> emptyStateView(pf::Rect frame, const std::string& text);

}  // namespace favourites
