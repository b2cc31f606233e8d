#pragma once
// Pictures of widgets for people to look at: gallery/<widget>-<state>.png in the working
// folder, and pixel reads in points for the checks beside them.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gfx/Image.h"
#include "platform/ui/Window.h"

namespace gallery {

inline std::shared_ptr<pf::Image> save(pf::Window& window, const std::string& name) {
    const auto dir = std::filesystem::current_path() / "gallery";
    std::filesystem::create_directories(dir);
    auto image = window.renderImage();
    if (image) {
        if (auto png = image->pngData()) {
            FILE* f = std::fopen((dir / (name + ".png")).c_str(), "wb");
            if (f) {
                std::fwrite(png->data(), 1, png->size(), f);
                std::fclose(f);
            }
        }
    }
    return image;
}

// The colour at a point (in points) of a picture of the screen's scale.
inline pf::Color at(const pf::Image& image, double x, double y) {
    return image.pixelAt(int(x * image.scale()), int(y * image.scale()));
}

inline bool near(pf::Color a, pf::Color b, double tolerance = 0.06) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A colour at an alpha laid over white.
inline pf::Color overWhite(pf::Color c, double alpha) {
    return {c.r * alpha + (1 - alpha), c.g * alpha + (1 - alpha), c.b * alpha + (1 - alpha), 1};
}

}  // namespace gallery
