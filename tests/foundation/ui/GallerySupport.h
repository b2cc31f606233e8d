#pragma once
// Pictures of widgets for people to look at (<build>/gallery/<widget>-<state>.png) and pixel
// reads in points for the checks beside them, from the screen-test kit.
#include <memory>
#include <string>

#include "platform/gfx/Image.h"
#include "platform/ui/Window.h"
#include "tests/support/Gallery.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/PictureCompare.h"

namespace gallery {

inline std::shared_ptr<pf::Image> save(pf::Window& window, const std::string& name) {
    return pf::test::shootWindow(window, name);
}

// The colour at a point (in points) of a picture of the screen's scale.
inline pf::Color at(const pf::Image& image, double x, double y) { return pf::test::pixelAt(image, x, y); }

inline bool near(pf::Color a, pf::Color b, double tolerance = pf::test::kColourTolerance) {
    return pf::test::colorsNear(a, b, tolerance);
}

// A colour at an alpha laid over white.
inline pf::Color overWhite(pf::Color c, double alpha) {
    return {c.r * alpha + (1 - alpha), c.g * alpha + (1 - alpha), c.b * alpha + (1 - alpha), 1};
}

}  // namespace gallery
