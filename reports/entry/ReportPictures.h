#pragma once
// The files of a photographed report's pictures in the local picture folder. A picture the
// member adds is stored twice: its display copy under its name (scaled to fit within 1.5
// times the screen, JPEG at quality 1.0: the file shown in the grid, hashed and uploaded)
// and the unscaled picture under the name followed by "_large_image_name" for the viewer.
// A batch of pictures (one album selection, one camera crop) is named by the moment it is
// named, "yyyyMMddHHmmss", followed by each picture's place in the batch from 0001.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"
#include "services/records/ThumbInfo.h"

class ReportPictures {
public:
    static constexpr const char* kLargeSuffix = "_large_image_name";
    static constexpr const char* kPlaceholder = "photo_default.png";

    // count names for a batch named now.
    static std::vector<std::string> batchNames(std::size_t count);
    // The picture scaled by the smaller of 1.5·W / width and 1.5·H / height (small pictures
    // grow), drawn into a canvas one point narrower and lower than the scaled size.
    static std::shared_ptr<pf::Image> displayCopy(const std::shared_ptr<pf::Image>& image, pf::Size screen);
    // Writes the picture as JPEG 1.0 under the name; false when it could not be written.
    static bool store(const std::shared_ptr<pf::Image>& image, const std::string& name);
    // Writes a downloaded picture under the name on a worker (the file appears whole, never
    // half written): the bytes it came in (the file `downloaded`) as they are when they are
    // a JPEG already, as store would write it, else the picture as JPEG 1.0.
    static void storeDownloadedAway(std::shared_ptr<const pf::Image> image, std::filesystem::path downloaded,
                                    const std::string& name);
    // A picture added on this device: its name, the MD5 of its stored display copy, its
    // full path and the state "to be uploaded".
    static ThumbInfo addedPicture(const std::string& name);
    // True for a real server address: present, not empty, neither "(null)" nor "<null>".
    static bool isAddress(const std::optional<std::string>& url);
};
