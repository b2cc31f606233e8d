#include "foundation/ui/UIImageView_Util.h"

#include <cmath>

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
    if (!image) return nullptr;
    const double sw = image->size().width, sh = image->size().height;
    const double tw = 2 * view.frame().width(), th = 2 * view.frame().height();
    if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) return image;
    const double s = std::max(tw / sw, th / sh);
    const double cw = tw / s, ch = th / s;
    const double px = image->scale();
    auto cut = image->cropped(pf::Rect((sw - cw) / 2 * px, (sh - ch) / 2 * px, cw * px, ch * px));
    if (!cut) return image;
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
                                      if (image) {
                                          if (success) success(image, true);
                                      } else if (failure) {
                                          failure(error);
                                      }
                                  });
}

void UIImageView_Util::setImageWithFileName(pf::ImageView& view, const std::optional<std::string>& fileName,
                                            const std::string& url, const std::shared_ptr<pf::Image>& placeholder) {
    if (auto* old = view.viewWithTag(kSpinnerTag); old && old != &view) {
        if (auto* spinner = dynamic_cast<pf::ActivityIndicatorView*>(old)) spinner->stopAnimating();
        old->removeFromSuperview();
    }
    pf::ImageDownloader::cancel(view);
    if (auto local = VKNCommonUtil::imageWithFileName(fileName)) {
        view.setImage(imageModiyFromImage(view, local));
        return;
    }
    view.setImage(placeholder);
    if (url.empty()) return;
    auto spinner = std::make_shared<pf::ActivityIndicatorView>(pf::ActivityIndicatorViewStyle::Gray);
    spinner->setFrame(pf::Rect(0, 0, 20, 20));
    spinner->setCenter({view.bounds().midX(), view.bounds().midY()});
    spinner->setTag(kSpinnerTag);
    view.addSubview(spinner);
    spinner->startAnimating();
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
    setImageWithURL(
        view, url, placeholder,
        [weakView, removeSpinner, fileName, placeholder](std::shared_ptr<pf::Image> image, bool) {
            removeSpinner();
            auto v = std::dynamic_pointer_cast<pf::ImageView>(weakView.lock());
            if (!v) return;
            if (image && image->pixelWidth() > 0) {
                v->setImage(imageModiyFromImage(*v, image));
                VKNCommonUtil::saveImage(image, fileName);
            } else {
                v->setImage(placeholder);
            }
        },
        [removeSpinner](const pf::HttpError&) { removeSpinner(); });
}
