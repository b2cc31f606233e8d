#pragma once
// Writes a rendered view for people to look at: gallery/<widget>-<state>.png under the
// folder the tests run in.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gfx/Image.h"

namespace pf::test {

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
