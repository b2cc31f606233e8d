/*
 * Holds an in-memory list of photo assets behind one mutex and hands out copies, so callers never
 * hold references into the list. Every way of adding ends in add, which fills in a missing
 * picture, numbers the asset and builds its reference address. Lookups compare that address
 * exactly, and fetchData delivers the bytes found through the main queue.
 */
#include "platform/sdk/PhotoLibrary.h"

#include <cairo.h>

#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"

namespace pf {

std::shared_ptr<Image> makeSolidImage(Size size, Color color) {
    // Fractions are cut off and each side is at least 1, so 60 by 0 gives a 60 by 1 picture.
    int w = std::max(1, int(size.width)), h = std::max(1, int(size.height));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_paint(cr);
    cairo_destroy(cr);
    auto image = Image::fromSurface(s);
    // Drops this function's own reference to the surface; the cairo context had to be destroyed
    // first to finish with it.
    cairo_surface_destroy(s);
    return image;
}

PhotoLibrary& PhotoLibrary::shared() {
    // Allocated once and never deleted, so it stays usable while other statics are destroyed at
    // exit.
    static PhotoLibrary* l = new PhotoLibrary;
    return *l;
}

void PhotoLibrary::resetForTesting() {
    auto& l = shared();
    std::lock_guard lock(l.mutex_);
    l.assets_.clear();
    l.available_ = true;
    // Numbering restarts, so an address kept from before the reset can match a new asset.
    l.next_ = 1;
}

bool PhotoLibrary::isAvailable() const {
    std::lock_guard lock(mutex_);
    return available_;
}

void PhotoLibrary::setAvailable(bool available) {
    std::lock_guard lock(mutex_);
    available_ = available;
}

std::string PhotoLibrary::addAsset(Bytes data, const std::string& extension, bool isVideo) {
    PhotoAsset a;
    // Decoding must come before data is moved into add.
    a.image = Image::imageWithData(data);
    return add(std::move(a), std::move(data), extension, isVideo);
}

std::string PhotoLibrary::addDecodedAsset(Bytes data, std::shared_ptr<Image> image, const std::string& extension) {
    PhotoAsset a;
    a.image = std::move(image);
    return add(std::move(a), std::move(data), extension, false);
}

std::string PhotoLibrary::add(PhotoAsset a, Bytes data, const std::string& extension, bool isVideo) {
    if (!a.image) a.image = makeSolidImage({60, 60}, Color::gray());
    a.data = std::move(data);
    a.isVideo = isVideo;
    std::lock_guard lock(mutex_);
    a.referenceURL = "library://asset/" + std::to_string(next_++) + "." + Text::uppercase(extension);
    assets_.push_back(a);
    return a.referenceURL;
}

std::string PhotoLibrary::addImage(const std::shared_ptr<Image>& image) {
    // A null picture, or one that yields no PNG data, is still added, with empty bytes.
    return addAsset(image ? image->pngData().value_or(Bytes{}) : Bytes{}, "PNG");
}

std::vector<PhotoAsset> PhotoLibrary::assets() const {
    std::lock_guard lock(mutex_);
    return assets_;
}

std::optional<PhotoAsset> PhotoLibrary::asset(const std::string& referenceURL) const {
    std::lock_guard lock(mutex_);
    for (const auto& a : assets_)
        if (a.referenceURL == referenceURL) return a;
    return std::nullopt;
}

void PhotoLibrary::fetchData(const std::string& referenceURL,
                             std::function<void(std::optional<Bytes>)> delivery) const {
    std::optional<Bytes> data;
    // The lookup happens now, not at delivery, so a later reset does not change what arrives.
    // asset takes the lock itself, so it must not be held here.
    if (auto a = asset(referenceURL)) data = a->data;
    dispatchMainAsync([delivery = std::move(delivery), data = std::move(data)] {
        if (delivery) delivery(data);
    });
}

}  // namespace pf
