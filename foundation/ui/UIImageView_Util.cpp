/*
 * Fills image views with pictures cut to their shape, taken from a local file if there is one and
 * otherwise from an address. The file path cuts away from the view and hands over a finished
 * picture; if nothing can be decoded it falls back to the download. The download shows a spinner,
 * then cuts the picture for the view and saves it under the file name, so that a later call can
 * find it locally. The spinner's tag links one call to the next, which clears what the last left
 * behind.
 */
#include "foundation/ui/UIImageView_Util.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "foundation/ui/UIButton_KUIButton_expend.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/components/ImageDownloader.h"

std::shared_ptr<pf::Image> UIImageView_Util::imageWithImage(const std::shared_ptr<pf::Image>& image, pf::Size size) {
    return UIButton_KUIButton_expend::scaleImage(image, size);
}

std::shared_ptr<pf::Image> UIImageView_Util::imageModiyFromImage(const pf::ImageView& view,
                                                                 const std::shared_ptr<pf::Image>& image) {
    return imageModiyFromImage(view.frame().size, image);
}

std::shared_ptr<pf::Image> UIImageView_Util::imageModiyFromImage(pf::Size viewSize,
                                                                 const std::shared_ptr<pf::Image>& image) {
    if (!image) return nullptr;
    const double sw = image->size().width, sh = image->size().height;
    const double tw = 2 * viewSize.width, th = 2 * viewSize.height;
    // Without a size on either side there is no ratio to cut to, so the picture comes back whole,
    // as for a view not laid out yet.
    if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) return image;
    // The larger ratio makes the picture cover the target: an 800 x 600 picture for a 100 x 50
    // view has the target 200 x 100 and s = max(0.25, 0.167), so the middle 800 x 400 is cut and
    // then drawn at 200 x 100.
    const double s = std::max(tw / sw, th / sh);
    const double cw = tw / s, ch = th / s;
    // The crop rectangle is in pixels while the sizes above are in points.
    const double px = image->scale();
    auto cut = image->cropped(pf::Rect((sw - cw) / 2 * px, (sh - ch) / 2 * px, cw * px, ch * px));
    if (!cut) return image;
    // The cut is smaller than the target, so it keeps its own size: 100 x 100 for that view gives
    // 100 x 50, not 200 x 100. A source of scale 2 yields a cut measuring twice cw by ch, which is
    // drawn down.
    if (tw > cw) return cut->size() == pf::Size{cw, ch} ? cut : imageWithImage(cut, {cw, ch});
    return imageWithImage(cut, {tw, th});
}

void UIImageView_Util::setImageWithImage(pf::ImageView& view, const std::shared_ptr<pf::Image>& image) {
    view.setImage(image ? imageModiyFromImage(view, image) : nullptr);
}

void UIImageView_Util::setImageWithURL(pf::ImageView& view, const std::string& url,
                                       const std::shared_ptr<pf::Image>& placeholder,
                                       std::function<void(std::shared_ptr<pf::Image>, bool)> success,
                                       std::function<void(const pf::HttpError&)> failure) {
    pf::ImageDownloader::setImage(view, url, placeholder,
                                  [success, failure](std::shared_ptr<pf::Image> image, const pf::HttpError& error,
                                                     pf::ImageCacheType, const std::string&) {
                                      // At most one of the two callbacks runs, and the flag given
                                      // to success is the constant true.
                                      if (image) {
                                          if (success) success(image, true);
                                      } else if (failure) {
                                          failure(error);
                                      }
                                  });
}

