#include "tests/support/PictureCompare.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "tests/support/Gallery.h"

#ifndef YH_SOURCE_DIR
#error "the build sets YH_SOURCE_DIR, where the reference pictures are kept"
#endif

namespace pf::test {

namespace {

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
    if (n > 0) {
        m.r /= n;
        m.g /= n;
        m.b /= n;
        m.a /= n;
    }
    return m;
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
    cell = std::max(cell, 1);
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
    if (d.cells == 0) d.problem = "nothing to compare";
    return d;
}

testing::AssertionResult samePicture(const Image* shown, const Image* expected, PictureTolerance tolerance) {
    if (!shown) return testing::AssertionFailure() << "no picture is shown";
    if (!expected) return testing::AssertionFailure() << "no picture to compare with";
    const PictureDifference d = differenceOf(*shown, *expected, tolerance.cell, tolerance.colour);
    if (!d.problem.empty()) return testing::AssertionFailure() << d.problem;
    if (d.differing > tolerance.cells * d.cells) return testing::AssertionFailure() << described(d);
    return testing::AssertionSuccess();
}

testing::AssertionResult regionLooksLike(const Image& shot, Rect region, const std::string& reference,
                                         PictureTolerance tolerance) {
    const double s = shot.scale();
    const Rect pixels(std::round(region.origin.x * s), std::round(region.origin.y * s), std::round(region.size.width * s),
                      std::round(region.size.height * s));
    if (pixels.origin.x < 0 || pixels.origin.y < 0 || pixels.origin.x + pixels.size.width > shot.pixelWidth() ||
        pixels.origin.y + pixels.size.height > shot.pixelHeight() || pixels.size.width < 1 || pixels.size.height < 1)
        return testing::AssertionFailure() << "the region does not lie within the picture";
    auto actual = shot.cropped(pixels);
    if (!actual) return testing::AssertionFailure() << "the region could not be cut out";
    const std::string kept = "reference-" + reference;
    const auto path = std::filesystem::path(YH_SOURCE_DIR) / "tests" / "reference" / (reference + ".png");
    auto expected = Image::imageWithContentsOfFile(path.string());
    if (!expected) {
        writeGalleryImage(*actual, kept);
        return testing::AssertionFailure() << "no reference " << path.string() << "; the region is at "
                                           << galleryPath(kept);
    }
    auto result = samePicture(actual.get(), expected.get(), tolerance);
    if (!result) {
        writeGalleryImage(*actual, kept);
        result << "; the region is at " << galleryPath(kept);
    }
    return result;
}

}  // namespace pf::test
