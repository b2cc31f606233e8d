#pragma once
// Checks on rendered pictures: colours compared with a tolerance, and the gallery a
// test writes a rendered view to for people to look at (gallery/<widget>-<state>.png
// under the folder the tests run in).
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gfx/Image.h"

namespace pf::test {

// The colour channels (alpha aside) each within the tolerance.
inline bool colorsNear(Color a, Color b, double tolerance = 0.1) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

inline bool writeGalleryImage(const Image& image, const std::string& widgetAndState) {
    auto dir = std::filesystem::current_path() / "gallery";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    auto png = image.pngData();
    if (!png) return false;
    std::ofstream out(dir / (widgetAndState + ".png"), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    return bool(out);
}

}  // namespace pf::test