namespace {

// The placeholder with a spinner over it while the address is downloaded; the picture then
// cut to the view and saved under the name.
void downloadIntoImageView(pf::ImageView& view, const std::optional<std::string>& fileName, const std::string& url,
                           const std::shared_ptr<pf::Image>& placeholder) {
    view.setImage(placeholder);
    if (url.empty()) return;
    auto spinner = std::make_shared<pf::ActivityIndicatorView>(pf::ActivityIndicatorViewStyle::Gray);
    spinner->setFrame(pf::Rect(0, 0, 20, 20));
    spinner->setCenter({view.bounds().midX(), view.bounds().midY()});
    spinner->setTag(UIImageView_Util::kSpinnerTag);
    view.addSubview(spinner);
    spinner->startAnimating();
    // The download may outlive the view, so the callbacks hold it weakly. The view must be owned
    // by a shared_ptr, or this stays empty and the picture is never set.
    std::weak_ptr<pf::View> weakView = view.weak_from_this();
    std::weak_ptr<pf::View> weakSpinner = spinner;
    auto removeSpinner = [weakSpinner] {
        pf::dispatchMainAsync([weakSpinner] {
            if (auto s = weakSpinner.lock()) {
                static_cast<pf::ActivityIndicatorView&>(*s).stopAnimating();
                s->removeFromSuperview();
            }
        });
    };
    UIImageView_Util::setImageWithURL(
        view, url, placeholder,
        [weakView, removeSpinner, fileName, placeholder](std::shared_ptr<pf::Image> image, bool) {
            removeSpinner();
            auto v = std::dynamic_pointer_cast<pf::ImageView>(weakView.lock());
            if (!v) return;
            if (image && image->pixelWidth() > 0) {
                v->setImage(UIImageView_Util::imageModiyFromImage(*v, image));
                // The whole picture is saved, not the cut one, so that a view of another size can
                // later make its own cut from it.
                VKNCommonUtil::saveImage(image, fileName);
            } else {
                v->setImage(placeholder);
            }
        },
        [removeSpinner](const pf::HttpError&) { removeSpinner(); });
}

// The image cache's key of a local file cut for a view of that size: the file's time and
// length in it, so that a file written again is read again.
std::string localPictureKey(const std::filesystem::path& file, pf::Size viewSize) {
    // With an error code these calls do not throw if the file vanishes meanwhile; a key is still
    // formed from their error values. The view's size belongs in it because the cached picture is
    // already cut.
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file, ec).time_since_epoch().count();
    const auto length = std::filesystem::file_size(file, ec);
    return "file://" + file.string() + "#" + std::to_string(written) + "-" + std::to_string(length) + "@" +
           std::to_string(viewSize.width) + "x" + std::to_string(viewSize.height);
}

}  // namespace

void UIImageView_Util::setImageWithFileName(pf::ImageView& view, const std::optional<std::string>& fileName,
                                            const std::string& url, const std::shared_ptr<pf::Image>& placeholder) {
    // viewWithTag can return the view itself if it carries this tag, and that must not be removed.
    if (auto* old = view.viewWithTag(kSpinnerTag); old && old != &view) {
        if (auto* spinner = dynamic_cast<pf::ActivityIndicatorView*>(old)) spinner->stopAnimating();
        old->removeFromSuperview();
    }
    // A view used again must not receive the late picture of its previous request.
    pf::ImageDownloader::cancel(view);
    auto file = VKNCommonUtil::imageFileWithFileName(fileName);
    if (!file) return downloadIntoImageView(view, fileName, url, placeholder);
    const pf::Size size = view.frame().size;
    std::weak_ptr<pf::View> weakView = view.weak_from_this();
    pf::ImageDownloader::setImageMadeAway(
        view, localPictureKey(*file, size),
        [path = file->string(), size] {
            // A large file is decoded to fewer pixels, but to no fewer than twice the view's
            // (4 a point), so that cutting it to the view still averages as from the whole.
            const pf::Size pixels{4 * size.width, 4 * size.height};
            // For a 100 x 50 view this asks for 400 x 200 pixels, and the cut is 200 x 100. A null
            // picture passes through the cut as null, which is what the completion tests for.
            return imageModiyFromImage(size, pf::Image::imageWithContentsOfFile(path, pixels));
        },
        placeholder, [weakView, fileName, url, placeholder](std::shared_ptr<pf::Image> image) {
            // A file that is no picture: as though it were not there.
            auto v = std::dynamic_pointer_cast<pf::ImageView>(weakView.lock());
            if (!image && v) downloadIntoImageView(*v, fileName, url, placeholder);
        });
}
