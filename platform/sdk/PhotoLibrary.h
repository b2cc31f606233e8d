#pragma once
// The device's photo library: the pictures the member has, each with a reference address
// ("library://asset/<n>.<EXT>") that pickers hand back. Tests and the runner fill it;
// reading an item's bytes answers on the main queue, as the system library delivers them.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/gfx/Image.h"

namespace pf {

struct PhotoAsset {
    std::string referenceURL;
    Bytes data;                    // the file as stored (PNG, JPEG, GIF...)
    std::shared_ptr<Image> image;  // its picture; a stand-in for kinds that do not decode
    bool isVideo = false;
};

class PhotoLibrary {
public:
    static PhotoLibrary& shared();
    static void resetForTesting();

    // Whether the member lets the application see the library (yes by default).
    bool isAvailable() const;
    void setAvailable(bool available);

    // Adds a file with its extension ("PNG", "JPG", "GIF"); returns its reference address.
    std::string addAsset(Bytes data, const std::string& extension, bool isVideo = false);
    // Adds a file with the picture it decodes to (as addAsset would decode it; a stand-in when
    // it is null): for a caller that stocks the same files again and again.
    std::string addDecodedAsset(Bytes data, std::shared_ptr<Image> image, const std::string& extension);
    // Adds a picture (stored as PNG).
    std::string addImage(const std::shared_ptr<Image>& image);
    std::vector<PhotoAsset> assets() const;
    std::optional<PhotoAsset> asset(const std::string& referenceURL) const;

    // The bytes of an item, delivered on the main queue; nothing for an unknown address.
    void fetchData(const std::string& referenceURL, std::function<void(std::optional<Bytes>)> delivery) const;

private:
    PhotoLibrary() = default;
    std::string add(PhotoAsset asset, Bytes data, const std::string& extension, bool isVideo);
    mutable std::mutex mutex_;
    std::vector<PhotoAsset> assets_;
    bool available_ = true;
    int next_ = 1;
};

// A plain picture of a size and colour (stand-in frames and library items).
std::shared_ptr<Image> makeSolidImage(Size size, Color color);

}  // namespace pf
