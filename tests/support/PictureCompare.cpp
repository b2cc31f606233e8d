/*
 * Judges rendered pictures by averages and shares rather than pixel by pixel, and gives the
 * verdict as a gtest assertion result with a message. Whole pictures go through differenceOf,
 * which counts differing cells, and samePicture, which turns the count into a pass or a failure.
 * regionLooksLike cuts a region out and hands it to samePicture along with a reference file;
 * regionShows builds a colour test for regionHolds, which counts matching pixels. Both region
 * paths first go through devicePixelsOf, whose refusal of empty or outlying regions the later
 * divisions rely on.
 */
#include "tests/support/PictureCompare.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>

#include "tests/support/Gallery.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/SourceTree.h"

namespace pf::test {

namespace {

// Red, green and blue are already multiplied by coverage here, so a Mean compares like with like
// against another Mean, not against a Color.
struct Mean {
    double r = 0, g = 0, b = 0, a = 0;
};

// The mean colour of a cell, each pixel's colour weighted by its coverage so that a clear
// pixel counts as nothing whatever colour it carries.
Mean meanOf(const Image& image, int x0, int y0, int cell) {
    Mean m;
    int n = 0;
    for (int y = y0; y < std::min(y0 + cell, image.pixelHeight()); ++y)
        for (int x = x0; x < std::min(x0 + cell, image.pixelWidth()); ++x) {
            const Color c = image.pixelAt(x, y);
            m.r += c.r * c.a;
            m.g += c.g * c.a;
            m.b += c.b * c.a;
            m.a += c.a;
            ++n;
        }
    // Dividing by the pixel count, not by the summed coverage, keeps faint cells faint: 8 opaque
    // red pixels and 8 clear ones in a 4 by 4 cell give r 0.5 and a 0.5. At the right and bottom
    // edges n counts just the pixels inside the picture.
    if (n > 0) {
        m.r /= n;
        m.g /= n;
        m.b /= n;
        m.a /= n;
    }
    return m;
}

// A region in points as device pixels of the picture; nothing when it leaves the picture.
std::optional<Rect> devicePixelsOf(const Image& shot, Rect region) {
    const double s = shot.scale();
    // Origin and size are rounded apart, so the pixel size does not depend on where the region
    // starts: at scale 2, x 10.25 and width 4 become 21 and 8.
    const Rect pixels(std::round(region.origin.x * s), std::round(region.origin.y * s), std::round(region.size.width * s),
                      std::round(region.size.height * s));
    if (pixels.origin.x < 0 || pixels.origin.y < 0 || pixels.origin.x + pixels.size.width > shot.pixelWidth() ||
        pixels.origin.y + pixels.size.height > shot.pixelHeight() || pixels.size.width < 1 || pixels.size.height < 1)
        return std::nullopt;
    return pixels;
}

// The plain mean colour of a region in device pixels (for a failure's message).
Color meanColourOf(const Image& shot, Rect pixels) {
    Color c{0, 0, 0, 1};
    int n = 0;
    for (int y = int(pixels.origin.y); y < int(pixels.origin.y + pixels.size.height); ++y)
        for (int x = int(pixels.origin.x); x < int(pixels.origin.x + pixels.size.width); ++x) {
            const Color p = shot.pixelAt(x, y);
            c.r += p.r;
            c.g += p.g;
            c.b += p.b;
            ++n;
        }
    // n is at least 1 here because devicePixelsOf refuses regions under one pixel a side.
    c.r /= n;
    c.g /= n;
    c.b /= n;
    return c;
}

std::string described(const PictureDifference& d) {
    std::ostringstream out;
    out << d.differing << " of " << d.cells << " cells differ (the largest by " << d.worst << ")";
    return out.str();
}

}  // namespace

PictureDifference differenceOf(const Image& a, const Image& b, int cell, double colour) {
    PictureDifference d;
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) {
        std::ostringstream out;
        out << "sizes differ: " << a.pixelWidth() << "x" << a.pixelHeight() << " against " << b.pixelWidth() << "x"
            << b.pixelHeight() << " pixels";
        d.problem = out.str();
        return d;
    }
    // A step of 0 would never leave the loops below.
    cell = std::max(cell, 1);
    // Cells at the far edges may be smaller yet count in full: 10 by 10 pixels with cell 4 make 9
    // cells.
    for (int y = 0; y < a.pixelHeight(); y += cell)
        for (int x = 0; x < a.pixelWidth(); x += cell) {
            const Mean p = meanOf(a, x, y, cell);
            const Mean q = meanOf(b, x, y, cell);
            const double apart = std::max({std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b),
                                           std::fabs(p.a - q.a)});
            ++d.cells;
            d.worst = std::max(d.worst, apart);
            if (apart > colour) ++d.differing;
        }
    // Without a problem set, samePicture would find 0 differing of 0 cells and pass.
    if (d.cells == 0) d.problem = "nothing to compare";
    return d;
}

