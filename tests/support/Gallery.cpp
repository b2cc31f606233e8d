/*
 * Renders windows and images to PNG files and makes the folders tests write in, all below
 * YH_BUILD_DIR. Each path function creates its folder on the way, so callers need no preparation.
 */
#include "tests/support/Gallery.h"

#include <fstream>

#include "platform/ui/Window.h"

#ifndef YH_BUILD_DIR
#error "the build sets YH_BUILD_DIR, the folder the tests write in"
#endif

namespace pf::test {

std::filesystem::path galleryFolder() {
    const std::filesystem::path dir = std::filesystem::path(YH_BUILD_DIR) / "gallery";
    // An error here is not reported; it shows later, when a file in the folder cannot be opened.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

std::string galleryPath(const std::string& name) { return (galleryFolder() / (name + ".png")).string(); }

bool writeGalleryImage(const Image& image, const std::string& name) {
    auto png = image.pngData();
    if (!png) return false;
    std::ofstream out(galleryPath(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    return bool(out);
}

std::shared_ptr<Image> shootWindow(Window& window, const std::string& name) {
    // Pending layout is done first, or the picture could show old frames.
    window.layoutIfNeeded();
    auto image = window.renderImage();
    // A failed write is not passed on: the caller still gets the picture.
    if (image) writeGalleryImage(*image, name);
    return image;
}

std::filesystem::path scratchFolder(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(YH_BUILD_DIR) / "test-scratch" / name;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

}  // namespace pf::test
