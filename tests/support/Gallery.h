#pragma once
// Pictures the tests render for people to look at, and the folders tests write in. Both lie
// below the build folder (the build sets them), so running a test binary from the checkout
// changes nothing in it; scripts/keep-gallery.sh copies chosen pictures into docs/gallery/ on
// purpose.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gfx/Image.h"

namespace pf {
class Window;
}

namespace pf::test {

// <build>/gallery, made when missing.
std::filesystem::path galleryFolder();
// <build>/gallery/<name>.png (the folder made).
std::string galleryPath(const std::string& name);
// Writes the picture as <build>/gallery/<name>.png.
bool writeGalleryImage(const Image& image, const std::string& name);
// The window laid out and rendered, written to the gallery; the picture (null when it
// could not be made).
std::shared_ptr<Image> shootWindow(Window& window, const std::string& name);
// <build>/test-scratch/<name>, made when missing: a folder a test may work in.
std::filesystem::path scratchFolder(const std::string& name);

}  // namespace pf::test
