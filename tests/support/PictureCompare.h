#pragma once
// Rendered pictures compared with what they should look like: a region of a screenshot with a
// reference picture kept with the tests (tests/reference/<name>.png), or two pictures with each
// other. Both are cut into cells of a few device pixels and each cell's mean colour compared
// within a tolerance, so anti-aliasing and a glyph's rounding move a cell a little, while a
// missing picture, text or colour moves many cells: a blank screen never passes for a drawn one.
//
// A region that differs, or has no reference yet, is written to the build's gallery as
// reference-<name>.png; `scripts/keep-gallery.sh --reference BUILD_DIR NAME` makes it the
// reference once a person has looked at it.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

namespace pf::test {

struct PictureDifference {
    int cells = 0;       // cells compared
    int differing = 0;   // cells whose mean colour lies outside the tolerance
    double worst = 0;    // the largest difference of one channel of one cell's mean
    std::string problem; // why the two could not be compared (empty when they could)
};

// The side of a cell in device pixels, how far a cell's mean colour may move per channel
// (0..1), and the share of cells that may differ.
struct PictureTolerance {
    int cell = 4;
    double colour = 0.08;
    double cells = 0.01;
};

// How `a` differs from `b`, both whole and of the same size in device pixels.
PictureDifference differenceOf(const Image& a, const Image& b, int cell = PictureTolerance{}.cell,
                               double colour = PictureTolerance{}.colour);

// Whether two pictures look alike: the same size in device pixels and no more than the
// tolerated share of cells apart.
testing::AssertionResult samePicture(const Image* shown, const Image* expected, PictureTolerance tolerance = {});

// Whether a region of a rendered picture (in points, at the picture's scale) shows one colour:
// at least `share` of its device pixels within `tolerance` of it on every channel (see
// colorsNear), so an edge's anti-aliasing or a stray glyph leaves it, a missing fill does not.
struct ColourTolerance {
    double colour = 0.1;
    double share = 0.9;
};
testing::AssertionResult regionShows(const Image& shot, Rect region, Color colour, ColourTolerance tolerance = {});
// Whether at least `share` of a region's device pixels pass `test` (described as `what`): for a
// drawing known by a property, a tint or a shade, rather than by one colour.
testing::AssertionResult regionHolds(const Image& shot, Rect region, const std::function<bool(Color)>& test,
                                     const std::string& what, double share = 0.9);
// The square of side `side` points centred on (x, y): the region round a point of a drawing.
Rect around(double x, double y, double side = 4);

// Whether the region of a screenshot (in points, at the picture's scale) looks like the
// reference tests/reference/<reference>.png.
testing::AssertionResult regionLooksLike(const Image& shot, Rect region, const std::string& reference,
                                         PictureTolerance tolerance = {});

}  // namespace pf::test
