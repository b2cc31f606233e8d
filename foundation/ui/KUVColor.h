#pragma once
// One-pixel pictures of a colour (backgrounds of buttons and bars).
#include <memory>

#include "platform/gfx/Geometry.h"

namespace pf {
class Image;
}

class KUVColor {
public:
    // A 1 x 1 point picture filled with the colour.
    static std::shared_ptr<pf::Image> imageFromColor(pf::Color color);
};
