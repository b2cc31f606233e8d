#pragma once
// Image-view helpers: pictures cut to fill the view at twice its size, and a local copy
// in the local image folder that is shown at once or downloaded once and kept.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/Image.h"
#include "platform/net/Http.h"
#include "platform/ui/ImageView.h"

class UIImageView_Util {
public:
    static constexpr int kSpinnerTag = 1111;
    static std::shared_ptr<pf::Image> imageWithImage(const std::shared_ptr<pf::Image>& image, pf::Size size);
    // The centred part of the picture that fills twice the view's size, never enlarged.
    static std::shared_ptr<pf::Image> imageModiyFromImage(const pf::ImageView& view,
                                                          const std::shared_ptr<pf::Image>& image);
    // The same for a view of that size (safe on any thread).
    static std::shared_ptr<pf::Image> imageModiyFromImage(pf::Size viewSize, const std::shared_ptr<pf::Image>& image);
    static void setImageWithImage(pf::ImageView& view, const std::shared_ptr<pf::Image>& image);
    static void setImageWithURL(pf::ImageView& view, const std::string& url,
                                const std::shared_ptr<pf::Image>& placeholder,
                                std::function<void(std::shared_ptr<pf::Image>, bool)> success,
                                std::function<void(const pf::HttpError&)> failure);
    // The local file of that name when it exists (read, decoded and cut on the picture
    // worker, the placeholder meanwhile, and kept in the image cache for the view's size);
    // otherwise, or when the file is no picture, the placeholder, and the address (when
    // given) downloaded and saved under the name. Names from outside reach the folder only
    // as safe file names.
    static void setImageWithFileName(pf::ImageView& view, const std::optional<std::string>& fileName,
                                     const std::string& url, const std::shared_ptr<pf::Image>& placeholder);
};
