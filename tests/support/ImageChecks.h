#pragma once
// Checks on rendered pictures: the colour at a point, colours compared with one tolerance,
// and the gallery a test writes a rendered view to for people to look at
// (tests/support/Gallery.h: <build>/gallery/<widget>-<state>.png).
#include <cmath>
#include <string>

#include "platform/gfx/Image.h"
#include "tests/support/Gallery.h"

namespace pf::test {

// How far apart two colours of a rendered picture may lie per channel and still be the
// same colour: room for anti-aliasing and colour rounding, too little for another colour
// of the theme.
inline constexpr double kColourTolerance = 0.1;

// The colour channels (alpha aside) each within the tolerance.
inline bool colorsNear(Color a, Color b, double tolerance = kColourTolerance) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

// The colour at a point, in points, of a picture rendered at its own scale.
inline Color pixelAt(const Image& image, double x, double y) {
    return image.pixelAt(int(x * image.scale()), int(y * image.scale()));
}

}  // namespace pf::test