testing::AssertionResult samePicture(const Image* shown, const Image* expected, PictureTolerance tolerance) {
    if (!shown) return testing::AssertionFailure() << "no picture is shown";
    if (!expected) return testing::AssertionFailure() << "no picture to compare with";
    const PictureDifference d = differenceOf(*shown, *expected, tolerance.cell, tolerance.colour);
    if (!d.problem.empty()) return testing::AssertionFailure() << d.problem;
    // With the default share of 0.01, a picture of 81 cells tolerates none (1 is more than 0.81),
    // while one of 400 tolerates 4.
    if (d.differing > tolerance.cells * d.cells) return testing::AssertionFailure() << described(d);
    return testing::AssertionSuccess();
}

testing::AssertionResult regionHolds(const Image& shot, Rect region, const std::function<bool(Color)>& test,
                                     const std::string& what, double share) {
    const auto pixels = devicePixelsOf(shot, region);
    if (!pixels) return testing::AssertionFailure() << "the region does not lie within the picture";
    const int x0 = int(pixels->origin.x), y0 = int(pixels->origin.y);
    const int w = int(pixels->size.width), h = int(pixels->size.height);
    int matching = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (test(shot.pixelAt(x, y))) ++matching;
    const double shown = double(matching) / (w * h);
    if (shown >= share) return testing::AssertionSuccess();
    const Color mean = meanColourOf(shot, *pixels);
    // Both percentages are cut to whole numbers, so 89.9% reads as 89%.
    return testing::AssertionFailure() << int(shown * 100) << "% of the region's pixels show " << what << ", "
                                       << int(share * 100) << "% should; its mean colour is (" << mean.r << ", "
                                       << mean.g << ", " << mean.b << ")";
}

testing::AssertionResult regionShows(const Image& shot, Rect region, Color colour, ColourTolerance tolerance) {
    std::ostringstream what;
    what << "(" << colour.r << ", " << colour.g << ", " << colour.b << ")";
    return regionHolds(
        shot, region, [&](Color c) { return colorsNear(c, colour, tolerance.colour); }, what.str(), tolerance.share);
}

Rect around(double x, double y, double side) { return Rect(x - side / 2, y - side / 2, side, side); }

testing::AssertionResult regionLooksLike(const Image& shot, Rect region, const std::string& reference,
                                         PictureTolerance tolerance) {
    const auto pixels = devicePixelsOf(shot, region);
    if (!pixels) return testing::AssertionFailure() << "the region does not lie within the picture";
    auto actual = shot.cropped(*pixels);
    if (!actual) return testing::AssertionFailure() << "the region could not be cut out";
    const std::string kept = "reference-" + reference;
    const auto path = sourceRoot() / "tests" / "reference" / (reference + ".png");
    auto expected = Image::imageWithContentsOfFile(path.string());
    // The reference folder is left alone here: a test with no reference keeps failing until one is
    // put there.
    if (!expected) {
        writeGalleryImage(*actual, kept);
        return testing::AssertionFailure() << "no reference " << path.string() << "; the region is at "
                                           << galleryPath(kept);
    }
    auto result = samePicture(actual.get(), expected.get(), tolerance);
    if (!result) {
        writeGalleryImage(*actual, kept);
        // The streamed text is appended to samePicture's message, and the result stays a failure.
        result << "; the region is at " << galleryPath(kept);
    }
    return result;
}

}  // namespace pf::test
