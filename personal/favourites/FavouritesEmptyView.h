#pragma once
// The empty state of a favourites page: on white, the picture "catton_animate.png" (120 by
// 120 points, a third of the screen across less 8, a sixth of the screen down) over one
// line of text (200 by 30 points, 105 points lower, system font 16, black at 60 %).
#include <memory>
#include <string>

#include "platform/gfx/Geometry.h"

namespace pf {
class View;
}

namespace favourites {

std::shared_ptr<pf::View> emptyStateView(pf::Rect frame, const std::string& text);

}  // namespace favourites
