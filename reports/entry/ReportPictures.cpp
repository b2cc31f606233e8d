/*
 * Names, scales and writes report pictures, and fills the record that describes an added one. The
 * name ties the steps together: batchNames hands it out, store writes the file under it, and
 * addedPicture uses it for the hash and the path, so the file must be stored before addedPicture
 * is called. store works on the calling thread, while storeDownloadedAway leaves its reading and
 * writing to the picture queue.
 */
#include "reports/entry/ReportPictures.h"

#include <cstdio>

#include "foundation/ui/GetImageMD5.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/AppHome.h"
#include "platform/core/Date.h"
#include "platform/core/Log.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/ui/components/ImageDownloader.h"

std::vector<std::string> ReportPictures::batchNames(std::size_t count) {
    // The time is read once, so the whole batch shares one stamp and differs only in the place
    // number.
    const std::string stamp = VKNCommonUtil::stringAndDate(pf::Date::now());
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 1; i <= count; ++i) {
        char place[24];
        // The number is padded but not cut: 3 gives "0003" and 10000 keeps its five digits.
        std::snprintf(place, sizeof place, "%04zu", i);
        names.push_back(stamp + place);
    }
    return names;
}

std::shared_ptr<pf::Image> ReportPictures::displayCopy(const std::shared_ptr<pf::Image>& image, pf::Size screen) {
    if (!image) return nullptr;
    const pf::Size size = image->size();
    if (size.width <= 0 || size.height <= 0) return nullptr;
    // The smaller ratio makes both sides fit. For a 400 by 800 screen and a 1200 by 800 picture
    // the ratios are 0.5 and 1.5, so it is drawn at 600 by 400 on a canvas of 599 by 399.
    const double factor = std::min(1.5 * screen.width / size.width, 1.5 * screen.height / size.height);
    const double w = size.width * factor, h = size.height * factor;
    // A side of 1 or less would leave the canvas without any width or height.
    if (w <= 1 || h <= 1) return nullptr;
    pf::GraphicsContext canvas(pf::Size{w - 1, h - 1}, true, 1.0);
    canvas.drawImage(*image, pf::Rect(0, 0, w, h));
    return canvas.makeImage();
}

bool ReportPictures::store(const std::shared_ptr<pf::Image>& image, const std::string& name) {
    if (!image) return false;
    VKNCommonUtil::saveImage(image, name);
    const bool written = VKNCommonUtil::d_file_exist_at_path(VKNCommonUtil::pathFileWithFileName(name));
    if (!written) pf::Log::write("picture not written: " + name);
    return written;
}

void ReportPictures::storeDownloadedAway(std::shared_ptr<const pf::Image> image, std::filesystem::path downloaded,
                                         const std::string& name) {
    const std::filesystem::path file = VKNCommonUtil::pathFileWithFileName(name);
    if (!image || file.empty()) return;
    // The task owns everything it uses, because the caller's arguments may be gone when it runs.
    pf::ImageDownloader::pictureQueue().async([image = std::move(image), downloaded = std::move(downloaded), file, name] {
        std::optional<std::string> bytes = pf::AppHome::readFile(downloaded);
        // A JPEG starts with the bytes FF D8 FF. The length is tested before indexing, and the
        // casts are needed because a signed char would never equal 0xFF.
        const bool jpeg = bytes && bytes->size() >= 3 && static_cast<unsigned char>((*bytes)[0]) == 0xFF &&
                          static_cast<unsigned char>((*bytes)[1]) == 0xD8 && static_cast<unsigned char>((*bytes)[2]) == 0xFF;
        // Also taken when the downloaded file could not be read; if encoding fails too, bytes is
        // empty and the write below is skipped and logged.
        if (!jpeg) {
            const auto encoded = image->jpegData(1.0);
            bytes = encoded ? std::optional<std::string>(std::string(encoded->begin(), encoded->end())) : std::nullopt;
        }
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (!bytes || !pf::AppHome::writeFileReplacing(file, *bytes)) pf::Log::write("picture not written: " + name);
    });
}

ThumbInfo ReportPictures::addedPicture(const std::string& name) {
    ThumbInfo picture;
    picture.setName(name);
    picture.setImageMD5(GetImageMD5::GetImageMD5WithImagePath(name));
    picture.setImagePath(VKNCommonUtil::pathFileWithFileName(name));
    picture.setD_upload_type(2);
    return picture;
}

bool ReportPictures::isAddress(const std::optional<std::string>& url) {
    // "(null)" and "<null>" are how Cocoa prints a missing object as text. Other text passes, as
    // the form of the address is not checked.
    return url && !url->empty() && *url != "(null)" && *url != "<null>";
}
